/*
 * Checks the parts that reports are assembled from: language headers and character escapes,
 * placeholders, template blocks, the report period, the category filter and the coloured pictures.
 * Most tests run a table of cases against a fresh ReportPlan and change its settings between
 * calls, since the builder looks at the language each time. Where the RTF itself is hard to judge,
 * the text is read back through a RichTextDocument and compared as plain text. Pictures are
 * decoded to pixels by a small PNG reader in this file.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "ReportFixture.h"
#include "core/reports/PngImage.h"

namespace {

using fintrel::test::ReportPlan;
using fintrel::test::u8;

// Clearing the whole array first leaves no rest of a longer name behind. The copy does not check
// its length, so the name must be shorter than the array to keep its closing NUL.
void setFace(CSettings& settings, std::u16string_view face) {
  std::fill(std::begin(settings.defaultFont.lfFaceName), std::end(settings.defaultFont.lfFaceName), u'\0');
  std::copy(face.begin(), face.end(), settings.defaultFont.lfFaceName);
}

TEST(CReportBuilderTest, TheLanguageHeaderAndFontTableFollowTheLanguageCode) {
  ReportPlan plan;
  setFace(*plan.settings, u"Noto Serif");
  // All languages below except Russian share this table. Its second font has the Hebrew charset
  // 177, which the sheqel escape relies on.
  const std::u16string otherFonts =
      u"{\\f0\\fswiss\\fprq2\\fcharset0 Noto Serif;}{\\f1\\fswiss\\fprq2\\fcharset177 Noto Serif;}"
      u"{\\f2\\fswiss\\fprq2\\fcharset0 Noto Serif;}";
  // French has no entry of its own and gets the same header as English, language 1033.
  struct Case {
    const char16_t* code;
    const char16_t* header;
    std::u16string fonts;
  } const cases[] = {
      {u"ru", u"{\\rtf1\\fbidis\\ansi\\ansicpg1251\\deff0\\deflang1049",
       u"{\\f0\\fnil\\fcharset204 Noto Serif;}{\\f1\\fnil\\fcharset177 Noto Serif;}"
       u"{\\f2\\fswiss\\fcharset204{\\*\\fname Noto Serif;}Noto Serif;}"},
      {u"de", u"{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang1031", otherFonts},
      {u"es", u"{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang3082", otherFonts},
      {u"pt-br", u"{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang1046", otherFonts},
      {u"en", u"{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang1033", otherFonts},
      {u"fr", u"{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang1033", otherFonts},
  };
  for (const Case& c : cases) {
    plan.settings->language = c.code;
    // The header tag stands in the template twice to show that each occurrence is replaced, not
    // just the first.
    EXPECT_EQ(plan.builder.rtfLanguageHeader(u"<Lang-Header>{\\fonttbl<Lang-Fonts>}|<Lang-Header>"),
              std::u16string(c.header) + u"{\\fonttbl" + c.fonts + u"}|" + c.header)
        << u8(c.code);
  }
}

TEST(CReportBuilderTest, CurrencySignsAndLettersBecomeTheLanguagesEscapes) {
  ReportPlan plan;
  // A character in the language's code page becomes a byte escape, so the euro is 88 in code page
  // 1251 and 80 in 1252. Others are written as their decimal code with a question mark as
  // fallback: U+0440 is 1088 under German, while under Russian that letter stays as it is.
  struct Case {
    char16_t character;
    const char16_t* russian;
    const char16_t* german;
  } const cases[] = {
      {u'\u20A0', u"\\f0\\u8352?", u"\\f0\\u8352?"},
      {u'\u20A4', u"\\f0\\u8356?", u"\\f0\\u8356?"},
      {u'\u20A9', u"\\f0\\u8361?", u"\\f0\\u8361?"},
      {u'\u20AA', u"\\lang1037\\f1\\rtlch\\'a4\\ltrch\\lang0149 ", u"\\lang1037\\f1\\rtlch\\'a4\\ltrch\\lang1031 "},
      {u'\u20AB', u"\\f2\\u8363?", u"\\f2\\u8363?"},
      {u'\u20AC', u"\\f0\\'88", u"\\f0\\'80"},
      {u'\u20AD', u"\\f0\\u8365?", u"\\f0\\u8365?"},
      {u'\u20AE', u"\\f0\\u8366?", u"\\f0\\u8366?"},
      {u'\u20AF', u"\\f0\\u8367?", u"\\f0\\u8367?"},
      {u'\u00A2', u"\\f0\\u162?", u"\\f0\\'a2"},
      {u'\u00A3', u"\\f0\\u163?", u"\\f0\\'a3"},
      {u'\u00A4', u"\\f0\\'a4", u"\\f0\\'a4"},
      {u'\u00A5', u"\\f0\\u165?", u"\\f0\\'a5"},
      {u'\u0142', u"\\f0\\u322?", u"\\f0\\u322?"},
      {u'\u010D', u"\\f0\\u269?", u"\\f0\\u269?"},
      {u'\u0192', u"\\f0\\u402?", u"\\f0\\'83"},
      {u'\u0440', u"\u0440", u"\\f0\\u1088?"},
      {u'\u0443', u"\u0443", u"\\f0\\u1091?"},
      {u'\u0431', u"\u0431", u"\\f0\\u1073?"},
      {u'\u00E9', u"\u00E9", u"\u00E9"},
  };
  for (const Case& c : cases) {
    plan.settings->language = u"ru";
    EXPECT_EQ(plan.builder.rtfLanguageHeader(std::u16string(1, c.character)), c.russian) << int(c.character);
    plan.settings->language = u"de";
    EXPECT_EQ(plan.builder.rtfLanguageHeader(std::u16string(1, c.character)), c.german) << int(c.character);
  }
  // Spanish keeps its own header language but marks the sheqel as English.
  plan.settings->language = u"es";
  EXPECT_EQ(plan.builder.rtfLanguageHeader(u"\u20AA"), u"\\lang1037\\f1\\rtlch\\'a4\\ltrch\\lang1033 ");
  plan.settings->language = u"pt-br";
  EXPECT_EQ(plan.builder.rtfLanguageHeader(u"\u20AA"), u"\\lang1037\\f1\\rtlch\\'a4\\ltrch\\lang1046 ");

  // A project name of ours, read back as the preview shows it under both languages.
  plan.project.planName = u"\u20A4 Z\u0142oty \u0431";
  // The same name takes different routes: the Cyrillic letter stays plain under Russian and is
  // escaped under German, yet both must read back alike. The header opens the outer group, which
  // the last brace of the template closes.
  for (const char16_t* code : {u"ru", u"de"}) {
    plan.settings->language = code;
    const std::u16string rtf = plan.builder.rtfLanguageHeader(
        plan.builder.replaceTextPlaceholders(u"<Lang-Header>{\\fonttbl<Lang-Fonts>}<ProjectName>}"));
    fintrel::RichTextDocument document;
    document.setRtfText(rtf);
    EXPECT_EQ(document.plainText(), u"\u20A4 Z\u0142oty \u0431") << u8(code);
  }
}

TEST(CReportBuilderTest, TheSheqelEscapeReadsBackAsTheSheqelSign) {
  ReportPlan plan;
  for (const char16_t* code : {u"ru", u"de", u"en"}) {
    plan.settings->language = code;
    fintrel::RichTextDocument document;
    // The font table has to be part of the text. The sheqel is written as byte A4 in font 1, and
    // only that font's Hebrew charset turns the byte into the sheqel sign.
    document.setRtfText(plan.builder.rtfLanguageHeader(u"<Lang-Header>{\\fonttbl<Lang-Fonts>}5\u20AA, 6\u20AC}"));
    EXPECT_EQ(document.plainText(), u"5\u20AA, 6\u20AC") << u8(code);
  }
}

TEST(CReportBuilderTest, CommonPlaceholdersAreReplacedOnlyInTheirExactCase) {
  ReportPlan plan;
  plan.builder.periodStart = CTime(2025, 1, 1, 0, 0, 0);
  plan.builder.periodFinish = CTime(2025, 1, 31, 23, 59, 59);
  plan.project.planName = u"Plan <Today> {x}";
  // The project name contains a placeholder of its own. Its opening bracket is replaced by U+F03C,
  // so <Today> is not filled in, and its braces are escaped so that they do not open an RTF group.
  const std::u16string filled = plan.builder.replaceTextPlaceholders(
      u"<StartDate>|<FinishDate>|<ProjectName>|<projectname>|<Text-Income/Expense>|<Text-Actual%>|<Text-Income>");
  EXPECT_EQ(filled, u"January 1, 2025|January 31, 2025|Plan \uF03CToday> \\{x\\}|<projectname>|Income/Expense|"
                    u"Actual %|Income");
}

TEST(CReportBuilderTest, CuttingABlockTakesItOutWithEveryCopyAndRefusesMissingOrReversedTags) {
  ReportPlan plan;
  struct Case {
    const char* name;
    std::u16string text;
    bool remove;
    std::u16string block;
    std::u16string after;
  } const cases[] = {
      {"removal takes every copy", u"A<S>row<E>B row C", true, u"row", u"AB  C"},
      {"without removal", u"A<S>row<E>B", false, u"row", u"A<S>row<E>B"},
      {"tags inside the block go", u"<S>x<S>y<E>z<E>", false, u"xy", u"<S>x<S>y<E>z<E>"},
      {"an empty block removes only the tags", u"A<S><E>B<S>", true, u"", u"AB"},
      {"reversed tags", u"A<E>row<S>B", true, u"", u"A<E>row<S>B"},
      {"a missing end tag", u"A<S>row", true, u"", u"A<S>row"},
      {"a missing start tag", u"Arow<E>", true, u"", u"Arow<E>"},
  };
  for (const Case& c : cases) {
    // The call changes the text in place, so each case works on a copy.
    std::u16string text = c.text;
    // In the first case "A<S>row<E>B row C" loses the tagged block and then the later "row" too,
    // leaving two spaces in "AB  C". An empty block matches no text, so only tags go, including
    // the stray one at the end. With a missing or reversed tag the text stays whole and the block
    // is empty.
    EXPECT_EQ(plan.builder.cutTemplateSection(text, u"<S>", u"<E>", c.remove), c.block) << c.name;
    EXPECT_EQ(text, c.after) << c.name;
  }
  const std::u16string budget = u"a<Header>head<Header>er</Header>b<Footer>foot</Footer>";
  // A tag repeated inside the block is dropped from the result, so "head" and "er" join up.
  EXPECT_EQ(plan.builder.cutHeaderSection(budget), u"header");
  EXPECT_EQ(plan.builder.cutFooterSection(budget), u"foot");
}

TEST(CReportBuilderTest, ThePeriodIsClampedToThePlanAndWidenedToWholeDays) {
  ReportPlan plan;
  struct Case {
    const char* name;
    CTime start, finish, expectedStart, expectedFinish;
  } const cases[] = {
      {"beyond both ends", CTime(2024, 6, 1, 10, 0, 0), CTime(2025, 8, 1, 10, 0, 0), CTime(2025, 1, 1, 0, 0, 0),
       CTime(2025, 1, 31, 23, 59, 59)},
      {"times inside days", CTime(2025, 1, 10, 15, 30, 0), CTime(2025, 1, 20, 8, 0, 0), CTime(2025, 1, 10, 0, 0, 0),
       CTime(2025, 1, 20, 23, 59, 59)},
  };
  for (const Case& c : cases) {
    // Kind 42 is no report, yet the call still sets the period, which is all this loop looks at.
    // The plan covers January 2025 only, so the first case shrinks to that month.
    plan.builder.buildReport(42, c.start, c.finish, &plan.months, false);
    EXPECT_EQ(plan.builder.periodStart, c.expectedStart) << c.name;
    EXPECT_EQ(plan.builder.periodFinish, c.expectedFinish) << c.name;
  }
  // Kinds without a builder yet and unknown kinds give the empty text.
  for (int kind : {-1, 0, 2, 3, 4, 5, 6})
    EXPECT_EQ(plan.builder.buildReport(kind, plan.project.startDate, plan.project.finishDate, &plan.months, true), u"") << kind;
}

TEST(CReportBuilderTest, APictureTagIsFoundInAnyLetterCaseOnceACall) {
  ReportPlan plan;
  // The three spellings differ only in case.
  plan.preview.setRtfText(u"{\\rtf1 a<StateOk>b<stateok>c\\par <STATEOK>}");
  const fintrel::RichTextPicture swatch = plan.builder.makeColorSwatch(plan.builder.colorRamp[0]);
  // Each call replaces one tag, so three calls use up the three tags and the fourth finds none.
  for (int call = 0; call < 3; ++call) EXPECT_TRUE(plan.builder.replaceTagWithBitmap(u"<StateOk>", swatch)) << call;
  EXPECT_FALSE(plan.builder.replaceTagWithBitmap(u"<StateOk>", swatch));
  // A picture takes one character, U+FFFC, and the paragraph end takes one as well, which puts the
  // pictures at 1, 3 and 6.
  EXPECT_EQ(plan.preview.plainText(), u"a\uFFFCb\uFFFCc\r\uFFFC");
  EXPECT_EQ(plan.preview.content().picturePositions, (std::vector<int32_t>{1, 3, 6}));
}

TEST(CReportBuilderTest, FindsTheCategoryFilterEntryOfACategoryOrItsDirectParent) {
  ReportPlan plan;
  plan.categoryFilter.back().included = false;  // Food
  struct Case {
    int id;
    bool included;
  } const cases[] = {{-1, true}, {100, true}, {101, true}, {200, false}, {201, false}, {999, false}};
  // 101 and 201 get the same answers as their parents 100 and 200, and an unknown id counts as not
  // included.
  for (const Case& c : cases) EXPECT_EQ(plan.builder.findCategoryNode(c.id), c.included) << c.id;
  // The id -1 was included above and no longer is once the front entry is switched off.
  plan.categoryFilter.front().included = false;
  EXPECT_FALSE(plan.builder.findCategoryNode(-1));
}

// The pixels of an RGBA PNG image as ARGB, read back with zlib.
std::vector<uint32_t> decodeRgba(const std::string& png, int width, int height) {
  std::string packed;
  // Starts behind the 8-byte PNG signature. A chunk is a 4-byte big-endian length, a 4-byte type,
  // the data and a 4-byte checksum, so the next one begins 12 + length further on.
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const uint32_t length = (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                            (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    // The compressed stream may be split over several IDAT chunks and can only be unpacked once
    // they are joined.
    if (png.compare(at + 4, 4, "IDAT") == 0) packed += png.substr(at + 8, length);
    at += 12 + length;
  }
  // Each row has one filter byte before its pixels: a 17 by 17 image needs 17 * (1 + 68) = 1173
  // bytes.
  std::string raw(static_cast<std::size_t>(height * (1 + 4 * width)), '\0');
  uLongf rawSize = raw.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                       packed.size()),
            Z_OK);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    // Skips the filter byte without applying it, so the pixels come out right only for rows stored
    // with filter 0.
    const char* row = raw.data() + y * (1 + 4 * width) + 1;
    for (int x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(row + 4 * x);
      // PNG stores red, green, blue, alpha; the result has alpha in the top byte, like the colours
      // given to makeColorSwatch.
      pixels.push_back((uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
    }
  }
  return pixels;
}

TEST(CReportBuilderTest, AColorSwatchIsAFilledSquareWithAFaintOutlineOnWhite) {
  ReportPlan plan;
  const fintrel::RichTextPicture swatch = plan.builder.makeColorSwatch(0xFF95CC3B);
  ASSERT_EQ(fintrel::pngSize(swatch.png)->width, 17);
  ASSERT_EQ(fintrel::pngSize(swatch.png)->height, 17);
  const std::vector<uint32_t> pixels = decodeRgba(swatch.png, 17, 17);
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 17 + x)]; };
  EXPECT_EQ(at(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(at(16, 16), 0xFFFFFFFFu);
  // The square covers 2 to 13 in both directions, so column 14 is already background.
  EXPECT_EQ(at(14, 7), 0xFFFFFFFFu);
  EXPECT_EQ(at(7, 7), 0xFF95CC3Bu);
  // The outline darkens the fill by 20/255 on all four edges.
  for (auto [x, y] : {std::pair{2, 2}, std::pair{13, 13}, std::pair{2, 9}, std::pair{9, 13}}) {
    EXPECT_EQ(at(x, y) >> 24, 0xFFu);
    // Blending black at 20/255 leaves 235/255 of the fill, and adding 127 rounds the division:
    // 0x95 is 149, and (149 * 235 + 127) / 255 gives 137. The corners have the same value, so the
    // outline must not darken them twice.
    EXPECT_EQ((at(x, y) >> 16) & 0xFF, (0x95u * 235 + 127) / 255) << x << "," << y;
    EXPECT_EQ(at(x, y) & 0xFF, (0x3Bu * 235 + 127) / 255) << x << "," << y;
  }
}

}  // namespace
