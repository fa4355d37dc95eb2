/*
 * Checks how a calendar theme is read: the built-in colour table, the text lists that override
 * colours and name the day number font, and the unpacking of a theme archive. The list tests start
 * from defaults or an empty result, so a rejected line shows as an unchanged colour or a missing
 * font. The archive test builds its own zip in a temporary folder before extracting it.
 */
#include "core/calendar/CalendarTheme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "core/planfile/ProjectZip.h"

namespace fintrel {
namespace {

namespace fs = std::filesystem;

TEST(CalendarThemeTest, BuiltInColoursByName) {
  const SkinColors& colors = defaultSkinColors();
  EXPECT_EQ(colors[kSkinBlack], 0xFF000000u);
  EXPECT_EQ(colors[kSkinGray2], 0xFFB2B2B2u);
  EXPECT_EQ(colors[kSkinGray5], 0xFF737373u);
  EXPECT_EQ(colors[kSkinTitleSel], 0xFFFFEFE0u);
  EXPECT_EQ(skinColorNames()[kSkinTitleSel], u"Title Sel");
}

TEST(CalendarThemeTest, ColourListSetsNamedColoursAndIgnoresTheRest) {
  SkinColors colors = defaultSkinColors();
  applyColorList(
      "Black:10,20,30\r\n"
      " Gray5 : 1, 2 ,3\r\n"
      "\tWhite:255,255,255\n"
      "TitleSel:9,9,9\n"
      "Blue:300,0,0\n"     // out of range
      "Gray4:1,2\n"        // too few numbers
      "Nothing:1,2,3\n"
      "no colon here\n"
      "Select:1,2,3",      // the last line needs no line end
      colors);
  // Each triple is decimal red, green, blue under a full alpha byte: 10,20,30 becomes 0A, 14, 1E.
  EXPECT_EQ(colors[kSkinBlack], 0xFF0A141Eu);
  EXPECT_EQ(colors[kSkinGray5], 0xFF010203u);
  EXPECT_EQ(colors[kSkinWhite], 0xFFFFFFFFu);
  EXPECT_EQ(colors[kSkinTitleSel], 0xFF090909u);
  // A bad entry keeps the earlier colour instead of being clamped or partly applied, and the lines
  // after it still count.
  EXPECT_EQ(colors[kSkinBlue], defaultSkinColors()[kSkinBlue]);
  EXPECT_EQ(colors[kSkinGray4], defaultSkinColors()[kSkinGray4]);
  EXPECT_EQ(colors[kSkinSelect], 0xFF010203u);
}

TEST(CalendarThemeTest, FontListGivesTheDayNumberFont) {
  const std::optional<ThemeFont> font = dayNumberFontFromList("Other:Serif,30,Bold\r\nDayNumber:DejaVu Sans,18,Bold\r\n");
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->face, u"DejaVu Sans");
  EXPECT_EQ(font->pixelSize, 18);
  EXPECT_TRUE(font->bold);
  const std::optional<ThemeFont> regular = dayNumberFontFromList("DayNumber:Sans,12,Italic");
  ASSERT_TRUE(regular.has_value());
  EXPECT_FALSE(regular->bold);
  EXPECT_FALSE(dayNumberFontFromList("DayNumber:Sans,big,Bold").has_value());
  EXPECT_FALSE(dayNumberFontFromList("").has_value());
}

TEST(CalendarThemeTest, ArchiveItemsLandInTheFolderAndNeverOutsideIt) {
  test::TemporaryUserFolders folders;
  const fs::path root = folders.tempDir() / "theme";
  const fs::path source = root / "source";
  const fs::path target = root / "target";
  fs::create_directories(source);
  fs::create_directories(target);
  std::vector<ZipItemSource> items;
  for (const char* name : {"colors", "today-icon.png", "../escape", "sub/inner.bmp"}) {
    // Plain source names f0 to f3 keep the archive names, with their slashes and dots, off the
    // disk until extraction.
    const fs::path file = source / (std::string("f") + std::to_string(items.size()));
    // The temporary stream closes at the end of the statement, so the content is written before
    // the archive reads it.
    std::ofstream(file) << name;
    items.push_back({name, file});
  }
  const fs::path archive = root / "theme.zip";
  ASSERT_TRUE(writeZipArchive(archive, items, {}));

  ASSERT_TRUE(extractThemeArchive(archive, target));
  EXPECT_TRUE(fs::is_regular_file(target / "colors"));
  EXPECT_TRUE(fs::is_regular_file(target / "today-icon.png"));
  // From the target folder, "../escape" would resolve to this path. Extraction still returns true,
  // so such entries are skipped rather than failing the archive.
  EXPECT_FALSE(fs::exists(root / "escape"));
  EXPECT_FALSE(fs::exists(target / "sub"));

  std::string error;
  EXPECT_FALSE(extractThemeArchive(root / "missing.zip", target, &error));
  EXPECT_NE(error.find("missing.zip"), std::string::npos);
  std::ofstream(root / "broken.zip") << "no zip";
  EXPECT_FALSE(extractThemeArchive(root / "broken.zip", target, &error));
}

}  // namespace
}  // namespace fintrel
