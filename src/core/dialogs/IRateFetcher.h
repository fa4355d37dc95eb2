#pragma once
// Where the exchange-rate download gets its replies: the HTTP client in the program, a fake that
// counts requests in tests. Called on the download's worker thread.

#include <atomic>
#include <string>

namespace fintrel {

class IRateFetcher {
 public:
  virtual ~IRateFetcher() = default;
  // The reply's body, or the empty text for any failure; a request that runs when *cancel becomes
  // true ends at once with the empty text.
  virtual std::u16string fetch(const std::u16string& url, const std::u16string& userAgent,
                               const std::atomic<bool>* cancel) = 0;
};

}  // namespace fintrel
