#pragma once
// The clipboard of the tests: one text, or none; it can be made to refuse opening.

#include <optional>
#include <string>

#include "core/calendar/IClipboardPort.h"

namespace fintrel::test {

class FakeClipboard : public IClipboardPort {
 public:
  bool putTransactionsText(const std::u16string& value) override {
    if (locked) return false;
    text = value;
    ++puts;
    return true;
  }
  std::optional<std::u16string> transactionsText() override {
    if (locked) return std::nullopt;
    return text;
  }

  std::optional<std::u16string> text;
  bool locked = false;  // another program holds the clipboard open
  int puts = 0;
};

}  // namespace fintrel::test
