#pragma once
// The category list of a report: one entry per category the report offers, each with its check
// mark. The entry without a category stands for id -1, the transactions without one (transfers).

#include <list>

class CCategory;

namespace fintrel {

struct CategoryFilterEntry {
  CCategory* category = nullptr;
  bool included = true;
};

using CategoryFilterList = std::list<CategoryFilterEntry>;

}  // namespace fintrel
