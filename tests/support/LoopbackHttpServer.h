#pragma once
// An HTTP server on 127.0.0.1 for the tests of the HTTP client and the rate download: one
// connection at a time, every request logged (path, query, User-Agent), answered either by one
// scripted function or per path (a body with a status, a delay, a connection closed mid-body, a
// redirect, or no answer at all). Every wait is bounded, so a broken client cannot hang a test.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fintrel::test {

class LoopbackHttpServer {
 public:
  // Writes the reply on the connected socket; `stopping` tells it to give up.
  using Reply = std::function<void(int socket, const std::atomic<bool>& stopping)>;

  struct Answer {
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};  // before the reply
    bool closeMidBody = false;           // promises the whole body, sends half, closes
    std::string redirectTo;              // a 302 to this path of the server
    bool neverAnswer = false;            // holds the connection open until the client goes

    static Answer reply(int status, std::string body) {
      Answer a;
      a.status = status;
      a.body = std::move(body);
      return a;
    }
    static Answer delayed(std::string body, std::chrono::milliseconds delay) {
      Answer a = reply(200, std::move(body));
      a.delay = delay;
      return a;
    }
    static Answer cutOff(std::string body) {
      Answer a = reply(200, std::move(body));
      a.closeMidBody = true;
      return a;
    }
    static Answer redirect(std::string path) {
      Answer a;
      a.redirectTo = std::move(path);
      return a;
    }
    static Answer silent() {
      Answer a;
      a.neverAnswer = true;
      return a;
    }
  };

  struct Request {
    std::string method;
    std::string path;
    std::string query;  // without the "?"
    std::string userAgent;
  };

  // Answers per path; a path without an answer gets 404.
  LoopbackHttpServer();
  // Answers every request with reply.
  explicit LoopbackHttpServer(Reply reply);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void answer(const std::string& path, Answer answer);

  int port() const { return port_; }
  std::string url(const std::string& path = "/rate") const;
  std::u16string url16(const std::string& path = "/rate") const;
  // The raw text of the last request.
  std::string request() const;
  std::vector<Request> requests() const;
  int connections() const { return connections_; }

  static void sendAll(int socket, const std::string& bytes);
  // Keeps the connection open without answering until the client goes or the server stops.
  static void holdOpen(int socket, const std::atomic<bool>& stopping);
  // A whole HTTP/1.1 response with Content-Length and Connection: close.
  static std::string response(const std::string& status, const std::string& body);

 private:
  void start();
  void serve();
  void answerByPath(int socket, const Request& request);

  Reply reply_;
  std::map<std::string, Answer> answers_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::string request_;
  std::vector<Request> requests_;
};

}  // namespace fintrel::test
