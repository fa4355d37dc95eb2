#pragma once
// The document's refresh marks: one flag per view, an update hint and an accounts-changed mark.
// The document fills them, then tells its views to update (DocumentViews); each view acts only
// when its flag is set.

#include <cstdint>

class CUpdateViews {
 public:
  // What changed, read by the views together with their flags.
  enum Hint : int16_t {
    kHintNone = 0,
    kHintProjectData = 1,     // undo, redo, import, account manager, verify command
    kHintDayMoved = 2,        // the selected day moved within the shown month
    kHintMonthChanged = 3,    // the shown month changed
    kHintRebuildCalendar = 4, // fonts, skin, the project period or the whole project changed
    kHintOptionsApplied = 5,
  };

  CUpdateViews() = default;
  virtual ~CUpdateViews() = default;

  // Every flag, the hint and accountsChanged to 0.
  virtual void clearFlags();
  // Every flag to 1 and the hint to 0; accountsChanged stays.
  virtual void setAllFlags();

  bool refreshCalendar = false;
  bool refreshAccounts = false;
  bool refreshMonthStrip = false;
  bool refreshSummary = false;
  int16_t hint = kHintNone;
  // 1 when the account list changed; the accounts panel rebuilds its rows and sets it back to 0.
  int16_t accountsChanged = 0;
  // 1 for the one update pass after the project's lists were replaced (another plan, a reload
  // from the database, a new month list): every view drops the objects it looked up and finds
  // them again by their ids and dates. The document sets it back to 0 after the pass.
  int16_t projectReplaced = 0;
  // 1 for the one update pass after the document's title changed (rename, Save As, another
  // plan): the frame shows the title again. The document sets it back to 0 after the pass.
  int16_t titleChanged = 0;
};
