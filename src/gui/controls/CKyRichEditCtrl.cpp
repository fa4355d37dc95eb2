/*
 * Shows a rich-text document in pages of blocks, with a navigation bar above a page view. A change
 * of content or default format goes through documentChanged, which rebuilds the list of page
 * starts and shows the first page. The buttons, searches and selections all reach showPage, which
 * hands the view a range of blocks and refreshes the bar. The document is held by reference and
 * must outlive the control.
 */
#include "gui/controls/CKyRichEditCtrl.h"

#include <wx/print.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "gui/controls/RichTextPageView.h"
#include "gui/controls/RichTextPrintout.h"

CKyRichEditCtrl::CKyRichEditCtrl(wxWindow* parent, wxWindowID id, fintrel::RichTextDocument& document)
    : wxPanel(parent, id), document_(document) {
  defaultFace_ = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName();
  auto* bar = new wxBoxSizer(wxHORIZONTAL);
  first_ = new wxButton(this, wxID_ANY, wxString::FromUTF8("|\u25C0"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  previous_ = new wxButton(this, wxID_ANY, wxString::FromUTF8("\u25C0"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  next_ = new wxButton(this, wxID_ANY, wxString::FromUTF8("\u25B6"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  last_ = new wxButton(this, wxID_ANY, wxString::FromUTF8("\u25B6|"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  pageLabel_ = new wxStaticText(this, wxID_ANY, "1 / 1");
  bar->Add(first_, 0, wxRIGHT, FromDIP(2));
  bar->Add(previous_, 0, wxRIGHT, FromDIP(6));
  bar->Add(pageLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  bar->Add(next_, 0, wxRIGHT, FromDIP(2));
  bar->Add(last_, 0);
  view_ = new RichTextPageView(this, document_);
  view_->setDefaultFormat(defaultFace_, textColour_);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(bar, 0, wxALL, FromDIP(4));
  column->Add(view_, 1, wxEXPAND);
  SetSizer(column);
  first_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { showPage(0); });
  previous_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { showPage(page_ - 1); });
  next_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { showPage(page_ + 1); });
  last_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { showPage(pageCount() - 1); });
  // Comes last, as it uses the view, the label and all four buttons.
  documentChanged();
}

void CKyRichEditCtrl::documentChanged() {
  const int blocks = static_cast<int>(document_.content().blocks.size());
  pageStarts_.clear();
  // 2500 blocks give the starts 0, 1000 and 2000. An empty document still gets the start 0, so
  // there is at least one page and the clamp in showPage has a valid range.
  for (int start = 0; start < blocks || start == 0; start += kBlocksPerPage) pageStarts_.push_back(start);
  // No page has this number, so showPage fills the view even if the first page was already the
  // current one.
  page_ = -1;
  showPage(0);
}

void CKyRichEditCtrl::setRtfText(std::u16string_view rtf) {
  document_.setRtfText(rtf);
  documentChanged();
}

void CKyRichEditCtrl::showPage(int page) {
  // Callers may pass a page outside the range; it becomes the nearest existing one.
  page = std::clamp(page, 0, pageCount() - 1);
  if (page != page_) {
    page_ = page;
    const int blocks = static_cast<int>(document_.content().blocks.size());
    const int first = pageStarts_[static_cast<std::size_t>(page)];
    // The end is exclusive and the last page may be short: with 2500 blocks, page 2 covers 2000 up
    // to 2500.
    view_->showBlocks(first, std::min(blocks, first + kBlocksPerPage));
  }
  updateNavigation();
}

void CKyRichEditCtrl::updateNavigation() {
  pageLabel_->SetLabel(wxString::Format("%d / %d", page_ + 1, pageCount()));
  first_->Enable(page_ > 0);
  previous_->Enable(page_ > 0);
  next_->Enable(page_ + 1 < pageCount());
  last_->Enable(page_ + 1 < pageCount());
  Layout();
}

int CKyRichEditCtrl::blockOfPosition(int position) const {
  const fintrel::RichTextContent& c = document_.content();
  // The first block whose last unit lies at or after the position.
  auto found = std::lower_bound(c.blocks.begin(), c.blocks.end(), position,
                                [&c](const fintrel::RichTextBlock& block, int p) {
                                  // A block ends where its last segment ends. The binary search
                                  // needs these ends in ascending order.
                                  return c.segments[static_cast<std::size_t>(block.firstSegment + block.segmentCount - 1)].end < p;
                                });
  // A position past the last block counts as in the last block; an empty document gives 0.
  if (found == c.blocks.end()) return c.blocks.empty() ? 0 : static_cast<int>(c.blocks.size()) - 1;
  return static_cast<int>(found - c.blocks.begin());
}

int CKyRichEditCtrl::pageOfPosition(int position) const { return blockOfPosition(position) / kBlocksPerPage; }

int CKyRichEditCtrl::findText(std::u16string_view text) {
  const int found = document_.findText(text);
  if (found >= 0) setSelection(found, found + static_cast<int>(text.size()));
  return found;
}

void CKyRichEditCtrl::setSelection(int first, int last) {
  document_.setSelection(first, last);
  // The start is read back from the document, which holds the selection, rather than taken from
  // first. The page has to be shown before the view can scroll to the block: block 2345 is on page
  // 2.
  const int block = blockOfPosition(document_.selectionStart());
  showPage(block / kBlocksPerPage);
  view_->scrollToBlock(block);
}

void CKyRichEditCtrl::showScrollBars(bool show) {
  view_->ShowScrollbars(show ? wxSHOW_SB_DEFAULT : wxSHOW_SB_NEVER, show ? wxSHOW_SB_DEFAULT : wxSHOW_SB_NEVER);
}

void CKyRichEditCtrl::setDefaultCharFormat(const wxString& faceName, const wxColour& textColour) {
  if (!faceName.empty()) defaultFace_ = faceName;
  textColour_ = textColour;
  view_->setDefaultFormat(defaultFace_, textColour_);
  // Shows the blocks again with the new format, which also returns the preview to its first page.
  documentChanged();
}

void CKyRichEditCtrl::print(const wxString& title) {
  RichTextPrintout printout(document_, title, defaultFace_);
  wxPrinter printer;
  printer.Print(this, &printout, true);
}
