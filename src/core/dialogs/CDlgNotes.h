#pragma once
// The note of the shown calendar day. Close (and Escape) keeps the edited text, Delete empties
// it; both end the dialog alike and the document stores whatever noteText holds.

#include <string>

class CDlgNotes {
 public:
  std::u16string noteText;  // the day's note going in, the text to store coming out

  void onClose(const std::u16string& editedText) { noteText = editedText; }
  void onDelete() { noteText.clear(); }
};
