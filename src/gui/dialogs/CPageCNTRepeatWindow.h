#pragma once
// The repeat page of the new-transaction sheet over its controller: once or one of four kinds of
// series, and the range from a start date to an end date or a number of occurrences.

#include <wx/panel.h>

#include <array>

class CPageCNTRepeat;
class wxCheckBox;
class wxChoice;
class CKyDateField;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

class CPageCNTRepeatWindow : public wxPanel {
 public:
  enum {
    ID_ONCE = 1080,
    ID_EVERY_N_DAYS = 1088,
    ID_EVERY_N_WEEKS = 1081,
    ID_MONTHLY_ON_DAY = 1005,
    ID_MONTHLY_ON_WEEKDAY = 1006,
    ID_DAYS = 1015,
    ID_ANY_DAY = 1168,
    ID_WORKDAY = 1169,
    ID_WEEKS = 1014,
    ID_SUNDAY = 1050,  // .. 1056 Saturday
    ID_WEEK_ON_LABEL = 1087,
    ID_DAY = 1000,
    ID_DAY_OF_LABEL = 1082,
    ID_MONTHS_FOR_DAY = 1017,
    ID_MONTH_LABEL = 1090,
    ID_ORDINAL = 1016,
    ID_WEEKDAY = 1028,
    ID_OF_LABEL = 1083,
    ID_MONTHS_FOR_WEEKDAY = 1018,
    ID_WEEKDAY_MONTH_LABEL = 1089,
    ID_RANGE = 1084,
    ID_START_LABEL = 1085,
    ID_START = 1031,
    ID_END_BY = 1092,
    ID_END = 1032,
    ID_END_AFTER = 1091,
    ID_COUNT = 1007,
    ID_OCCURRENCES_LABEL = 1086
  };

  // The controller has its members; the page runs OnInitDialog. parent is the sheet's book.
  CPageCNTRepeatWindow(wxWindow* parent, CPageCNTRepeat& controller);

  // The controls into the controller, as before every handler and when the sheet closes.
  void readFields();
  void showController();

 private:
  template <typename Handler>
  void run(Handler handler);
  void showStates();

  CPageCNTRepeat& controller_;
  std::array<wxRadioButton*, 5> kinds_{};
  wxChoice* days_ = nullptr;
  wxRadioButton* anyDay_ = nullptr;
  wxRadioButton* workday_ = nullptr;
  wxChoice* weeks_ = nullptr;
  std::array<wxCheckBox*, 7> weekdays_{};
  wxStaticText* weekOnLabel_ = nullptr;
  wxTextCtrl* day_ = nullptr;
  wxStaticText* dayOfLabel_ = nullptr;
  wxChoice* monthsForDay_ = nullptr;
  wxStaticText* monthLabel_ = nullptr;
  wxChoice* ordinal_ = nullptr;
  wxChoice* weekday_ = nullptr;
  wxStaticText* ofLabel_ = nullptr;
  wxChoice* monthsForWeekday_ = nullptr;
  wxStaticText* weekdayMonthLabel_ = nullptr;
  wxStaticBox* range_ = nullptr;
  wxStaticText* startLabel_ = nullptr;
  CKyDateField* start_ = nullptr;
  wxRadioButton* endBy_ = nullptr;
  CKyDateField* end_ = nullptr;
  wxRadioButton* endAfter_ = nullptr;
  wxTextCtrl* count_ = nullptr;
  wxStaticText* occurrencesLabel_ = nullptr;
};
