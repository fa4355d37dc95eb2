/*
 * Points the manager's placedAccount at a member of its own until commit or destruction puts the
 * enclosing pointer back, so nested objects must end innermost first.
 */
#include "core/storage/LastAccountOnce.h"

#include "core/services/CAppDefaults.h"

namespace fintrel {

LastAccountOnce::LastAccountOnce(CManager& manager) : manager_(manager), enclosing_(manager.placedAccount) {
  manager.placedAccount = &placed_;
}

LastAccountOnce::~LastAccountOnce() {
  if (active_) manager_.placedAccount = enclosing_;
}

void LastAccountOnce::commit() {
  if (!active_) return;
  active_ = false;
  manager_.placedAccount = enclosing_;
  // Still -1 when no placement noted an account; the outer value then stays.
  if (placed_ == -1) return;
  if (enclosing_ != nullptr) {
    *enclosing_ = placed_;
  } else if (manager_.appDefaults != nullptr && manager_.appDefaults->lastAccount != placed_) {
    manager_.appDefaults->setLastAccount(placed_);
  }
}

}  // namespace fintrel
