#pragma once

#include <wx/bmpbndl.h>
#include <wx/control.h>
#include <wx/containr.h>
#include <wx/headerctrl.h>
#include <wx/listbase.h>

#include <string>
#include <vector>

#include "core/calendar/ListRowModel.h"
#include "core/platform/FontAndColor.h"
#include "gui/controls/TakesNavigationKeys.h"

class CKyListBody;

// The program's report list, painted by itself so that single cells keep their own colours:
// alternating row backgrounds, per-cell text colours, a row's own background, bold and italic
// rows, the selection in system colours while it has the focus and in a soft blue when not,
// and check boxes. A check box change sends EVT_KY_LIST_CHECK_CHANGED (GetInt() the row); a
// change of the single selection sends wxEVT_LIST_ITEM_SELECTED, Enter or a double click
// wxEVT_LIST_ITEM_ACTIVATED. Header clicks do not sort. Its rows take the navigation keys.
class CKyListCtrl : public wxNavigationEnabled<wxControl>, public fintrel::gui::TakesNavigationKeys {
 public:
  CKyListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxBORDER_THEME);

  // Columns, as a report list view has them. format is wxLIST_FORMAT_LEFT, _RIGHT or _CENTRE.
  void insertColumn(int column, const wxString& heading, int format = wxLIST_FORMAT_LEFT, int width = 80);
  int getColumnCount() const { return static_cast<int>(columns_.size()); }
  int getColumnWidth(int column) const;
  // Empty for a column that does not exist.
  wxString getColumnHeading(int column) const;
  void setColumnWidth(int column, int width);
  wxAlignment columnAlignment(int column) const;
  // The small images that rows name by index, drawn 16 by 16 pixels.
  void setImages(const std::vector<wxBitmapBundle>& images);
  const std::vector<wxBitmapBundle>& images() const { return images_; }

  // Rows: insert at 0..count, then one addSubItem per further column, left to right. A
  // background of 0 means the row has none of its own.
  bool insertItem(int row, const wxString& text, int image = -1, COLORREF textColor = 0, COLORREF backgroundColor = 0,
                  bool bold = false, bool italic = false);
  bool addSubItem(int row, int column, const wxString& text, COLORREF textColor = 0, bool bold = false,
                  bool italic = false);
  bool updateItem(int row, int column, const wxString& text, COLORREF textColor = 0, bool bold = false,
                  bool italic = false);
  bool deleteItem(int row);
  void deleteAllItems();
  int getItemCount() const { return model_.count(); }
  // A list refilled from its owner's rows: row shows cells (one per column, colors alike),
  // rewritten in place when it exists, else appended; keepRows then drops the rows after count.
  void writeRow(int row, const std::vector<wxString>& cells, const std::vector<COLORREF>& colors);
  void keepRows(int count);
  wxString getItemText(int row, int column = 0) const;

  // Gives every row a check box.
  void setCheckListStyle();
  // Changing a check box notifies as a click on it does.
  void setCheck(int row, bool checked);
  // 1 checked, 0 unchecked, -1 without a check box.
  int getCheck(int row) const { return model_.getCheck(row); }

  int getSelectedItem() const { return model_.selectedRow(); }
  void selectItem(int row);
  void ensureVisible(int row);

  // Colours and flags the rows are painted with.
  COLORREF& oddRowColor() { return model_.oddRowColor; }
  COLORREF& evenRowColor() { return model_.evenRowColor; }
  bool& noSelectionColors() { return model_.noSelectionColors; }
  // The selection colours of the last paint: the system's with the focus, soft blue without.
  fintrel::ListRowModel::Colors selectionColors() const;

  const fintrel::ListRowModel& model() const { return model_; }
  fintrel::ListRowModel& model() { return model_; }
  CKyListBody* body() const { return body_; }
  wxHeaderCtrlSimple* header() const { return header_; }

 private:
  struct Column {
    wxString heading;
    int format = wxLIST_FORMAT_LEFT;
    int width = 80;
  };

  void rowsChanged();
  void applyRowCount();
  void DoThaw() override;
  void onHeaderResize(wxHeaderCtrlEvent& event);
  void sendCheckChanged(int row);
  void sendSelected(int row);

  fintrel::ListRowModel model_;
  std::vector<Column> columns_;
  std::vector<wxBitmapBundle> images_;
  wxHeaderCtrlSimple* header_ = nullptr;
  CKyListBody* body_ = nullptr;
  bool rowCountStale_ = false;  // rows changed while the list was frozen
};

// Selects a row of any of the program's lists.
void selectListItem(CKyListCtrl& list, int row);
