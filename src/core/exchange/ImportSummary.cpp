#include "core/exchange/ImportSummary.h"

#include "core/platform/NumberText.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"

static_assert(static_cast<int>(fintrel::ProgramMessage::SkipTooManyFields) - static_cast<int>(fintrel::ProgramMessage::SkipNoHeader) + 1 ==
              static_cast<int>(fintrel::importSkipCount));

namespace fintrel {

void ImportSummary::skip(ImportSkip reason, std::size_t line) {
  Skipped& entry = skipped[static_cast<std::size_t>(reason)];
  ++entry.count;
  if (entry.firstLines.size() < keptLines && line > 0) entry.firstLines.push_back(line);
}

std::size_t ImportSummary::skippedCount() const {
  std::size_t count = 0;
  for (const Skipped& entry : skipped) count += entry.count;
  return count;
}

std::u16string ImportSummary::text(const CLanguage& language, const std::u16string& path) const {
  std::u16string text = formatText(language.currentMessage(ProgramMessage::ImportAdded), path, categoriesAdded,
                                   accountsAdded, transactionsAdded);
  if (skippedCount() == 0) return text;
  text += u"\n\n";
  text += language.currentMessage(ProgramMessage::ImportSkippedHeading);
  for (std::size_t i = 0; i < importSkipCount; ++i) {
    const Skipped& entry = skipped[i];
    if (entry.count == 0) continue;
    const auto message = static_cast<ProgramMessage>(static_cast<int>(ProgramMessage::SkipNoHeader) + static_cast<int>(i));
    text += u"\n- ";
    text += formatText(language.currentMessage(message), entry.count);
    if (entry.firstLines.empty()) continue;
    std::u16string lines;
    for (const std::size_t line : entry.firstLines) {
      if (!lines.empty()) lines += u", ";
      lines += integerText16(static_cast<long long>(line));
    }
    if (entry.count > entry.firstLines.size()) lines += u", ...";
    text += u" (";
    text += formatText(language.currentMessage(ProgramMessage::ImportLines), lines);
    text += u")";
  }
  return text;
}

}  // namespace fintrel
