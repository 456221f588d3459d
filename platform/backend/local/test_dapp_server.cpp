/*
 * Serves a small HTML page over HTTP from one background thread, whose buttons run backend
 * actions. start creates the single Server, and its thread then takes one connection at a time:
 * accept, readRequest, answer, sendAll, close. A button's post must carry the token that page
 * wrote into the forms. g_mutex guards g_server, since start, url and formToken may be called from
 * different threads.
 */
#include "platform/backend/local/test_dapp_server.h"

#include <QString>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/connector_store.h"
#include "platform/backend/local/loopback_socket.h"
#include "platform/common/hex.h"

namespace local_backend::test_dapp {
namespace {

using Clock = std::chrono::steady_clock;

// The buttons: the action each runs. Nothing from the request reaches an action but
// the choice among these names. The last three are the WalletConnect dapp's: a session
// proposal, a sign request within the latest session, and the end of that session.
constexpr const char* kActions[] = {"dappRequestAccounts", "dappSign", "dappSendTransaction", "dappAccounts",
                                    "wcProposal", "wcRequest", "wcDelete"};
// Bounds the declared body length and the bytes collected; a request must be complete before it
// reaches this size.
constexpr std::size_t kMaxRequest = 16 * 1024;

std::string randomToken() {
  std::random_device device;
  std::string token;
  for (int i = 0; i < 32; ++i) token += platform::hexDigit(device());
  return token;
}

std::string escapeHtml(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped().toStdString(); }

// Only the answers are escaped: the action names are constants and the token is made of hex
// digits.
std::string page(const std::string& token) {
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Test dapp</title></head><body>"
      "<h1>Test dapp</h1><p>Each button sends the wallet one dapp request, or reads the dapp's accounts.</p>";
  for (const char* action : kActions)
    html += std::string("<form method=\"post\" action=\"/action/") + action +
            "\"><input type=\"hidden\" name=\"token\" value=\"" + token + "\"><button type=\"submit\" id=\"" +
            action + "\">" + action + "</button></form>";
  // What the wallet answered, so that the dapp's side of each request can be seen.
  html += "<h2>Answers</h2><ul id=\"answers\">";
  for (const std::string& line : connector_store::answers()) html += "<li>" + escapeHtml(line) + "</li>";
  html += "</ul></body></html>";
  return html;
}

// The deadline matters because one thread serves everybody: a client that stops reading would
// otherwise hold up the page and the destructor.
bool sendAll(int fd, const std::string& text) {
  return loopback::writeAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                            Clock::now() + std::chrono::seconds(5));
}

std::string reply(int status, const char* reason, const std::string& type, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The request head and body, read until the body's declared length has come.
std::optional<std::string> readRequest(int fd) {
  // Gives nothing when the client closes early, sends too much or takes more than five seconds in
  // total. A returned request always contains the blank line after the head, which answer relies
  // on.
  std::string request;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (request.size() < kMaxRequest && Clock::now() < deadline) {
    const auto headEnd = request.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      std::size_t length = 0;
      const auto at = request.find("Content-Length:");
      // 15 is the length of "Content-Length:", and strtoul skips the blank after it. Without the
      // header the length stays 0, as for a GET.
      if (at != std::string::npos && at < headEnd) length = std::strtoul(request.c_str() + at + 15, nullptr, 10);
      // Tested before the sum below, which a huge declared length could wrap round. With headEnd
      // at 100 and a length of 38, the request is complete at 142 bytes.
      if (length > kMaxRequest) return std::nullopt;
      if (request.size() >= headEnd + 4 + length) return request;
    }
    pollfd ready{fd, POLLIN, 0};
    // Wakes after 100 ms without data so that the loop tests the deadline again.
    if (::poll(&ready, 1, 100) != 1) continue;
    char buffer[4096];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  return std::nullopt;
}

class Server {
 public:
  Server(Backend& backend, int listener, std::uint16_t port)
      : m_backend(backend),
        m_listener(listener),
        m_url("http://127.0.0.1:" + std::to_string(port) + "/"),
        m_token(randomToken()),
        m_thread([this] { serve(); }) {}
  // The order matters: the thread still polls m_listener until it is joined, so the descriptor may
  // be closed only afterwards. The join waits for the current poll of up to 100 ms, or for the
  // request being served.
  ~Server() {
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
  }
  const std::string& url() const { return m_url; }
  const std::string& token() const { return m_token; }

 private:
  void serve() {
    while (!m_stop) {
      pollfd waiting{m_listener, POLLIN, 0};
      if (::poll(&waiting, 1, 100) != 1) continue;
      // Non-blocking, so that a read or write cannot outlast its deadline; close-on-exec, so that
      // child processes do not inherit the connection.
      const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) continue;
      if (const auto request = readRequest(fd)) sendAll(fd, answer(*request));
      ::close(fd);
    }
  }

  std::string answer(const std::string& request) {
    const auto lineEnd = request.find("\r\n");
    const std::string line = request.substr(0, lineEnd);
    // The blank after the slash matches the root path alone: "GET /x " falls through to the 404.
    if (line.starts_with("GET / ")) return reply(200, "OK", "text/html; charset=utf-8", page(m_token));
    for (const char* action : kActions) {
      if (!line.starts_with(std::string("POST /action/") + action + " ")) continue;
      const std::string body = request.substr(request.find("\r\n\r\n") + 4);
      if (body.find("token=" + m_token) == std::string::npos) return reply(403, "Forbidden", "text/plain", "no token");
      // The generation is read at the moment of the press, so a page loaded under an earlier login
      // acts on the current one.
      const bool ran = m_backend.runAction(m_backend.generation(), nlohmann::ordered_json{{"do", action}});
      if (!ran) return reply(409, "Conflict", "text/plain", "nobody is logged in");
      // The page is built after the action has been run, so it lists the answers known by then.
      return reply(200, "OK", "text/html; charset=utf-8", page(m_token));
    }
    return reply(404, "Not Found", "text/plain", "not found");
  }

  // Held by reference and used from the thread, so the Backend must outlive the Server.
  Backend& m_backend;
  int m_listener;
  std::string m_url;
  std::string m_token;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;  // last: it reads the members above
};

std::mutex g_mutex;
std::unique_ptr<Server> g_server;

}  // namespace

void start(Backend& backend, const std::string& dataDir) {
  std::lock_guard lock(g_mutex);
  if (!g_server) {
    std::uint16_t port = 0;
    const int listener = loopback::listener(port, 8);
    // Leaves g_server empty and the address file unwritten; a later call tries again.
    if (listener < 0) return;
    g_server = std::make_unique<Server>(backend, listener, port);
  }
  // In the data folder, not beside the profiles: it is the process's, not a profile's,
  // and only its owner reads it.
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::create_directories(dataDir, ignored);
  const fs::path file = fs::path(dataDir) / "test-dapp.url";
  std::ofstream(file) << g_server->url() << "\n";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ignored);
}

std::string url() {
  std::lock_guard lock(g_mutex);
  // Returns a copy made under the lock, not a reference into the Server.
  return g_server ? g_server->url() : std::string();
}

std::string formToken() {
  std::lock_guard lock(g_mutex);
  return g_server ? g_server->token() : std::string();
}

}  // namespace local_backend::test_dapp
