/*
 * Builds the required-field mark and keeps drop-down lists in step with a controller's texts,
 * comparing whole strings in UTF-16.
 */
#include "gui/dialogs/DialogFields.h"

#include <wx/choice.h>

#include "gui/app/WxText.h"
#include "gui/controls/CKyStatic.h"

namespace fintrel::gui {

CKyStatic* requiredMarker(wxWindow* parent, wxWindowID id) {
  auto* mark = new CKyStatic(parent, id, "*");
  mark->textColor = RGB(220, 0, 0);
  mark->setFontSize(11);
  mark->setFontStyle(1);
  return mark;
}

void fillChoice(wxChoice* choice, const std::vector<std::u16string>& entries) {
  // Order counts: the same texts in another order rebuild the list. A rebuild drops the selection,
  // so select again afterwards, as selectExactly does.
  bool same = choice->GetCount() == entries.size();
  for (unsigned i = 0; same && i < entries.size(); ++i) same = fromWx(choice->GetString(i)) == entries[i];
  if (same) return;
  choice->Clear();
  wxArrayString texts;
  texts.reserve(entries.size());
  for (const std::u16string& entry : entries) texts.push_back(toWx(entry));
  choice->Append(texts);
}

void selectExactly(wxChoice* choice, const std::u16string& text) {
  for (unsigned i = 0; i < choice->GetCount(); ++i) {
    // With duplicate entries the first one is selected.
    if (fromWx(choice->GetString(i)) == text) {
      choice->SetSelection(static_cast<int>(i));
      return;
    }
  }
  choice->SetSelection(wxNOT_FOUND);
}

}  // namespace fintrel::gui
