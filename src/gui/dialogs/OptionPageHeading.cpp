/*
 * Builds the label as a child of the given page, which destroys it along with itself; callers must
 * not delete it.
 */
#include "gui/dialogs/OptionPageHeading.h"

#include "gui/controls/CKyStatic.h"

namespace fintrel::gui {

CKyStatic* makeOptionPageHeading(wxWindow* page, const wxString& text) {
  constexpr int kHeadingId = 1148;
  auto* heading = new CKyStatic(page, kHeadingId, text);
  heading->setFontSize(16);
  heading->textColor = RGB(255, 255, 255);
  heading->backgroundColor = RGB(128, 128, 128);
  heading->innerSpacing = {6, 3};
  return heading;
}

}  // namespace fintrel::gui
