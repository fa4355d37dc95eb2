#pragma once
// Building and cutting the scripts of an undo step.

#include <string>
#include <string_view>
#include <vector>

namespace fintrel {

// code + " " + payload, the payload already ending with ";".
std::u16string journalRecord(std::u16string_view code, std::u16string_view payload);

// Records one change: the undoing record goes in front of the undo script (so undo runs
// newest first), the repeating record at the end of the redo script (oldest first).
void addJournalRecords(std::u16string& undoScript, std::u16string& redoScript,
                       std::u16string_view undoRecord, std::u16string_view redoRecord);

// The records of a script, each without its ";". Any run of ";" separates records and empty
// pieces are skipped.
std::vector<std::u16string> splitJournalScript(std::u16string_view script);

}  // namespace fintrel
