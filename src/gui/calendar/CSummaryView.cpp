/*
 * Paints the selected day's transactions and totals in a scrolled pane and lets a click flip a
 * transaction's approval. Painting works in content coordinates shifted by the scroll offset, and
 * returns the height the content needs, which becomes the scroll size after the paint. Clicks are
 * converted to the same coordinates and tested with the same row height, so the painted rows and
 * the hit test have to change together. A flipped approval goes through the document's undo step,
 * is saved, and then refreshes the month.
 */
#include "gui/calendar/CSummaryView.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/app/CFintrelDoc.h"
#include "core/calendar/SummaryLayout.h"
#include "core/model/CDay.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/calendar/GuiFont.h"
#include "gui/calendar/PaneAction.h"
#include "gui/calendar/PaneDrawing.h"
#include "gui/dialogs/LogFontConversion.h"

namespace {

constexpr uint32_t kTextColor = 0xFF000000;
constexpr uint32_t kEmptyDayColor = 0xFFC8C8C8;
constexpr uint32_t kExcludedColor = 0xFF646464;
constexpr uint32_t kRowLineColor = 0xFFE6E6E6;
constexpr int kTitleFontHeight = 17;
constexpr int kContentWidth = 150;
constexpr int kScrollStep = 10;
constexpr int kTextNoTransactions = 157;
// Startup, Income, Expense, Difference, Total.
constexpr int kSummaryLabelTexts[fintrel::kSummaryLineCount] = {128, 57, 59, 127, 53};

}  // namespace

CSummaryView::CSummaryView(wxWindow* parent, CFintrelDoc& document)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxFULL_REPAINT_ON_RESIZE,
                           "Summary"),
      document_(document) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetScrollRate(0, kScrollStep);
  // The title strip stays on top while the rows scroll: every scroll repaints the whole pane.
  EnableScrolling(false, false);
  // A provisional height: contentHeight_ starts at 0, so the first paint that has a day replaces
  // it with the real one.
  SetVirtualSize(kContentWidth, 1050);
  headerImage_.loadResourceImage(319);
  approvalMark_.loadResourceImage(209);
  rowFont_ = fintrel::gui::createGuiFont(400);
  summaryFont_ = fintrel::gui::createGuiFont(700);
  titleFont_ = fintrel::gui::createGuiFont(400);
  if (titleFont_.IsOk()) titleFont_.SetPixelSize(wxSize(0, kTitleFontHeight));
  // The row height follows the font. Without a usable font the default from the header stays, so
  // the layout and the hit test still have a height to work with.
  if (rowFont_.IsOk()) rowHeight_ = fintrel::summaryRowHeight(fintrel::gui::logFontFromFont(rowFont_).lfHeight);
  Bind(wxEVT_PAINT, &CSummaryView::onPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CSummaryView::onLeftDown, this);
  fintrel::gui::repaintOnFocusChange(*this, *this);
  // Dragging the thumb repaints the pane as it moves, title strip included; Skip leaves the
  // scrolling itself to wx.
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, [this](wxScrollWinEvent& event) {
    event.Skip();
    Refresh();
  });
  document_.views.addView(this);
}

CSummaryView::~CSummaryView() { document_.views.removeView(this); }

void CSummaryView::onDocumentUpdate(CFintrelDoc& document) {
  // Reset on every update, even when the pane itself needs no repaint.
  document.printRequest = 0;
  if (document.refreshSummary) Refresh();
}

// Drawn at scrollY in content coordinates, which is the top edge of the visible area, so the strip
// seems to stand still.
void CSummaryView::drawItems(wxGraphicsContext& gc, wxSize client, int scrollY) {
  std::u16string title;
  if (document_.utilFuncs != nullptr && document_.shownYear > 1) {
    try {
      title = document_.utilFuncs->longDateText(document_.shownMonth, document_.shownDay, document_.shownYear);
    } catch (const CTimeError&) {
      // A date the platform cannot show leaves the title empty.
    }
  }
  fintrel::gui::PaneHeaderStyle style;
  style.focused = HasFocus();
  fintrel::gui::drawPaneHeader(gc, 0, scrollY, client.x, style, headerImage_,
                               fintrel::gui::toWx(title), titleFont_, GetContentScaleFactor());
}

// Draws every row, visible or not, and leaves clipping to the window. The result is 0 when the
// day, the settings, the texts or the project are absent, and onPaint then keeps its scroll size.
int CSummaryView::drawSummary(wxGraphicsContext& gc, wxSize client) {
  using fintrel::gui::colourOfArgb;
  using fintrel::gui::toWx;
  const CDay* day = document_.currentDay();
  const CSettings* settings = document_.settings;
  const CUtilFuncs* util = document_.utilFuncs;
  if (day == nullptr || settings == nullptr || util == nullptr || !document_.project) return 0;
  const double width = client.x;
  const int count = static_cast<int>(day->transactions.size());
  const fintrel::SummaryLayout layout = fintrel::summaryLayout(count, rowHeight_);
  const int rowHeight = layout.rowHeight;
  const std::u16string baseSymbol = document_.project->getBaseCurrencySymbol();
  const CLanguage& language = document_.language();
  // Measures with the font last set in gc, so SetFont has to come before each use.
  const auto textWidth = [&gc](const wxString& text) {
    double measured = 0;
    double height = 0;
    gc.GetTextExtent(text, &measured, &height);
    return measured;
  };

  int index = 0;
  for (const CTransaction& transaction : day->transactions) {
    const double top = layout.rowTops[static_cast<size_t>(index++)];
    // Being outside the account filter greys only the name; the amount keeps the colour of its
    // kind.
    const bool counted = fintrel::isTransactionCounted(transaction, document_.accountFilter);
    std::u16string symbol = transaction.accountCurrencySymbol();
    if (symbol.empty()) symbol = baseSymbol;
    std::u16string amount;
    uint32_t colour = settings->defaultTextColorArgb;
    // A transaction of none of the three kinds keeps an empty amount: nothing is drawn at the
    // right and the name gets the full room.
    if (transaction.isIncome()) {
      colour = settings->positiveTextColorArgb;
      amount = util->currencyTextWithSymbol(transaction.getAmount(), symbol, -1);
    } else if (transaction.isTransfer()) {
      colour = settings->fourthTextColorArgb;
      amount = util->currencyTextWithSymbol(transaction.getAmount(), symbol, -1);
    } else if (transaction.isExpense()) {
      colour = settings->negativeTextColorArgb;
      // The sign is turned for display: an amount of 50 is shown as -50.
      amount = util->currencyTextWithSymbol(-transaction.getAmount(), symbol, -1);
    }
    if (transaction.isChecked && approvalMark_.isLoaded())
      gc.DrawBitmap(approvalMark_.bitmapFor(GetContentScaleFactor()), fintrel::kSummaryTextLeft - 8,
                    top + (rowHeight - 5) / 2, 8, 7);
    // The amount comes before the name because its width decides how much room the name has.
    double amountWidth = 0;
    if (rowFont_.IsOk() && !amount.empty()) {
      gc.SetFont(rowFont_, colourOfArgb(colour));
      amountWidth = textWidth(toWx(amount));
      gc.DrawText(toWx(amount), width - amountWidth, top);
    }
    if (rowFont_.IsOk()) {
      // A long name is cut off at the edge of its room rather than run into the amount.
      gc.PushState();
      gc.Clip(fintrel::kSummaryTextLeft, top, fintrel::summaryTextRoom(width, amountWidth), rowHeight);
      gc.SetFont(rowFont_, colourOfArgb(counted ? settings->defaultTextColorArgb : kExcludedColor));
      gc.DrawText(toWx(fintrel::summaryNameText(transaction.name.str())), fintrel::kSummaryTextLeft, top);
      gc.PopState();
    }
    gc.SetPen(wxPen(colourOfArgb(kRowLineColor), 1));
    // A line one pixel wide is centred on its coordinate, so the half pixel makes it fill one
    // pixel row: with top 40 and a row height of 16 it lies at 55.5 and covers 55 to 56.
    gc.StrokeLine(0, top + rowHeight - 0.5, width - fintrel::kSummaryTextLeft, top + rowHeight - 0.5);
  }
  // A negative position means that the layout has no place for this text.
  if (layout.noTransactionsTop >= 0 && rowFont_.IsOk()) {
    gc.SetFont(rowFont_, colourOfArgb(kEmptyDayColor));
    gc.DrawText(toWx(language.currentTexts(kTextNoTransactions)), fintrel::kSummaryTextLeft, layout.noTransactionsTop);
  }

  if (summaryFont_.IsOk()) {
    gc.SetFont(summaryFont_, colourOfArgb(kTextColor));
    // The order must match kSummaryLabelTexts, as one index picks both the label and the value.
    // These totals are shown with the base currency symbol, whatever symbols the rows above carry.
    const double values[fintrel::kSummaryLineCount] = {day->openingTotal, day->categoryIncome, day->categoryExpense,
                                                       day->categoryNet, day->closingTotal};
    for (int line = 0; line < fintrel::kSummaryLineCount; ++line) {
      const double top = layout.labelsTop + line * rowHeight;
      const wxString value = toWx(util->currencyTextWithSymbol(values[line], baseSymbol, -1));
      const double valueWidth = textWidth(value);
      gc.DrawText(value, width - valueWidth, top);
      // The labels line up with the names above; a label too long for its room ends in "…"
      // before the value.
      gc.DrawText(fintrel::gui::fittedText(gc, language.currentTexts(kSummaryLabelTexts[line]) + u":",
                                           fintrel::summaryTextRoom(width, valueWidth)),
                  fintrel::kSummaryTextLeft, top);
    }
  }
  return layout.scrollHeight;
}

// The title strip is drawn last, so that it covers the rows scrolled up beneath it. Only the
// visible part, from scrollY down, is filled white.
int CSummaryView::draw(wxGraphicsContext& gc, wxSize client, int scrollY) {
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(*wxWHITE_BRUSH);
  gc.DrawRectangle(0, scrollY, client.x, client.y);
  const int height = drawSummary(gc, client);
  drawItems(gc, client, scrollY);
  return height;
}

void CSummaryView::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxPoint scroll = CalcUnscrolledPosition(wxPoint(0, 0));
  int height = contentHeight_;
  {
    // The inner block ends the graphics context before the paint DC, whose destructor copies the
    // buffer to the window; the drawing has to be complete by then.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (gc) {
      // Scrolled down by 30, content at y 30 lands on the top edge of the pane.
      gc->Translate(-scroll.x, -scroll.y);
      height = draw(*gc, GetClientSize(), scroll.y);
    }
  }
  // Without a day the scroll size stays as it was; nothing resizes inside the paint.
  if (height > 0 && height != contentHeight_) {
    // Stored at once rather than in the delayed call, so that further paints of the same height do
    // not queue another resize.
    contentHeight_ = height;
    CallAfter([this, height] { SetVirtualSize(kContentWidth, height); });
  }
}

// The flags are collected in list order, so the row found is also the position in the day's list.
// A negative row means that the point hits no approval that can be flipped.
bool CSummaryView::clickAt(int x, int y) {
  CDay* day = document_.currentDay();
  if (day == nullptr) return false;
  std::vector<bool> counted;
  for (const CTransaction& transaction : day->transactions)
    counted.push_back(fintrel::isTransactionCounted(transaction, document_.accountFilter));
  const int row = fintrel::summaryApprovalRowAt(x, y, counted, rowHeight_);
  if (row < 0) return false;
  auto it = day->transactions.begin();
  std::advance(it, row);
  // The edit looks the transaction up again by id instead of holding on to the iterator, and
  // changes nothing when it is no longer there.
  const int id = it->id;
  // The same edit as the calendar's check box: written, one undo step, saved.
  const bool done = document_.runUserAction([&](CJournalPair& step) {
    CTransaction* transaction = day->findTransaction(id);
    if (transaction == nullptr) return;
    document_.manager.setTransactionChecked(transaction, !transaction->isChecked, step.undoScript, step.redoScript);
  });
  // Saved and refreshed only when the action went through. Otherwise the caller gets false and
  // updates the views itself.
  if (done) {
    document_.saveProject(std::u16string());
    document_.refreshShownMonth();
  }
  return done;
}

void CSummaryView::onLeftDown(wxMouseEvent& event) {
  // Rows are laid out in content coordinates, so the scroll offset has to be added before the hit
  // test; without it a scrolled pane would flip the wrong row.
  const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
  fintrel::gui::runPaneAction(document_, [&] {
    if (!clickAt(point.x, point.y)) {
      document_.UpdateAllViews();
    }
  });
  event.Skip();
}
