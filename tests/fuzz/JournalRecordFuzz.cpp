// Outside text as an undo or redo script: cut into records, each record parsed. The same bytes
// also fill a transaction and an account whose journal records must parse back to their fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/CAccount.h"
#include "core/model/CJournalEntry.h"
#include "core/model/CTransaction.h"
#include "core/model/JournalScript.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"

namespace {

void checkScript(std::u16string_view script) {
  const std::vector<std::u16string> records = fintrel::splitJournalScript(script);
  std::u16string joined;
  for (const std::u16string& record : records) {
    if (record.empty() || record.find(u';') != std::u16string::npos) std::abort();
    joined += record + u";";
  }
  if (fintrel::splitJournalScript(joined) != records) std::abort();

  CJournalEntry entry;
  for (const std::u16string& record : records) {
    if (!entry.parseJournalRecord(record)) {
      // A refused record leaves nothing behind that a replay could act on.
      if (entry.opCode != -1 || !entry.payload.empty() || !entry.args.empty()) std::abort();
      continue;
    }
    if (record.size() <= 3 || fintrel::journalCodeForOp(entry.opCode) != std::u16string_view(record).substr(0, 2)) {
      std::abort();
    }
    if (entry.payload != std::u16string_view(record).substr(3)) std::abort();
    if (entry.args.size() > entry.payload.size()) std::abort();
  }
}

// A text the field escape gives back unchanged: the escape's markers are words between
// underscores, so a text holding "_" may read back otherwise, and a lone blank reads as empty.
std::u16string fieldText(FuzzedDataProvider& input) {
  std::u16string text = fintrel::utf8ToUtf16(input.ConsumeRandomLengthString(24));
  for (char16_t& c : text) {
    if (c == u'_') c = u'-';
  }
  if (text == u" ") text.clear();
  return text;
}

void checkFields(std::u16string_view code, const std::u16string& payload, const std::vector<std::u16string>& expected) {
  const std::u16string record = fintrel::journalRecord(code, payload);
  std::u16string script = record + record;
  const std::vector<std::u16string> records = fintrel::splitJournalScript(script);
  if (records.size() != 2) std::abort();
  CJournalEntry entry;
  if (!entry.parseJournalRecord(records[0]) || fintrel::journalCodeForOp(entry.opCode) != code) std::abort();
  if (entry.args != expected) std::abort();
}

void checkWriters(FuzzedDataProvider& input) {
  using fintrel::integerText16;
  CTransaction t;
  t.id = input.ConsumeIntegral<int32_t>();
  t.name = fieldText(input);
  t.description = fieldText(input);
  t.type = input.ConsumeIntegralInRange<int32_t>(0, 2);
  t.amount = static_cast<double>(input.ConsumeIntegral<int64_t>()) / 1000.0;
  t.isChecked = input.ConsumeBool();
  t.parentId = input.ConsumeIntegral<int32_t>();
  t.linkId = input.ConsumeIntegral<int32_t>();
  t.setStartTime(input.ConsumeIntegralInRange(0, 23), input.ConsumeIntegralInRange(0, 59),
                 input.ConsumeIntegralInRange(0, 59));
  const int dayDate = input.ConsumeIntegralInRange(19700101, 30001231);
  checkFields(u"ct", t.journalText(dayDate),
              {integerText16(t.id), t.name, integerText16(t.type), fintrel::fixedText16(t.amount, 6), u"-1", u"-1",
               t.description, t.isChecked ? u"y" : u"n", integerText16(t.parentId), integerText16(t.linkId), u"-1",
               integerText16(t.startHour * 10000 + t.startMinute * 100 + t.startSecond), integerText16(dayDate),
               u"-1"});

  // Four neighbouring texts that may all be empty.
  CAccount a;
  a.id = input.ConsumeIntegral<int32_t>();
  a.name = fieldText(input);
  a.description = fieldText(input);
  a.number = fieldText(input);
  a.bankName = fieldText(input);
  a.type = input.ConsumeIntegralInRange<int32_t>(0, 5);
  checkFields(u"ca", a.journalText(),
              {integerText16(a.id), a.name, a.description, a.number, a.bankName, integerText16(a.type), u"USD"});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  checkScript(fintrel::utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size)));
  // Units the UTF-8 reader never yields, such as lone surrogates, from the bytes taken in pairs.
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  checkScript(units);

  FuzzedDataProvider input(data, size);
  checkWriters(input);
  return 0;
}
