/*
 * Answers HTTP requests of the tests on a loopback port from one background thread. The
 * constructors open the listening socket and start that thread, which accepts one connection at a
 * time, reads the request up to its blank line, records it and replies. The reply comes from the
 * callback given to the constructor or, without one, from the answers registered by path. The
 * mutex guards the answers and the recorded requests, which the test and the thread share; the
 * destructor raises the stop flag that the waiting loops watch.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fintrel::test {
namespace {

std::string statusText(int status) {
  switch (status) {
    case 200: return "200 OK";
    case 302: return "302 Found";
    case 404: return "404 Not Found";
    case 500: return "500 Internal Server Error";
    default: return std::to_string(status) + " Status";
  }
}

// "GET /a?x=1 HTTP/1.1" gives method GET, path /a and query x=1. A first line with fewer than two
// blanks gives a request with nothing filled in.
LoopbackHttpServer::Request parseRequest(const std::string& text) {
  LoopbackHttpServer::Request request;
  const std::size_t lineEnd = text.find("\r\n");
  const std::string line = text.substr(0, lineEnd);
  const std::size_t firstBlank = line.find(' ');
  const std::size_t secondBlank = line.find(' ', firstBlank + 1);
  if (firstBlank == std::string::npos || secondBlank == std::string::npos) return request;
  request.method = line.substr(0, firstBlank);
  const std::string target = line.substr(firstBlank + 1, secondBlank - firstBlank - 1);
  const std::size_t question = target.find('?');
  request.path = target.substr(0, question);
  if (question != std::string::npos) request.query = target.substr(question + 1);
  // The leading line break lets the name match only at the start of a line; the spelling must
  // match exactly.
  const std::string header = "\r\nUser-Agent: ";
  const std::size_t agent = text.find(header);
  if (agent != std::string::npos) {
    const std::size_t start = agent + header.size();
    request.userAgent = text.substr(start, text.find("\r\n", start) - start);
  }
  return request;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() { start(); }

LoopbackHttpServer::LoopbackHttpServer(Reply reply) : reply_(std::move(reply)) { start(); }

void LoopbackHttpServer::start() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still 0 in bind, so the system picks a free one and getsockname reads it back.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ADD_FAILURE() << "cannot listen on 127.0.0.1";
    return;
  }
  port_ = ntohs(address.sin_port);
  // Started last: the socket already listens and port_ is set, so a client may connect as soon as
  // the constructor returns.
  thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stopping_ = true;
  // The thread must end before its listener is closed, or it would poll a descriptor that is gone.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

void LoopbackHttpServer::answer(const std::string& path, Answer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[path] = std::move(answer);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Widens byte by byte, which is right for ASCII paths only.
std::u16string LoopbackHttpServer::url16(const std::string& path) const {
  const std::string u = url(path);
  return std::u16string(u.begin(), u.end());
}

std::string LoopbackHttpServer::request() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return request_;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::sendAll(int socket, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has
    // gone into an error instead of a signal that would end the test process.
    const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// Reads and drops what the client sends until it closes, the server stops or 300 rounds pass,
// about 30 seconds with a silent client.
void LoopbackHttpServer::holdOpen(int socket, const std::atomic<bool>& stopping) {
  for (int i = 0; i < 300 && !stopping; ++i) {
    pollfd p{socket, POLLIN, 0};
    if (::poll(&p, 1, 100) > 0) {
      char c;
      if (::recv(socket, &c, 1, 0) <= 0) return;  // the client closed it
    }
  }
}

std::string LoopbackHttpServer::response(const std::string& status, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackHttpServer::answerByPath(int socket, const Request& request) {
  Answer answer;
  bool known = false;
  {
    // The answer is copied out so that the delay below runs without the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = answers_.find(request.path);
    if (found != answers_.end()) {
      answer = found->second;
      known = true;
    }
  }
  if (!known) {
    sendAll(socket, response(statusText(404), "no such path"));
    return;
  }
  // Sleeps in steps of 10 ms to notice a stop; a delay of 25 ms becomes 30.
  for (auto waited = std::chrono::milliseconds(0); waited < answer.delay && !stopping_;
       waited += std::chrono::milliseconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (answer.neverAnswer) {
    holdOpen(socket, stopping_);
  } else if (!answer.redirectTo.empty()) {
    sendAll(socket, "HTTP/1.1 302 Found\r\nLocation: " + answer.redirectTo +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  } else if (answer.closeMidBody) {
    const std::string whole = response(statusText(answer.status), answer.body);
    // The length header still promises the whole body: of 10 bytes, 6 are cut and 4 sent.
    sendAll(socket, whole.substr(0, whole.size() - answer.body.size() / 2 - 1));
  } else {
    sendAll(socket, response(statusText(answer.status), answer.body));
  }
}

void LoopbackHttpServer::serve() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) continue;
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    ++connections_;
    std::string received;
    // Ends at the blank line after the headers, at 64 KiB or after 100 rounds, about 5 seconds of
    // silence.
    for (int j = 0; j < 100 && received.find("\r\n\r\n") == std::string::npos && received.size() < 65536; ++j) {
      pollfd q{socket, POLLIN, 0};
      if (::poll(&q, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
    }
    const Request parsed = parseRequest(received);
    {
      // Recorded before the reply, so a client that has its answer finds its request here. A
      // connection that sent nothing counts as an empty request.
      std::lock_guard<std::mutex> lock(mutex_);
      request_ = received;
      requests_.push_back(parsed);
    }
    if (reply_) {
      reply_(socket, stopping_);
    } else {
      answerByPath(socket, parsed);
    }
    ::close(socket);
  }
}

}  // namespace fintrel::test
