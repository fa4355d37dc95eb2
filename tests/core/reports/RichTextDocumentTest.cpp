#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "core/platform/RawFile.h"
#include "core/reports/CImageDataObject.h"
#include "core/reports/PngImage.h"
#include "core/reports/RtfReader.h"

namespace {

using fintrel::RichTextDocument;
using fintrel::RichTextPicture;
using fintrel::test::u8;

// One colour in every pixel, given as alpha, red, green, blue: 0xFFFF0000 is opaque red. Different
// sizes or colours give different PNG bytes, by which the tests tell pictures apart.
RichTextPicture picture(int width, int height, uint32_t color) {
  RichTextPicture p;
  p.png = fintrel::encodePng(width, height, std::vector<uint32_t>(static_cast<std::size_t>(width * height), color));
  p.width = width;
  p.height = height;
  return p;
}

// "Grand Total" fills 0 to 10 and its paragraph end 11, so the next word starts at 12 and the
// Cyrillic one at 18; the cell end at 21 makes the length 22. A needle may reach across a
// paragraph end, and an empty one is never found.
TEST(RichTextDocumentTest, FindsTextFromTheStartIgnoringLetterCase) {
  RichTextDocument document;
  document.setRtfText(u"{\\rtf1 Grand Total\\par {\\b \u00C4pfel} \u0416\u0443\u043A\\cell}");
  struct Case {
    const char16_t* needle;
    int found;
  } const cases[] = {{u"Grand", 0},      {u"total", 6},       {u"\u00E4PFEL", 12},  {u"\u0436\u0423\u041A", 18},
                     {u"Total\r\u00E4", 6}, {u"missing", -1}, {u"", -1}};
  for (const Case& c : cases) EXPECT_EQ(document.findText(c.needle), c.found) << u8(c.needle);
  EXPECT_EQ(document.getTextLength(), 22);
  document.setRtfText(u"");
  EXPECT_EQ(document.getTextLength(), 0);
}

TEST(RichTextDocumentTest, PicturesReplaceTheSelectionAndShiftWhatFollows) {
  RichTextDocument document;
  document.setRtfText(u"{\\rtf1 ab<T>cd\\par <T>e<t>\\par}");
  const RichTextPicture red = picture(2, 3, 0xFFFF0000);
  // One insertion.
  document.setSelection(2, 5);
  ASSERT_TRUE(insertBitmapIntoRichEdit(document, red));
  EXPECT_EQ(document.plainText(), u"ab\uFFFCcd\r<T>e<t>\r");
  // The selection ends up behind the picture, and three characters became one, so the second tag
  // moved from 8 to 6.
  EXPECT_EQ(document.selectionStart(), 3);
  EXPECT_EQ(document.findText(u"<t>"), 6);
  // Three more, from the start each time as the report does.
  for (int placed = 0; placed < 2; ++placed) {
    document.setSelection(0, 0);
    // The search ignores case, so the first round finds <T> at 6 and the second <t> at 8, once the
    // first tag has shrunk to one character.
    const int at = document.findText(u"<t>");
    ASSERT_GE(at, 0);
    document.setSelection(at, at + 3);
    ASSERT_TRUE(insertBitmapIntoRichEdit(document, picture(1, 1, 0xFF0000FF)));
  }
  EXPECT_EQ(document.plainText(), u"ab\uFFFCcd\r\uFFFCe\uFFFC\r");
  EXPECT_EQ(document.content().picturePositions, (std::vector<int32_t>{2, 6, 8}));
  // The argument is a position in the text, not an index into the pictures; the third picture in
  // the list would be a blue one.
  EXPECT_EQ(document.content().pictureAt(2)->png, red.png);
  EXPECT_EQ(document.findText(u"e"), 7);
  EXPECT_EQ(document.getTextLength(), 10);
  // A selection over a paragraph end takes no picture.
  document.setSelection(3, 6);
  EXPECT_FALSE(insertBitmapIntoRichEdit(document, red));
  EXPECT_EQ(document.getTextLength(), 10);
}

// The same picture goes in three times in front of the x, and is then changed by the caller;
// neither that nor its end of life may reach the document.
TEST(RichTextDocumentTest, TheDocumentKeepsItsOwnCopyOfAPicture) {
  RichTextDocument document;
  document.setRtfText(u"{\\rtf1 x}");
  {
    RichTextPicture passed = picture(3, 3, 0xFF00FF00);
    const std::string bytes = passed.png;
    for (int i = 0; i < 3; ++i) {
      document.setSelection(i, i);
      ASSERT_TRUE(insertBitmapIntoRichEdit(document, passed));
    }
    passed.png.assign("gone");
    for (const RichTextPicture& kept : document.content().pictures) EXPECT_EQ(kept.png, bytes);
  }
  // Each insertion has its own entry, even when the picture is the same.
  EXPECT_EQ(document.content().pictures.size(), 3u);
}

TEST(RichTextDocumentTest, SeveralTagsInOnePassGiveWhatOneTagAfterTheOtherGives) {
  const RichTextPicture red = picture(2, 2, 0xFFFF0000);
  const RichTextPicture blue = picture(3, 2, 0xFF0000FF);
  const RichTextPicture green = picture(2, 3, 0xFF00FF00);
  // Five tags match, two of them only by ignoring case. <C1 > with its blank and <C3>, which is
  // not in the list, must stay as text, and <C1> must not be taken for the start of <C10>.
  const std::u16string rtf = u"{\\rtf1 a<C1>b<c10>c<C1>\\par <C2> <C1 >{\\b <C10>}<C3>\\cell}";
  // The list holds pointers, so the pictures have to outlive the call that uses it.
  const std::vector<RichTextDocument::TaggedPicture> tags = {{u"<C1>", &red}, {u"<C10>", &blue}, {u"<c2>", &green}};

  RichTextDocument together;
  together.setRtfText(rtf);
  // A selection other than the start, so that the check at the end can see it being reset.
  together.setSelection(1, 2);
  EXPECT_EQ(together.replaceAllWithPictures(tags), 5);
  RichTextDocument apart;
  apart.setRtfText(rtf);
  int replaced = 0;
  for (const RichTextDocument::TaggedPicture& tag : tags) replaced += apart.replaceAllWithPicture(tag.text, *tag.picture);
  EXPECT_EQ(replaced, 5);

  EXPECT_EQ(together.plainText(), u"a\uFFFCb\uFFFCc\uFFFC\r\uFFFC <C1 >\uFFFC<C3>\a");
  EXPECT_EQ(together.plainText(), apart.plainText());
  EXPECT_EQ(together.content().picturePositions, apart.content().picturePositions);
  std::vector<std::string> order;
  // The pictures must be listed in text order. Replacing tag by tag inserts both red ones first,
  // so the later ones have to be sorted in between them.
  for (const RichTextPicture& kept : together.content().pictures)
    order.push_back(kept.png == red.png ? "red" : kept.png == blue.png ? "blue" : "green");
  EXPECT_EQ(order, (std::vector<std::string>{"red", "blue", "red", "green", "blue"}));
  ASSERT_EQ(together.content().runs.size(), apart.content().runs.size());
  // Each replacement shortens the text, so the runs behind it have to move; one of the tags lies
  // in a bold group.
  for (std::size_t i = 0; i < together.content().runs.size(); ++i) {
    EXPECT_EQ(together.content().runs[i].start, apart.content().runs[i].start);
    EXPECT_EQ(together.content().runs[i].format, apart.content().runs[i].format);
  }
  EXPECT_EQ(together.selectionStart(), 0);
  EXPECT_EQ(together.selectionEnd(), 0);
}

TEST(RichTextDocumentTest, SavedAndReadBackKeepsTextPicturesAndTables) {
  const fintrel::test::TemporaryUserFolders folders;
  RichTextDocument document;
  document.setRtfText(
      u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Sans;}}{\\colortbl;\\red200\\green0\\blue0;}"
      u"\\pard\\qc\\b Title <pic>\\b0\\par"
      u"\\trowd\\clbrdrb\\brdrs\\cellx1000\\cellx2000\\pard\\intbl\\cf1 a\\tab b\\cell\\qr \u20AC 5 \\{x\\}\\line y\\cell\\row"
      u"\\pard \u0416\uF03CGrandTotal> \\\\ end\\par}");
  // Four pixels wide, which at 96 dots per inch and 15 twips a pixel gives the 60 twips checked
  // below.
  const RichTextPicture green = picture(4, 2, 0xFF00AA00);
  EXPECT_EQ(document.replaceAllWithPicture(u"<PIC>", green), 1);
  const std::filesystem::path path = folders.root() / "report.rtf";
  document.saveRtfFile(path);
  document.saveRtfFile(path);  // a second save replaces the file

  RichTextDocument back;
  back.setRtfBytes(fintrel::readWholeFile(path).value());
  EXPECT_EQ(back.plainText(), document.plainText());
  EXPECT_EQ(back.plainText(), u"Title \uFFFC\ra\tb\a\u20AC 5 {x}\u000By\a\u0416<GrandTotal> \\ end\r");
  ASSERT_EQ(back.content().pictures.size(), 1u);
  EXPECT_EQ(back.content().pictures[0].png, green.png);
  EXPECT_EQ(back.content().pictures[0].shownWidthTwips(), 60);
  EXPECT_EQ(back.content().picturePositions, document.content().picturePositions);
  ASSERT_EQ(back.content().rowFormats.size(), 1u);
  EXPECT_EQ(back.content().rowFormats[0], document.content().rowFormats[0]);
  EXPECT_EQ(back.content().rowFormats[0].cells[0].borders, fintrel::kBorderBottom);
  // The saved file is ASCII.
  const std::string saved = fintrel::readWholeFile(path).value();
  // The cast is needed where char is signed, as bytes from 0x80 up would be negative there and
  // pass the comparison.
  for (char byte : saved) ASSERT_LT(static_cast<unsigned char>(byte), 0x80);
}

TEST(RichTextDocumentTest, ASaveThatFailsNamesThePathAndTheReason) {
  const fintrel::test::TemporaryUserFolders folders;
  RichTextDocument document;
  document.setRtfText(u"{\\rtf1 x}");
  // The parent folder is never created, so opening the file fails with ENOENT, whose system text
  // the message has to contain.
  const std::filesystem::path path = folders.root() / "missing" / "report.rtf";
  try {
    document.saveRtfFile(path);
    FAIL() << "no error";
  } catch (const fintrel::FileError& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(std::strerror(ENOENT)), std::string::npos) << error.what();
  }
}

TEST(RichTextDocumentTest, ReadsEscapedCharactersByTheirFontsCodePage) {
  struct Case {
    const char* name;
    std::string rtf;
    std::u16string text;
  } const cases[] = {
      {"u above 32767 and negative",
       "{\\rtf1 \\u8364?\\u-3979?\\u40000?\\uc2\\u1073??x\\uc0\\u1073 y\\uc1\\u-10179?\\u-8704?}",
       u"\u20AC\uF075\u9C40\u0431x\u0431y\U0001F600"},
      {"fcharset 0, 204, 177 and the document page",
       "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}{\\f2\\fcharset177 C;}{\\f3\\fcharset2 D;}}"
       "\\f0\\'80\\f1\\'80\\'e1\\f2\\'a4\\'e0\\f3\\'c0}",
       u"\u20AC\u0402\u0431\u20AA\u05D0\u0410"},
      {"raw bytes of a file", "{\\rtf1\\ansi\\ansicpg1251 \xe1\xe2}", u"\u0431\u0432"},
      {"skipped destinations", "{\\rtf1{\\*\\generator x;}{\\info{\\title t}}a{\\*\\unknown {b}}c{\\fldinst d}}", u"ac"},
      {"plain text", "line one\r\nline two", u"line one\rline two"},
  };
  for (const Case& c : cases) {
    RichTextDocument document;
    // Bytes rather than UTF-16 go in here, because raw bytes such as \xe1 get their meaning only
    // from the code page named in the document.
    document.setRtfBytes(c.rtf);
    EXPECT_EQ(document.plainText(), c.text) << c.name;
  }
}

TEST(RichTextDocumentTest, RefusesMalformedDocumentsAndKeepsItsContent) {
  // The outer group counts too: 1 + 256 opened groups make 257, one more than allowed, while the
  // accepted text below has 1 + 255.
  const std::string deep = "{\\rtf1 " + std::string(256, '{') + std::string(257, '}');
  // Two hex digits make one byte, so two digits beyond the limit are exactly one byte too many.
  const std::string tooLarge = "{\\rtf1 {\\pict\\pngblip " + std::string(2 * fintrel::kRtfMaxPictureBytes + 2, 'a') + "}}";
  const std::string fits = "{\\rtf1 " + std::string(255, '{') + "x" + std::string(256, '}');
  struct Case {
    const char* name;
    std::string rtf;
    bool refused;
  } const cases[] = {
      {"groups nested 257 deep", deep, true},
      {"groups nested 256 deep", fits, false},
      {"a group never closed", "{\\rtf1 {\\b x}", true},
      {"binary data past the end", "{\\rtf1 {\\pict\\pngblip\\bin100 ab}}", true},
      {"a negative binary length", "{\\rtf1 \\bin-5 x}", true},
      {"a picture above 16 MB", tooLarge, true},
      {"a damaged picture is left out", "{\\rtf1 a{\\pict\\pngblip 0011}b}", false},
      {"closing groups past the start end the document", "{\\rtf1 a}}}b", false},
      {"a row still open when the document ends", "{\\rtf1 \\intbl a\\cell b}", false},
  };
  for (const Case& c : cases) {
    RichTextDocument document;
    document.setRtfText(u"{\\rtf1 kept}");
    if (c.refused) {
      EXPECT_THROW(document.setRtfBytes(c.rtf), fintrel::RtfFormatError) << c.name;
      // A refused document may not leave half of its text behind, so the content read before must
      // still be there in full.
      EXPECT_EQ(document.plainText(), u"kept") << c.name;
    } else {
      EXPECT_NO_THROW(document.setRtfBytes(c.rtf)) << c.name;
    }
  }
}

// projectText lets a user's text stand inside RTF: markup characters are escaped, and text that
// looks like a tag is kept from being taken for one.
TEST(RichTextDocumentTest, ProjectTextsRoundTripAsText) {
  RichTextDocument document;
  const std::u16string names[] = {u"back\\slash {braced}", u"<GrandTotal>", u"<StateOk>"};
  std::u16string rtf = u"{\\rtf1 ";
  for (const std::u16string& name : names) rtf += u"\\b " + fintrel::projectText(name) + u"\\b0 \\par ";
  rtf += u"}";
  document.setRtfText(rtf);
  EXPECT_EQ(document.plainText(), u"back\\slash {braced}\r<GrandTotal>\r<StateOk>\r");
  // The text shows <StateOk> but the search does not find it, so a picture meant for the real tag
  // cannot land in a user's name.
  EXPECT_EQ(document.findText(u"<StateOk>"), -1);
  // A run stores an index into charFormats, not the format itself.
  EXPECT_EQ(document.content().charFormats[document.content().runs.front().format].bold, true);
  RichTextDocument back;
  back.setRtfBytes(document.rtfBytes());
  EXPECT_EQ(back.plainText(), document.plainText());
  EXPECT_EQ(fintrel::projectText(u"Plain name"), u"Plain name");
}

}  // namespace
