#pragma once
// How the document tells its views to redraw without knowing them: every view registers as a
// listener, and after a change the document fills its refresh marks (CUpdateViews) and calls
// every listener in the order they registered (the month strip and the calendar before the
// accounts panel, the daily chart and the summary). Each view reads the marks it cares about.

#include <vector>

class CFintrelDoc;

namespace fintrel {

// A view keeps the ids and dates of what it shows, never a pointer to a day, a transaction or an
// account from one update to the next: an edit, an undo or another plan may free those objects.
// It looks them up again when it draws (CUpdateViews::projectReplaced says that all of them went).
class DocumentView {
 public:
  virtual ~DocumentView() = default;
  // Called on the user-interface thread after the document has set its refresh marks. A view may
  // reset the marks that belong to it (accountsChanged, printRequest).
  virtual void onDocumentUpdate(CFintrelDoc& document) = 0;
};

// The ordered list of a document's views. The views are not owned: a view removes itself
// before it is destroyed.
class DocumentViews {
 public:
  // A view already in the list is not added twice.
  void addView(DocumentView* view);
  void removeView(DocumentView* view);
  // Every view in registration order; a view added or removed by a listener during the pass
  // takes effect from the next pass on (a removed view is not called any more).
  void updateAll(CFintrelDoc& document);
  bool empty() const { return views_.empty(); }

 private:
  std::vector<DocumentView*> views_;
};

}  // namespace fintrel
