#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "core/platform/FontAndColor.h"

// One border line of a CKyStatic; any record can serve any side.
class CKyStaticBorder {
 public:
  virtual ~CKyStaticBorder() = default;

  // Remembers the rectangle; draws the line of its side when visible. Top and bottom leave the
  // corner pixels to the left and right lines.
  void draw(wxDC& dc, const wxRect& rectangle);

  int width = 0;
  COLORREF color = 0;
  wxRect rect;  // of the last paint
  bool visible = false;
  int side = 0;  // 0 top, 1 right, 2 bottom, 3 left; anything else draws nothing
};
