/*
 * Builds HTTP/1.1 request texts and sends each over a new blocking connection, with exchange doing
 * the socket work for both post and get.
 */
#include "tests/support/loopback_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace loopback_http {

std::string exchange(const std::string& url, const std::string& request) {
  const auto colon = url.rfind(':');
  if (colon == std::string::npos) return "";
  // From a url ending in ":8080/" this takes "8080/", and stoi stops at the slash; the host part
  // is ignored.
  const int port = std::stoi(url.substr(colon + 1));
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "";
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  // MSG_NOSIGNAL makes a closed peer a failed send instead of a SIGPIPE that ends the process.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buffer[4096];
    // Content-Length is not read, so the loop ends only when the peer closes or recv fails.
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return reply;
}

std::string post(const std::string& url, const std::string& path, const std::string& body) {
  // The body goes out unchanged, so the caller form-encodes it.
  return exchange(url, "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                       "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

std::string get(const std::string& url, const std::string& path) {
  return exchange(url, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

}  // namespace loopback_http
