/*
 * Answers category filter questions from a cache, asking the report builder only the first time an
 * id appears.
 */
#include "core/reports/IncludedCategories.h"

#include "core/reports/CReportBuilder.h"

namespace fintrel {

bool IncludedCategories::contains(int categoryId) {
  auto [found, added] = included_.try_emplace(categoryId, false);
  if (added) found->second = builder_.findCategoryNode(categoryId);
  return found->second;
}

}  // namespace fintrel
