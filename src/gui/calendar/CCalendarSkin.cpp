/*
 * Supplies the calendar's colours, fonts and pictures, first from built-in values and then, on
 * request, from an unpacked theme folder. The constructor loads the built-in set. loadTheme
 * overwrites the same members piece by piece, colours first, then the day-number font and the
 * pictures, so stopping half way keeps what was already taken. createSkinFonts rebuilds both fonts
 * from the settings and thereby replaces a day-number font that came from a theme.
 */
#include "gui/calendar/CCalendarSkin.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/calendar/GuiFont.h"
#include "gui/dialogs/LogFontConversion.h"

namespace {

// The file names of a theme's corner pictures.
constexpr const char* kCornerFiles[CCalendarSkin::kCornerCount] = {
    "lt-empt.bmp",     "rt-empt.bmp",     "lt-w.bmp",        "rt-w.bmp",        "rd-empt.bmp",
    "ld-empt.bmp",     "ld-w.bmp",        "ld-h.bmp",        "ld-i.bmp",        "ld-e.bmp",
    "rd-i.bmp",        "rd-e.bmp",        "sel-ld-wrk.bmp",  "sel-ld-hol.bmp",  "sel-ld-exp.bmp",
    "sel-ld-inc.bmp",  "sel-rd-exp.bmp",  "sel-rd-inc.bmp",  "sel-lt.bmp",      "sel-rt.bmp"};

std::optional<std::string> readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file is not an error: it gives an empty string, while a file that can't be opened or
  // fails during reading gives nullopt.
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

const std::array<int, CCalendarSkin::kImageCount>& CCalendarSkin::imageIds() {
  // loadDefaultSkin puts entry i into images[i], so a new Image value needs its id at the same
  // position here; TodayMark, index 0, gets 108.
  static const std::array<int, kImageCount> ids = {108, 327, 324, 328, 329, 326, 325,
                                                   110, 111, 109, 330, 331, 332, 281};
  return ids;
}

CCalendarSkin::CCalendarSkin(const CSettings* settingsObject) : settings(settingsObject) {
  colors.fill(0xFF000000);
  loadDefaultSkin();
  themeLoaded = false;
}

CCalendarSkin::~CCalendarSkin() { freeImages(); }

void CCalendarSkin::freeImages() {
  for (CResourceImage& picture : images) picture.release();
  for (CResourceImage& picture : corners) picture.release();
}

void CCalendarSkin::loadDefaultSkin() {
  colors = fintrel::defaultSkinColors();
  for (size_t i = 0; i < images.size(); ++i) images[i].loadResourceImage(imageIds()[i]);
  createSkinFonts();
}

void CCalendarSkin::createSkinFonts() {
  LOGFONTW font = settings != nullptr ? settings->defaultFont : LOGFONTW{};
  textFont = fintrel::gui::fontFromLogFont(font);
  // A negative lfHeight is a character height, so subtracting enlarges the digits: -12 becomes
  // -15.
  font.lfHeight -= 3;
  dayNumberFont = fintrel::gui::fontFromLogFont(font);
}

bool CCalendarSkin::loadTheme(const std::filesystem::path& archive, const std::filesystem::path& folder) {
  if (utilFuncs == nullptr) return false;
  if (!fintrel::extractThemeArchive(archive, folder)) return false;
  const std::optional<std::string> colorList = readWhole(folder / "colors");
  if (!colorList) return false;
  fintrel::applyColorList(*colorList, colors);
  const std::optional<std::string> fontList = readWhole(folder / "fonts");
  if (!fontList) return false;
  if (const std::optional<fintrel::ThemeFont> font = fintrel::dayNumberFontFromList(*fontList)) {
    wxFont dayFont(wxFontInfo().FaceName(fintrel::gui::toWx(font->face)).Bold(font->bold));
    // A face that can't be applied gives way to a generic sans-serif font of the theme's weight;
    // the size is set afterwards, so it holds for either font.
    if (!dayFont.IsOk() || !dayFont.SetFaceName(fintrel::gui::toWx(font->face)))
      dayFont = wxFont(wxFontInfo().Family(wxFONTFAMILY_SWISS).Bold(font->bold));
    dayFont.SetPixelSize(wxSize(0, font->pixelSize));
    dayNumberFont = dayFont;
  }
  images[TodayMark].loadImageFile(folder / "today-icon.png");
  for (int i = 0; i < kCornerCount; ++i) corners[static_cast<size_t>(i)].loadImageFile(folder / kCornerFiles[i]);
  return false;
}
