#include "platform/backend/local/keystore_transfer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/backend/local/loopback_socket.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/sealing.h"

namespace local_backend::keystores {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kTokenBytes = 32;

keykit::Bytes keyOf(const std::string& token) {
  const keykit::Digest digest = keykit::keccak256(std::string_view(token));
  return keykit::Bytes(digest.begin(), digest.end());
}

int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// One offer: a listening socket and the thread that serves it once.
class Offer {
 public:
  Offer(int listener, keykit::Bytes sealed, Clock::time_point deadline)
      : m_listener(listener), m_sealed(std::move(sealed)), m_deadline(deadline), m_thread([this] { serve(); }) {}
  ~Offer() {
    m_stop = true;
    m_thread.join();
  }

 private:
  // Closes the port once served or timed out, so that nobody connects to it after.
  void serve() {
    serveOnce();
    ::close(m_listener);
  }
  void serveOnce() {
    while (!m_stop && Clock::now() < m_deadline) {
      pollfd waiting{m_listener, POLLIN, 0};
      // Short slices, so that a stop is seen soon.
      if (::poll(&waiting, 1, std::min(100, remainingMs(m_deadline))) != 1) continue;
      const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) continue;
      const std::uint32_t size = static_cast<std::uint32_t>(m_sealed.size());
      const std::uint8_t header[4] = {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                                      static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
      const auto deadline = Clock::now() + std::chrono::seconds(5);
      loopback::writeAll(fd, header, sizeof header, deadline) &&
          loopback::writeAll(fd, m_sealed.data(), m_sealed.size(), deadline);
      ::close(fd);
      return;  // the keys are offered once
    }
  }

  int m_listener;
  keykit::Bytes m_sealed;
  Clock::time_point m_deadline;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;  // last: it reads the members above
};

std::mutex g_mutex;
std::unique_ptr<Offer> g_offer;

}  // namespace

std::optional<std::string> offer(std::string plain, std::chrono::milliseconds timeout) {
  std::uint16_t port = 0;
  const int listener = loopback::listener(port, 4);
  if (listener < 0) {
    keykit::wipe(plain);
    return std::nullopt;
  }
  PairingString pairing;
  pairing.host = "127.0.0.1";
  pairing.port = port;
  pairing.token = keykit::toHex(keykit::randomBytes(kTokenBytes));
  keykit::Bytes key = keyOf(pairing.token);
  keykit::Bytes bytes(plain.begin(), plain.end());
  keykit::Bytes sealed = keykit::seal(key, bytes);
  keykit::wipe(key);
  keykit::wipe(bytes);
  keykit::wipe(plain);
  {
    std::lock_guard lock(g_mutex);
    g_offer.reset();
    g_offer = std::make_unique<Offer>(listener, std::move(sealed), Clock::now() + timeout);
  }
  return pairingStringText(pairing);
}

void stopOffering() {
  std::lock_guard lock(g_mutex);
  g_offer.reset();
}

std::optional<std::string> fetch(const PairingString& pairing, std::chrono::milliseconds timeout, std::string& why) {
  const auto deadline = Clock::now() + timeout;
  const int fd = connectToPairing(pairing, timeout);
  if (fd < 0) {
    why = "no device answered this connection string";
    return std::nullopt;
  }
  keykit::Bytes received;
  std::uint8_t chunk[4096];
  bool complete = false;
  while (received.size() <= kMaxPayload + 4) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, remainingMs(deadline)) != 1) break;
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got == 0) complete = true;
    if (got <= 0) break;
    received.insert(received.end(), chunk, chunk + got);
  }
  ::close(fd);
  if (!complete || received.size() < 4) {
    why = "the other device sent no keys";
    return std::nullopt;
  }
  const std::size_t size = (std::size_t{received[0]} << 24) | (std::size_t{received[1]} << 16) |
                           (std::size_t{received[2]} << 8) | std::size_t{received[3]};
  if (size > kMaxPayload || received.size() != size + 4) {
    why = "the other device sent no keys";
    return std::nullopt;
  }
  keykit::Bytes key = keyOf(pairing.token);
  auto plain = keykit::unseal(key, std::span(received).subspan(4));
  keykit::wipe(key);
  if (!plain) {
    why = "the keys sent do not open with this connection string";
    return std::nullopt;
  }
  std::string text(plain->begin(), plain->end());
  keykit::wipe(*plain);
  return text;
}

}  // namespace local_backend::keystores
