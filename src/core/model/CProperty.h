#pragma once
// A property (an asset such as a house or a car) with its prices.

#include <cstdint>
#include <list>
#include <string>

#include "core/model/CPropertyPrice.h"

class CProperty {
 public:
  int32_t id = -1;  // the creator assigns it
  std::u16string name;
  std::list<CPropertyPrice> prices;

  void clearPrices() { prices.clear(); }
  // "id::name;" with the name escaped.
  std::u16string journalText() const;
};
