#pragma once
// Keeps the data-access object away from the window state for a scope: the writes called inside
// remember no account. Undo, redo, the period change and the legacy conversion restore, move or
// bring data; the account the user worked with last is not theirs to change.

#include "core/database/CManager.h"

namespace fintrel {

class WindowStateDetached {
 public:
  explicit WindowStateDetached(CManager& manager) : manager_(manager), kept_(manager.appDefaults) {
    manager.appDefaults = nullptr;
  }
  ~WindowStateDetached() { manager_.appDefaults = kept_; }
  WindowStateDetached(const WindowStateDetached&) = delete;
  WindowStateDetached& operator=(const WindowStateDetached&) = delete;

 private:
  CManager& manager_;
  CAppDefaults* kept_;
};

}  // namespace fintrel
