/*
 * Sends one request per call, handing the caller's user agent and cancel flag on as they are.
 */
#include "core/dialogs/HttpRateFetcher.h"

#include "core/services/CHttpClient.h"

namespace fintrel {

std::u16string HttpRateFetcher::fetch(const std::u16string& url, const std::u16string& userAgent,
                                      const std::atomic<bool>* cancel) {
  CHttpClient client(userAgent);
  // Both are set together, so one left empty gets the client's own value.
  if (connectTimeout || totalTimeout)
    client.setTimeouts(connectTimeout.value_or(std::chrono::milliseconds(15000)),
                       totalTimeout.value_or(std::chrono::milliseconds(60000)));
  return client.httpGet(url, cancel);
}

}  // namespace fintrel
