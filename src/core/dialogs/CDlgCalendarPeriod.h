#pragma once
// The calendar period dialog: the plan's first and last month. OK takes the first day of the
// start month at 00:00:00 and the last day of the finish month at 23:59:59; the document then
// changes the period itself.

#include <cstdint>

class CLanguage;
class CProject;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class IUiServices;
}

class CDlgCalendarPeriod {
 public:
  CDlgCalendarPeriod(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  CSettings* settings = nullptr;  // set by the opener
  CProject* project = nullptr;    // set by the opener; its period gives the start values

  // The pickers: only year and month count.
  int startYear = 0;
  int startMonth = 1;
  int finishYear = 0;
  int finishMonth = 1;
  // The chosen period, valid after onOK returned true.
  int64_t periodStart = 0;
  int64_t periodFinish = 0;

  // The plan's first and last month into the pickers, within the months they offer.
  void OnInitDialog();
  // False (with a message, the dialog staying open) for a finish month before the start month.
  bool onOK();

 private:
  fintrel::IUiServices& ui_;
};
