/*
 * Passes its arguments on to wxToolBar and adds no behaviour of its own.
 */
#include "gui/controls/CKyToolBar.h"

CKyToolBar::CKyToolBar(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                       const wxString& name)
    : wxToolBar(parent, id, position, size, style, name) {}
