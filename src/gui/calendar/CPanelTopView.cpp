/*
 * Shows the month titles over the calendar and turns clicks on them into month navigation. A
 * document update rebuilds three cached titles and asks for a repaint; painting draws from these
 * strings and leaves out whatever is empty. Painting also stores where the drop-down mark landed,
 * and the next click is tested against that position. A click either moves the month at once or
 * opens a menu afterwards, whose ids are translated from the document's command numbers and back
 * again.
 */
#include "gui/calendar/CPanelTopView.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/menu.h>

#include <memory>

#include "core/app/CFintrelDoc.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "gui/app/KeyCommands.h"
#include "gui/app/WxText.h"
#include "gui/calendar/PaneAction.h"
#include "gui/calendar/PaneDrawing.h"

namespace {

constexpr uint32_t kBackColor = 0xFFFFFFFF;
constexpr uint32_t kTextColor = 0xFF3C73AA;
constexpr int kSideFontHeight = 16;
constexpr int kTitleFontHeight = 22;
constexpr int kTextToday = 71;
constexpr int kTextFirstDay = 72;
constexpr int kTextLastDay = 73;

}  // namespace

CPanelTopView::CPanelTopView(wxWindow* parent, CFintrelDoc& document)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS,
               "MonthStrip"),
      document_(document),
      utilFuncs_(std::make_unique<CUtilFuncs>(&document.language())) {
  // wxAutoBufferedPaintDC in onPaint requires this style, which also keeps wx from erasing the
  // background before each paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  leftArrow_.loadResourceImage(320);
  dropDownMark_.loadResourceImage(321);
  rightArrow_.loadResourceImage(322);
  createFonts();
  updateTexts();
  Bind(wxEVT_PAINT, &CPanelTopView::onPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CPanelTopView::onLeftDown, this);
  // Registered last, once fonts and titles exist. The destructor takes the view out again, so the
  // document's list does not keep a pointer to a destroyed window.
  document_.views.addView(this);
}

CPanelTopView::~CPanelTopView() { document_.views.removeView(this); }

void CPanelTopView::onDocumentUpdate(CFintrelDoc& document) {
  if (!document.refreshMonthStrip) return;
  updateTexts();
  if (document.hint == CUpdateViews::kHintOptionsApplied) {
    createFonts();
    utilFuncs_->fillNameTables();
  }
  Refresh();
}

void CPanelTopView::createFonts() {
  sideFont_ = fintrel::gui::settingsFontWithHeight(document_.settings, kSideFontHeight);
  titleFont_ = fintrel::gui::settingsFontWithHeight(document_.settings, kTitleFontHeight);
}

// All three titles are cleared first, so without a project they stay empty and draw paints only
// the background.
void CPanelTopView::updateTexts() {
  previousText.clear();
  nextText.clear();
  titleText.clear();
  if (!document_.projectLoaded()) return;
  const int year = document_.shownYear;
  const int month = document_.shownMonth;
  // A null result leaves the side title empty, and draw then omits the arrow along with the text.
  if (const CMonth* previous = document_.findPreviousMonth(month, year))
    previousText = utilFuncs_->monthYearText(previous->year, previous->month);
  if (const CMonth* next = document_.findNextMonth(month, year))
    nextText = utilFuncs_->monthYearText(next->year, next->month);
  titleText = utilFuncs_->monthYearText(year, month);
}

void CPanelTopView::draw(wxGraphicsContext& gc, wxSize client) {
  using fintrel::gui::colourOfArgb;
  const double width = client.x;
  const double third = width / 3.0;
  const double scale = GetContentScaleFactor();
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(colourOfArgb(kBackColor)));
  gc.DrawRectangle(0, 0, width, client.y);
  const wxColour text = colourOfArgb(kTextColor);

  // The title is measured before anything is drawn, because the room for both side titles and the
  // place of the mark depend on its width. Without a usable font the width stays 0.
  double titleWidth = 0;
  if (titleFont_.IsOk()) {
    gc.SetFont(titleFont_, text);
    double height = 0;
    gc.GetTextExtent(fintrel::gui::toWx(titleText), &titleWidth, &height);
  }
  // In a narrow strip the side titles end in "…" rather than run into the title or its mark.
  if (!previousText.empty()) {
    if (leftArrow_.isLoaded()) gc.DrawBitmap(leftArrow_.bitmapFor(scale), 10, 5, 18, 18);
    if (sideFont_.IsOk()) {
      gc.SetFont(sideFont_, text);
      gc.DrawText(fintrel::gui::fittedText(gc, previousText, fintrel::monthStripPreviousRoom(client.x, titleWidth)), 30,
                  6);
    }
  }
  if (!titleText.empty()) {
    if (titleFont_.IsOk()) {
      double height = 0;
      double ignored = 0;
      gc.SetFont(titleFont_, text);
      // Only the height is needed here, as titleWidth is known from above. In a strip 600 wide a
      // title of 120 x 26 starts at 200 + (200 - 120) / 2 = 240, and at (30 - 26) / 2 = 2 from the
      // top.
      gc.GetTextExtent(fintrel::gui::toWx(titleText), &ignored, &height);
      // Centred in the middle third, vertically in the strip's first 30 pixels.
      gc.DrawText(fintrel::gui::toWx(titleText), third + (third - titleWidth) / 2, (30 - height) / 2);
    }
    // Kept for clickAt, which must test against the mark as last painted. While the title is empty
    // the old value stays.
    dropDownX = fintrel::monthStripDropDownX(client.x, static_cast<float>(titleWidth));
    if (dropDownMark_.isLoaded()) gc.DrawBitmap(dropDownMark_.bitmapFor(scale), dropDownX, 13, 15, 8);
  }
  if (!nextText.empty()) {
    if (rightArrow_.isLoaded()) gc.DrawBitmap(rightArrow_.bitmapFor(scale), width - 30, 5, 18, 18);
    if (sideFont_.IsOk()) {
      gc.SetFont(sideFont_, text);
      double nextWidth = 0;
      // nextWidth is filled by this call and places the text: in a strip 600 wide, a text of 80
      // starts at 400 - 30 + 200 - 80 = 490 and ends at 570, where the arrow begins.
      const wxString shown =
          fintrel::gui::fittedText(gc, nextText, fintrel::monthStripNextRoom(client.x, titleWidth), &nextWidth);
      // Right-aligned in the box from 2t - 30, t wide.
      gc.DrawText(shown, 2 * third - 30 + third - nextWidth, 6);
    }
  }
}

void CPanelTopView::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
  if (gc) draw(*gc, GetClientSize());
}

// The hit test needs only x, since the strip is a single row. The menu is not opened here: the
// result tells onLeftDown to do it, and is false without a loaded project because the menu is
// built from the plan's dates.
bool CPanelTopView::clickAt(int x) {
  const fintrel::MonthStripClick click = fintrel::monthStripClick(GetClientSize().x, x, dropDownX);
  fintrel::gui::runPaneAction(document_, [&] {
    if (click.previousMonth) document_.goToPreviousMonth();
    if (click.nextMonth) document_.goToNextMonth();
  });
  return click.openMenu && document_.projectLoaded();
}

// Needs a loaded project, as its dates are read without a check.
std::vector<fintrel::MonthMenuEntry> CPanelTopView::menuEntries() const {
  fintrel::MonthMenuTexts texts;
  const CLanguage& language = document_.language();
  texts.today = language.currentTexts(kTextToday);
  texts.firstDay = language.currentTexts(kTextFirstDay);
  texts.lastDay = language.currentTexts(kTextLastDay);
  texts.monthNames = utilFuncs_->monthNames;
  return fintrel::monthStripMenu(document_.project->startDate, document_.project->finishDate, CTime::getCurrentTime(),
                                 texts);
}

// With the years 1970 to 3000 there are 1031 x 12 = 12372 month ids, so the last one is 8192 +
// 12371 = 20563, below the limit of 32766.
static_assert(CPanelTopView::kFirstMonthMenuId + CPanelTopView::kMonthMenuIdCount - 1 <= 0x7FFE);

// March 2024 is command 204403. Taking off the base of 2000 leaves 202403, so year 2024 and month
// 3, and the id is 8192 + 54 x 12 + 2 = 8842.
int CPanelTopView::menuIdOf(int command) {
  if (command == fintrel::monthstrip::kTodayCommand) return fintrel::gui::windowIdOf(command);
  if (command == fintrel::monthstrip::kFirstDayCommand || command == fintrel::monthstrip::kLastDayCommand)
    return command;
  const int yearAndMonth = command - fintrel::monthMenuCommand(0, 0);
  const int year = yearAndMonth / 100;
  const int month = yearAndMonth % 100;
  // Two decimal digits hold the month, so remainders of 0 and 13 to 99 can occur without naming
  // one; they are refused, or they would land on the id of another month.
  if (yearAndMonth < 0 || year < CTime::minYear || year > CTime::maxYear || month < 1 || month > 12) return wxID_NONE;
  return kFirstMonthMenuId + (year - CTime::minYear) * 12 + (month - 1);
}

// The inverse of menuIdOf: 8842 - 8192 = 650, which gives 650 / 12 = 54 years after 1970 and month
// 650 % 12 + 1 = 3. A menu closed without a choice yields wxID_NONE, which is negative and so ends
// as 0.
int CPanelTopView::commandOfMenuId(int id) {
  if (id == fintrel::gui::windowIdOf(fintrel::monthstrip::kTodayCommand)) return fintrel::monthstrip::kTodayCommand;
  if (id == fintrel::monthstrip::kFirstDayCommand || id == fintrel::monthstrip::kLastDayCommand) return id;
  const int index = id - kFirstMonthMenuId;
  if (index < 0 || index >= kMonthMenuIdCount) return 0;
  return fintrel::monthMenuCommand(CTime::minYear + index / 12, index % 12 + 1);
}

std::unique_ptr<wxMenu> CPanelTopView::buildMenu(const std::vector<fintrel::MonthMenuEntry>& entries) {
  // An entry whose command has no menu id is left out of the menu.
  const auto append = [](wxMenu& menu, const fintrel::MonthMenuEntry& item) {
    const int id = menuIdOf(item.command);
    if (id != wxID_NONE) menu.Append(id, fintrel::gui::toWx(item.text));
  };
  auto menu = std::make_unique<wxMenu>();
  for (const fintrel::MonthMenuEntry& entry : entries) {
    switch (entry.kind) {
      case fintrel::MonthMenuEntry::Kind::Separator: menu->AppendSeparator(); break;
      case fintrel::MonthMenuEntry::Kind::Command: append(*menu, entry); break;
      case fintrel::MonthMenuEntry::Kind::SubMenu: {
        // AppendSubMenu hands the submenu to its parent menu, which deletes it, hence the plain
        // pointer. Entries inside a submenu are all added as commands, so menus nest one level
        // deep.
        auto* sub = new wxMenu();
        for (const fintrel::MonthMenuEntry& item : entry.entries) append(*sub, item);
        menu->AppendSubMenu(sub, fintrel::gui::toWx(entry.text));
        break;
      }
    }
  }
  return menu;
}

void CPanelTopView::runMenuCommand(int command) {
  // Checked again because the command runs after the click has been handled, and the dates below
  // are read from the project.
  if (!document_.projectLoaded()) return;
  const CTime start = document_.project->startDate;
  const CTime finish = document_.project->finishDate;
  const fintrel::MonthMenuChoice choice = fintrel::monthMenuChoice(command, start.getYear(), finish.getYear());
  switch (choice.action) {
    case fintrel::MonthMenuChoice::Action::None: break;
    case fintrel::MonthMenuChoice::Action::Today: document_.goToToday(); break;
    case fintrel::MonthMenuChoice::Action::FirstDay:
      // The month goes first: selectDay is given only a day number, which has a meaning only
      // within the shown month.
      document_.setShownMonth(start.getMonth(), start.getYear());
      document_.selectDay(start.getDay());
      break;
    case fintrel::MonthMenuChoice::Action::LastDay:
      document_.setShownMonth(finish.getMonth(), finish.getYear());
      document_.selectDay(finish.getDay());
      break;
    case fintrel::MonthMenuChoice::Action::Month: document_.setShownMonth(choice.month, choice.year); break;
  }
}

void CPanelTopView::onLeftDown(wxMouseEvent& event) {
  event.Skip();
  const wxPoint point = event.GetPosition();
  if (!clickAt(point.x)) return;
  // The menu runs its own loop: not inside this handler.
  CallAfter([this, point] {
    // The entries are collected when the menu opens, not when the mouse went down. If the window
    // is destroyed before that, wx drops the pending call.
    std::unique_ptr<wxMenu> menu = buildMenu(menuEntries());
    const int command = commandOfMenuId(GetPopupMenuSelectionFromUser(*menu, point));
    if (command != 0) fintrel::gui::runPaneAction(document_, [&] { runMenuCommand(command); });
  });
}
