#pragma once
// The system clipboard for transactions: the text goes on it in the program's own format, which
// keeps its UTF-16 units exactly, and as plain text for other programs.

#include "core/calendar/IClipboardPort.h"

class WxClipboardPort : public fintrel::IClipboardPort {
 public:
  // The program's own clipboard format.
  static constexpr const char* kFormatName = "application/x-fintrel-transactions";

  bool putTransactionsText(const std::u16string& text) override;
  std::optional<std::u16string> transactionsText() override;
};
