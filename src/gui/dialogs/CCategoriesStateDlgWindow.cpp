/*
 * Shows the category totals in a list and a pie chart, for one day or for a range that starts on a
 * chosen date. The controller holds the state: a mode or date change calls it first, then
 * showAll() copies its title, rows, slices and highlight into the controls. Selecting a row takes
 * a shorter path that moves only the chart's highlight. While showAll() writes, showing_ is set,
 * so that selection events raised by the filling are not taken for the user's.
 */
#include "gui/dialogs/CCategoriesStateDlgWindow.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <vector>

#include "core/dialogs/CCategoriesStateDlg.h"
#include "core/model/CProject.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CCircleChart.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/CKyListCtrl.h"

using fintrel::gui::toWx;

namespace {

constexpr int kTextCategory = 50;
constexpr int kTextIncome = 57;
constexpr int kTextExpense = 59;

// A COLORREF keeps red in its lowest byte, so 0x000000FF becomes wxColour(255, 0, 0); passing the
// raw number to wxColour would hide that order.
wxColour colourOf(COLORREF color) { return wxColour(GetRValue(color), GetGValue(color), GetBValue(color)); }

// A 16 by 16 swatch of each chart colour, from the same table as the slices.
std::vector<wxBitmapBundle> swatches() {
  // The images keep the order of chartColors(), so image n carries colour n.
  std::vector<wxBitmapBundle> images;
  for (COLORREF color : CCategoriesStateDlg::chartColors()) {
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // 100 leaves a colour as it is, so 80 gives an outline somewhat darker than the fill.
    dc.SetPen(wxPen(colourOf(color).ChangeLightness(80)));
    dc.SetBrush(wxBrush(colourOf(color)));
    dc.DrawRectangle(2, 2, 12, 12);
    // The bitmap has to leave the device context before it is used elsewhere, here by the bundle
    // made from it.
    dc.SelectObject(wxNullBitmap);
    images.emplace_back(bitmap);
  }
  return images;
}

// CTime counts months from 1 and wxDateTime from 0, so March, 3, becomes 2, which is
// wxDateTime::Mar.
wxDateTime dateTimeOf(const CTime& time) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(time.getDay()),
                    static_cast<wxDateTime::Month>(time.getMonth() - 1), time.getYear());
}

}  // namespace

CCategoriesStateDlgWindow::CCategoriesStateDlgWindow(wxWindow* parent, CCategoriesStateDlg& controller)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      controller_(controller) {
  // This must come first: the texts, mode, project and rows read further down are the controller's
  // state after its opening.
  controller_.initDialog();
  const int gap = FromDIP(6);
  const CLanguage& texts = controller_.language();

  list_ = new CKyListCtrl(this, ID_LIST, wxDefaultPosition, FromDIP(wxSize(440, 360)));
  list_->insertColumn(0, toWx(texts.currentTexts(kTextCategory)), wxLIST_FORMAT_LEFT, FromDIP(220));
  list_->insertColumn(1, toWx(texts.currentTexts(kTextIncome)), wxLIST_FORMAT_RIGHT, FromDIP(98));
  list_->insertColumn(2, toWx(texts.currentTexts(kTextExpense)), wxLIST_FORMAT_RIGHT, FromDIP(98));
  list_->setImages(swatches());
  chart_ = new CCircleChart(this, ID_CHART, wxDefaultPosition, FromDIP(wxSize(220, 400)));

  // wxRB_GROUP starts a group that the range button joins, so choosing one clears the other.
  day_ = new wxRadioButton(this, ID_DAY, toWx(controller_.dayText), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  range_ = new wxRadioButton(this, ID_RANGE, _("&From"));
  from_ = new CKyDateField(this, ID_FROM);
  rangeEnd_ = new wxStaticText(this, ID_RANGE_END, toWx(controller_.rangeEndText()));
  // With no project the date field keeps its own range and value.
  if (const CProject* project = controller_.project) {
    from_->SetRange(dateTimeOf(project->startDate), dateTimeOf(project->finishDate));
    from_->SetValue(dateTimeOf(project->startDate));
  }

  auto* modes = new wxBoxSizer(wxHORIZONTAL);
  modes->Add(day_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(16));
  modes->Add(range_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  modes->Add(from_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  modes->Add(rangeEnd_, 0, wxALIGN_CENTER_VERTICAL);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(list_, 1, wxEXPAND | wxRIGHT, FromDIP(10));
  body->Add(chart_, 0, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  // wxDialog itself closes on wxID_CANCEL, so no handler is bound for this button.
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Close")));

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(modes, 0, wxEXPAND | wxALL, FromDIP(10));
  top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(10));
  SetSizerAndFit(top);

  (controller_.mode == 1 ? range_ : day_)->SetValue(true);
  showModeStates();
  showAll();

  // The handlers are bound after the first fill, so nothing raised by that fill reaches the
  // controller.
  day_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { chooseDayMode(); });
  range_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { chooseRangeMode(); });
  from_->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) {
    const wxDateTime date = event.GetDate();
    // The month goes back from wxDateTime's count from 0 to the controller's count from 1.
    controller_.onFromDateChange({date.GetYear(), static_cast<int>(date.GetMonth()) + 1, date.GetDay()});
    showAll();
  });
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    if (!showing_) selectRow(static_cast<int>(event.GetIndex()));
  });
  CentreOnParent();
}

// The start date and the end text belong to range mode, mode 1, and are greyed in day mode.
void CCategoriesStateDlgWindow::showModeStates() {
  const bool range = controller_.mode == 1;
  from_->Enable(range);
  rangeEnd_->Enable(range);
}

void CCategoriesStateDlgWindow::showAll() {
  showing_ = true;
  SetTitle(toWx(controller_.title));
  // Rows below the old count are written over, so the list keeps its place.
  const int oldCount = list_->getItemCount();
  // After the loop index is the new row count. With 5 old rows and 3 new ones, rows 0 to 2 are
  // written over and rows 4 and 3 are deleted from the end; with 2 old and 4 new, rows 2 and 3 are
  // inserted.
  int index = 0;
  for (const CCategoriesStateDlg::Row& row : controller_.rows) {
    const COLORREF text = controller_.settings != nullptr ? controller_.settings->defaultTextColor : 0;
    if (index < oldCount) {
      list_->updateItem(index, 0, toWx(row.name), text);
      list_->updateItem(index, 1, toWx(row.incomeText), row.incomeColor);
      list_->updateItem(index, 2, toWx(row.expenseText), row.expenseColor);
    } else {
      list_->insertItem(index, toWx(row.name), row.colorIndex, text);
      list_->addSubItem(index, 1, toWx(row.incomeText), row.incomeColor);
      list_->addSubItem(index, 2, toWx(row.expenseText), row.expenseColor);
    }
    ++index;
  }
  while (list_->getItemCount() > index) list_->deleteItem(list_->getItemCount() - 1);

  chart_->expensePie() = true;
  chart_->margin() = 15;
  // Slices are added one by one, so the former ones must go first or they would stay in the pies.
  chart_->clearSlices();
  for (const CCategoriesStateDlg::Slice& slice : controller_.slices)
    chart_->addSlice(slice.categoryId, slice.amount, slice.label, slice.color, slice.income);
  chart_->setHighlightId(controller_.highlightId);
  chart_->Refresh();
  showing_ = false;
}

// The controller switches first, because both show methods read its state.
void CCategoriesStateDlgWindow::chooseDayMode() {
  controller_.onDayMode();
  showModeStates();
  showAll();
}

void CCategoriesStateDlgWindow::chooseRangeMode() {
  controller_.onRangeMode();
  showModeStates();
  showAll();
}

// The rows stay as they are, so the list is not rewritten from within its own selection event.
void CCategoriesStateDlgWindow::selectRow(int row) {
  controller_.selectRow(row);
  chart_->setHighlightId(controller_.highlightId);
  chart_->Refresh();
}
