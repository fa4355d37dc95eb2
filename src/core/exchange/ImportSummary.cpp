#include "core/exchange/ImportSummary.h"

#include "core/platform/NumberText.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"

static_assert(static_cast<int>(fintrel::ProgramMessage::SkipAmountTooLarge) -
                  static_cast<int>(fintrel::ProgramMessage::SkipNoHeader) + 1 ==
              static_cast<int>(fintrel::importSkipCount));
static_assert(static_cast<int>(fintrel::ProgramMessage::NoteReceivedAmountDiffers) -
                  static_cast<int>(fintrel::ProgramMessage::NoteSignAgainstCategory) + 1 ==
              static_cast<int>(fintrel::importNoteCount));

namespace fintrel {

namespace {

constexpr int kTextStartupIncome = 230;
constexpr int kTextStartupExpenses = 231;

void count(ImportSummary::Skipped& entry, std::size_t line, std::u16string detail) {
  ++entry.count;
  if (entry.firstLines.size() < ImportSummary::keptLines && line > 0) entry.firstLines.push_back(line);
  if (entry.details.size() < ImportSummary::keptLines && !detail.empty()) entry.details.push_back(std::move(detail));
}

// One line of the summary: the reason's text, the details of the first ones and their lines.
std::u16string entryLine(const CLanguage& language, const std::u16string& reason, const ImportSummary::Skipped& entry) {
  std::u16string text = u"\n- " + reason;
  if (!entry.details.empty()) {
    text += u": ";
    for (std::size_t i = 0; i < entry.details.size(); ++i) {
      if (i > 0) text += u"; ";
      text += entry.details[i];
    }
    if (entry.count > entry.details.size()) text += u"; ...";
  }
  if (entry.firstLines.empty()) return text;
  std::u16string lines;
  for (const std::size_t line : entry.firstLines) {
    if (!lines.empty()) lines += u", ";
    lines += integerText16(static_cast<long long>(line));
  }
  if (entry.count > entry.firstLines.size()) lines += u", ...";
  text += u" (";
  text += formatText(language.currentMessage(ProgramMessage::ImportLines), lines);
  text += u")";
  return text;
}

}  // namespace

void ImportSummary::skip(ImportSkip reason, std::size_t line) { count(skipped[static_cast<std::size_t>(reason)], line, {}); }

void ImportSummary::note(ImportNote reason, std::size_t line, std::u16string detail) {
  count(noted[static_cast<std::size_t>(reason)], line, std::move(detail));
}

std::size_t ImportSummary::skippedCount() const {
  std::size_t total = 0;
  for (const Skipped& entry : skipped) total += entry.count;
  return total;
}

std::size_t ImportSummary::notedCount() const {
  std::size_t total = 0;
  for (const Skipped& entry : noted) total += entry.count;
  return total;
}

std::u16string ImportSummary::text(const CLanguage& language, const std::u16string& path) const {
  std::u16string text = formatText(language.currentMessage(ProgramMessage::ImportAdded), path, categoriesAdded,
                                   accountsAdded, transactionsAdded);
  if (notedCount() > 0) {
    text += u"\n\n";
    text += language.currentMessage(ProgramMessage::ImportNotesHeading);
    for (std::size_t i = 0; i < importNoteCount; ++i) {
      const Skipped& entry = noted[i];
      if (entry.count == 0) continue;
      const auto message =
          static_cast<ProgramMessage>(static_cast<int>(ProgramMessage::NoteSignAgainstCategory) + static_cast<int>(i));
      text += entryLine(language,
                        formatText(language.currentMessage(message), entry.count,
                                   language.currentTexts(kTextStartupIncome), language.currentTexts(kTextStartupExpenses)),
                        entry);
    }
  }
  if (skippedCount() == 0) return text;
  text += u"\n\n";
  text += language.currentMessage(ProgramMessage::ImportSkippedHeading);
  for (std::size_t i = 0; i < importSkipCount; ++i) {
    const Skipped& entry = skipped[i];
    if (entry.count == 0) continue;
    const auto message = static_cast<ProgramMessage>(static_cast<int>(ProgramMessage::SkipNoHeader) + static_cast<int>(i));
    text += entryLine(language, formatText(language.currentMessage(message), entry.count), entry);
  }
  return text;
}

}  // namespace fintrel
