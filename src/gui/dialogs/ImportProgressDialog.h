#pragma once
// The progress of a running import: an application-modal progress dialog with Cancel, shown at
// the first report and gone when the import ends. It runs on the user-interface thread that imports;
// each report lets the window system paint and take the click on Cancel.

#include <wx/string.h>

#include <memory>

#include "core/exchange/ImportProgress.h"

class wxProgressDialog;
class wxWindow;

class ImportProgressDialog : public fintrel::ImportProgress {
 public:
  ImportProgressDialog(wxWindow* parent, wxString fileName);
  ~ImportProgressDialog() override;
  ImportProgressDialog(const ImportProgressDialog&) = delete;
  ImportProgressDialog& operator=(const ImportProgressDialog&) = delete;

  bool report(std::size_t done, std::size_t total) override;
  // Gone while the account question is asked; the next report shows it again.
  void setAside() override;
  // Gone before the import's messages come.
  void finished() override;
  // The dialog once shown, else null.
  wxProgressDialog* dialog() const { return dialog_.get(); }
  bool wasShown() const { return shown_; }

 private:
  wxWindow* parent_;
  wxString fileName_;
  std::unique_ptr<wxProgressDialog> dialog_;
  bool shown_ = false;
};
