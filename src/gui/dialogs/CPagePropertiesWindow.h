#pragma once
// The properties page of the capital sheet over its controller: the period presets with their
// two pickers, the property list with Name and Create, and the prices of the selected property
// with Date, Price and "Add price". "X", "Sold" and "Change" do nothing.

#include <wx/panel.h>

class CKyListCtrl;
class CKyStatic;
class CPageProperties;
class wxButton;
class wxChoice;
class CKyDateField;
class wxTextCtrl;

class CPagePropertiesWindow : public wxPanel {
 public:
  enum {
    ID_PERIOD = 1030,
    ID_PERIOD_START = 1003,
    ID_PERIOD_END = 1004,
    ID_PROPERTIES = 1029,
    ID_NAME = 1000,
    ID_CREATE = 1034,
    ID_PRICES = 1031,
    ID_X = 1240,
    ID_DATE = 1002,
    ID_PRICE = 1001,
    ID_PRICE_MARK = 1244,
    ID_PRICE_KIND = 1028,
    ID_ADD_PRICE = 1243,
    ID_SOLD = 1241,
    ID_CHANGE = 1242
  };

  // The controller has its members; the page runs its opening.
  CPagePropertiesWindow(wxWindow* parent, CPageProperties& controller);

  CKyListCtrl* propertyList() const { return properties_; }
  CKyListCtrl* priceList() const { return prices_; }

 private:
  void readFields();
  void showController();
  template <typename Handler>
  void run(Handler handler);

  CPageProperties& controller_;
  wxChoice* period_ = nullptr;
  CKyDateField* periodStart_ = nullptr;
  CKyDateField* periodEnd_ = nullptr;
  CKyListCtrl* properties_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  CKyListCtrl* prices_ = nullptr;
  CKyDateField* date_ = nullptr;
  wxTextCtrl* price_ = nullptr;
  CKyStatic* priceMark_ = nullptr;
  wxButton* addPrice_ = nullptr;
  bool showing_ = false;
};
