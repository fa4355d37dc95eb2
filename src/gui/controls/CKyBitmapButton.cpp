/*
 * Makes a native push button and sets an image on it only when the bundle holds one.
 */
#include "gui/controls/CKyBitmapButton.h"

CKyBitmapButton::CKyBitmapButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmapBundle& image,
                                 const wxPoint& position, const wxSize& size, long style)
    : wxButton(parent, id, label, position, size, style) {
  if (image.IsOk()) SetBitmap(image);
}
