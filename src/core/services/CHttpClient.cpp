/*
 * Fetches one URL with a libcurl handle made for that call and freed on every return path.
 * Received chunks pass through httpWriteCallback into a local string, while cancelCheck lets
 * another thread stop the transfer. Failures of every kind come back as the same empty text, so a
 * caller cannot tell them from an empty reply.
 */
#include "core/services/CHttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "core/services/AnsiText.h"

namespace {

// libcurl's global state is set up once for the whole process and never torn down while
// another thread might use it.
bool ensureCurlInitialised() {
  // The result is kept with the flag: a failed set-up is not tried again, and later requests fail
  // at once.
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK; });
  return ok;
}

// A non-zero answer makes libcurl abort the transfer, which httpGet then sees as a failed perform.
int cancelCheck(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(flag);
  return cancel != nullptr && cancel->load() ? 1 : 0;
}

struct EasyHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

}  // namespace

std::size_t httpWriteCallback(char* data, std::size_t size, std::size_t count, void* target) {
  auto* body = static_cast<std::string*>(target);
  const std::size_t bytes = size * count;
  // A body of exactly 16777216 bytes still fits; one byte more returns 0, a short count that
  // libcurl treats as a write error.
  if (body->size() + bytes > CHttpClient::maxBodyBytes) return 0;
  body->append(data, bytes);
  return bytes;
}

CHttpClient::CHttpClient(std::u16string_view agent) : userAgent(toAnsiText(agent)) {}

void CHttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  connectTimeout = connect;
  totalTimeout = total;
}

std::u16string CHttpClient::httpGet(std::u16string_view url, const std::atomic<bool>* cancel) {
  const std::string address = toAnsiText(url);
  std::string body;
  if (!ensureCurlInitialised()) return {};
  std::unique_ptr<CURL, EasyHandleDeleter> handle(curl_easy_init());
  if (!handle) return {};
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_URL, address.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &httpWriteCallback);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for time-outs: requests run on worker threads
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()));
  // libcurl calls the progress function only when NOPROGRESS is off, so cancelling depends on this
  // line.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &cancelCheck);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
  if (cancel != nullptr && cancel->load()) return {};
  if (curl_easy_perform(h) != CURLE_OK) return {};
  long status = 0;
  // libcurl reports an HTTP error page as a completed transfer, so the status needs its own test;
  // an unfollowed 301 fails here too.
  if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status < 200 || status > 299) return {};
  return fromAnsiText(std::string_view(body.c_str()));
}
