#pragma once
// The batch edit and move sheet that the search dialog opens over its selected results. The
// dialog host shows it with the two pages' windows; tests answer it from a script.

class CGEditGeneralDialog;
class CGEditMoveDialog;

namespace fintrel {

class SearchDialogPort {
 public:
  virtual ~SearchDialogPort() = default;
  // Runs the sheet over the two prepared pages; true when it closed with OK, after both pages
  // took their OnOK.
  virtual bool runBatchSheet(CGEditGeneralDialog& general, CGEditMoveDialog& move) = 0;
};

}  // namespace fintrel
