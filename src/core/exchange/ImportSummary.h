#pragma once
// What one import added, what it booked with a remark and what it passed over, with the reason
// and the first lines of each.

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
  AmountTooLarge,
};
inline constexpr std::size_t importSkipCount = static_cast<std::size_t>(ImportSkip::AmountTooLarge) + 1;

// Records that were booked, but not as the file alone would say.
enum class ImportNote : int {
  // Booked under the startup category of the amount's direction.
  SignAgainstCategory,
  // A split whose lines were booked although they do not add up to its total.
  SplitNotAddingUp,
  // A transfer between two currencies booked at the plan's rate, which gives another received
  // amount than the file states.
  ReceivedAmountDiffers,
};
inline constexpr std::size_t importNoteCount = static_cast<std::size_t>(ImportNote::ReceivedAmountDiffers) + 1;

struct ImportSummary {
  // The first lines kept for each reason.
  static constexpr std::size_t keptLines = 5;

  struct Skipped {
    std::size_t count = 0;
    std::vector<std::size_t> firstLines;
    // What the user is told of the first few besides their lines.
    std::vector<std::u16string> details;
  };

  int categoriesAdded = 0;
  int accountsAdded = 0;
  int transactionsAdded = 0;
  std::array<Skipped, importSkipCount> skipped{};
  std::array<Skipped, importNoteCount> noted{};

  void skip(ImportSkip reason, std::size_t line);
  void note(ImportNote reason, std::size_t line, std::u16string detail = {});
  const Skipped& of(ImportSkip reason) const { return skipped[static_cast<std::size_t>(reason)]; }
  const Skipped& of(ImportNote reason) const { return noted[static_cast<std::size_t>(reason)]; }
  std::size_t skippedCount() const;
  std::size_t notedCount() const;
  // The summary for the user: what was added from the file, what of it was booked with a
  // remark, then each reason of a skip with its count and first lines.
  std::u16string text(const CLanguage& language, const std::u16string& path) const;
};

}  // namespace fintrel
