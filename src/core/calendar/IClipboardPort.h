#pragma once
// The system clipboard as the calendar and the day's transactions dialog use it: transactions
// travel as one scrambled UTF-16 text. The text goes on the clipboard twice: in the program's
// own format, which keeps every UTF-16 unit as it is, and as plain text for other programs.
// The GUI implements it over the toolkit's clipboard, tests with a fake.

#include <optional>
#include <string>

namespace fintrel {

class IClipboardPort {
 public:
  virtual ~IClipboardPort() = default;

  // Empties the clipboard and puts the text on it in both forms. False when the clipboard
  // could not be opened (it is then as it was).
  virtual bool putTransactionsText(const std::u16string& text) = 0;
  // The text in the program's own format, else the plain text; nothing when the clipboard
  // cannot be opened or holds no text.
  virtual std::optional<std::u16string> transactionsText() = 0;
};

}  // namespace fintrel
