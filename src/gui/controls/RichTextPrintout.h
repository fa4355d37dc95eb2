#pragma once
// A rich-text document on paper: laid out for the page inside margins of half an inch and
// rendered page by page to whatever device context the printing framework gives (a printer, the
// print preview, a PostScript file, a bitmap).

#include <wx/print.h>

#include <memory>
#include <vector>

#include "gui/controls/RichTextLayout.h"

class RichTextPrintout : public wxPrintout {
 public:
  static constexpr int kMarginTwips = 720;

  RichTextPrintout(const fintrel::RichTextDocument& document, const wxString& title, const wxString& defaultFace);

  void OnPreparePrinting() override;
  bool OnPrintPage(int page) override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  int pageCount() const { return static_cast<int>(pageStarts_.size()); }

 private:
  // The area inside the margins in logical units, with the layout for the current device.
  wxRect prepare();

  const fintrel::RichTextDocument& document_;
  wxString defaultFace_;
  std::unique_ptr<RichTextLayout> layout_;
  wxDC* laidFor_ = nullptr;
  std::vector<int> pageStarts_;
};
