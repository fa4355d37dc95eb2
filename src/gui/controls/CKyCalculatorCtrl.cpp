/*
 * Shows a calculator whose arithmetic is done by an engine; the dialog only turns input into keys
 * and displays the engine's text. Clicks arrive in onButton, special keys in onCharHook and
 * printable characters in onChar, and all three end in press, which feeds the engine and redraws
 * the display. One table of buttons serves both the layout and the way back from a window id to
 * its key. editAmount wraps a whole session: load an amount, run the dialog, read the result.
 */
#include "gui/controls/CKyCalculatorCtrl.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>

#include "core/services/CLanguage.h"
#include "gui/controls/CKyBitmapButton.h"
#include "gui/controls/CKyStatic.h"
#include "gui/app/WxText.h"

using fintrel::CalculatorKey;

namespace {

constexpr int kTitleText = 226;
// A COLORREF has blue in its high byte, so this is red 0x7F, green 0x9D, blue 0xB9.
constexpr COLORREF kDisplayBorder = 0xB99D7F;

// Rows and columns count from 0. A null caption stands for the word Backspace, which the
// constructor translates when it makes the button.
struct KeyButton {
  int id;
  const char* caption;
  CalculatorKey key;
  int row;
  int column;
  int rowSpan;
  int columnSpan;
};

// Backspace, CE and C above the digit block; "=" runs down two rows beside "-" and "+".
const KeyButton kButtons[] = {
    {CKyCalculatorCtrl::ID_BACKSPACE, nullptr, CalculatorKey::Backspace, 0, 0, 1, 3},
    {CKyCalculatorCtrl::ID_CLEAR_ENTRY, "CE", CalculatorKey::ClearEntry, 0, 3, 1, 1},
    {CKyCalculatorCtrl::ID_CLEAR, "C", CalculatorKey::ClearAll, 0, 4, 1, 1},
    {CKyCalculatorCtrl::ID_DIGIT_7, "7", CalculatorKey::Digit7, 1, 0, 1, 1},
    {CKyCalculatorCtrl::ID_DIGIT_8, "8", CalculatorKey::Digit8, 1, 1, 1, 1},
    {CKyCalculatorCtrl::ID_DIGIT_9, "9", CalculatorKey::Digit9, 1, 2, 1, 1},
    {CKyCalculatorCtrl::ID_DIVIDE, "/", CalculatorKey::Divide, 1, 3, 1, 1},
    {CKyCalculatorCtrl::ID_PERCENT, "%", CalculatorKey::Percent, 1, 4, 1, 1},
    {CKyCalculatorCtrl::ID_DIGIT_4, "4", CalculatorKey::Digit4, 2, 0, 1, 1},
    {CKyCalculatorCtrl::ID_DIGIT_5, "5", CalculatorKey::Digit5, 2, 1, 1, 1},
    {CKyCalculatorCtrl::ID_DIGIT_6, "6", CalculatorKey::Digit6, 2, 2, 1, 1},
    {CKyCalculatorCtrl::ID_MULTIPLY, "*", CalculatorKey::Multiply, 2, 3, 1, 1},
    {CKyCalculatorCtrl::ID_RECIPROCAL, "1/x", CalculatorKey::Reciprocal, 2, 4, 1, 1},
    {CKyCalculatorCtrl::ID_DIGIT_1, "1", CalculatorKey::Digit1, 3, 0, 1, 1},
    {CKyCalculatorCtrl::ID_DIGIT_2, "2", CalculatorKey::Digit2, 3, 1, 1, 1},
    {CKyCalculatorCtrl::ID_DIGIT_3, "3", CalculatorKey::Digit3, 3, 2, 1, 1},
    {CKyCalculatorCtrl::ID_SUBTRACT, "-", CalculatorKey::Subtract, 3, 3, 1, 1},
    {CKyCalculatorCtrl::ID_EQUALS, "=", CalculatorKey::Equals, 3, 4, 2, 1},
    {CKyCalculatorCtrl::ID_DIGIT_0, "0", CalculatorKey::Digit0, 4, 0, 1, 1},
    {CKyCalculatorCtrl::ID_SIGN, "+/-", CalculatorKey::ChangeSign, 4, 1, 1, 1},
    {CKyCalculatorCtrl::ID_POINT, ".", CalculatorKey::Point, 4, 2, 1, 1},
    {CKyCalculatorCtrl::ID_ADD, "+", CalculatorKey::Add, 4, 3, 1, 1},
};

// None for an id that is not in the table, which makes onButton pass the event on.
CalculatorKey keyForButton(int id) {
  for (const KeyButton& button : kButtons)
    if (button.id == id) return button.key;
  return CalculatorKey::None;
}

// Keys that have no character of their own, or whose character would close the window.
CalculatorKey keyForKeyCode(int code) {
  // Relies on the digits being consecutive in CalculatorKey, as they are in the key codes:
  // WXK_NUMPAD7 gives Digit0 + 7.
  if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
    return static_cast<CalculatorKey>(static_cast<int>(CalculatorKey::Digit0) + (code - WXK_NUMPAD0));
  switch (code) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return CalculatorKey::Equals;
    case WXK_ESCAPE: return CalculatorKey::ClearAll;
    case WXK_F9: return CalculatorKey::ChangeSign;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return CalculatorKey::ClearEntry;
    case WXK_BACK: return CalculatorKey::Backspace;
    case WXK_NUMPAD_ADD: return CalculatorKey::Add;
    case WXK_NUMPAD_SUBTRACT: return CalculatorKey::Subtract;
    case WXK_NUMPAD_MULTIPLY: return CalculatorKey::Multiply;
    case WXK_NUMPAD_DIVIDE: return CalculatorKey::Divide;
    case WXK_NUMPAD_DECIMAL:
    case WXK_NUMPAD_SEPARATOR: return CalculatorKey::Point;
    default: return CalculatorKey::None;
  }
}

}  // namespace

CKyCalculatorCtrl::CKyCalculatorCtrl(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, fintrel::gui::toWx(languageObject().currentTexts(kTitleText))) {
  // The dialog is the parent and destroys the display and the buttons with itself; nothing here
  // deletes them.
  display_ = new CKyStatic(this, ID_DISPLAY);
  display_->backgroundColor = 0xFFFFFF;
  display_->textColor = 0;
  display_->setAlignment(2);
  display_->setFontSize(10);
  display_->innerSpacing = {4, 3};
  CKyStaticBorder* borders[] = {&display_->border1, &display_->border2, &display_->border3, &display_->border4};
  const int sides[] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i) {
    borders[i]->width = 1;
    borders[i]->color = kDisplayBorder;
    borders[i]->visible = true;
    borders[i]->side = sides[i];
  }

  auto* keys = new wxGridBagSizer(FromDIP(4), FromDIP(4));
  for (const KeyButton& key : kButtons) {
    const wxString caption = key.caption != nullptr ? wxString(key.caption) : _("Backspace");
    wxButton* button = nullptr;
    if (key.id == ID_RECIPROCAL || key.id == ID_PERCENT)
      button = new wxButton(this, key.id, caption, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    else
      button = new CKyBitmapButton(this, key.id, caption, wxBitmapBundle(), wxDefaultPosition, wxDefaultSize,
                                   wxBU_EXACTFIT);
    // At least the text's own height, which a large font makes taller.
    const wxSize text = button->GetBestSize();
    // At a scale of 100% a caption 55 wide gets 55, while a narrow one such as a digit still gets
    // 40.
    button->SetMinSize(wxSize(std::max(FromDIP(40), text.x), std::max(FromDIP(32), text.y)));
    // Character events do not travel up from the focused child to the dialog, so each button needs
    // the handler itself.
    button->Bind(wxEVT_CHAR, &CKyCalculatorCtrl::onChar, this);
    keys->Add(button, wxGBPosition(key.row, key.column), wxGBSpan(key.rowSpan, key.columnSpan), wxEXPAND);
  }
  // Equal shares for all five columns and rows keep the keys in proportion when the grid is given
  // more room.
  for (int column = 0; column < 5; ++column) keys->AddGrowableCol(static_cast<size_t>(column), 1);
  for (int row = 0; row < 5; ++row) keys->AddGrowableRow(static_cast<size_t>(row), 1);

  auto* column = new wxBoxSizer(wxVERTICAL);
  const int margin = FromDIP(8);
  column->Add(display_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);
  column->Add(keys, 1, wxEXPAND | wxALL, margin);
  SetSizerAndFit(column);

  // Button events are command events and do travel up, so one handler on the dialog serves every
  // key.
  Bind(wxEVT_BUTTON, &CKyCalculatorCtrl::onButton, this);
  Bind(wxEVT_CHAR_HOOK, &CKyCalculatorCtrl::onCharHook, this);
  Bind(wxEVT_CHAR, &CKyCalculatorCtrl::onChar, this);
  Bind(wxEVT_SHOW, &CKyCalculatorCtrl::onShow, this);
  // Fills the display before the first key is pressed.
  showValue();
}

void CKyCalculatorCtrl::setResult(double value) {
  engine_.setResult(value);
  showValue();
}

void CKyCalculatorCtrl::setEntry(double value, int decimals) {
  engine_.setEntry(value, decimals);
  showValue();
}

void CKyCalculatorCtrl::press(CalculatorKey key) {
  engine_.press(key);
  showValue();
}

void CKyCalculatorCtrl::showValue() {
  display_->text = fintrel::gui::toWx(engine_.displayText());
  display_->Refresh();
  // Repaints at once instead of waiting for the next paint event, so each key shows its effect
  // immediately.
  display_->Update();
}

void CKyCalculatorCtrl::onButton(wxCommandEvent& event) {
  const CalculatorKey key = keyForButton(event.GetId());
  if (key == CalculatorKey::None) {
    event.Skip();
    return;
  }
  press(key);
}

void CKyCalculatorCtrl::onShow(wxShowEvent& event) {
  event.Skip();
  // The same event also reports hiding, when the focus must be left alone.
  if (!event.IsShown()) return;
  // Typed keys go to the calculator as soon as it opens, also when it opens again: the focus
  // goes to "=" (Enter's key), never to the display, which would swallow the digits.
  if (wxWindow* equals = FindWindow(ID_EQUALS)) equals->SetFocus();
}

void CKyCalculatorCtrl::onCharHook(wxKeyEvent& event) {
  // With a modifier held, Shift included, the key is not taken here and keeps its usual meaning.
  const CalculatorKey key = event.HasAnyModifiers() ? CalculatorKey::None : keyForKeyCode(event.GetKeyCode());
  if (key != CalculatorKey::None) {
    // Handled here, so Enter and Escape never close the window.
    press(key);
    // Without Skip no character event follows, so onChar does not press the same key a second
    // time.
    return;
  }
  // Lets the ordinary key events follow; this is how typed digits and operators get to onChar.
  event.DoAllowNextEvent();
  event.Skip();
}

void CKyCalculatorCtrl::onChar(wxKeyEvent& event) {
  const wxChar character = event.GetUnicodeKey();
  const CalculatorKey key =
      character == WXK_NONE ? CalculatorKey::None : fintrel::calculatorKeyForCharacter(static_cast<char32_t>(character));
  // Only the characters of the keys; Tab, Space and arrows keep their usual work.
  if (key == CalculatorKey::None || character == 13 || character == 27 || character == 8) {
    event.Skip();
    return;
  }
  press(key);
}

// Returns true with the new amount, or false with amount untouched when the result is not a
// number. How the window was closed is not looked at, so closing it counts as accepting whatever
// result the engine holds.
bool CKyCalculatorCtrl::editAmount(wxWindow* parent, double& amount) {
  // Can live on the stack because ShowModal returns only once the dialog is closed, and the result
  // is read before it is destroyed.
  CKyCalculatorCtrl calculator(parent);
  calculator.setResult(amount);
  calculator.setEntry(amount, -1);
  calculator.ShowModal();
  if (!calculator.resultIsNumber()) return false;
  amount = calculator.result();
  return true;
}
