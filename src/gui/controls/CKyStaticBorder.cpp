/*
 * Draws one side of a rectangle as a line in the record's own colour and width.
 */
#include "gui/controls/CKyStaticBorder.h"

#include <wx/pen.h>

#include "gui/controls/ColorRef.h"

void CKyStaticBorder::draw(wxDC& dc, const wxRect& rectangle) {
  rect = rectangle;
  if (!visible || side < 0 || side > 3) return;
  const int left = rectangle.GetLeft();
  const int top = rectangle.GetTop();
  // Right and bottom lie one past the last pixel. For x from 0 to 99, right is 100: the top line
  // covers 1 to 98 and the right line is at 99.
  const int right = rectangle.GetLeft() + rectangle.GetWidth();
  const int bottom = rectangle.GetTop() + rectangle.GetHeight();
  dc.SetPen(wxPen(fintrel::gui::colourFromColorRef(color), width));
  // wxDC lines leave out their last point: each end runs one pixel further.
  switch (side) {
    case 0: dc.DrawLine(left + 1, top, right - 1, top); break;
    case 1: dc.DrawLine(right - 1, top, right - 1, bottom); break;
    case 2: dc.DrawLine(left + 1, bottom - 1, right - 1, bottom - 1); break;
    case 3: dc.DrawLine(left, top, left, bottom); break;
    default: break;
  }
}
