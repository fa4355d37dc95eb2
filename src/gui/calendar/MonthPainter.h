#pragma once
// Paints one month of the calendar with its weekday row into a graphics context: the grid of
// day cells, the drag picture and the weekday names. The calendar view paints its window with
// it; printing and tests paint into bitmaps with it. It keeps the cells of the month it built
// (by year and month, never the month object) and the fonts, pictures and colours of its skin.

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include <array>
#include <memory>
#include <vector>

#include "core/calendar/MonthGrid.h"
#include "core/model/AccountFilter.h"
#include "gui/calendar/CCalendarSkin.h"
#include "gui/calendar/CDayPlace.h"

class CMonth;
class CProject;
class CSettings;
class CTransaction;
class CUtilFuncs;

namespace fintrel::gui {

// What one paint reads; the pointers are only used during the paint.
struct MonthPaintInput {
  const CMonth* month = nullptr;
  const CSettings* settings = nullptr;
  const CUtilFuncs* utilFuncs = nullptr;
  const CProject* project = nullptr;
  const AccountFilterList* accountFilter = nullptr;
  int selectedDay = 0;
  int todayDay = 0;  // 0 when today is not in the shown month
  // The drag picture: the transaction carried, where the pointer is and whether it copies.
  const CTransaction* draggedTransaction = nullptr;
  wxPoint dragPoint;
  bool copying = false;
};

class MonthPainter {
 public:
  explicit MonthPainter(const CSettings* settings);

  CCalendarSkin& skin() { return *skin_; }
  // After the settings font changed: the skin's fonts, the weekday font and the measured texts.
  void createFonts();
  // Builds the cells of the month (none without one) when the month or the week layout differs
  // from the last build, or always when forced.
  void buildMonth(const CMonth* month, const CSettings& settings, bool force = false);
  // Paints the month into gc, whose origin is the top-left corner of the scrolled area; the client
  // area shows from scrollY down. Returns the size the scrolled area needs.
  ScrollSize drawOverlay(wxGraphicsContext& gc, const MonthPaintInput& input, wxSize client, int scrollY, double scale);
  void drawWeekdayHeader(wxGraphicsContext& gc, const MonthPaintInput& input, int cellWidth, int totalWidth,
                         int scrollY);
  // The weekday row's height for the header font, and the top of the cells below it.
  int weekdayRowHeight() const { return weekdayRowHeight_; }
  int gridOriginY() const { return fintrel::gridOriginY(weekdayRowHeight_); }

  std::vector<CDayPlace> cells;
  CellSize cellSize;
  wxFont headerFont;

 private:
  void createFonts(bool skinFonts);
  void drawDragPicture(wxGraphicsContext& gc, const MonthPaintInput& input, double scale);

  std::unique_ptr<CCalendarSkin> skin_;
  CellTextPainter text_;
  int weekdayRowHeight_ = kWeekdayRowHeight;
  // What the cells were built for.
  int builtYear_ = 0;
  int builtMonth_ = 0;
  int builtStart_ = 0;
  WorkDayFlags builtWorkDays_{};
};

// The month painted into a white bitmap of that size, unscrolled, with the cells laid out for a
// client area of layoutClient (the bitmap's size when not given).
wxBitmap renderMonthBitmap(MonthPainter& painter, const MonthPaintInput& input, wxSize size,
                           wxSize layoutClient = wxDefaultSize);

// The work-day flags of the settings, Sunday first.
WorkDayFlags workDayFlags(const CSettings& settings);

}  // namespace fintrel::gui
