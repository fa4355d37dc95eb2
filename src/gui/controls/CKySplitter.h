#pragma once

#include <wx/splitter.h>

// The main frame's splitter: a wxSplitterWindow (split, sash position, gravity, minimum pane
// size, unsplit all as usual) whose bars are flat light-grey strips without an outer border,
// and which can be locked so the user cannot move the split.
class CKySplitter : public wxSplitterWindow {
 public:
  CKySplitter(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxSP_LIVE_UPDATE);

  // While set, mouse presses, drags and double clicks on the bar are ignored and the resize
  // cursor is not shown.
  bool locked = false;

  static constexpr unsigned char kBarGrey = 0xF0;

  void DrawSash(wxDC& dc) override;

 private:
  void onMouse(wxMouseEvent& event);
};
