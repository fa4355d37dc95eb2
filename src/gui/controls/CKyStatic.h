#pragma once

#include <wx/control.h>
#include <wx/font.h>
#include <wx/geometry.h>

#include "core/platform/FontAndColor.h"
#include "gui/controls/CKyStaticBorder.h"

// A text label that paints itself: font, text colour, optional background, inner and outer
// spacing and four independently coloured border lines. A click sends EVT_KY_LABEL_CLICKED
// with the tag. Owners set the public fields and call Refresh() once it is shown.
class CKyStatic : public wxControl {
 public:
  static constexpr COLORREF kNoColor = 0xFFFFFFFF;

  struct Spacing {
    double horizontal = 0;
    double vertical = 0;
  };

  CKyStatic(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
            const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

  // 0 regular, 1 bold, 2 italic, 4 underline, 8 strikeout; combinable.
  void setFontStyle(int style);
  void setFontSize(int points);
  // The given font, or without one the window's own font.
  void setFont(const wxFont& font = wxNullFont);
  // 0 near, 1 centre, 2 far.
  void setAlignment(int alignment);
  const wxFont& font() const { return font_; }
  int alignment() const { return alignment_; }
  // The text painted: text, or the window label while text is empty.
  wxString shownText() const;

  bool AcceptsFocus() const override { return false; }

  Spacing innerSpacing;  // background rectangle to text rectangle
  Spacing outerSpacing;  // drawing rectangle to background rectangle
  wxRect2DDouble layoutRect{0, 0, 0, 0};  // all zero: the control's client rectangle
  COLORREF textColor = 0;
  COLORREF backgroundColor = kNoColor;  // kNoColor paints no background
  COLORREF hoverBackgroundColor = kNoColor;
  COLORREF hoverTextColor = 0;
  CKyStaticBorder border1;
  CKyStaticBorder border2;
  CKyStaticBorder border3;
  CKyStaticBorder border4;
  wxString text;
  int tag = -1;
  bool hovering = false;
  bool hoverEnabled = false;

 protected:
  wxSize DoGetBestClientSize() const override;

 private:
  void onPaint(wxPaintEvent& event);
  void onSize(wxSizeEvent& event);
  void onLeftDown(wxMouseEvent& event);
  void onEnter(wxMouseEvent& event);
  void onLeave(wxMouseEvent& event);

  wxFont font_;
  int alignment_ = 0;
};
