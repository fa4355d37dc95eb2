#pragma once
// The About box: the program's name and version, its picture, the maker and the web page.

#include <wx/dialog.h>

class CAboutDlg : public wxDialog {
 public:
  enum { ID_WEB_LINK = 1070, ID_MAKER_LABEL = 1071 };

  explicit CAboutDlg(wxWindow* parent);

  // "Fintrel - <version>" in the current language.
  static wxString captionText();
  // The product's web page; empty when the build names none (the link is then hidden).
  static wxString webPage();
};
