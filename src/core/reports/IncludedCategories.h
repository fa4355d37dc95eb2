#pragma once
// The report's category filter as a lookup by category id, each id worked out once per build.

#include <unordered_map>

class CReportBuilder;

namespace fintrel {

class IncludedCategories {
 public:
  explicit IncludedCategories(const CReportBuilder& builder) : builder_(builder) {}
  bool contains(int categoryId);

 private:
  const CReportBuilder& builder_;
  std::unordered_map<int, bool> included_;
};

}  // namespace fintrel
