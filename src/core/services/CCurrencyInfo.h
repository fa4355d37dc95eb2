#pragma once
// One currency: as listed in the project, in the settings' full currency list and on accounts.

#include <cstdint>
#include <string>

struct CCurrencyInfo {
  std::u16string symbol;   // display symbol
  std::u16string codeStr;  // three-letter code
  std::u16string name;     // display name
  bool inProject = false;  // full list: the open project uses this currency
  bool isBase = false;     // full list: the project's base currency
  int32_t code = -1;       // numeric id, also the currency's index in the exchange-rate table
};
