#pragma once
// Runs what a click in a pane asks of the document; a failure is told to the user (caption
// text 177) and never leaves the event handler.

#include <functional>

class CFintrelDoc;

namespace fintrel::gui {

void runPaneAction(CFintrelDoc& document, const std::function<void()>& action);

}  // namespace fintrel::gui
