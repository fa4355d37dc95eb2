#pragma once
// What the month calendar paints with besides the settings' own colours: the named colours, the
// fonts made from the settings font and the pictures of the day cells. The calendar view makes
// one and rebuilds its fonts when the settings font changes.

#include <wx/font.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "core/calendar/CalendarTheme.h"
#include "gui/calendar/CResourceImage.h"

class CSettings;
class CUtilFuncs;

class CCalendarSkin {
 public:
  enum Image {
    TodayMark,         // 108, 16 x 13
    AddIcon,           // 327
    AddIconHot,        // 324
    NoteIcon,          // 328: a day without note
    NoteIconHot,       // 329
    NoteIconFilled,    // 326: a day with a note
    NoteIconFilledHot, // 325
    BudgetMark,        // 110
    IgnoredMark,       // 111
    IgnoredMarkHot,    // 109
    MoreRows,          // 330, 32 x 6
    ApprovedWorkDay,   // 331, 8 x 7
    ApprovedDayOff,    // 332
    DragPicture,       // 281, 187 x 50
    kImageCount
  };
  // The resource id of each image, in Image order.
  static const std::array<int, kImageCount>& imageIds();
  // The corner pictures a theme may bring; nothing paints them.
  static constexpr int kCornerCount = 20;

  explicit CCalendarSkin(const CSettings* settings);
  virtual ~CCalendarSkin();
  CCalendarSkin(const CCalendarSkin&) = delete;
  CCalendarSkin& operator=(const CCalendarSkin&) = delete;

  virtual bool isThemeLoaded() const { return themeLoaded; }
  // Unpacks the theme archive into folder and takes its colour list, its day-number font, its
  // today mark and its corner pictures; a part that is missing or unreadable leaves the built-in
  // one. Does nothing without utilFuncs. Returns false, as nothing marks a theme as loaded.
  virtual bool loadTheme(const std::filesystem::path& archive, const std::filesystem::path& folder);
  virtual void freeImages();

  void loadDefaultSkin();
  // The text font is the settings font; day numbers are 3 pixels taller.
  void createSkinFonts();

  uint32_t color(fintrel::SkinColor which) const { return colors[static_cast<size_t>(which)]; }
  const CResourceImage& image(Image which) const { return images[static_cast<size_t>(which)]; }

  CUtilFuncs* utilFuncs = nullptr;
  const CSettings* settings = nullptr;
  bool themeLoaded = false;
  fintrel::SkinColors colors{};
  std::array<CResourceImage, kImageCount> images;
  std::array<CResourceImage, kCornerCount> corners;
  wxFont textFont;
  wxFont dayNumberFont;
};
