#pragma once
// The scrolled page of the report preview: lays out only the blocks of the page it is given and
// paints only those that meet the visible area.

#include <wx/dcmemory.h>
#include <wx/scrolwin.h>

#include <memory>
#include <vector>

#include "gui/controls/RichTextLayout.h"

class RichTextPageView : public wxScrolled<wxWindow> {
 public:
  RichTextPageView(wxWindow* parent, const fintrel::RichTextDocument& document);

  // Shows blocks [first, last) from their top.
  void showBlocks(int first, int last);
  // Scrolls so that the block is in view.
  void scrollToBlock(int block);
  void setDefaultFormat(const wxString& face, const wxColour& colour) {
    defaultFace_ = face;
    automaticColour_ = colour;
  }
  int firstBlock() const { return first_; }
  int lastBlock() const { return last_; }
  // The top of block b of the page in the page's own units, or -1 when the page lacks it.
  int blockTop(int block) const;

 private:
  void layOut();
  void onPaint(wxPaintEvent& event);
  void onSize(wxSizeEvent& event);

  const fintrel::RichTextDocument& document_;
  wxBitmap measureBitmap_{1, 1};
  wxMemoryDC measure_;
  wxString defaultFace_;
  wxColour automaticColour_ = *wxBLACK;
  std::unique_ptr<RichTextLayout> layout_;
  std::vector<RichTextLayout::Block> blocks_;
  std::vector<int> tops_;  // one more than blocks_: the last is the page's height
  int first_ = 0;
  int last_ = 0;
  int laidWidth_ = 0;
};
