// Replies of the exchange-rate service, as the HTTP client hands them over: 8-bit text widened in
// the ANSI page. A rate taken from one is a positive finite single-precision number, and a reply
// without "|" gives none.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "core/dialogs/ExchangeRateRequest.h"
#include "core/services/AnsiText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string reply = fromAnsiText(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<float> rate = fintrel::readRateReply(reply);
  if (!rate) return 0;
  if (reply.find(u'|') == std::u16string::npos) std::abort();
  if (!std::isfinite(*rate) || !(*rate > 0.0f) || *rate > std::numeric_limits<float>::max()) std::abort();
  return 0;
}
