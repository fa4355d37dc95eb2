#pragma once
// The currencies a new project starts with, and the step that writes them into its database.

#include <list>
#include <optional>
#include <span>
#include <string_view>

#include "core/services/CCurrencyInfo.h"

class CManager;
class CProject;

namespace fintrel {

// The built-in rows "name|code|symbol|id|", ordered by English name. The ids 1..187 are the
// currencies' places in the exchange-rate table.
std::span<const std::u16string_view> builtInCurrencyRows();

// A row split at "|" (a run of them counts as one). None for a comment row (starting with "#")
// or a row without name, code, symbol and id.
std::optional<CCurrencyInfo> parseCurrencyRow(std::u16string_view row);

// The document's fill of a new project's currencies: fullList is replaced by the built-in rows,
// written to table currency in one SQL transaction. The row of currencyCode (the settings'
// currency), or the US dollar when no row has that code, is appended to the project's currencies
// and becomes its base, marked in both lists. A failure rolls back and leaves both lists as they were.
void fillCurrencyList(CManager& manager, std::list<CCurrencyInfo>& fullList, CProject& project,
                      std::u16string_view currencyCode);

}  // namespace fintrel
