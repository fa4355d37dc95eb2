#pragma once
// The read-only report preview over a rich-text document. A long report is shown a page of
// blocks at a time (First, Previous, Next, Last and "n / m"); finding and selecting move to the
// page that holds the text. Saving and printing always take the whole document.

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/reports/RichTextDocument.h"

class RichTextPageView;

class CKyRichEditCtrl : public wxPanel {
 public:
  // Blocks (paragraphs and table rows) on one page of the preview.
  static constexpr int kBlocksPerPage = 1000;

  CKyRichEditCtrl(wxWindow* parent, wxWindowID id, fintrel::RichTextDocument& document);

  // The document was changed from outside (a new report, its pictures): its first page is shown.
  void documentChanged();
  void setRtfText(std::u16string_view rtf);
  // The first occurrence from the start, letter case ignored, selected and shown; -1 when none.
  int findText(std::u16string_view text);
  void setSelection(int first, int last);
  int getTextLength() const { return document_.getTextLength(); }
  void saveRtfFile(const std::filesystem::path& path) const { document_.saveRtfFile(path); }
  void showScrollBars(bool show);
  // The face of text whose font the document does not name, and the colour of text it leaves
  // automatic.
  void setDefaultCharFormat(const wxString& faceName, const wxColour& textColour);
  // Prints the whole document through the printer dialog.
  void print(const wxString& title);

  int pageCount() const { return static_cast<int>(pageStarts_.size()); }
  int currentPage() const { return page_; }
  void showPage(int page);
  // The page holding a text position.
  int pageOfPosition(int position) const;
  fintrel::RichTextDocument& document() { return document_; }
  const wxString& defaultFace() const { return defaultFace_; }
  wxButton* firstButton() const { return first_; }
  wxButton* previousButton() const { return previous_; }
  wxButton* nextButton() const { return next_; }
  wxButton* lastButton() const { return last_; }
  wxStaticText* pageLabel() const { return pageLabel_; }

 private:
  int blockOfPosition(int position) const;
  void updateNavigation();

  fintrel::RichTextDocument& document_;
  RichTextPageView* view_ = nullptr;
  wxButton* first_ = nullptr;
  wxButton* previous_ = nullptr;
  wxButton* next_ = nullptr;
  wxButton* last_ = nullptr;
  wxStaticText* pageLabel_ = nullptr;
  wxString defaultFace_;
  wxColour textColour_ = *wxBLACK;
  std::vector<int> pageStarts_;  // first block of every page
  int page_ = 0;
};
