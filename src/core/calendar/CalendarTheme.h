#pragma once
// The calendar skin's named colours and the reader of a theme archive: a zip file holding a
// colour list "colors", a font list "fonts" and image files. The program always paints with
// the built-in skin; the reader is there for themes made for it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fintrel {

enum SkinColor : int {
  kSkinSelect,
  kSkinBlack,
  kSkinIncome2,
  kSkinExpense2,
  kSkinGray2,
  kSkinIncome3,
  kSkinExpense3,
  kSkinGray3,
  kSkinWhite,
  kSkinBlue,
  kSkinGray4,
  kSkinGray5,
  kSkinTitle,
  kSkinTitleSel,
  kSkinColorCount
};

using SkinColors = std::array<uint32_t, kSkinColorCount>;

// The names a colour list uses, in SkinColor order.
const std::array<std::u16string_view, kSkinColorCount>& skinColorNames();
// The built-in skin's colours.
const SkinColors& defaultSkinColors();

// Lines "Name:R,G,B" (blanks, tabs and carriage returns do not count; names are compared without
// their blanks, so "TitleSel" and "Title Sel" both name that colour). A named colour becomes
// opaque; other lines are ignored.
void applyColorList(std::string_view text, SkinColors& colors);

struct ThemeFont {
  std::u16string face;
  int pixelSize = 0;
  bool bold = false;
};
// The "DayNumber" entry "DayNumber:Face,Size,Style" of a font list; nothing without one.
std::optional<ThemeFont> dayNumberFontFromList(std::string_view text);

// Unpacks every item of the archive into folder under its own name. Items whose names are not
// plain file names (a folder part, "..", a control character) are skipped, so a theme never
// writes outside its folder. False with the reason when the archive cannot be read.
bool extractThemeArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                         std::string* error = nullptr);

}  // namespace fintrel
