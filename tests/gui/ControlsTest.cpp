/*
 * Drives the program's own wxWidgets controls in real windows and checks what they paint, which
 * events they send and what state they hold. Most tests build a HostFrame, put controls on its
 * panel, show it, and then feed events in through sendMouse and sendKey or, where native key
 * handling matters, through wxUIActionSimulator. Painting is checked by reading single pixels from
 * a grab of the screen. Handlers are usually bound after the set-up calls, so the recorded vectors
 * hold just what the test itself caused, and order matters in them. Windows without a HostFrame
 * are destroyed by hand, followed by an idle pass.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/listbox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyCalculatorCtrl.h"
#include "gui/controls/CKyHyperLink.h"
#include "gui/controls/CKyListBody.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKySmbButton.h"
#include "gui/controls/CKySplitter.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/CKyToolBar.h"
#include "gui/controls/ControlEvents.h"
#include "gui/controls/NameHistoryField.h"
#include "gui/controls/TimeOfDayCtrl.h"

using fintrel::CalculatorKey;

namespace {

// A top-level window for one test, destroyed at its end.
struct HostFrame {
  // The frame has no parent and the panel is its one child, so wxFrame stretches the panel over
  // the whole client area. Both are raw pointers because wxWidgets owns windows; the panel goes
  // with the frame.
  explicit HostFrame(const wxString& title, wxSize size = wxSize(420, 260)) {
    frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size);
    panel = new wxPanel(frame);
  }
  // Destroy() on a top-level window only queues it for deletion. The idle pass carries the
  // deletion out, so the window is gone before the next test looks at the top-level windows.
  ~HostFrame() {
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  // The panel takes ownership of the sizer. ASSERT_TRUE returns from show() alone: when the frame
  // never appears, the failure is recorded but the calling test goes on.
  void show(wxSizer* sizer) {
    panel->SetSizer(sizer);
    frame->Show();
    frame->Layout();
    ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
  }
  wxFrame* frame;
  wxPanel* panel;
};

// What a window shows on screen after a fresh paint.
wxImage grab(wxWindow* window) {
  // Refresh() merely marks the window as stale, Update() paints it now, and the yield lets pending
  // events run. Without these steps the screen could still show the state before the last change.
  window->Refresh();
  window->Update();
  wxTheApp->Yield(true);
  return fintrel::test::screenImage(window);
}

wxColour pixel(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Hands the event straight to the window's handler, so it is processed before this returns and the
// real pointer does not move. The position is in client coordinates. leftDown is separate from the
// type because a drag is recognised by the button state during a motion event.
void sendMouse(wxWindow* window, wxEventType type, wxPoint at, bool leftDown) {
  wxMouseEvent mouse(type);
  mouse.SetPosition(at);
  mouse.m_leftDown = leftDown;
  mouse.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(mouse);
}

// Synchronous like sendMouse, and independent of which window has the focus. It also bypasses the
// toolkit's native key handling, so a test that depends on that needs wxUIActionSimulator. The
// character matters for wxEVT_CHAR; navigation keys leave it at WXK_NONE.
void sendKey(wxWindow* window, wxEventType type, int code, wxChar character = WXK_NONE) {
  wxKeyEvent key(type);
  key.m_keyCode = code;
  key.m_uniChar = character;
  key.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(key);
}

// Narrows character by character, which is enough for the digits, signs and "Error" compared here.
// Both iterators must point into the same text.
std::string shownText(const CKyCalculatorCtrl& calculator) {
  return std::string(calculator.engine().displayText().begin(), calculator.engine().displayText().end());
}

TEST(ControlsTest, LabelPaintsItsColoursAndReportsClicksWithItsTag) {
  HostFrame host("Labels");
  auto* heading = new CKyStatic(host.panel, wxID_ANY, "Heading from the window text");
  heading->backgroundColor = RGB(128, 128, 128);
  heading->textColor = RGB(255, 255, 255);
  heading->setFontStyle(1);
  heading->innerSpacing = {6, 4};
  auto* framed = new CKyStatic(host.panel, wxID_ANY);
  framed->text = "Right-aligned text in a frame, long enough to wrap onto a second line";
  framed->setAlignment(2);
  framed->setFontSize(11);
  framed->innerSpacing = {4, 2};
  CKyStaticBorder* borders[] = {&framed->border1, &framed->border2, &framed->border3, &framed->border4};
  // Borders 3 and 4 take sides 3 and 2, so the side comes from the field and not from the border's
  // place in the label. Together the four values cover 0 to 3.
  const int sides[] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i) {
    borders[i]->width = 1;
    // A COLORREF holds blue, green, red from the high byte down, so the lowest byte 0xDC is red
    // 220 and the pixel read later is (220, 0, 0).
    borders[i]->color = 0x0000DC;  // red 220
    borders[i]->visible = true;
    borders[i]->side = sides[i];
  }
  framed->SetMinSize(wxSize(220, 60));
  auto* plain = new CKyStatic(host.panel, wxID_ANY, "No background");
  plain->border1.visible = true;
  plain->border1.side = 7;  // outside 0..3: nothing drawn, the rectangle still kept
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(heading, 0, wxEXPAND | wxALL, 8);
  sizer->Add(framed, 0, wxALL, 8);
  sizer->Add(plain, 0, wxALL, 8);
  host.show(sizer);

  const wxImage headingPixels = grab(heading);
  EXPECT_EQ(pixel(headingPixels, 1, 1), wxColour(128, 128, 128));
  const wxImage framedPixels = grab(framed);
  // Probed at half height on the first and last pixel columns, where only a left and a right
  // border can be hit, clear of the corners.
  EXPECT_EQ(pixel(framedPixels, 0, framedPixels.GetHeight() / 2), wxColour(220, 0, 0));
  EXPECT_EQ(pixel(framedPixels, framedPixels.GetWidth() - 1, framedPixels.GetHeight() / 2), wxColour(220, 0, 0));
  EXPECT_EQ(plain->border1.rect.GetSize(), plain->GetClientSize());
  // With neither a background colour nor a drawn side, the top row must show the panel behind the
  // label.
  EXPECT_EQ(pixel(grab(plain), 1, 0), host.panel->GetBackgroundColour());

  std::vector<int> tags;
  // Bound on the panel and not on the labels: command events travel up to the parent, and that is
  // how an owner tells its labels apart by tag. A label whose tag was never set reports -1.
  host.panel->Bind(EVT_KY_LABEL_CLICKED, [&](wxCommandEvent& event) { tags.push_back(event.GetInt()); });
  sendMouse(heading, wxEVT_LEFT_DOWN, wxPoint(3, 3), true);
  framed->tag = 7;
  sendMouse(framed, wxEVT_LEFT_DOWN, wxPoint(3, 3), true);
  EXPECT_EQ(tags, (std::vector<int>{-1, 7}));
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(host.frame).empty());
}

TEST(ControlsTest, ListPaintsRowColoursAndNotifiesEveryCheckChangeOnly) {
  HostFrame host("List", wxSize(460, 300));
  auto* list = new CKyListCtrl(host.panel, wxID_ANY);
  list->insertColumn(0, "Account", wxLIST_FORMAT_LEFT, 150);
  list->insertColumn(1, "Balance", wxLIST_FORMAT_RIGHT, 110);
  list->insertColumn(2, "Currency", wxLIST_FORMAT_LEFT, 90);
  list->setCheckListStyle();
  // A background of 0 means the row has none of its own: row 0 passes 0 and is still painted in
  // the striped colour, not in black.
  struct Row {
    const char* name;
    const char* amount;
    COLORREF amountColor;
    COLORREF background;
    bool bold;
    bool italic;
  };
  const Row rows[] = {
      {"Checking", "1.250,00", 0, 0, false, false},      {"Savings", "-80,00", RGB(220, 0, 0), 0, false, false},
      {"Cash", "35,10", 0, 0, true, false},              {"Credit card", "-412,00", RGB(220, 0, 0), 0, false, true},
      {"Budget overrun", "9,99", 0, RGB(255, 220, 220), false, false}, {"Holiday", "0,00", 0, 0, false, false},
  };
  int index = 0;
  for (const Row& row : rows) {
    // insertItem creates the row and fills column 0. The other columns are added to that existing
    // row, so this call has to come first.
    list->insertItem(index, row.name, -1, 0, row.background, row.bold, row.italic);
    list->addSubItem(index, 1, row.amount, row.amountColor);
    list->addSubItem(index, 2, "EUR");
    ++index;
  }
  // Done before the handlers are bound, so this change is not among the recorded checks.
  list->setCheck(0, true);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list, 1, wxEXPAND | wxALL, 8);
  auto* other = new wxButton(host.panel, wxID_ANY, "Elsewhere");
  sizer->Add(other, 0, wxALL, 8);
  host.show(sizer);

  std::vector<int> checks;
  std::vector<long> selections;
  list->Bind(EVT_KY_LIST_CHECK_CHANGED, [&](wxCommandEvent& event) { checks.push_back(event.GetInt()); });
  list->Bind(wxEVT_LIST_ITEM_SELECTED, [&](wxListEvent& event) { selections.push_back(event.GetIndex()); });

  CKyListBody* body = list->body();
  const int height = body->rowHeight();
  // Row colours away from any text: the third column's right end.
  const wxImage unselected = grab(body);
  // The third column runs from 260 to 350, which puts 345 five pixels inside its right end, beyond
  // the left-aligned "EUR".
  const int x = 150 + 110 + 85;
  EXPECT_EQ(pixel(unselected, x, height / 2), wxColour(232, 246, 253));          // row 0, even
  EXPECT_EQ(pixel(unselected, x, height + height / 2), wxColour(255, 255, 255));  // row 1
  // Row 4 is even and would get the striped colour, but its own background wins.
  EXPECT_EQ(pixel(unselected, x, 4 * height + height / 2), wxColour(255, 220, 220));

  // Keys move the selection and never touch a check box; Space does.
  body->SetFocus();
  // With nothing selected the first Down lands on row 0, the second on row 1, End on row 5 and Up
  // on row 4. These are the first four entries expected in selections.
  sendKey(body, wxEVT_KEY_DOWN, WXK_DOWN);
  sendKey(body, wxEVT_KEY_DOWN, WXK_DOWN);
  sendKey(body, wxEVT_KEY_DOWN, WXK_END);
  sendKey(body, wxEVT_KEY_DOWN, WXK_UP);
  EXPECT_EQ(list->getSelectedItem(), 4);
  EXPECT_TRUE(checks.empty());
  sendKey(body, wxEVT_KEY_DOWN, WXK_SPACE);
  // A click on a check box, and setCheck from the owner, notify as well.
  const wxRect box = body->checkBoxRect(wxRect(0, 2 * height, 150, height));
  // The box was computed for row 2, so this click ticks row 2 and selects it as well, which adds
  // the final 2 to selections.
  sendMouse(body, wxEVT_LEFT_DOWN, box.GetPosition() + wxPoint(box.width / 2, box.height / 2), true);
  // The first call changes row 5 and notifies; the second finds it already checked and stays
  // silent. Hence the checks are 4 from Space, 2 from the click and a single 5. Neither call moves
  // the selection.
  list->setCheck(5, true);
  list->setCheck(5, true);
  EXPECT_EQ(checks, (std::vector<int>{4, 2, 5}));
  EXPECT_EQ(list->getCheck(4), 1);
  EXPECT_EQ(list->getCheck(2), 1);
  EXPECT_EQ(selections, (std::vector<long>{0, 1, 5, 4, 2}));
  // Typing jumps to rows by their first letters, as in a native list.
  sendKey(body, wxEVT_CHAR, 'c', 'c');
  EXPECT_EQ(list->getSelectedItem(), 3);  // "Credit card", the next "C" after "Cash"
  // The letter joins the "c" typed just before to make "ch". "Credit card" no longer fits, so the
  // search wraps round from row 3 to row 0.
  sendKey(body, wxEVT_CHAR, 'h', 'h');
  EXPECT_EQ(list->getSelectedItem(), 0);  // "Ch": "Checking"
  EXPECT_EQ(checks.size(), 3u);

  // A row's own background survives selection; the selection without focus is a soft blue.
  list->selectItem(1);
  // The selection colour depends on the focus, so it is moved to the button and the focus events
  // are allowed to run before the colour is read.
  other->SetFocus();
  wxTheApp->Yield(true);
  ASSERT_FALSE(body->HasFocus());
  EXPECT_EQ(pixel(grab(body), x, height + height / 2), wxColour(217, 227, 245));
  list->selectItem(4);
  EXPECT_EQ(pixel(grab(body), x, 4 * height + height / 2), wxColour(255, 220, 220));
  list->selectItem(1);
  body->SetFocus();
  wxTheApp->Yield(true);
  ASSERT_TRUE(body->HasFocus());
  EXPECT_EQ(pixel(grab(body), x, height + height / 2), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  EXPECT_EQ(list->getItemText(3, 1), "-412,00");

  // Columns wider than the list scroll sideways with Right and Left; the rows stay put.
  body->updateHorizontalScroll();
  // The three columns add up to 350, which fits into the list, so there is nothing to scroll yet.
  EXPECT_EQ(body->horizontalOffset(), 0);
  // The columns now add up to 150 + 110 + 400 = 660, wider than the frame.
  list->setColumnWidth(2, 400);
  sendKey(body, wxEVT_KEY_DOWN, WXK_RIGHT);
  EXPECT_GT(body->horizontalOffset(), 0);
  EXPECT_EQ(list->getSelectedItem(), 1);
  sendKey(body, wxEVT_KEY_DOWN, WXK_LEFT);
  EXPECT_EQ(body->horizontalOffset(), 0);
  wxScrollWinEvent toEnd(wxEVT_SCROLLWIN_BOTTOM, 0, wxHORIZONTAL);
  toEnd.SetEventObject(body);
  body->GetEventHandler()->ProcessEvent(toEnd);
  // The furthest offset is the total column width less the visible width, so that the last column
  // ends exactly at the right edge.
  EXPECT_EQ(body->horizontalOffset(), 150 + 110 + 400 - body->GetClientSize().x);
  // Row 3 is odd and must be white right up to the edge after scrolling: the row background has to
  // follow the offset and leave no unpainted strip.
  EXPECT_EQ(pixel(grab(body), body->GetClientSize().x - 3, 3 * height + height / 2), wxColour(255, 255, 255));
  body->scrollHorizontallyTo(0);
  list->setColumnWidth(2, 90);
  EXPECT_EQ(body->horizontalOffset(), 0);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(host.frame).empty());
}

// Rows are measured once, not per row asked; a new font measures them again, and the rows that
// fit follow.
TEST(ControlsTest, ListRowsAreMeasuredAgainWhenTheFontChanges) {
  HostFrame host("List font", wxSize(300, 300));
  auto* list = new CKyListCtrl(host.panel, wxID_ANY);
  list->insertColumn(0, "Account", wxLIST_FORMAT_LEFT, 200);
  list->setCheckListStyle();
  // Forty rows are more than a frame 300 pixels high can show, so the visible range is limited by
  // the row height and not by the number of rows.
  for (int row = 0; row < 40; ++row) list->insertItem(row, wxString::Format("Account %d", row));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list, 1, wxEXPAND);
  host.show(sizer);

  CKyListBody* body = list->body();
  const int height = body->rowHeight();
  const size_t fitting = body->GetVisibleRowsEnd() - body->GetVisibleRowsBegin();
  wxFont larger = body->GetFont();
  larger.SetPointSize(larger.GetPointSize() * 2);
  body->SetFont(larger);
  EXPECT_GT(body->rowHeight(), height);
  // Doubling the point size makes the rows taller, so fewer fit into the same height. A row height
  // kept from the old font would leave this count unchanged.
  EXPECT_LT(body->GetVisibleRowsEnd() - body->GetVisibleRowsBegin(), fitting);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(host.frame).empty());
}

TEST(ControlsTest, SymbolButtonsShowTheUnicodeTwinsAtTheirSizes) {
  HostFrame host("Symbols", wxSize(320, 120));
  // Built without a symbol, the button falls back to U+2716. The others get theirs by code, either
  // in the constructor or later through setSymbol, and both ways must end in the matching Unicode
  // label.
  auto* remove = new CKySmbButton(host.panel, wxID_ANY);
  auto* up = new CKySmbButton(host.panel, wxID_ANY, 233);
  auto* down = new CKySmbButton(host.panel, wxID_ANY);
  down->setSymbol(234);
  auto* ok = new CKySmbButton(host.panel, wxID_ANY, 252);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  for (wxWindow* button : {static_cast<wxWindow*>(remove), static_cast<wxWindow*>(up), static_cast<wxWindow*>(down),
                           static_cast<wxWindow*>(ok)})
    sizer->Add(button, 0, wxALL, 6);
  host.show(sizer);
  EXPECT_EQ(remove->GetLabel(), wxString::FromUTF8("\u2716"));
  EXPECT_EQ(up->GetLabel(), wxString::FromUTF8("\u2B06"));
  EXPECT_EQ(down->GetLabel(), wxString::FromUTF8("\u2B07"));
  EXPECT_EQ(ok->GetLabel(), wxString::FromUTF8("\u2714"));
  // The size depends on the symbol: the default cross is set in a larger font than the arrow.
  EXPECT_GT(remove->GetFont().GetFractionalPointSize(), up->GetFont().GetFractionalPointSize());
  int clicks = 0;
  up->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
  wxCommandEvent click(wxEVT_BUTTON, up->GetId());
  click.SetEventObject(up);
  up->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(host.frame).empty());
}

TEST(ControlsTest, HyperLinkOpensOnlyWebAddressesOrMessagesTheMainWindow) {
  HostFrame host("Links", wxSize(320, 120));
  auto* web = new CKyHyperLink(host.panel, wxID_ANY, "Exchange rate service");
  auto* message = new CKyHyperLink(host.panel, wxID_ANY, "Show the accounts");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(web, 0, wxALL, 8);
  sizer->Add(message, 0, wxALL, 8);
  host.show(sizer);

  std::vector<wxString> opened;
  // Stands in for the real browser call. It records the address and reports success, so the result
  // of click() depends on whether the link let the address through.
  web->opener = [&](const wxString& url) {
    opened.push_back(url);
    return true;
  };
  web->openUrl = true;
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {{"https://example.org/rates", true}, {"HTTP://example.org", true},
                        {"file:///etc/passwd", false},        {"javascript:alert(1)", false},
                        {"/usr/bin/xterm", false},            {"https://", false},
                        {"", false}};
  for (const Case& c : cases) {
    web->url = c.url;
    EXPECT_EQ(web->click(), c.opens) << c.url;
  }
  EXPECT_EQ(opened, (std::vector<wxString>{"https://example.org/rates", "HTTP://example.org"}));

  std::vector<int> tags;
  // A link without openUrl sends its message to the application's top window and not to its own
  // parent, so the handler has to be bound there.
  wxWindow* main = wxTheApp->GetTopWindow();
  ASSERT_NE(main, nullptr);
  auto onMessage = [&](wxCommandEvent& event) { tags.push_back(event.GetInt()); };
  main->Bind(EVT_KY_HYPERLINK_MESSAGE, onMessage);
  // Releasing the button is what activates the link. The tag has not been set yet, so the first
  // message carries 0; the direct click() after it carries 3.
  sendMouse(message, wxEVT_LEFT_UP, wxPoint(2, 2), false);
  message->tag = 3;
  message->click();
  // The top window outlives this test while the handler refers to the local tags, so it must be
  // removed here. Unbind needs the very same functor object, which is why the lambda is kept in a
  // variable.
  main->Unbind(EVT_KY_HYPERLINK_MESSAGE, onMessage);
  EXPECT_EQ(tags, (std::vector<int>{0, 3}));
  EXPECT_EQ(pixel(grab(message), 0, 0), host.panel->GetBackgroundColour());
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(host.frame).empty());
}

TEST(ControlsTest, SplitterDrawsFlatBarsAndALockedSplitStays) {
  HostFrame host("Splitter", wxSize(400, 240));
  auto* splitter = new CKySplitter(host.panel, wxID_ANY);
  auto* left = new wxPanel(splitter);
  auto* right = new wxPanel(splitter);
  new wxStaticText(left, wxID_ANY, "Accounts", wxPoint(8, 8));
  new wxStaticText(right, wxID_ANY, "Calendar", wxPoint(8, 8));
  left->SetBackgroundColour(*wxWHITE);
  right->SetBackgroundColour(*wxWHITE);
  splitter->SetMinimumPaneSize(150);
  splitter->SplitVertically(left, right, 180);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(splitter, 1, wxEXPAND);
  host.show(sizer);
  ASSERT_EQ(splitter->GetSashPosition(), 180);

  const int middle = splitter->GetClientSize().y / 2;
  // The sash position is the left edge of the bar; half the sash width further on is the middle of
  // it.
  const int bar = 180 + splitter->GetSashSize() / 2;
  EXPECT_EQ(pixel(grab(splitter), bar, middle), wxColour(240, 240, 240));

  // Each drag presses at the fixed point bar, so the split must stand at 180 beforehand. The
  // locked drag leaves it there, which lets the second drag start from the same place.
  auto drag = [&](int to) {
    sendMouse(splitter, wxEVT_LEFT_DOWN, wxPoint(bar, middle), true);
    sendMouse(splitter, wxEVT_MOTION, wxPoint(to, middle), true);
    sendMouse(splitter, wxEVT_LEFT_UP, wxPoint(to, middle), false);
    wxTheApp->Yield(true);
  };
  splitter->locked = true;
  drag(260);
  EXPECT_EQ(splitter->GetSashPosition(), 180);
  splitter->locked = false;
  // In a frame 400 wide, the minimum pane size of 150 can stop the sash short of 260, so the check
  // is just that it left 180.
  drag(260);
  EXPECT_NE(splitter->GetSashPosition(), 180);  // the same drag moves an unlocked split
  splitter->SetSashPosition(180);
  wxTheApp->Yield(true);
  EXPECT_EQ(splitter->GetSashPosition(), 180);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(host.frame).empty());
}

TEST(ControlsTest, ToolBarServesAsTheFramesToolBar) {
  HostFrame host("Toolbar", wxSize(360, 140));
  auto* toolbar = new CKyToolBar(host.frame);
  const wxColour colours[] = {wxColour(40, 120, 200), wxColour(200, 80, 40)};
  int id = 32780;
  for (const wxColour& colour : colours) {
    // The inner block ends the memory DC's hold on the bitmap before AddTool uses the image; a
    // bitmap should not be in use while it is still selected into a DC.
    wxBitmap image(24, 24);
    {
      wxMemoryDC dc(image);
      dc.SetBackground(wxBrush(colour));
      dc.Clear();
    }
    toolbar->AddTool(id++, "Tool", image, "Tool tip");
  }
  // Realize() has to follow the last AddTool, because the tools are laid out by it.
  toolbar->Realize();
  host.frame->SetToolBar(toolbar);
  host.show(new wxBoxSizer(wxVERTICAL));
  EXPECT_EQ(host.frame->GetToolBar(), toolbar);
  EXPECT_EQ(toolbar->GetToolsCount(), 2u);
  int reached = 0;
  // Bound on the frame for the second tool's id, while the event is sent to the toolbar: it must
  // travel up to the frame, as a menu command would arrive there.
  host.frame->Bind(wxEVT_TOOL, [&](wxCommandEvent& event) { reached = event.GetId(); }, 32781);
  wxCommandEvent click(wxEVT_TOOL, 32781);
  click.SetEventObject(toolbar);
  toolbar->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(reached, 32781);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(host.frame).empty());
}

TEST(ControlsTest, PropertySheetOpensOnItsFirstPageAndClosesOnOk) {
  auto* sheet = new CKSPropertySheet("New Transaction", nullptr, 1);
  for (const char* title : {"General", "Repeat"}) {
    // A page must be created as a child of the book control and not of the sheet. finishLayout
    // comes after the last page, when the sizes of the pages are known.
    auto* page = new wxPanel(sheet->bookCtrl());
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(new wxStaticText(page, wxID_ANY, wxString("The ") + title + " page"), 0, wxALL, 12);
    page->SetSizer(pageSizer);
    sheet->addPage(page, title);
  }
  sheet->finishLayout();
  sheet->Show();
  sheet->InitDialog();
  ASSERT_TRUE(fintrel::test::waitUntilShown(sheet));
  // Pages count from zero, so index 1, the number given to the constructor, is the "Repeat" page.
  EXPECT_EQ(sheet->bookCtrl()->GetSelection(), 1);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(sheet).empty());
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  wxWindow* okButton = sheet->FindWindow(wxID_OK);
  ASSERT_NE(okButton, nullptr);
  ok.SetEventObject(okButton);
  okButton->GetEventHandler()->ProcessEvent(ok);
  // OK hides this modeless sheet but does not delete it, so the test still has to destroy it.
  EXPECT_FALSE(sheet->IsShown());
  sheet->Destroy();
  wxTheApp->ProcessIdle();
}

TEST(ControlsTest, CalculatorKeysWorkModelessAndNeitherEnterNorEscapeCloseIt) {
  auto* calculator = new CKyCalculatorCtrl(nullptr);
  calculator->Show();
  ASSERT_TRUE(fintrel::test::waitUntilShown(calculator));
  EXPECT_EQ(shownText(*calculator), "0.");
  EXPECT_EQ(calculator->GetTitle(), "Calculator");

  // The ASSERT leaves only this lambda when a button is missing; the id is printed to show which
  // one.
  auto clickButton = [&](int id) {
    wxWindow* button = calculator->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  };
  // Characters go to a button, since one of them has the focus in real use, and must still reach
  // the calculator. pressKey instead sends the char hook to the dialog, the stage at which a
  // dialog would otherwise treat Return and Escape as its own.
  wxWindow* anyButton = calculator->FindWindow(CKyCalculatorCtrl::ID_DIGIT_5);
  auto typeCharacter = [&](wxChar character) { sendKey(anyButton, wxEVT_CHAR, character, character); };
  auto pressKey = [&](int code) { sendKey(calculator, wxEVT_CHAR_HOOK, code); };

  clickButton(CKyCalculatorCtrl::ID_DIGIT_1);
  clickButton(CKyCalculatorCtrl::ID_DIGIT_2);
  typeCharacter(',');  // the comma is the point
  typeCharacter('5');
  EXPECT_EQ(shownText(*calculator), "12.5");
  typeCharacter('+');
  typeCharacter('7');
  typeCharacter('.');
  typeCharacter('5');
  // Return works as the equals key: 12.5 + 7.5 = 20. A whole number is shown with a trailing
  // point.
  pressKey(WXK_RETURN);
  EXPECT_EQ(shownText(*calculator), "20.");
  EXPECT_TRUE(calculator->IsShown());
  pressKey(WXK_F9);
  EXPECT_EQ(shownText(*calculator), "-20.");
  // A digit after a finished result starts a new number, so 99 replaces -20 and Backspace leaves
  // 9.
  typeCharacter('9');
  typeCharacter('9');
  pressKey(WXK_BACK);
  EXPECT_EQ(shownText(*calculator), "9.");
  // Delete clears the entry but not the earlier result. That result is still the base of the
  // percentage below: 8 % of -20 is -1.6.
  pressKey(WXK_DELETE);
  EXPECT_EQ(shownText(*calculator), "0.");
  clickButton(CKyCalculatorCtrl::ID_DIGIT_8);
  clickButton(CKyCalculatorCtrl::ID_PERCENT);
  EXPECT_EQ(shownText(*calculator), "-1.6");  // 8 % of the result -20
  // Unlike Delete, Escape resets the calculation, and it is also the way out of the error state
  // further down. In neither case may it close the window.
  pressKey(WXK_ESCAPE);
  EXPECT_EQ(shownText(*calculator), "0.");
  EXPECT_TRUE(calculator->IsShown());
  typeCharacter('1');
  typeCharacter('/');
  typeCharacter('0');
  typeCharacter('=');
  EXPECT_EQ(shownText(*calculator), "Error");
  EXPECT_FALSE(calculator->resultIsNumber());
  pressKey(WXK_ESCAPE);
  for (const char c : std::string("1234.5+0.25")) typeCharacter(static_cast<wxChar>(c));
  pressKey(WXK_RETURN);
  EXPECT_EQ(calculator->display()->text, "1234.75");
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(calculator).empty());

  // Closing hides the free calculator; shown again it keeps its state.
  calculator->Close();
  wxTheApp->Yield(true);
  EXPECT_FALSE(calculator->IsShown());
  calculator->Show();
  EXPECT_EQ(shownText(*calculator), "1234.75");
  calculator->Destroy();
  wxTheApp->ProcessIdle();
}

TEST(ControlsTest, CalculatorReturnAndEscapeFromTheKeyboardDoNotCloseIt) {
  auto* calculator = new CKyCalculatorCtrl(nullptr);
  calculator->Show();
  ASSERT_TRUE(fintrel::test::waitUntilShown(calculator));
  calculator->Raise();
  // The focus is put on the 5 on purpose: if Return pressed the focused button, a 5 would be
  // entered and 42 would not be shown.
  calculator->FindWindow(CKyCalculatorCtrl::ID_DIGIT_5)->SetFocus();
  wxTheApp->Yield(true);
  calculator->press(CalculatorKey::Digit6);
  calculator->press(CalculatorKey::Multiply);
  calculator->press(CalculatorKey::Digit7);
  // Simulated keys arrive through the window system, not by a direct call, so the loop handles
  // events for at least 20 × 10 ms before anything is checked.
  auto settle = [] {
    for (int i = 0; i < 20; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
  };
  wxUIActionSimulator keyboard;
  keyboard.Char(WXK_RETURN);
  settle();
  EXPECT_TRUE(calculator->IsShown());
  EXPECT_EQ(shownText(*calculator), "42.");
  keyboard.Char(WXK_ESCAPE);
  settle();
  EXPECT_TRUE(calculator->IsShown());
  EXPECT_EQ(shownText(*calculator), "0.");
  calculator->Destroy();
  wxTheApp->ProcessIdle();
}

TEST(ControlsTest, CalculatorRunsModallyForAnAmountAndHandsTheResultBack) {
  double amount = 12.5;
  bool sawDialog = false;
  int tries = 0;
  // Runs inside the modal loop; asks again until the dialog has started it.
  std::function<void()> answer = [&] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* calculator = dynamic_cast<CKyCalculatorCtrl*>(window);
      // The dialog may already exist while its modal loop has not begun. Closing it at that point
      // would be too early, so it is passed over and looked for again.
      if (calculator == nullptr || !calculator->IsModal()) continue;
      sawDialog = true;
      EXPECT_EQ(shownText(*calculator), "12.5");
      // The preloaded 12.5 has no open decimal entry, so the digit is appended arithmetically:
      // 12.5 × 10 + 3 = 128. Adding 2 gives the 130 expected at the end.
      calculator->press(CalculatorKey::Digit3);  // typing continues the preloaded amount: 128
      calculator->press(CalculatorKey::Add);
      calculator->press(CalculatorKey::Digit2);
      calculator->press(CalculatorKey::Equals);
      EXPECT_FALSE(fintrel::test::saveTestScreenshot(calculator).empty());
      // Closing ends the modal loop, which lets editAmount return with the result.
      calculator->Close();
      return;
    }
    // The limit keeps a dialog that never appears from being awaited for ever: after the 200th
    // look nothing is queued again and sawDialog stays false.
    if (++tries < 200) wxTheApp->CallAfter(answer);
  };
  // Must be queued first, because editAmount blocks until the dialog closes. The lambda's
  // references to locals stay valid, as this function is still on the stack during the modal loop.
  wxTheApp->CallAfter(answer);
  EXPECT_TRUE(CKyCalculatorCtrl::editAmount(nullptr, amount));
  EXPECT_TRUE(sawDialog);
  EXPECT_DOUBLE_EQ(amount, 130);
}

}  // namespace

TEST(ControlsTest, TimeOfDayStepsThePartUnderTheCaretAndTakesTypedTimes) {
  HostFrame host("Time of day");
  // The marks are set here so that the expected texts do not depend on the language of the
  // machine.
  fintrel::DateTimeLocale marks;
  marks.amDesignator = u"AM";
  marks.pmDesignator = u"PM";
  // The pattern contains seconds, yet the field shows "9:05 AM": the control works in hours and
  // minutes and leaves them out.
  auto* time = new TimeOfDayCtrl(host.panel, wxID_ANY, fintrel::TimeOfDayText(u"h:mm:ss tt", marks), {9, 5});
  auto* other = new wxTextCtrl(host.panel, wxID_ANY);
  std::vector<int> reported;
  time->Bind(EVT_TIME_OF_DAY_CHANGED, [&](wxCommandEvent& event) { reported.push_back(event.GetInt()); });
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(time, 0, wxALL, 8);
  sizer->Add(other, 0, wxALL, 8);
  host.show(sizer);
  wxTextCtrl* text = time->textField();
  EXPECT_EQ(text->GetValue(), "9:05 AM");
  const int fieldWidth = text->GetSize().GetWidth();
  // The field must have room for a two-digit hour even though it starts with a one-digit one.
  EXPECT_GE(fieldWidth, text->GetTextExtent("10:58 PM").GetWidth());

  auto settle = [] {
    for (int i = 0; i < 20; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
  };
  text->SetFocus();
  settle();
  text->SetInsertionPoint(3);  // in the minute
  wxUIActionSimulator keyboard;
  keyboard.Char(WXK_UP);
  settle();
  EXPECT_EQ(text->GetValue(), "9:06 AM");
  // Position 7 is the end of "9:06 AM", which counts as the mark. Stepping there swaps AM and PM,
  // so the time moves by twelve hours and the minute stays.
  text->SetInsertionPoint(7);  // behind the mark
  keyboard.Char(WXK_DOWN);
  settle();
  EXPECT_EQ(text->GetValue(), "9:06 PM");
  // The event carries minutes since midnight: 9:06 is 546 and 21:06 is 1266.
  EXPECT_EQ(reported, (std::vector<int>{9 * 60 + 6, 21 * 60 + 6}));

  // The arrows step the hour when the caret stands in it.
  text->SetInsertionPoint(0);
  wxSpinEvent up(wxEVT_SPIN_UP);
  wxSpinButton* arrows = nullptr;
  // The control does not expose its arrows, so they are found among its children by type.
  for (wxWindow* child : time->GetChildren()) {
    if (auto* found = dynamic_cast<wxSpinButton*>(child)) arrows = found;
  }
  ASSERT_NE(arrows, nullptr);
  up.SetEventObject(arrows);
  arrows->ProcessWindowEvent(up);
  // With the caret at 0 the hour is stepped, from 21:06 to 22:06.
  EXPECT_EQ(time->time(), (fintrel::HourMinute{22, 6}));

  // A typed time counts at once; a text that is no time gives way to the last time on leaving.
  text->SetValue("5:45 PM");
  EXPECT_EQ(time->time(), (fintrel::HourMinute{17, 45}));
  // This is no time, so the value stays at 17:45 and nothing is reported. The text is left alone
  // while the field has the focus and is put back once it is lost.
  text->SetValue("17:4x");
  other->SetFocus();
  settle();
  EXPECT_EQ(text->GetValue(), "5:45 PM");
  EXPECT_EQ(time->time(), (fintrel::HourMinute{17, 45}));
  time->setTime({0, 0});
  EXPECT_EQ(text->GetValue(), "12:00 AM");
  // The four reports are 9:06, 21:06, 22:06 and 17:45.
  EXPECT_EQ(reported.size(), 4u);  // setTime reports nothing
  fintrel::test::testScreenshot(host.frame);
}

// The drop-down lists a bounded stretch around the typed text, however many names there are.
TEST(ControlsTest, NameFieldListsABoundedStretchAroundTheTypedText) {
  HostFrame host("Names");
  std::vector<std::u16string> names;
  // Gives "Name 1000" to "Name 1999". With four digits throughout they are already in sorted
  // order, and the index is the number less 1000.
  for (int i = 0; i < 1000; ++i) {
    const std::string text = "Name " + std::to_string(1000 + i);
    names.emplace_back(text.begin(), text.end());
  }
  auto* field = new NameHistoryField(host.panel, wxID_ANY, names);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(field, 0, wxEXPAND | wxALL, 8);
  host.show(sizer);
  struct Case {
    std::u16string typed;
    std::size_t first, count, match;
  };
  // An index one past the last name stands for no match.
  const std::size_t none = names.size();
  // The stretch begins twenty names before the match and is then held inside the list. Index 500
  // gives 480; index 5 would give -15 and becomes 0; index 990 would give 970, but 200 names must
  // fit, so it becomes 1000 - 200 = 800. Case is ignored.
  const Case cases[] = {
      {u"name 15", 480, 200, 500},  // twenty names before the first match
      {u"NAME 1005", 0, 200, 5},    // near the start the stretch begins there
      {u"Name 1990", 800, 200, 990},  // near the end it ends there
      {u"", 0, 200, 0},
      {u"Zebra", 800, 200, none},     // behind every name: the last ones, nothing matches
      {u"Apple", 0, 200, none},
  };
  for (const Case& c : cases) {
    const NameHistoryField::Stretch stretch = field->stretchFor(c.typed);
    EXPECT_EQ(stretch.first, c.first) << std::string(c.typed.begin(), c.typed.end());
    EXPECT_EQ(stretch.count, c.count);
    EXPECT_EQ(stretch.match, c.match);
  }
  field->SetValue("Name 1234");
  EXPECT_EQ(field->GetValue(), "Name 1234");
  // Opened, the list holds the stretch with the first match selected; a row taken fills the field.
  field->Popup();
  fintrel::test::settle(host.frame);
  auto* list = dynamic_cast<wxListBox*>(field->GetPopupControl()->GetControl());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 200u);
  // Name 1234 has index 234, so the stretch starts at 214 and the name is row 20 of the list. Rows
  // of the list are not indices into the names.
  EXPECT_EQ(list->GetStringSelection(), "Name 1234");
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(host.frame, "open").empty());
  // Setting the selection from code sends no event, so the field still holds the old name until
  // Return takes the row.
  list->SetSelection(list->GetSelection() + 1);
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(enter);
  fintrel::test::settle(host.frame);
  EXPECT_FALSE(field->IsPopupShown());
  EXPECT_EQ(field->GetValue(), "Name 1235");
  const std::vector<std::u16string> few = {u"apples", u"Groceries"};
  auto* small = new NameHistoryField(host.panel, wxID_ANY, few);
  // With fewer names than the bound, the stretch is the whole list; "g" finds "Groceries" at index
  // 1 despite the capital.
  EXPECT_EQ(small->stretchFor(u"g").count, 2u);
  EXPECT_EQ(small->stretchFor(u"g").match, 1u);
  fintrel::test::testScreenshot(host.frame);
}
