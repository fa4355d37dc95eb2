/*
 * Prints a rich-text document in whole blocks, page by page. OnPreparePrinting and OnPrintPage
 * both go through prepare(), which maps the device to screen units and, when the device or the
 * usable width has changed, builds the layout and paginates it. pageStarts_ then holds the index
 * of each page's first block; the page count, HasPage and the block range of a page are read from
 * it.
 */
#include "gui/controls/RichTextPrintout.h"

#include <algorithm>

RichTextPrintout::RichTextPrintout(const fintrel::RichTextDocument& document, const wxString& title,
                                   const wxString& defaultFace)
    : wxPrintout(title), document_(document), defaultFace_(defaultFace) {}

wxRect RichTextPrintout::prepare() {
  wxDC* dc = GetDC();
  // Logical units are screen pixels, scaled to the paper: text and pictures keep their sizes.
  MapScreenSizeToPaper();
  const wxRect paper = GetLogicalPaperRect();
  int ppiX = 0;
  int ppiY = 0;
  GetPPIScreen(&ppiX, &ppiY);
  const double perInch = ppiY > 0 ? ppiY : 96.0;
  // Twips are 1/1440 inch: at 96 pixels per inch, 720 * 96 / 1440 + 0.5 = 48.5 is cut to 48 units.
  const int margin = static_cast<int>(kMarginTwips * perInch / 1440.0 + 0.5);
  const wxRect area(paper.x + margin, paper.y + margin, std::max(1, paper.width - 2 * margin),
                    std::max(1, paper.height - 2 * margin));
  if (dc != nullptr && (dc != laidFor_ || !layout_ || layout_->width() != area.width)) {
    layout_ = std::make_unique<RichTextLayout>(document_, *dc, perInch, area.width, defaultFace_);
    laidFor_ = dc;
    pageStarts_ = layout_->paginate(area.height);
  }
  return area;
}

void RichTextPrintout::OnPreparePrinting() { prepare(); }

bool RichTextPrintout::HasPage(int page) { return page >= 1 && page <= pageCount(); }

void RichTextPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *maxPage = std::max(1, pageCount());
  *pageFrom = 1;
  *pageTo = *maxPage;
}

bool RichTextPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (dc == nullptr) return false;
  const wxRect area = prepare();
  if (!HasPage(page)) return false;
  const int blocks = static_cast<int>(document_.content().blocks.size());
  const int first = pageStarts_[static_cast<std::size_t>(page - 1)];
  // Pages count from 1, pageStarts_ from 0: index page is the next page's first block, and the
  // last page runs to the end of the document.
  const int last = page < pageCount() ? pageStarts_[static_cast<std::size_t>(page)] : blocks;
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  int y = area.y;
  for (int b = first; b < last; ++b) {
    const RichTextLayout::Block block = layout_->layoutBlock(b);
    layout_->drawBlock(*dc, block, area.x, y);
    y += block.height;
  }
  return true;
}
