#include "core/app/DocumentViews.h"

#include <algorithm>

namespace fintrel {

void DocumentViews::addView(DocumentView* view) {
  if (view == nullptr || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  views_.push_back(view);
}

void DocumentViews::removeView(DocumentView* view) {
  views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

void DocumentViews::updateAll(CFintrelDoc& document) {
  // A listener may add or remove views while it runs; walk a copy and skip the removed ones.
  const std::vector<DocumentView*> pass = views_;
  for (DocumentView* view : pass) {
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) continue;
    view->onDocumentUpdate(document);
  }
}

}  // namespace fintrel
