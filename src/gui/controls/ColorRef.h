#pragma once

#include <wx/colour.h>

#include "core/platform/FontAndColor.h"

// Colours cross between the core's 0x00BBGGRR values and wxColour only here.
namespace fintrel::gui {

inline wxColour colourFromColorRef(COLORREF color) {
  return wxColour(static_cast<unsigned char>(GetRValue(color)), static_cast<unsigned char>(GetGValue(color)),
                  static_cast<unsigned char>(GetBValue(color)));
}

inline COLORREF colorRefFromColour(const wxColour& colour) { return RGB(colour.Red(), colour.Green(), colour.Blue()); }

}  // namespace fintrel::gui
