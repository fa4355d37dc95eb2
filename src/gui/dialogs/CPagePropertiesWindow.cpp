/*
 * Shows the controller's properties and prices and hands the user's input to it. Events go through
 * run, which reads the name, price and date fields, calls the controller and then redraws the
 * lists, the period, the marker and the button. The flow is one way for the text fields: they are
 * read but not written back, and the price date is set once on opening. While showController
 * works, showing_ is true, so that events caused by its own updates do not start another round.
 */
#include "gui/dialogs/CPagePropertiesWindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbase.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <vector>

#include "core/dialogs/CPageProperties.h"
#include "core/services/CTime.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyStatic.h"
#include "gui/dialogs/DialogFields.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

namespace {

// CTime counts months from 1 and wxDateTime from 0, so March goes from 3 to 2.
wxDateTime dateOf(int64_t seconds) {
  const CTime time(seconds);
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(time.getDay()),
                    static_cast<wxDateTime::Month>(time.getMonth() - 1), time.getYear());
}

// The rows as given, reusing those the list has.
template <typename Rows>
void showRows(CKyListCtrl* list, const Rows& rows) {
  // Rows are overwritten in place instead of emptying the list first. For a row beyond the end,
  // its first cell inserts the item and the later cells go into it.
  int row = 0;
  for (const auto& cells : rows) {
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
      const wxString text = toWx(cells[static_cast<std::size_t>(column)]);
      if (row < list->getItemCount())
        list->updateItem(row, column, text);
      else if (column == 0)
        list->insertItem(row, text);
      else
        list->addSubItem(row, column, text);
    }
    // After the loop this is the number of rows given. The surplus is deleted from the end, so the
    // indexes before it hold: with five items and three rows, item 4 goes and then item 3.
    ++row;
  }
  while (list->getItemCount() > row) list->deleteItem(list->getItemCount() - 1);
}

// widths is a bare pointer with no length, so it must have at least as many entries as titles.
// They are in device-independent pixels and scaled here. The fourth column, index 3, is aligned to
// the right.
CKyListCtrl* makeList(wxWindow* parent, wxWindowID id, const std::vector<std::u16string>& titles,
                      const int* widths, const wxSize& size) {
  auto* list = new CKyListCtrl(parent, id, wxDefaultPosition, size);
  for (std::size_t column = 0; column < titles.size(); ++column)
    list->insertColumn(static_cast<int>(column), toWx(titles[column]),
                       column == 3 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, parent->FromDIP(widths[column]));
  return list;
}

}  // namespace

CPagePropertiesWindow::CPagePropertiesWindow(wxWindow* parent, CPageProperties& controller)
    : wxPanel(parent, wxID_ANY), controller_(controller) {
  const int gap = FromDIP(6);
  // Comes first because the period entries, the column titles and the price date are read from the
  // controller while the page is built.
  controller_.OnInitDialog();

  // Each label is made just before its control: GTK gives a label's mnemonic to the window made
  // after it, and a letter that fell on Create would write a property at once.
  auto* periodRow = new wxBoxSizer(wxHORIZONTAL);
  periodRow->Add(new wxStaticText(this, wxID_ANY, _("&Period:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  period_ = new wxChoice(this, ID_PERIOD);
  for (const std::u16string& entry : controller_.periodEntries) period_->Append(toWx(entry));
  periodStart_ = new CKyDateField(this, ID_PERIOD_START);
  periodEnd_ = new CKyDateField(this, ID_PERIOD_END);
  periodRow->Add(period_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  periodRow->Add(periodStart_, 0, wxALIGN_CENTER_VERTICAL);
  periodRow->Add(new wxStaticText(this, wxID_ANY, "-"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
  periodRow->Add(periodEnd_, 0, wxALIGN_CENTER_VERTICAL);

  properties_ = makeList(this, ID_PROPERTIES, controller_.propertyColumnTitles(),
                         CPageProperties::propertyColumnWidths.data(), FromDIP(wxSize(360, 200)));
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_ANY, _("N&ame:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  name_ = new wxTextCtrl(this, ID_NAME);
  nameRow->Add(name_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  nameRow->Add(new wxButton(this, ID_CREATE, _("C&reate")), 0, wxALIGN_CENTER_VERTICAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(properties_, 1, wxEXPAND);
  left->Add(nameRow, 0, wxEXPAND | wxTOP, gap);

  auto* amounts = new wxStaticBoxSizer(wxVERTICAL, this, _("Amounts"));
  // The controls of the group are made as children of the static box; their button events still
  // climb to the page.
  wxWindow* box = amounts->GetStaticBox();
  prices_ = makeList(box, ID_PRICES, controller_.priceColumnTitles(), CPageProperties::priceColumnWidths.data(),
                     FromDIP(wxSize(230, 120)));
  auto* pricesRow = new wxBoxSizer(wxHORIZONTAL);
  pricesRow->Add(prices_, 1, wxEXPAND);
  pricesRow->Add(new wxButton(box, ID_X, "X", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
                 wxLEFT | wxALIGN_TOP, gap);
  auto* newPrice = new wxFlexGridSizer(2, wxSize(gap, gap));
  // The second column takes the spare width, so the fields grow and the labels do not.
  newPrice->AddGrowableCol(1, 1);
  newPrice->Add(new wxStaticText(box, wxID_ANY, _("&Date:")), 0, wxALIGN_CENTER_VERTICAL);
  date_ = new CKyDateField(box, ID_DATE);
  newPrice->Add(date_, 1, wxEXPAND);
  // Its own letter: C is the sheet's Cancel.
  newPrice->Add(new wxStaticText(box, wxID_ANY, _("Pric&e:")), 0, wxALIGN_CENTER_VERTICAL);
  price_ = new wxTextCtrl(box, ID_PRICE);
  auto* priceRow = new wxBoxSizer(wxHORIZONTAL);
  priceRow->Add(price_, 1, wxALIGN_CENTER_VERTICAL);
  priceMark_ = fintrel::gui::requiredMarker(box, ID_PRICE_MARK);
  // The hidden marker keeps its place, so the price field does not change its width when the
  // marker comes and goes.
  priceRow->Add(priceMark_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, gap / 2);
  newPrice->Add(priceRow, 1, wxEXPAND);
  // Leaves the label column empty, so that the choice stands under the price field.
  newPrice->AddSpacer(0);
  // Nothing fills it: it shows as off rather than as an empty field that takes keys.
  auto* priceKind = new wxChoice(box, ID_PRICE_KIND);
  priceKind->Disable();
  newPrice->Add(priceKind, 1, wxEXPAND);
  amounts->Add(pricesRow, 1, wxEXPAND | wxALL, gap);
  amounts->Add(newPrice, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
  addPrice_ = new wxButton(box, ID_ADD_PRICE, _("Add pr&ice"));
  amounts->Add(addPrice_, 0, wxALIGN_RIGHT | wxALL, gap);
  auto* sold = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Sold"));
  sold->Add(new wxButton(sold->GetStaticBox(), ID_SOLD, _("&Sold")), 0, wxALL, gap);
  sold->Add(new wxButton(sold->GetStaticBox(), ID_CHANGE, _("C&hange")), 0, wxTOP | wxBOTTOM | wxRIGHT, gap);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(amounts, 1, wxEXPAND);
  right->Add(sold, 0, wxEXPAND | wxTOP, gap);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(left, 1, wxEXPAND | wxRIGHT, FromDIP(10));
  body->Add(right, 0, wxEXPAND);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(periodRow, 0, wxEXPAND | wxALL, FromDIP(10));
  top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  SetSizer(top);

  // The date is packed as year, month and day in one decimal number. 20240315 gives day 15 by %
  // 100, month 3 by / 100 % 100, less 1 for wxDateTime, and year 2024 by / 10000. It must be in
  // the field before the first run, which reads it back.
  const int priceDate = controller_.priceDate;
  date_->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(priceDate % 100),
                             static_cast<wxDateTime::Month>(priceDate / 100 % 100 - 1), priceDate / 10000));
  // The first fill comes before the bindings, so it reaches no handler.
  showController();

  // Refilling the lists can raise selection events too; showing_ lets only the user's own
  // selection through. The row is copied out because the event belongs to this call.
  properties_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    if (showing_) return;
    run([this, row = static_cast<int>(event.GetIndex())] { controller_.onPropertySelected(row); });
  });
  // The position is passed as an argument because readFields does not read the period.
  period_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    run([this] { controller_.onPeriodChanged(period_->GetSelection()); });
  });
  // Bound on the page by ID: command events travel up from the button to its parents.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onCreate(); }); }, ID_CREATE);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // A refused date adds no price: the field stays marked for the user to mend.
        if (!date_->commitText()) return;
        // The check stands before run because run reads the date field straight away.
        run([this] { controller_.onAddPrice(); });
      },
      ID_ADD_PRICE);
  // Runs at each change of the text, so the marker and the button follow while the user types.
  price_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!showing_) run([this] { controller_.updateControls(); });
  });
}

// Fields first, so that the handler sees the present input; showController last, so that the page
// shows what the handler left.
template <typename Handler>
void CPagePropertiesWindow::run(Handler handler) {
  readFields();
  handler();
  showController();
}

void CPagePropertiesWindow::readFields() {
  controller_.nameText = fromWx(name_->GetValue());
  controller_.priceText = fromWx(price_->GetValue());
  // An invalid date leaves priceDate at its last value. A valid one is packed again: 15 March 2024
  // is 2024 * 10000 + 3 * 100 + 15 = 20240315.
  const wxDateTime date = date_->GetValue();
  if (date.IsValid())
    controller_.priceDate = date.GetYear() * 10000 + (static_cast<int>(date.GetMonth()) + 1) * 100 + date.GetDay();
}

// The flag must be cleared on the way out. A return added between the two assignments would leave
// the page deaf to selections and to typing in the price field.
void CPagePropertiesWindow::showController() {
  showing_ = true;
  period_->SetSelection(controller_.periodChoice);
  periodStart_->SetValue(dateOf(controller_.periodStart));
  periodEnd_->SetValue(dateOf(controller_.periodEnd));
  showRows(properties_, controller_.propertyRows);
  showRows(prices_, controller_.priceRows);
  priceMark_->Show(controller_.priceMarkerShown);
  addPrice_->Enable(controller_.addPriceEnabled);
  showing_ = false;
}
