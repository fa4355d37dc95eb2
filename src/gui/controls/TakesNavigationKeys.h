#pragma once

namespace fintrel::gui {

// A control of our own that acts on the plain keys (arrows, Home, End, Page Up and Down, Enter,
// Insert, Delete) itself: while the focus is in it, the frame's key hook leaves those keys to it,
// as it does for text fields and standard lists, so they never act on the calendar behind it.
class TakesNavigationKeys {
 public:
  TakesNavigationKeys(const TakesNavigationKeys&) = delete;
  TakesNavigationKeys& operator=(const TakesNavigationKeys&) = delete;

 protected:
  TakesNavigationKeys() = default;
  virtual ~TakesNavigationKeys() = default;
};

}  // namespace fintrel::gui
