#pragma once
// The month strip over the calendar: the shown month's title in the middle, the plan's previous
// and next months at the sides with arrows, and a drop-down mark that opens a menu of the plan's
// months with "Today", the first and the last day. It only reads the document and calls its
// navigation.

#include <wx/window.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/DocumentViews.h"
#include "core/calendar/MonthStripModel.h"
#include "gui/calendar/CResourceImage.h"

class CFintrelDoc;
class CUtilFuncs;
class wxGraphicsContext;
class wxMenu;

class CPanelTopView : public wxWindow, public fintrel::DocumentView {
 public:
  CPanelTopView(wxWindow* parent, CFintrelDoc& document);
  ~CPanelTopView() override;
  CPanelTopView(const CPanelTopView&) = delete;
  CPanelTopView& operator=(const CPanelTopView&) = delete;

  // The strip is the calendar's title: a click on it leaves the focus where it was, and F6 passes
  // it by. What it does on a click, the keys do too (Page Up and Down, Ctrl+Home and Ctrl+End).
  bool AcceptsFocus() const override { return false; }
  void onDocumentUpdate(CFintrelDoc& document) override;

  // Both fonts again from the settings' font, 16 and 22 pixels high.
  void createFonts();
  // The three titles from the document's shown month.
  void updateTexts();
  // The menu of the drop-down mark as it would open now.
  std::vector<fintrel::MonthMenuEntry> menuEntries() const;
  // Runs what a command of that menu asks for; other numbers do nothing.
  void runMenuCommand(int command);
  // The drop-down's menu for these entries, with the menu ids below.
  static std::unique_ptr<wxMenu> buildMenu(const std::vector<fintrel::MonthMenuEntry>& entries);
  // wx takes menu ids up to 0x7FFE only, while a month's command is year x 100 + 2000 + month:
  // "Today" takes its command's window id, the first and last day keep their numbers and the
  // months of 1970..3000 take the ids from kFirstMonthMenuId on, one per month. wxID_NONE for a
  // command of none of these; commandOfMenuId gives 0 for an id of none of them.
  static constexpr int kFirstMonthMenuId = 0x2000;
  static constexpr int kMonthMenuIdCount = (CTime::maxYear - CTime::minYear + 1) * 12;
  static int menuIdOf(int command);
  static int commandOfMenuId(int id);
  // A left click at x: moves to the previous or next month; true when the menu should open.
  bool clickAt(int x);
  // Paints the strip into gc for a client area of that size.
  void draw(wxGraphicsContext& gc, wxSize client);

  std::u16string previousText;
  std::u16string titleText;
  std::u16string nextText;
  float dropDownX = 0;

 private:
  void onPaint(wxPaintEvent& event);
  void onLeftDown(wxMouseEvent& event);

  CFintrelDoc& document_;
  // The strip's own month names, refilled when the options change the language.
  std::unique_ptr<CUtilFuncs> utilFuncs_;
  CResourceImage leftArrow_;
  CResourceImage rightArrow_;
  CResourceImage dropDownMark_;
  wxFont sideFont_;
  wxFont titleFont_;
};
