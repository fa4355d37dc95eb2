#pragma once
// The date page of the batch edit sheet: whether and where every selected transaction moves.
// The window mirrors the entries and the enabled states, and reads the controls into the fields
// before onMoveChoice and OnOK.

#include <cstdint>
#include <string>
#include <vector>

class CLanguage;
class CProject;

class CGEditMoveDialog {
 public:
  enum MoveChoice { DoNotMove = 0, ToWeekday = 1, ToBusinessDay = 2, ToDate = 3, BySteps = 4 };
  static constexpr std::size_t maxDayCountText = 3;

  explicit CGEditMoveDialog(CLanguage* language);

  CProject* project = nullptr;  // set by the search dialog

  int moveChoice = DoNotMove;
  // The entry of the weekday combo while the page is open; after OnOK 1 (Sunday) .. 7 (Saturday).
  int weekday = 0;
  int dayKindIndex = 0;  // 0 business day, 1 holiday
  bool holidayWanted = false;
  int64_t moveDate = 0;  // local seconds of the picker's day
  std::u16string dayCountText;
  int dayCount = 0;
  int directionIndex = 0;  // 0 forward, 1 backward
  bool forward = false;

  // --- what the window shows ---
  std::vector<std::u16string> weekdayEntries;
  std::vector<std::u16string> dayKindEntries;
  std::vector<std::u16string> directionEntries;
  bool weekdayEnabled = false;
  bool dayKindEnabled = false;
  bool dateEnabled = false;
  bool dayCountEnabled = false;  // the number of days and the direction

  void OnInitDialog();
  void onMoveChoice();
  void updateControls();
  void OnOK();

 private:
  CLanguage* language_;
};
