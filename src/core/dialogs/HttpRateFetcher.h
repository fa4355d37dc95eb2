#pragma once
// The exchange-rate download over HTTP: one fresh client per request, with the client's time-outs
// unless a test shortens them.

#include <chrono>
#include <optional>

#include "core/dialogs/IRateFetcher.h"

namespace fintrel {

class HttpRateFetcher : public IRateFetcher {
 public:
  std::u16string fetch(const std::u16string& url, const std::u16string& userAgent,
                       const std::atomic<bool>* cancel) override;

  // Empty: the client's own (15 s to connect, 60 s in all).
  std::optional<std::chrono::milliseconds> connectTimeout;
  std::optional<std::chrono::milliseconds> totalTimeout;
};

}  // namespace fintrel
