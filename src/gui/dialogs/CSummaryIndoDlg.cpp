/*
 * Takes one snapshot of the project's statistics as of the current time and lays it out as two
 * boxes of text above a line chart and a Close button. The constructor does all the work: the
 * initializer list computes statistics_ first, and the labels and the chart are then filled from
 * it. Nothing here recomputes the figures later, so a change to the plan shows only in a newly
 * built dialog. After construction the one thing handled here is mouse movement, which is passed
 * to the chart as a hover position.
 */
#include "gui/dialogs/CSummaryIndoDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "core/model/CUtilFuncs.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CGChart.h"

using fintrel::gui::toWx;

namespace {

// The chart's plot is 500 pixels from x = 70, with 15 to spare on the right.
constexpr int kChartWidth = 585;
constexpr int kChartHeight = 226;

}  // namespace

CSummaryIndoDlg::CSummaryIndoDlg(wxWindow* parent, const CProject& project, const std::list<CMonth>& months,
                                 const CUtilFuncs& utilFuncs)
    : wxDialog(parent, wxID_ANY, _("Project Statistics")),
      statistics_(fintrel::projectStatistics(project, months, utilFuncs, CTime::getCurrentTime())) {
  const int gap = FromDIP(6);

  auto* projectBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Project"));
  auto* projectGrid = new wxFlexGridSizer(2, gap, FromDIP(12));
  const std::pair<wxString, std::u16string> projectRows[] = {{_("Project:"), statistics_.projectName},
                                                             {_("Start Date:"), statistics_.startDateText},
                                                             {_("Finish Date:"), statistics_.finishDateText},
                                                             {_("Complete:"), statistics_.completionText}};
  // The four values take ids 1039 to 1042 in row order, so moving or inserting a row changes the
  // ids after it.
  int id = 1039;
  for (const auto& [label, value] : projectRows) {
    projectGrid->Add(new wxStaticText(projectBox->GetStaticBox(), wxID_ANY, label));
    projectGrid->Add(new wxStaticText(projectBox->GetStaticBox(), id++, toWx(value)));
  }
  projectBox->Add(projectGrid, 1, wxEXPAND | wxALL, gap);

  auto* financesBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Finances"));
  financesBox->Add(new wxStaticText(financesBox->GetStaticBox(), 1059, toWx(statistics_.startLineText)), 0,
                   wxALL, gap);
  financesBox->Add(new wxStaticText(financesBox->GetStaticBox(), 1060, toWx(statistics_.endLineText)), 0,
                   wxLEFT | wxRIGHT | wxBOTTOM, gap);

  auto* boxes = new wxBoxSizer(wxHORIZONTAL);
  boxes->Add(projectBox, 1, wxEXPAND | wxRIGHT, gap);
  boxes->Add(financesBox, 1, wxEXPAND);

  chart_ = new CGChart(this, kChartId, wxDefaultPosition, wxSize(kChartWidth, kChartHeight));
  // These are plain pixels, not FromDIP units like the gaps. As a minimum they keep the sizer from
  // making the chart narrower than its fixed plot.
  chart_->SetMinClientSize(wxSize(kChartWidth, kChartHeight));
  chart_->model() = statistics_.chart;
  // The chart keeps a pointer to the caller's object, which must outlive the dialog.
  chart_->utilFuncs = &utilFuncs;

  auto* close = new wxButton(this, wxID_OK, _("&Close"));
  close->SetDefault();
  // Close carries wxID_OK, so Escape is mapped to it and ends the dialog with the same result as
  // the button.
  SetEscapeId(wxID_OK);
  SetAffirmativeId(wxID_OK);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(boxes, 0, wxEXPAND | wxALL, FromDIP(10));
  top->Add(chart_, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  top->Add(close, 0, wxALIGN_RIGHT | wxALL, FromDIP(10));
  SetSizerAndFit(top);
  // Moves over the dialog move the hover line too.
  Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    // The event's own position is relative to the dialog, so the pointer's screen position is
    // converted to the chart's coordinates. Left of the chart, x is negative.
    chart_->hoverAt(chart_->ScreenToClient(wxGetMousePosition()).x);
    event.Skip();
  });
  close->SetFocus();
  CentreOnParent();
}
