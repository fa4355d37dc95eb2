#pragma once
// The window shown while the program starts: a borderless picture in the middle of the screen,
// on top of other windows, without taking the keyboard focus.

#include <wx/bmpbndl.h>
#include <wx/frame.h>

class CSplashWindow : public wxFrame {
 public:
  static constexpr int width = 340;
  static constexpr int height = 148;

  CSplashWindow();
  // Shows it without activating it, so that it never takes the focus from another program.
  void showNow();

 private:
  void onPaint(wxPaintEvent& event);

  wxBitmapBundle picture_;
};
