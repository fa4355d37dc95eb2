#pragma once
// One action that places many transactions (a batch move, a period change, an undo or a redo)
// remembers the account it placed last once, when it is done, instead of rewriting the
// window-state file once per change of account. Placements note their account even while the
// window state is detached (a replay detaches it); an action that fails remembers nothing.

#include <cstdint>

#include "core/storage/CManager.h"

namespace fintrel {

class LastAccountOnce {
 public:
  explicit LastAccountOnce(CManager& manager);
  ~LastAccountOnce();
  LastAccountOnce(const LastAccountOnce&) = delete;
  LastAccountOnce& operator=(const LastAccountOnce&) = delete;

  // The action succeeded: the account placed last goes to the window state, or to the action
  // that encloses this one.
  void commit();

 private:
  CManager& manager_;
  int32_t* enclosing_;
  int32_t placed_ = -1;
  bool active_ = true;
};

}  // namespace fintrel
