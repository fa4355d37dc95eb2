/*
 * Checks how a day's transactions are put on the clipboard. The day is first written as styled
 * JSON with a count and a list, and that text is then scrambled with a key derived from a fixed
 * text. The tests pin the exact JSON, then go back from the scrambled form to the same JSON, so a
 * change to the field names, the name escaping or the key breaks them.
 */
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CProperty.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/AnsiText.h"
#include "core/services/CKyMd5.h"
#include "core/services/CTextScrambler.h"
#include "core/services/ScramblerKeys.h"

namespace {

// The transactions member is left out altogether, not written as an empty list.
TEST(CDayClipboardTest, EmptyDayHoldsOnlyTheCount) {
  EXPECT_EQ(CDay().transactionsJson(), u"{\n   \"count\" : 0\n}\n");
}

TEST(CDayClipboardTest, OneTransactionAsStyledJson) {
  CCategory category;
  category.id = 21;
  CProperty property;
  property.id = 3;
  CDay day;
  CTransaction& t = day.transactions.emplace_back();
  t.id = 12;
  // The name is escaped byte by byte from its UTF-8 form: the accented letter becomes =C3=A9. The
  // equals sign must be escaped too, as =3D, or decoding could not tell it from an escape.
  t.name = u"\u00e9=";
  t.description = u"a\"b";
  t.setAmount(12.5);
  t.type = 1;
  t.parentId = -1;
  t.accountId = 2;
  t.isChecked = true;
  t.category = &category;
  t.property = &property;
  t.setStartTime(8, 30, 15);
  // Exactly representable in binary, like the amount 12.5, so the JSON shows no rounding digits.
  t.rate = 1.25f;

  const std::u16string expected =
      u"{\n"
      u"   \"count\" : 1,\n"
      u"   \"transactions\" : [\n"
      u"      {\n"
      u"         \"accountId\" : 2,\n"
      u"         \"amount\" : 12.5,\n"
      u"         \"categoryId\" : 21,\n"
      u"         \"checked\" : true,\n"
      u"         \"description\" : \"a\\\"b\",\n"
      u"         \"id\" : 12,\n"
      u"         \"name\" : \"=C3=A9=3D\",\n"
      u"         \"parentId\" : -1,\n"
      u"         \"propertyId\" : 3,\n"
      u"         \"rate\" : 1.25,\n"
      u"         \"targetAccountId\" : -1,\n"
      u"         \"timeH\" : 8,\n"
      u"         \"timeM\" : 30,\n"
      u"         \"timeS\" : 15,\n"
      u"         \"type\" : 1\n"
      u"      }\n"
      u"   ]\n"
      u"}\n";
  EXPECT_EQ(day.transactionsJson(), expected);
}

TEST(CDayClipboardTest, TransactionsInListOrderAndTheScrambledForm) {
  CDay day;
  // Unsorted on purpose: the JSON must keep the list order and not sort by id.
  for (int id : {30, 10, 20}) {
    CTransaction& t = day.transactions.emplace_back();
    t.id = id;
    t.name = u"\u041f\u0440\u0438\u0432\u0435\u0442 \U0001F600";
  }
  const std::u16string json = day.transactionsJson();
  Json::Value root;
  ASSERT_TRUE(Json::Reader().parse(toAnsiText(json), root));
  EXPECT_EQ(root["count"].asInt(), 3);
  ASSERT_EQ(root["transactions"].size(), 3u);
  EXPECT_EQ(root["transactions"][0]["id"].asInt(), 30);
  EXPECT_EQ(root["transactions"][1]["id"].asInt(), 10);
  EXPECT_EQ(root["transactions"][2]["id"].asInt(), 20);
  EXPECT_EQ(CUtilFuncs::decodeHexEscapes(fintrel::utf8ToUtf16(root["transactions"][0]["name"].asString())),
            day.transactions.front().name);

  // Scrambling and unscrambling need the same key, the 32-character hash text and not the key text
  // itself.
  const std::u16string key = CKyMd5::getHash(std::u16string(fintrel::kClipboardScramblerKeyText));
  ASSERT_EQ(key.size(), 32u);
  const std::u16string clip = day.clipboardText();
  // Scrambling changes the characters but keeps the length.
  EXPECT_EQ(clip.size(), json.size());
  EXPECT_NE(clip, json);
  EXPECT_EQ(CTextScrambler::unscrambleText(clip, key), json);
  EXPECT_EQ(CTextScrambler::unscrambleText(CDay().clipboardText(), key), CDay().transactionsJson());
}

}  // namespace
