#pragma once
// What one import added and what it passed over, with the reason and the first lines of each.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/services/CLanguage.h"

namespace fintrel {

enum class ImportSkip : int {
  NoHeader,
  NotChosen,
  NotImportedKind,
  NoName,
  NoAccount,
  UnreadableDate,
  OutsidePlan,
  OutsideRange,
  UnreadableAmount,
  OwnAccountTransfer,
  CutOff,
  TooManyFields,
};
inline constexpr std::size_t importSkipCount = static_cast<std::size_t>(ImportSkip::TooManyFields) + 1;

struct ImportSummary {
  // The first lines kept for each reason.
  static constexpr std::size_t keptLines = 5;

  struct Skipped {
    std::size_t count = 0;
    std::vector<std::size_t> firstLines;
  };

  int categoriesAdded = 0;
  int accountsAdded = 0;
  int transactionsAdded = 0;
  std::array<Skipped, importSkipCount> skipped{};

  void skip(ImportSkip reason, std::size_t line);
  const Skipped& of(ImportSkip reason) const { return skipped[static_cast<std::size_t>(reason)]; }
  std::size_t skippedCount() const;
  // The summary for the user: what was added from the file, then each reason of a skip with its
  // count and first lines.
  std::u16string text(const CLanguage& language, const std::u16string& path) const;
};

}  // namespace fintrel
