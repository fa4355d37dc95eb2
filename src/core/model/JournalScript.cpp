#include "model/JournalScript.h"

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
  undoScript.insert(0, undoRecord);
  redoScript.append(redoRecord);
}

std::vector<std::u16string> splitJournalScript(std::u16string_view script) {
  std::vector<std::u16string> records;
  std::size_t position = 0;
  while (position < script.size()) {
    const std::size_t start = script.find_first_not_of(u';', position);
    if (start == std::u16string_view::npos) break;
    std::size_t end = script.find(u';', start);
    if (end == std::u16string_view::npos) end = script.size();
    records.emplace_back(script.substr(start, end - start));
    position = end;
  }
  return records;
}

}  // namespace fintrel
