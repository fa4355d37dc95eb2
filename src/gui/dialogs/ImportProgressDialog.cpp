/*
 * Turns an import's counts into steps of a progress dialog that is created on demand by report.
 * The result of report is false once the user has cancelled, and the importer must act on it.
 */
#include "gui/dialogs/ImportProgressDialog.h"

#include <wx/progdlg.h>
#include <wx/translation.h>

namespace {

// The bar's resolution: 3 of 8 done becomes step 375. An empty total counts as complete.
constexpr int kSteps = 1000;

}  // namespace

ImportProgressDialog::ImportProgressDialog(wxWindow* parent, wxString fileName)
    : parent_(parent), fileName_(std::move(fileName)) {}

// Defined here because unique_ptr needs the full wxProgressDialog type to delete it.
ImportProgressDialog::~ImportProgressDialog() = default;

bool ImportProgressDialog::report(std::size_t done, std::size_t total) {
  const int value = total == 0 ? kSteps : static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * kSteps);
  wxString text = _("Importing %s...");
  text.Replace("%s", fileName_, false);
  if (!dialog_) {
    dialog_ = std::make_unique<wxProgressDialog>(_("Import"), text, kSteps, parent_,
                                                 wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
    shown_ = true;
  }
  // The last step is not shown: at its maximum the dialog would end before the import does.
  return dialog_->Update(std::min(value, kSteps - 1), text);
}

// shown_ stays true, so wasShown still answers for the whole import.
void ImportProgressDialog::setAside() { dialog_.reset(); }

void ImportProgressDialog::finished() { dialog_.reset(); }
