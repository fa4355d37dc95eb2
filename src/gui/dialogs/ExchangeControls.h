#pragma once
// The rows the export and import dialogs share: the path with its "..." button, the three parts
// and the date range. They move the controllers' common members (path, the three flags, the
// range) between controls and controller.

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/string.h>

#include <functional>

#include "core/dialogs/ExchangeDialogSupport.h"

class wxCheckBox;
class CKyDateField;
class wxDialog;
class wxFlexGridSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

class ExchangeControls {
 public:
  enum {
    ID_PATH = 1000,
    ID_START = 1002,
    ID_ALL_DATES = 1003,
    ID_FROM = 1004,
    ID_END = 1005,
    ID_TRANSACTIONS = 1052,
    ID_ACCOUNTS = 1209,
    ID_CATEGORIES = 1210,
    ID_BROWSE = 1211,
    ID_TO = 1229
  };

  // Adds the path row to grid; partsLabel is "Export:" or "Import:".
  void addPathRow(wxWindow* parent, wxFlexGridSizer* grid);
  // The parts and range rows.
  void addPartsAndRange(wxWindow* parent, wxFlexGridSizer* grid, const wxString& partsLabel,
                        const fintrel::ExchangeRange& range);

  // The grid above the separated OK and Cancel buttons, the dialog fitted round them.
  static void finishLayout(wxDialog* dialog, wxFlexGridSizer* grid);

  // "..." and the range buttons run the controller's handler between reading the controls into
  // it and showing its members again.
  template <typename Dialog>
  void bindHandlers(Dialog& controller, const std::function<void()>& readControls,
                    const std::function<void()>& showMembers) {
    const auto around = [readControls, showMembers](std::function<void()> handler) {
      return [readControls, showMembers, handler](wxCommandEvent&) {
        readControls();
        handler();
        showMembers();
      };
    };
    browse_->Bind(wxEVT_BUTTON, around([&controller] { controller.onBrowse(); }));
    allDates_->Bind(wxEVT_RADIOBUTTON, around([&controller] { controller.onAllDates(); }));
    from_->Bind(wxEVT_RADIOBUTTON, around([&controller] { controller.onFromDate(); }));
  }

  template <typename Dialog>
  void read(Dialog& dialog) const {
    dialog.path = pathText();
    dialog.transactionsFlag = flag(transactions_);
    dialog.accountsFlag = flag(accounts_);
    dialog.categoriesFlag = flag(categories_);
    readRange(dialog.range);
  }
  template <typename Dialog>
  void show(const Dialog& dialog) {
    showPath(dialog.path);
    showFlags(dialog.transactionsFlag, dialog.accountsFlag, dialog.categoriesFlag);
    showRange(dialog.range);
  }

 private:
  std::u16string pathText() const;
  static int flag(const wxCheckBox* box);
  void readRange(fintrel::ExchangeRange& range) const;
  void showPath(const std::u16string& path);
  void showFlags(int transactions, int accounts, int categories);
  void showRange(const fintrel::ExchangeRange& range);

  wxTextCtrl* path_ = nullptr;
  wxButton* browse_ = nullptr;
  wxCheckBox* transactions_ = nullptr;
  wxCheckBox* accounts_ = nullptr;
  wxCheckBox* categories_ = nullptr;
  wxRadioButton* allDates_ = nullptr;
  wxRadioButton* from_ = nullptr;
  CKyDateField* start_ = nullptr;
  wxStaticText* to_ = nullptr;
  CKyDateField* end_ = nullptr;
};
