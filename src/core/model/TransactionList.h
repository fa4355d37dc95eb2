#pragma once
// A day's transactions. A plan holds up to millions of them, so their nodes come from a pool
// instead of one heap block each (the heap would round each node up and add its header).

#include <list>

#include "core/model/CTransaction.h"
#include "core/platform/PoolAllocator.h"

namespace fintrel {

using TransactionList = std::list<CTransaction, PoolAllocator<CTransaction>>;

}  // namespace fintrel
