/*
 * Drives the open main window through a shopping item, a day note, the reminders, a property with
 * two prices and a longer plan period, and checks the results in the open document. Each dialog
 * step first registers a handler with whenShown and then sends the command or click that opens the
 * dialog, so the handler can fill it in and close it. Shopping items and properties are also read
 * back from the database into fresh lists and matched by the same predicate as the ones in memory.
 * The steps start from the plan's first month, because the note goes into whichever month is
 * shown, and lengthenThePeriod returns there at its end.
 */
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <list>
#include <utility>
#include <vector>

#include "JourneySteps.h"
#include "JourneySupport.h"
#include "core/app/CommandIds.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "core/model/CProperty.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CUtilFuncs.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CMainView.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/dialogs/CDlgCalendarPeriodWindow.h"
#include "gui/dialogs/CDlgNotesWindow.h"
#include "gui/dialogs/CDlgRemindsWindow.h"
#include "gui/dialogs/CDlgShopingListWindow.h"
#include "gui/dialogs/CPagePropertiesWindow.h"
#include "gui/dialogs/MonthYearPicker.h"

namespace fintrel::journey {

namespace {

using fintrel::test::choose;
using fintrel::test::control;
using fintrel::gui::toWx;
namespace cmd = fintrel::command;

constexpr char16_t kItem[] = u"Olive oil";
constexpr char16_t kShop[] = u"Corner Market";
constexpr char16_t kPrice[] = u"12.90";
constexpr int kNoteDay = 10;
constexpr char16_t kNote[] = u"Plumber comes at 8\nCall the bank";
constexpr char16_t kProperty[] = u"House";
// Both prices are whole or half numbers that a double holds exactly, so the == comparisons further
// down still work after a price has gone through two-decimal text and the database.
constexpr double kFirstPrice = 250000.0;
constexpr double kSecondPrice = 262500.0;
constexpr int kAddedMonths = 3;

// The same text is used to find the entry in the category choice and to check the list's category
// column.
std::u16string subCategoryPath() { return std::u16string(kExpenseCategory) + u" : " + kSubCategory; }

// Precondition: the frame is open and its second pane is the CMainView.
CMainView& calendar() { return *dynamic_cast<CMainView*>(frame().panes()[1]); }

// The result points into the painter's own cells, so look the cell up again after the calendar has
// changed. It is null when the shown month has no such day; cells of other kinds are skipped.
const CDayPlace* cellOf(int dayOfMonth) {
  for (const CDayPlace& cell : calendar().painter().cells)
    if (cell.kind == fintrel::CalendarCell::MonthDay && cell.dayOfMonth == dayOfMonth) return &cell;
  return nullptr;
}

// The calendar's pixels inside a rectangle of the view.
std::vector<unsigned char> pixelsOf(const fintrel::CellRect& rect) {
  // Pending painting has to finish first, or the picture could show the calendar as it was before
  // the last change.
  CMainView& view = calendar();
  fintrel::test::settle(&view);
  const wxImage image = fintrel::test::screenImage(&view);
  std::vector<unsigned char> pixels;
  if (!image.IsOk()) return pixels;
  // Cell rectangles are in the calendar's unscrolled coordinates, while the picture starts at the
  // visible corner.
  const wxPoint corner = view.CalcScrolledPosition(wxPoint(rect.x, rect.y));
  // Clipped to the picture: a rectangle scrolled wholly out of view gives an empty vector. The
  // pixels are stored row by row, three bytes for each.
  for (int y = std::max(0, corner.y); y < std::min(image.GetHeight(), corner.y + rect.height); ++y)
    for (int x = std::max(0, corner.x); x < std::min(image.GetWidth(), corner.x + rect.width); ++x)
      pixels.insert(pixels.end(), {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)});
  return pixels;
}

// Hands the event straight to the window's handler without moving the real pointer. ProcessEvent
// returns after the handler has run, so a modal dialog opened by the click is finished by then.
void clickAt(wxWindow& window, const wxPoint& client, wxEventType type) {
  wxMouseEvent event(type);
  event.SetPosition(client);
  // A release event reports the button as already up, so the flag is set for the press alone.
  event.m_leftDown = type == wxEVT_LEFT_DOWN;
  event.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(event);
}

// The row whose name column shows the text, or -1.
int rowNamed(const CKyListCtrl& list, const char16_t* name) {
  // Column 2 holds the name in both the shopping list and the property list, so both can use this.
  // The first match wins.
  for (int row = 0; row < list.getItemCount(); ++row)
    if (list.getItemText(row, 2) == toWx(name)) return row;
  return -1;
}

// Months as one running number, so that adding months crosses year ends. December 2024 is 2024 *
// 12 + 11 = 24299; three months later is 24302, where 24302 / 12 = 2025 and 24302 % 12 + 1 = 3,
// March 2025.
int monthKey(const CTime& time) { return time.getYear() * 12 + time.getMonth() - 1; }

void addShoppingItem() {
  whenShown<CDlgShopingListWindow>([](CDlgShopingListWindow& dialog) {
    using W = CDlgShopingListWindow;
    control<wxTextCtrl>(&dialog, W::ID_NAME)->SetValue(toWx(kItem));
    control<wxTextCtrl>(&dialog, W::ID_SHOP)->SetValue(toWx(kShop));
    control<wxTextCtrl>(&dialog, W::ID_PRICE)->SetValue(toWx(kPrice));
    auto* category = control<wxChoice>(&dialog, W::ID_CATEGORY);
    // The choice indents sub-categories by three blanks, and FindString compares the whole entry,
    // so the blanks belong to the search text.
    const int entry = category->FindString(toWx(u"   " + subCategoryPath()));
    EXPECT_NE(entry, wxNOT_FOUND) << "no entry for the sub-category";
    if (entry != wxNOT_FOUND) choose(category, entry);
    press(dialog, W::ID_NEW);
    CKyListCtrl* list = dialog.list();
    const int row = rowNamed(*list, kItem);
    EXPECT_GE(row, 0) << "the new item is not in the list";
    if (row >= 0) {
      EXPECT_EQ(list->getItemText(row, 4), toWx(subCategoryPath()));
      EXPECT_EQ(list->getItemText(row, 5), toWx(kPrice));
      EXPECT_EQ(list->getItemText(row, 6), toWx(kShop));
      EXPECT_EQ(list->getCheck(row), 0);
    }
    step(&dialog, "50-shopping-list");
    // Cancel must not drop the item that New has added: the checks after the dialog look for it in
    // the document and in the database.
    press(dialog, wxID_CANCEL);
  });
  menu(cmd::ShoppingList);

  // In the plan and in its database, with its category resolved.
  const auto isOurs = [](const CShoppingItem& item) {
    return item.name == kItem && item.shop == kShop && item.price == kPrice && item.category != nullptr &&
           CUtilFuncs::categoryDisplayName(item.category) == subCategoryPath();
  };
  // Exactly one match is wanted, so an item added twice fails just like a missing one.
  EXPECT_EQ(std::count_if(doc().shoppingItems.begin(), doc().shoppingItems.end(), isOurs), 1);
  std::list<CShoppingItem> stored;
  // Loading needs the document's categories so that the item's category pointer can be resolved;
  // isOurs rejects an item whose category is null.
  doc().manager.loadShoppingItems(stored, doc().categories);
  EXPECT_EQ(std::count_if(stored.begin(), stored.end(), isOurs), 1);
}

void writeDayNote() {
  CMainView& view = calendar();
  const CDayPlace* cell = cellOf(kNoteDay);
  ASSERT_NE(cell, nullptr);
  // Copied, because the cell itself may be gone once the note is written and the calendar laid out
  // again.
  const fintrel::CellRect icon = cell->geometry.noteIconRect;
  const std::vector<unsigned char> before = pixelsOf(icon);

  // The note icon of the day's cell opens the day's note.
  whenShown<CDlgNotesWindow>([](CDlgNotesWindow& dialog) {
    EXPECT_TRUE(dialog.text()->GetValue().empty());
    dialog.text()->SetValue(toWx(kNote));
    step(&dialog, "51-day-note");
    press(dialog, wxID_CANCEL);  // Close keeps the text
  });
  const wxPoint point = view.CalcScrolledPosition(wxPoint(icon.x + icon.width / 2, icon.y + icon.height / 2));
  // The press and the release go to the same point, the middle of the icon, as in a real click.
  clickAt(view, point, wxEVT_LEFT_DOWN);
  clickAt(view, point, wxEVT_LEFT_UP);
  doc().waitForSaves();

  // The click also has to make the 10th the shown day; the menu command further down relies on
  // that to open the same note.
  EXPECT_EQ(doc().shownDay, kNoteDay);
  const CDay* day = doc().currentDay();
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->note, kNote);
  // The cell's note icon turns to the one of a day with a note.
  ASSERT_NE(cellOf(kNoteDay), nullptr);
  EXPECT_NE(pixelsOf(cellOf(kNoteDay)->geometry.noteIconRect), before) << "the note icon looks as before";
  step(&frame(), "52-calendar-with-note");

  // Day > Note... shows the kept text again.
  whenShown<CDlgNotesWindow>([](CDlgNotesWindow& dialog) {
    EXPECT_EQ(dialog.text()->GetValue(), toWx(kNote));
    press(dialog, wxID_CANCEL);
  });
  menu(cmd::DayNote);
  EXPECT_EQ(doc().currentDay()->note, kNote);
}

// No menu, key or button opens the reminders or the capital sheet: their commands are sent as
// the frame dispatches them.
void lookAtReminders() {
  // Counted before the dialog opens and captured by value, so the list is compared with what the
  // plan held beforehand.
  const std::size_t held = doc().reminders.size();
  whenShown<CDlgRemindsWindow>([held](CDlgRemindsWindow& dialog) {
    EXPECT_EQ(static_cast<std::size_t>(dialog.list()->getItemCount()), held);
    step(&dialog, "53-reminders");
    press(dialog, wxID_CANCEL);
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::Reminders));
}

void recordAProperty(const Journey& journey) {
  // wxDateTime counts months from 0 and the journey from 1. The two prices lie exactly one year
  // apart.
  const wxDateTime firstDate(1, static_cast<wxDateTime::Month>(journey.month - 1), journey.year);
  const wxDateTime secondDate(1, static_cast<wxDateTime::Month>(journey.month - 1), journey.year + 1);
  whenShown<CKSPropertySheet>([&](CKSPropertySheet& sheet) {
    using P = CPagePropertiesWindow;
    sheet.bookCtrl()->SetSelection(1);
    auto* page = dynamic_cast<P*>(sheet.bookCtrl()->GetPage(1));
    // On a failure the handler has to end the sheet itself; otherwise it would stay open and the
    // command that opened it would not return.
    if (page == nullptr) {
      ADD_FAILURE() << "no properties page";
      sheet.EndModal(wxID_CANCEL);
      return;
    }
    control<wxTextCtrl>(page, P::ID_NAME)->SetValue(toWx(kProperty));
    press(*page, P::ID_CREATE);
    CKyListCtrl* properties = page->propertyList();
    const int row = rowNamed(*properties, kProperty);
    if (row < 0) {
      ADD_FAILURE() << "the new property is not listed";
      sheet.EndModal(wxID_CANCEL);
      return;
    }
    // A property without a price shows a dash in the price column.
    EXPECT_EQ(properties->getItemText(row, 3), "-");
    properties->selectItem(row);
    // The older price is entered first, so the newest-first order checked below cannot simply be
    // the order of entry. The prices go to the property selected just above.
    for (const auto& [date, price] : {std::pair{firstDate, kFirstPrice}, std::pair{secondDate, kSecondPrice}}) {
      control<CKyDateField>(page, P::ID_DATE)->SetValue(date);
      control<wxTextCtrl>(page, P::ID_PRICE)->SetValue(wxString::Format("%.2f", price));
      press(*page, P::ID_ADD_PRICE);
    }
    // Newest first; the property shows its oldest price.
    CKyListCtrl* prices = page->priceList();
    EXPECT_EQ(prices->getItemCount(), 2);
    if (prices->getItemCount() == 2) {
      // The list writes months and days without leading zeros, such as 2025/3/1.
      EXPECT_EQ(prices->getItemText(0, 2), secondDate.Format("%Y/%-m/%-d"));
      EXPECT_EQ(prices->getItemText(1, 2), firstDate.Format("%Y/%-m/%-d"));
    }
    EXPECT_EQ(properties->getItemText(row, 3), toWx(doc().utilFuncs->currencyText(kFirstPrice, 2)));
    step(&sheet, "54-capital-sheet");
    press(sheet, wxID_OK);
  });
  EXPECT_TRUE(frame().dispatchCommand(cmd::CapitalSheet));

  // Packs a date into one number the way dateDate holds it: 1 March 2025 becomes 2025 * 10000 + 3
  // * 100 + 1 = 20250301.
  const auto dateOf = [](const wxDateTime& date) {
    return date.GetYear() * 10000 + (static_cast<int>(date.GetMonth()) + 1) * 100 + date.GetDay();
  };
  const auto isOurs = [&](const CProperty& property) {
    // The size is tested first, because front and back need a list that is not empty.
    if (property.name != kProperty || property.prices.size() != 2) return false;
    const CPropertyPrice& newest = property.prices.front();
    const CPropertyPrice& oldest = property.prices.back();
    return newest.dateDate == dateOf(secondDate) && newest.price == kSecondPrice &&
           oldest.dateDate == dateOf(firstDate) && oldest.price == kFirstPrice;
  };
  EXPECT_EQ(std::count_if(doc().properties.begin(), doc().properties.end(), isOurs), 1);
  std::list<CProperty> stored;
  doc().manager.loadProperties(stored);
  // Prices are loaded into properties already in the list, so this has to follow loadProperties.
  doc().manager.loadAllPrices(stored);
  EXPECT_EQ(std::count_if(stored.begin(), stored.end(), isOurs), 1);
}

void lengthenThePeriod() {
  const int salaries = copiesNamed(kSalary);
  const int newFinish = monthKey(doc().project->finishDate) + kAddedMonths;
  whenShown<CDlgCalendarPeriodWindow>([newFinish](CDlgCalendarPeriodWindow& dialog) {
    // Turns the running month number back into a year and a month counted from 1.
    dialog.finishPicker()->setMonth(newFinish / 12, newFinish % 12 + 1);
    step(&dialog, "55-period");
    press(dialog, wxID_OK);
  });
  menu(cmd::CalendarPeriod);
  // The rest makes sense only with the longer plan, so a wrong length ends the step here.
  ASSERT_EQ(monthsOf(*doc().project), kPlanMonths + kAddedMonths);
  EXPECT_EQ(static_cast<int>(doc().months->size()), kPlanMonths + kAddedMonths);
  EXPECT_EQ(monthKey(doc().project->finishDate), newFinish);
  // The salary was entered for the months there were: the new ones hold none.
  EXPECT_EQ(copiesNamed(kSalary), salaries);

  // The calendar goes to the new last month.
  keys({true, false, false, AcceleratorKey::End});
  EXPECT_EQ(doc().shownYear * 12 + doc().shownMonth - 1, newFinish);
  const CMonth* last = doc().currentMonth();
  ASSERT_NE(last, nullptr);
  const auto shownDays = std::count_if(calendar().painter().cells.begin(), calendar().painter().cells.end(),
                                       [](const CDayPlace& cell) { return cell.kind == fintrel::CalendarCell::MonthDay; });
  EXPECT_EQ(static_cast<std::size_t>(shownDays), last->days.size());
  for (const CDay& day : last->days)
    for (const CTransaction& transaction : day.transactions) {
      // The view may point into this buffer, so the buffer has to live until the comparison is
      // done.
      fintrel::CompactText::Buffer widened;
      EXPECT_NE(transaction.name.view(widened), kSalary);
    }
  step(&frame(), "56-new-last-month");
  // Leaves the calendar on the first month again, where this chain of steps began.
  keys({true, false, false, AcceleratorKey::Home});
}

}  // namespace

void keepListsNotesAndCapital(Journey& journey) {
  // The plan's first month, as the user goes there.
  keys({true, false, false, AcceleratorKey::Home});
  // Both sides count months from 1, so the missing "- 1" of monthKey makes no difference to the
  // comparison.
  ASSERT_EQ(doc().shownYear * 12 + doc().shownMonth, journey.year * 12 + journey.month);

  addShoppingItem();
  writeDayNote();
  lookAtReminders();
  recordAProperty(journey);
  lengthenThePeriod();
}

}  // namespace fintrel::journey
