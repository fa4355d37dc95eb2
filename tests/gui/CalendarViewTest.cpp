// The month calendar: a month painted into a bitmap with its fills by the sign of the day totals,
// and the calendar pane of the main window with the check boxes of its day cells.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/calendar/CalendarInputController.h"
#include "core/model/CMonth.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/planfile/ProjectZip.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CCalendarSkin.h"
#include "gui/calendar/CMainView.h"
#include "gui/dialogs/CDlgOptionsWindow.h"
#include "gui/calendar/GuiFont.h"
#include "gui/dialogs/LogFontConversion.h"
#include "gui/calendar/MonthPainter.h"

namespace {

namespace fs = std::filesystem;

// Paints months and drives the calendar pane through the running application, then compares
// pixels, cell geometry and document state with fixed expectations. The tests work on the
// application's own document and settings, so whatever one of them changes there is put back
// before it ends: saved settings are reassigned and plan edits are undone. Pixel checks first look
// up a day's cell in the painter and then sample the image relative to that cell. The skin tests
// build a separate skin object on the same settings and feed it a theme archive written to a
// temporary folder.
CFintrelApp& app() { return wxGetApp(); }

// Saves an image as <build>/tests/gui/screenshots/<Suite>.<Test>.png.
void saveTestImage(const wxImage& image) {
  // GoogleTest returns null here when no test is running, so this helper may only be called from
  // within a test body.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::path(FINTREL_TEST_OUTPUT_DIR) / "screenshots";
  // The error_code overload does not throw; a folder that could not be created shows up as a
  // failed SaveFile below.
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const fs::path shot = folder / (std::string(test->test_suite_name()) + "." + test->name() + ".png");
  EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(shot.string()), wxBITMAP_TYPE_PNG));
}

// Colours match within a little rounding of the blending.
::testing::AssertionResult near(const wxImage& image, wxPoint at, uint32_t rgb, int tolerance = 3) {
  const int r = image.GetRed(at.x, at.y);
  const int g = image.GetGreen(at.x, at.y);
  const int b = image.GetBlue(at.x, at.y);
  // The expected colour is packed as 0xRRGGBB: 0xECFFE2 splits into 236, 255 and 226.
  const int er = static_cast<int>((rgb >> 16) & 0xFF);
  const int eg = static_cast<int>((rgb >> 8) & 0xFF);
  const int eb = static_cast<int>(rgb & 0xFF);
  // Each channel is judged on its own, so a tolerance of 0 demands an exact match.
  if (std::abs(r - er) <= tolerance && std::abs(g - eg) <= tolerance && std::abs(b - eb) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << at.x << "," << at.y << ") is " << r << "," << g << "," << b
                                       << ", expected " << er << "," << eg << "," << eb;
}

// The result points into painter.cells and is valid only while that list is left alone. It is null
// when the month has no such day; the kind check keeps other cells with the same number from
// matching.
const CDayPlace* cellOfDay(const fintrel::gui::MonthPainter& painter, int day) {
  for (const CDayPlace& cell : painter.cells)
    if (cell.kind == fintrel::CalendarCell::MonthDay && cell.dayOfMonth == day) return &cell;
  return nullptr;
}

// February 2026 starts on a Sunday and has 28 days, so with Sunday in the first column it fills
// exactly four rows and day d sits in column (d - 1) % 7. Day 18, for example, lands in column 3.
TEST(CalendarViewTest, AMonthRendersItsFillsBySignAndTheSelectedDay) {
  CFintrelDoc* document = app().document();
  ASSERT_NE(document, nullptr);
  CSettings& settings = *document->settings;
  const int savedStart = settings.startDayOfWeek;
  settings.startDayOfWeek = 1;

  CMonth month;
  month.year = 2026;
  month.month = 2;
  month.buildDays();
  // The closing totals are written straight into the days, without the calculator, so the
  // painter's choice of fill is tested alone: one positive, one negative and one zero total.
  for (CDay& day : month.days) {
    if (day.date.day == 10) {
      day.closingTotal = 500.0;
      // More rows than fit, some names too long for their half of the cell.
      for (int i = 0; i < 8; ++i) {
        CTransaction& t = day.transactions.emplace_back();
        t.id = 100 + i;
        // Types run through 0, 1 and 2, and the amounts rise from 12.5 to 100, so the eight rows
        // differ in kind and in width.
        t.type = i % 3;
        t.amount = 12.5 * (i + 1);
        t.isChecked = i == 1;
        t.name = i % 2 == 0 ? u"Rent" : u"Quarterly insurance premium";
      }
    }
    if (day.date.day == 11) day.closingTotal = -300.0;
    if (day.date.day == 12) day.closingTotal = 0.0;
  }
  fintrel::gui::MonthPainter painter(&settings);
  fintrel::gui::MonthPaintInput input;
  input.month = &month;
  input.settings = &settings;
  input.utilFuncs = document->utilFuncs;
  input.project = document->project.get();
  input.accountFilter = &document->accountFilter;
  input.selectedDay = 18;  // a Wednesday
  input.todayDay = 12;
  // The checks below read painter.cells and painter.cellSize, and the painter learns the month
  // only through this call, so rendering has to come first.
  const wxImage image = fintrel::gui::renderMonthBitmap(painter, input, wxSize(700, 400)).ConvertToImage();
  saveTestImage(image);
  // Restored before the first ASSERT that follows the change, because a failing ASSERT leaves the
  // test at once and would pass the altered week start on to later tests.
  settings.startDayOfWeek = savedStart;

  // Dividing the requested 700 pixels by seven columns would give 100, so the cell width is not
  // simply a share of the requested size.
  EXPECT_EQ(painter.cellSize.width, 117);
  EXPECT_EQ(painter.cellSize.height, 97);
  ASSERT_EQ(painter.cells.size(), 28u);
  const int row = fintrel::transactionRowHeight(settings.defaultFont.lfHeight);
  // Days 12 and 18 expect the same greys: being today or being selected must not change the fill
  // of a cell.
  struct Case {
    int day;
    uint32_t dayFill;
    uint32_t totalFill;
  } cases[] = {
      {10, 0xECFFE2, 0xD1FFB8},
      {11, 0xFFECE2, 0xFFB8B8},
      {12, 0xF0F0F0, 0xE6E6E6},
      {18, 0xF0F0F0, 0xE6E6E6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    const CDayPlace* cell = cellOfDay(painter, c.day);
    ASSERT_NE(cell, nullptr);
    const fintrel::DayCellGeometry& g = cell->geometry;
    // Sampled close to the left edge at half height, away from the total's row at the bottom of
    // the cell.
    EXPECT_TRUE(near(image, {g.left + 5, g.top + g.height / 2}, c.dayFill, 1));
    // Half a text row above the bottom, less 3 pixels, which falls inside the band holding the
    // day's total.
    EXPECT_TRUE(near(image, {g.left + 4, g.top + g.height - 3 - row / 2}, c.totalFill, 1));
  }
  // Day 10 holds more transactions than rows: the middle dot of its "more" mark.
  const CDayPlace* busy = cellOfDay(painter, 10);
  const fintrel::CellRect more = busy->geometry.moreMarkRect;
  EXPECT_EQ(more.y, busy->geometry.top + busy->height - 26);
  const wxPoint dot(more.x + more.width / 2, more.y + more.height / 2);
  // A tolerance of 40 accepts 98 to 178 per channel. That leaves room for a blended dot, yet the
  // cell's bare fill of 236, 255, 226 still fails.
  EXPECT_TRUE(near(image, dot, 0x8A8A8A, 40));
  const CDayPlace* quiet = cellOfDay(painter, 11);
  // The dot's offset within day 10 is carried over to day 11, which has no transactions: plain
  // fill there shows that the mark is drawn only where rows are left over.
  EXPECT_TRUE(near(image, {dot.x - busy->geometry.left + quiet->geometry.left, dot.y - busy->geometry.top + quiet->geometry.top},
                   0xFFECE2, 1));
  // The selected day's weekday is shaded in the header, the days off in their own shade.
  const CDayPlace* selected = cellOfDay(painter, 18);
  // For day 18 this is x = 3 * 117 + 6 = 357, just inside the Wednesday heading.
  EXPECT_TRUE(near(image, {selected->column * 117 + 6, 2}, 0xC3C3C3));
  EXPECT_TRUE(near(image, {6, 2}, 0xEAD1F1));             // Sunday
  EXPECT_TRUE(near(image, {2 * 117 + 6, 2}, 0xFFFFFF, 0));  // Tuesday: plain
}

// Follows one click on a check box from the painted cell through the input controller to the
// transaction and the undo list. The cell geometry comes from the last real paint of the pane, so
// the view must have been shown and repainted after the insertions.
TEST(CalendarViewTest, TheMainWindowShowsTheCalendarAndItsCheckBoxesAreEdits) {
  CMainFrame* frame = app().mainFrame();
  CFintrelDoc* document = app().document();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(document, nullptr);
  // The calendar is expected as the second pane; a different order makes the cast return null and
  // stops the test.
  auto* view = dynamic_cast<CMainView*>(frame->panes()[1]);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));

  // Two transactions on the selected day, one expense and one income.
  const int year = document->shownYear;
  const int month = document->shownMonth;
  const int dayOfMonth = document->shownDay;
  CDay* day = document->findDay(year, month, dayOfMonth);
  ASSERT_NE(day, nullptr);
  for (int type : {1, 0}) {
    // Each insertion runs as its own user action and so becomes one undo step. The hour is 9 +
    // type, which puts the expense at 10:00 and the income at 9:00.
    ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
      document->manager.insertTransaction(day, CTime(year, month, dayOfMonth, 9 + type, 0, 0),
                                          type == 1 ? u"Groceries" : u"Salary", type, &document->accounts.front(),
                                          nullptr, nullptr, type == 1 ? 42.5 : 1200.0, nullptr, false, u"",
                                          document->months, 0, step.undoScript, step.redoScript, true);
    }));
  }
  document->refreshShownMonth();
  view->Refresh();
  view->Update();
  // Refresh only marks the window as dirty and Update paints it at once; Yield then handles the
  // events still queued, so the painter's cells are current below.
  wxTheApp->Yield(true);
  EXPECT_TRUE(view->firstPaintDone());
  EXPECT_TRUE(view->autosaveTimer().IsRunning());
  // The setting is in minutes while wxTimer counts milliseconds, hence the factor of 60000.
  EXPECT_EQ(view->autosaveTimer().GetInterval(), document->settings->autoSaveMinutes * 60000);

  const CDayPlace* cell = nullptr;
  for (const CDayPlace& place : view->painter().cells)
    if (place.kind == fintrel::CalendarCell::MonthDay && place.dayOfMonth == dayOfMonth) cell = &place;
  ASSERT_NE(cell, nullptr);
  const int row = fintrel::transactionRowHeight(document->settings->defaultFont.lfHeight);
  ASSERT_GE(fintrel::rowsThatFit(cell->height, row), 2);

  // The first row's check box: one undo step, the redo list emptied, the plan saved.
  document->redoList.push_front(CJournalPair{});
  // The placeholder pushed onto the redo list gives the later check for an empty list something to
  // prove.
  const size_t undoSteps = document->undoList.size();
  CDayPlace clicked = *cell;
  const int rowTop = cell->geometry.top + row;
  // The rows start one row height below the top of the cell. Two pixels from the left hits the
  // check box, which answers 0, while 30 pixels hits the row and answers with the transaction's
  // id.
  EXPECT_EQ(document->calendarInput().clickTransaction(clicked, cell->geometry.left + 2, rowTop + 1), 0);
  const CTransaction& first = day->transactions.front();
  EXPECT_TRUE(first.isChecked);
  EXPECT_EQ(document->undoList.size(), undoSteps + 1);
  EXPECT_TRUE(document->redoList.empty());
  // The row itself answers with its transaction and changes nothing.
  EXPECT_EQ(document->calendarInput().clickTransaction(clicked, cell->geometry.left + 30, rowTop + 1), first.id);
  EXPECT_EQ(document->undoList.size(), undoSteps + 1);
  document->waitForSaves();

  view->Refresh();
  view->Update();
  wxTheApp->Yield(true);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(frame).empty());

  // Undone, the plan is as it was.
  for (int step = 0; step < 3; ++step) document->undo();
  // Three undo steps match the two insertions and the one check box click; a further action added
  // above needs a further undo.
  EXPECT_TRUE(day->transactions.empty());
}

// Options closed with Cancel leave the periodic save running as it was; OK arms it once.
TEST(CalendarViewTest, OptionsArmTheSaveTimerOnlyOnOk) {
  // The timer runs before and after either button, so IsRunning cannot tell a restart from an
  // untouched timer. The count of starts can.
  CMainFrame* frame = app().mainFrame();
  CFintrelDoc* document = app().document();
  ASSERT_NE(frame, nullptr);
  auto* view = dynamic_cast<CMainView*>(frame->panes()[1]);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(document->settings->autoSave);
  const auto closeOptionsWith = [&](int button) {
    // Queued before the command is dispatched, because the modal dialog blocks dispatchCommand
    // until it closes; the queued call runs inside the dialog's own event loop and presses the
    // button there.
    wxTheApp->CallAfter([button] {
      auto* dialog = fintrel::test::shownDialog<CDlgOptionsWindow>();
      if (dialog == nullptr) {
        ADD_FAILURE() << "no options dialog";
        return;
      }
      fintrel::test::click(dialog->FindWindow(button));
    });
    EXPECT_TRUE(frame->dispatchCommand(fintrel::command::Options));
  };

  const int starts = view->autosaveStarts();
  closeOptionsWith(wxID_CANCEL);
  EXPECT_EQ(view->autosaveStarts(), starts);
  EXPECT_TRUE(view->autosaveTimer().IsRunning());

  closeOptionsWith(wxID_OK);
  EXPECT_EQ(view->autosaveStarts(), starts + 1);
  EXPECT_TRUE(view->autosaveTimer().IsRunning());
  EXPECT_EQ(view->autosaveTimer().GetInterval(), document->settings->autoSaveMinutes * 60000);
}

TEST(CalendarViewTest, ThePrintedPictureHoldsTheWholeMonth) {
  auto* view = dynamic_cast<CMainView*>(app().mainFrame()->panes()[1]);
  ASSERT_NE(view, nullptr);
  const wxBitmap page = view->printBitmap();
  // Seven columns of 117 pixels plus 7 more give at least 826.
  EXPECT_GE(page.GetWidth(), 7 * 117 + 7);
}

TEST(CalendarViewTest, TheGuiFontIsTheSettingsDefault) {
  LOGFONTW font;
  fintrel::gui::getGuiLogFont(font);
  // A negative LOGFONT height asks for a character height in pixels, a positive one for a cell
  // height.
  EXPECT_LT(font.lfHeight, 0);
  EXPECT_NE(font.lfFaceName[0], 0);
  const LOGFONTW system = fintrel::systemGuiFont();
  EXPECT_EQ(system.lfHeight, font.lfHeight);
  EXPECT_TRUE(fintrel::gui::createGuiFont(700).IsOk());
  EXPECT_EQ(fintrel::gui::createGuiFont(700).GetNumericWeight(), 700);
  // The settings font and back: the same pixel height.
  EXPECT_EQ(fintrel::gui::logFontFromFont(fintrel::gui::fontFromLogFont(font)).lfHeight, font.lfHeight);
}

}  // namespace

namespace {

TEST(CalendarSkinTest, FontsFollowTheSettingsAndDayNumbersAreThreePixelsTaller) {
  CSettings& settings = *app().document()->settings;
  const LOGFONTW saved = settings.defaultFont;
  CCalendarSkin skin(&settings);
  for (int height : {-13, -20}) {
    settings.defaultFont.lfHeight = height;
    // The skin's fonts are rebuilt only by calling this again after the settings change. Heights
    // are negative, so subtracting 3 means taller: -13 gives -16 and -20 gives -23.
    skin.createSkinFonts();
    EXPECT_EQ(fintrel::gui::logFontFromFont(skin.textFont).lfHeight, height);
    EXPECT_EQ(fintrel::gui::logFontFromFont(skin.dayNumberFont).lfHeight, height - 3);
  }
  // The font belongs to the application's shared settings, so it goes back before the remaining
  // checks.
  settings.defaultFont = saved;
  for (int i = 0; i < CCalendarSkin::kImageCount; ++i)
    EXPECT_TRUE(skin.image(static_cast<CCalendarSkin::Image>(i)).isLoaded()) << CCalendarSkin::imageIds()[i];
  EXPECT_EQ(skin.image(CCalendarSkin::DragPicture).size(), wxSize(187, 50));
  EXPECT_EQ(skin.color(fintrel::kSkinGray5), 0xFF737373u);
}

TEST(CalendarSkinTest, AThemeArchiveBringsColoursTheDayNumberFontAndPictures) {
  CSettings& settings = *app().document()->settings;
  // The process id in the folder name keeps test processes running at the same time apart.
  const fs::path root = fs::temp_directory_path() / ("fintrel-theme-" + std::to_string(::getpid()));
  const fs::path source = root / "source";
  const fs::path folder = root / "unpacked";
  fs::create_directories(source);
  fs::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // zipped.
  std::ofstream(source / "colors") << "Gray5:1,2,3\r\nWhite:250,250,250\r\n";
  std::ofstream(source / "fonts") << "DayNumber:DejaVu Sans,30,Bold\r\n";
  wxImage mark(20, 15);
  mark.SetRGB(wxRect(0, 0, 20, 15), 255, 0, 0);
  ASSERT_TRUE(mark.SaveFile(wxString::FromUTF8((source / "today-icon.png").string()), wxBITMAP_TYPE_PNG));
  std::vector<fintrel::ZipItemSource> items;
  for (const char* name : {"colors", "fonts", "today-icon.png"}) items.push_back({name, source / name});
  ASSERT_TRUE(fintrel::writeZipArchive(root / "theme.zip", items, {}));

  CCalendarSkin skin(&settings);
  // Without the utility object nothing is read.
  EXPECT_FALSE(skin.loadTheme(root / "theme.zip", folder));
  EXPECT_EQ(skin.color(fintrel::kSkinGray5), 0xFF737373u);
  // The target folder stays empty too, so the call gives up before unpacking and not merely before
  // applying the colours.
  EXPECT_FALSE(fs::exists(folder / "colors"));

  skin.utilFuncs = app().document()->utilFuncs;
  EXPECT_FALSE(skin.loadTheme(root / "theme.zip", folder));  // nothing marks a theme as loaded
  EXPECT_FALSE(skin.isThemeLoaded());
  // Colours are stored as opaque ARGB: "1,2,3" becomes 0xFF010203 and 250 becomes 0xFA. Black is
  // not listed in the theme and keeps its built-in value.
  EXPECT_EQ(skin.color(fintrel::kSkinGray5), 0xFF010203u);
  EXPECT_EQ(skin.color(fintrel::kSkinWhite), 0xFFFAFAFAu);
  EXPECT_EQ(skin.color(fintrel::kSkinBlack), 0xFF000000u);
  EXPECT_TRUE(skin.dayNumberFont.GetWeight() == wxFONTWEIGHT_BOLD);
  EXPECT_EQ(skin.image(CCalendarSkin::TodayMark).size(), wxSize(20, 15));
  EXPECT_TRUE(skin.image(CCalendarSkin::AddIcon).isLoaded());  // not in the theme: built in
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

}  // namespace
