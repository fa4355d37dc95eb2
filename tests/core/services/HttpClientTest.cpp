/*
 * Runs CHttpClient against a small server on the loopback interface, whose replies are scripted
 * down to the raw bytes. A test starts the server, creates a client and passes the server's
 * address to httpGet, which blocks until it has a text or gives up. Failures come back as an empty
 * string, so some tests also look at the recorded request or the connection count to tell what
 * really happened.
 */
#include "core/services/CHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "LoopbackHttpServer.h"
#include "TestEnvironment.h"

namespace {

using namespace std::chrono_literals;
using fintrel::test::ScopedEnvironmentVariable;

using LoopbackServer = fintrel::test::LoopbackHttpServer;

// The lambda holds its own copy of the bytes, because it runs later, when the server has accepted
// a connection.
LoopbackServer::Reply fixedReply(std::string bytes) {
  return [bytes](int socket, const std::atomic<bool>&) { LoopbackServer::sendAll(socket, bytes); };
}

// A proxy configured in the environment must not take the loopback requests elsewhere.
class HttpClientTest : public ::testing::Test {
  // Environment names are case-sensitive here, so both spellings are set. As fixture members they
  // are in place before a test body creates its client.
  ScopedEnvironmentVariable noProxy_{"no_proxy", std::string("*")};
  ScopedEnvironmentVariable noProxyUpper_{"NO_PROXY", std::string("*")};
  ScopedEnvironmentVariable codePage_{"FINTREL_ANSI_CODEPAGE", std::string("1252")};
};

std::string response(const std::string& status, const std::string& body) {
  return LoopbackServer::response(status, body);
}

TEST_F(HttpClientTest, ReturnsTheBodyOnlyForACompleted2xxReply) {
  struct Case {
    std::string reply;
    std::u16string result;
  };
  // The zero byte row splits its literal because "\034" would be read as one octal escape, and the
  // length 5 keeps the bytes behind the zero.
  const Case cases[] = {
      {response("200 OK", "1.2345"), u"1.2345"},
      {response("201 Created", "made"), u"made"},
      {response("204 No Content", ""), u""},
      {response("404 Not Found", "<html>no such rate</html>"), u""},
      {response("500 Internal Server Error", "oops"), u""},
      {response("302 Found", "moved"), u""},  // redirects are not followed
      {response("200 OK", std::string("12\0" "34", 5)), u"12"},  // cut at the zero byte
      {response("200 OK", "\x80\xE4"), u"€ä"},  // the ANSI code page (1252 here)
      // The connection ends before the promised length arrived.
      {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\npartial", u""},
      {"garbage\r\n\r\n", u""},
  };
  for (const auto& c : cases) {
    LoopbackServer server(fixedReply(c.reply));
    CHttpClient client(u"0123abcd_key_Fintrel");
    EXPECT_EQ(client.httpGet(server.url16()), c.result) << c.reply;
  }
}

TEST_F(HttpClientTest, SendsTheUserAgentAndAGetForThePath) {
  LoopbackServer server(fixedReply(response("200 OK", "ok")));
  CHttpClient client(u"0123abcd_key_Fintrel");
  EXPECT_EQ(client.userAgent, "0123abcd_key_Fintrel");
  ASSERT_EQ(client.httpGet(server.url16("/q?from=EUR&to=USD&date=20240131")), u"ok");
  const std::string request = server.request();
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // request begins with that line.
  EXPECT_EQ(request.rfind("GET /q?from=EUR&to=USD&date=20240131 HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nUser-Agent: 0123abcd_key_Fintrel\r\n"), std::string::npos) << request;
}

TEST_F(HttpClientTest, JoinsABodyReceivedInSeveralChunks) {
  // Each piece is a hexadecimal length and that many bytes: 4 for "rate", 1 for "=", 6 for
  // "1.0815". The piece of length 0 ends the body.
  LoopbackServer server([](int socket, const std::atomic<bool>&) {
    LoopbackServer::sendAll(socket, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    for (const char* piece : {"4\r\nrate\r\n", "1\r\n=\r\n", "6\r\n1.0815\r\n", "0\r\n\r\n"}) {
      // The pause makes it likely that the client gets the pieces in separate reads.
      std::this_thread::sleep_for(20ms);
      LoopbackServer::sendAll(socket, piece);
    }
  });
  CHttpClient client(u"agent");
  EXPECT_EQ(client.httpGet(server.url16()), u"rate=1.0815");
}

TEST_F(HttpClientTest, ABodyLargerThanTheLimitFails) {
  // One byte over the limit is the smallest body that must fail; the result is empty, not a text
  // cut at the limit.
  const std::string big(CHttpClient::maxBodyBytes + 1, 'x');
  LoopbackServer server(fixedReply(response("200 OK", big)));
  CHttpClient client(u"agent");
  EXPECT_EQ(client.httpGet(server.url16()), u"");
}

TEST_F(HttpClientTest, UnreachableAndRefusedAddressesYieldNothing) {
  // A port that was just free: nothing listens there now.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so bind picks a free one and getsockname reads back which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(probe);
  const std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/rate";

  CHttpClient client(u"agent");
  EXPECT_EQ(client.httpGet(std::u16string(closed.begin(), closed.end())), u"");
  EXPECT_EQ(client.httpGet(u""), u"");
  EXPECT_EQ(client.httpGet(u"not a url"), u"");
  EXPECT_EQ(client.httpGet(u"file:///etc/hostname"), u"");  // only http and https
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
  LoopbackServer server(&LoopbackServer::holdOpen);
  CHttpClient client(u"agent");
  client.setTimeouts(1000ms, 1000ms);
  EXPECT_EQ(client.httpGet(server.url16()), u"");
  // One connection shows that the request reached the server and was not repeated, so the empty
  // result is no connection failure.
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(HttpClientTest, ACancelAbortsARunningRequest) {
  LoopbackServer server(&LoopbackServer::holdOpen);
  CHttpClient client(u"agent");  // the default time-outs, far longer than the test may run
  std::atomic<bool> cancel{false};
  std::thread canceller([&] {
    // Waits for the connection so that the cancel meets a running request, but at most 200 * 10 ms
    // = 2 s, so the thread ends even if none arrives.
    for (int i = 0; i < 200 && server.connections() == 0; ++i) std::this_thread::sleep_for(10ms);
    cancel = true;
  });
  EXPECT_EQ(client.httpGet(server.url16(), &cancel), u"");
  canceller.join();
  EXPECT_EQ(server.connections(), 1);
  // A flag that is already set sends nothing.
  EXPECT_EQ(client.httpGet(server.url16(), &cancel), u"");
  EXPECT_EQ(server.connections(), 1);
}

}  // namespace
