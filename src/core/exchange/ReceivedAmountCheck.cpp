/*
 * Compares two amounts for the receiving side of a transfer: the one the file states and the one
 * worked out from the rate. received and sent collect them under equal keys, and it does not
 * matter which of the two comes first. noteDifferences then pairs them and notes the pairs that
 * differ, so it has to be called after both sides are recorded.
 */
#include "core/exchange/ReceivedAmountCheck.h"

#include <algorithm>
#include <cmath>

#include "core/exchange/ImportSummary.h"
#include "core/exchange/QifFormat.h"
#include "core/services/CDateParts.h"
#include "core/services/CLanguage.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"

namespace fintrel {

void ReceivedAmountCheck::received(const TransferKey& key, double amount, std::size_t line) {
  received_[key].push_back({amount, line, {}});
}

void ReceivedAmountCheck::sent(const TransferKey& key, double arrives, std::u16string currencyCode) {
  sent_[key].push_back({arrives, 0, std::move(currencyCode)});
}

void ReceivedAmountCheck::noteDifferences(ImportSummary& summary, const QifOptions& options,
                                          const CLanguage& language) const {
  struct Difference {
    std::size_t line;
    std::u16string text;
  };
  std::vector<Difference> differences;
  for (const auto& [key, sides] : received_) {
    const auto sentSides = sent_.find(key);
    if (sentSides == sent_.end()) continue;
    // Transfers with equal keys pair by position, first with first; a side left without a partner
    // gives no note.
    for (std::size_t i = 0; i < sides.size() && i < sentSides->second.size(); ++i) {
      const Side& file = sides[i];
      const Side& byRate = sentSides->second[i];
      // Both amounts are rounded to whole cents first: 10.004 and 10.001 count as equal, 10.00 and
      // 10.01 do not.
      if (std::llround(file.amount * 100.0) == std::llround(byRate.amount * 100.0)) continue;
      CDateParts day;
      day.fromInt(key.day);
      const std::u16string code = byRate.code.empty() ? std::u16string() : u" " + byRate.code;
      differences.push_back({file.line, formatText(language.currentMessage(ProgramMessage::ReceivedAmountDifference),
                                                   options.dateText(day.year, day.month, day.day),
                                                   options.amountText(file.amount) + code,
                                                   options.amountText(byRate.amount) + code)});
    }
  }
  // The map is walked in key order, so sorting is what puts the notes in the order of the file's
  // lines.
  std::sort(differences.begin(), differences.end(),
            [](const Difference& a, const Difference& b) { return a.line < b.line; });
  for (Difference& difference : differences)
    summary.note(ImportNote::ReceivedAmountDiffers, difference.line, std::move(difference.text));
}

}  // namespace fintrel
