// The clipboard form of a day's transactions. Outside text goes through what a paste does
// (unscramble with the clipboard key, read the JSON); transactions made from the bytes are
// written to the clipboard form and must read back field for field.
#include <fuzzer/FuzzedDataProvider.h>
#include <json/value.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/model/CDay.h"
#include "core/model/CTransaction.h"
#include "core/services/AnsiText.h"
#include "core/services/CTextScrambler.h"
#include "core/services/JsonFileText.h"
#include "core/services/ScramblerKeys.h"

namespace {

// The key is built on the first call and kept for the life of the process, so later inputs don't
// build it again and the returned reference stays valid.
const std::u16string& clipboardKey() {
  static const std::u16string key = fintrel::clipboardScramblerKey();
  return key;
}

void readPastedText(std::u16string_view text) {
  const std::u16string json = CTextScrambler::unscrambleText(text, clipboardKey());
  const std::optional<Json::Value> root = fintrel::parseJsonText(toAnsiText(json));
  // The object check has to come before find, which JsonCpp allows only on an object or null
  // value.
  if (!root || !root->isObject()) return;
  constexpr std::string_view kKey = "transactions";
  const Json::Value* list = root->find(kKey.data(), kKey.data() + kKey.size());
  if (!list || !list->isArray()) return;
  // The items are not checked for being objects, so the field readers also meet numbers, strings
  // and nulls here. Their results are dropped: this only shows that reading them ends normally.
  for (const Json::Value& item : *list) {
    (void)fintrel::jsonInt(item, "id");
    (void)fintrel::jsonEscapedText(item, "name");
    (void)fintrel::jsonEscapedText(item, "description");
    (void)fintrel::jsonBool(item, "checked");
  }
}

// Takes up to 32 bytes, so at most 16 units, low byte first; an odd last byte is dropped. The
// bytes 41 D8 give the unit D841, half of a surrogate pair, so names and descriptions need not be
// valid UTF-16. Without the casts to uint8_t, a negative char would set the high bits too.
std::u16string anyUnits(FuzzedDataProvider& input) {
  const std::string bytes = input.ConsumeRandomLengthString(32);
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  }
  return text;
}

// JSON has no number for NaN or infinity, and NaN would fail the comparison even with itself, so
// both become 0.
double finite(double value) { return std::isfinite(value) ? value : 0.0; }

void writeAndReadBack(FuzzedDataProvider& input) {
  CDay day;
  // With no bytes left the provider returns the lower bound, so an empty input tests a day without
  // transactions.
  const int count = input.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < count; ++i) {
    CTransaction& t = day.transactions.emplace_back();
    t.id = input.ConsumeIntegral<int32_t>();
    t.name = anyUnits(input);
    t.description = anyUnits(input);
    t.setAmount(finite(input.ConsumeFloatingPoint<double>()));
    t.type = input.ConsumeIntegralInRange(0, 2);
    t.parentId = input.ConsumeIntegral<int32_t>();
    t.accountId = input.ConsumeIntegral<int32_t>();
    t.targetAccountId = input.ConsumeIntegral<int32_t>();
    t.isChecked = input.ConsumeBool();
    t.setStartTime(input.ConsumeIntegralInRange(0, 23), input.ConsumeIntegralInRange(0, 59),
                   input.ConsumeIntegralInRange(0, 59));
    t.rate = static_cast<float>(finite(input.ConsumeFloatingPoint<float>()));
  }

  const std::u16string json = day.transactionsJson();
  if (CTextScrambler::unscrambleText(day.clipboardText(), clipboardKey()) != json) std::abort();
  const std::optional<Json::Value> root = fintrel::parseJsonText(toAnsiText(json));
  if (!root || !root->isObject() || fintrel::jsonInt(*root, "count") != count) std::abort();
  const Json::Value& list = (*root)["transactions"];
  // An empty day may come without an array; the loop below then never touches the list.
  if (count > 0 && (!list.isArray() || list.size() != static_cast<Json::ArrayIndex>(count))) std::abort();
  Json::ArrayIndex i = 0;
  for (const CTransaction& t : day.transactions) {
    const Json::Value& item = list[i++];
    // The items must stand in the order of the day's list. The category and property were never
    // set above, hence the fixed -1 and 0.
    if (fintrel::jsonInt(item, "id") != t.id || fintrel::jsonEscapedText(item, "name") != t.name ||
        fintrel::jsonEscapedText(item, "description") != t.description || fintrel::jsonInt(item, "type") != t.type ||
        fintrel::jsonInt(item, "parentId") != t.parentId || fintrel::jsonInt(item, "accountId") != t.accountId ||
        fintrel::jsonInt(item, "targetAccountId") != t.targetAccountId ||
        fintrel::jsonBool(item, "checked") != t.isChecked || fintrel::jsonInt(item, "categoryId") != -1 ||
        fintrel::jsonInt(item, "timeH") != t.startHour || fintrel::jsonInt(item, "timeM") != t.startMinute ||
        fintrel::jsonInt(item, "timeS") != t.startSecond || fintrel::jsonInt(item, "propertyId") != 0) {
      std::abort();
    }
    if (!item["amount"].isNumeric() || item["amount"].asDouble() != t.amount) std::abort();
    // The rate is narrowed before comparing: 0.1 read as a double differs from the float 0.1, but
    // equals it once cast.
    if (!item["rate"].isNumeric() || static_cast<float>(item["rate"].asDouble()) != t.rate) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string units;
  // Five bytes give two units; zero or one byte gives an empty text.
  for (size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  readPastedText(units);
  // A clipboard text as our own writer forms it: ASCII JSON, scrambled.
  readPastedText(CTextScrambler::scrambleText(fromAnsiText(std::string_view(reinterpret_cast<const char*>(data), size)),
                                              clipboardKey()));

  FuzzedDataProvider input(data, size);
  writeAndReadBack(input);
  return 0;
}
