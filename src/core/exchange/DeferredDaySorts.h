#pragma once
// For the scope of one import: inserts leave their days unsorted, and finish sorts each day they
// touched once. Left without finish (a cancel or a failure), nothing is sorted: the plan is read
// again from the database.

#include <functional>

#include "core/database/CManager.h"

namespace fintrel {

class DeferredDaySorts {
 public:
  explicit DeferredDaySorts(CManager& manager) : manager_(manager) { manager_.deferDaySorts(); }
  ~DeferredDaySorts() { manager_.dropDeferredDaySorts(); }
  DeferredDaySorts(const DeferredDaySorts&) = delete;
  DeferredDaySorts& operator=(const DeferredDaySorts&) = delete;

  // tick is called between days.
  void finish(const std::function<void()>& tick) { manager_.sortDeferredDays(tick); }

 private:
  CManager& manager_;
};

}  // namespace fintrel
