#pragma once
// The budget check's lists of overruns. A big plan holds hundreds of thousands of them, so their
// nodes come from a pool instead of one heap block each.

#include <list>

#include "core/model/CBudgetError.h"
#include "core/platform/PoolAllocator.h"

namespace fintrel {

using BudgetErrorList = std::list<CBudgetError, PoolAllocator<CBudgetError>>;

}  // namespace fintrel
