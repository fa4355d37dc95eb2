/*
 * Lays out a range of blocks when it is chosen or the usable width changes, and keeps the results
 * for painting. The tops of the blocks, stacked from the margin down, drive the virtual size, the
 * scrolling to a block and the choice of blocks to paint. Measuring uses a memory device context,
 * so layout can happen outside a paint event.
 */
#include "gui/controls/RichTextPageView.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace {
// Room between the window's edge and the text.
constexpr int kMargin = 8;
}  // namespace

RichTextPageView::RichTextPageView(wxWindow* parent, const fintrel::RichTextDocument& document)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxWANTS_CHARS),
      document_(document), measure_(measureBitmap_) {
  // onPaint clears the whole background itself, so the system need not erase it first, which would
  // flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  SetScrollRate(FromDIP(16), FromDIP(16));
  Bind(wxEVT_PAINT, &RichTextPageView::onPaint, this);
  Bind(wxEVT_SIZE, &RichTextPageView::onSize, this);
}

void RichTextPageView::showBlocks(int first, int last) {
  first_ = first;
  last_ = last;
  layOut();
  Scroll(0, 0);
  Refresh();
}

// Builds a fresh layout, since width, face and cached colours belong to the old one; a new default
// format therefore shows after the next layout.
void RichTextPageView::layOut() {
  const int width = std::max(GetClientSize().GetWidth() - 2 * kMargin, FromDIP(200));
  laidWidth_ = width;
  layout_ = std::make_unique<RichTextLayout>(document_, measure_, measure_.GetPPI().GetHeight(), width, defaultFace_);
  layout_->setAutomaticColour(automaticColour_);
  blocks_.clear();
  // Block heights of 20 and 30 give tops 8, 28 and 58.
  tops_.assign(1, kMargin);
  const int count = static_cast<int>(document_.content().blocks.size());
  for (int b = std::max(0, first_); b < std::min(last_, count); ++b) {
    blocks_.push_back(layout_->layoutBlock(b));
    tops_.push_back(tops_.back() + blocks_.back().height);
  }
  // A picture or long word can overhang the text width, and must remain reachable by scrolling
  // sideways.
  int widest = width;
  for (const RichTextLayout::Block& block : blocks_)
    for (const RichTextLayout::Piece& piece : block.pieces) widest = std::max(widest, piece.x + piece.width);
  SetVirtualSize(widest + 2 * kMargin, tops_.back() + kMargin);
}

int RichTextPageView::blockTop(int block) const {
  const int index = block - first_;
  if (index < 0 || index >= static_cast<int>(blocks_.size())) return -1;
  return tops_[static_cast<std::size_t>(index)];
}

void RichTextPageView::scrollToBlock(int block) {
  const int top = blockTop(block);
  if (top < 0) return;
  int unitX = 1;
  int unitY = 1;
  GetScrollPixelsPerUnit(&unitX, &unitY);
  const int visibleTop = GetViewStart().y * std::max(1, unitY);
  const int visibleHeight = GetClientSize().GetHeight();
  // A block already wholly in view does not move the page; otherwise it lands about a third of the
  // way down. Top 1000 in a window 300 high scrolls to 900, rounded down to a whole scroll unit.
  if (top < visibleTop || top + blocks_[static_cast<std::size_t>(block - first_)].height > visibleTop + visibleHeight)
    Scroll(-1, std::max(0, top - visibleHeight / 3) / std::max(1, unitY));
  Refresh();
}

void RichTextPageView::onSize(wxSizeEvent& event) {
  event.Skip();
  // Height changes leave line breaks alone, so they need no new layout.
  if (layout_ && std::max(GetClientSize().GetWidth() - 2 * kMargin, FromDIP(200)) != laidWidth_) {
    layOut();
    Refresh();
  }
}

void RichTextPageView::onPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DoPrepareDC(dc);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (!layout_ || blocks_.empty()) return;
  // Only the blocks that meet the visible part of the page.
  int unitX = 1;
  int unitY = 1;
  GetScrollPixelsPerUnit(&unitX, &unitY);
  const int visibleTop = GetViewStart().y * std::max(1, unitY);
  const int visibleBottom = visibleTop + GetClientSize().GetHeight();
  // Finds the last block starting at or above the visible top, which may reach into view. With
  // tops 8, 28, 58 and a visible top of 30, painting starts at block 1.
  auto from = std::upper_bound(tops_.begin(), tops_.end() - 1, visibleTop);
  std::size_t index = from == tops_.begin() ? 0 : static_cast<std::size_t>(from - tops_.begin() - 1);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  for (; index < blocks_.size() && tops_[index] < visibleBottom; ++index)
    layout_->drawBlock(dc, blocks_[index], kMargin, tops_[index], document_.selectionStart(), document_.selectionEnd());
}
