/*
 * Puts together and cuts the undo and redo scripts, which are plain text with records placed end
 * to end.
 */
#include "core/model/JournalScript.h"

#include "core/services/TextPieces.h"

namespace fintrel {

std::u16string journalRecord(std::u16string_view code, std::u16string_view payload) {
  std::u16string record;
  record.reserve(code.size() + 1 + payload.size());
  record.append(code);
  record.push_back(u' ');
  record.append(payload);
  return record;
}

void addJournalRecords(std::u16string& undoScript, std::u16string& redoScript,
                       std::u16string_view undoRecord, std::u16string_view redoRecord) {
  // Adding changes A and then B leaves "B;A;" to undo and "A;B;" to redo.
  undoScript.insert(0, undoRecord);
  redoScript.append(redoRecord);
}

std::vector<std::u16string> splitJournalScript(std::u16string_view script) { return splitAtRuns(script, u';'); }

}  // namespace fintrel
