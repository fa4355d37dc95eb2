#pragma once
// The "Project Statistics" dialog: the plan's name, start and finish, how much of its period has
// passed, its totals at the start and the end, and a line chart of every day's closing total.
// It only reads the plan.

#include <wx/dialog.h>

#include "core/dialogs/ProjectStatistics.h"

class CGChart;
class CProject;
class CUtilFuncs;
class CMonth;

class CSummaryIndoDlg : public wxDialog {
 public:
  static constexpr int kChartId = 1038;

  CSummaryIndoDlg(wxWindow* parent, const CProject& project, const std::list<CMonth>& months,
                  const CUtilFuncs& utilFuncs);

  CGChart* chart() const { return chart_; }
  const fintrel::ProjectStatistics& statistics() const { return statistics_; }

 private:
  fintrel::ProjectStatistics statistics_;
  CGChart* chart_ = nullptr;
};
