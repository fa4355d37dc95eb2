#pragma once
// The software-update dialog. This version has no update service: the dialog only shows its
// controls, never downloads or starts anything, and always ends as cancelled.

#include <wx/dialog.h>

class CSoftwareUpdateDlg : public wxDialog {
 public:
  enum {
    ID_TITLE = 1125,
    ID_PROGRESS = 1129,
    ID_STATUS = 1130,
    ID_DETAIL = 1131,
    ID_LINK = 1132,
    ID_LINK_CAPTION = 1133,
    ID_DOWNLOAD = 1134
  };

  explicit CSoftwareUpdateDlg(wxWindow* parent);
};
