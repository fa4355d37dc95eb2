#pragma once
// One HTTP GET at a time, returning the body as text. Used by the exchange-rate download.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

class CHttpClient {
 public:
  // The user agent is sent with every request, converted to the ANSI code page.
  explicit CHttpClient(std::u16string_view userAgent);

  // The body of a completed transfer with a 2xx status, up to its first zero byte, converted
  // from the ANSI code page; the empty text for any failure, error status or time-out, and when
  // *cancel becomes true while the request runs (it may be set from another thread).
  // Only http and https are fetched; redirects are not followed; certificates are verified.
  std::u16string httpGet(std::u16string_view url, const std::atomic<bool>* cancel = nullptr);

  // 15 s to connect and 60 s for the whole request unless set otherwise.
  void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

  // The largest body taken; a longer reply fails.
  static constexpr std::size_t maxBodyBytes = 16 * 1024 * 1024;

  std::string userAgent;

 private:
  std::chrono::milliseconds connectTimeout{15000};
  std::chrono::milliseconds totalTimeout{60000};
};

// Appends a received chunk to the std::string at target; answers the bytes taken (fewer, which
// ends the transfer, only when the body would exceed CHttpClient::maxBodyBytes).
std::size_t httpWriteCallback(char* data, std::size_t size, std::size_t count, void* target);
