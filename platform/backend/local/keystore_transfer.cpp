/*
 * Moves one sealed text from a sending to a receiving device, with an optional answer back on the
 * same connection. offer() opens a port, seals the text under a fresh token and starts a thread
 * that serves the first connection; the connection string it returns carries port and token.
 * receive() connects, reads and unseals the frame, and hands back a Received that keeps the
 * connection for an answer; fetch() does the same for callers that only want the text. At most one
 * offer is held, in g_offer under g_mutex, and ending it joins its thread.
 */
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
#include "platform/common/secret_memory.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/sealing.h"

namespace local_backend::keystores {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kTokenBytes = 32;

// Hashes the token's text as it stands in the connection string, not the bytes its hex digits
// encode. Both ends must do the same or unsealing fails.
keykit::Bytes keyOf(const std::string& token) {
  const keykit::Digest digest = keykit::keccak256(std::string_view(token));
  return keykit::Bytes(digest.begin(), digest.end());
}

int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Never negative, because poll takes a negative timeout as waiting without end; 0 makes it look
  // once and return.
  return left > 0 ? static_cast<int>(left) : 0;
}

// One frame on the connection: four bytes of length (big-endian), then the text
// sealed under H(token).
bool writeFrame(int fd, const keykit::Bytes& sealed, Clock::time_point deadline) {
  const std::uint32_t size = static_cast<std::uint32_t>(sealed.size());
  // A size of 300 (0x12C) goes out as 00 00 01 2C, and readFrame gets it back as 1 * 256 + 44.
  const std::uint8_t header[4] = {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                                  static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
  return loopback::writeAll(fd, header, sizeof header, deadline) &&
         loopback::writeAll(fd, sealed.data(), sealed.size(), deadline);
}

bool readExactly(int fd, std::uint8_t* out, std::size_t size, Clock::time_point deadline) {
  std::size_t got = 0;
  while (got < size) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, remainingMs(deadline)) != 1) return false;
    // May return fewer bytes than asked for, so the loop goes on from where it stopped. A result
    // of 0 means the peer closed before the frame was complete.
    const ssize_t n = ::recv(fd, out + got, size - got, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Nothing means no complete frame within the limit and the time; Unsealed means a whole frame came
// but the token's key did not open it. receive() picks its reason by this.
enum class FrameFault { None, Nothing, Unsealed };

// Reads one frame of at most `maxPayload` sealed bytes and opens it with the key.
std::optional<std::string> readFrame(int fd, const std::string& token, std::size_t maxPayload,
                                     Clock::time_point deadline, FrameFault& fault) {
  std::uint8_t header[4];
  if (!readExactly(fd, header, sizeof header, deadline)) {
    fault = FrameFault::Nothing;
    return std::nullopt;
  }
  const std::size_t size = (std::size_t{header[0]} << 24) | (std::size_t{header[1]} << 16) |
                           (std::size_t{header[2]} << 8) | std::size_t{header[3]};
  // Tested before the buffer is made, as four length bytes can announce almost 4 GiB.
  if (size > maxPayload) {
    fault = FrameFault::Nothing;
    return std::nullopt;
  }
  keykit::Bytes received(size);
  if (!readExactly(fd, received.data(), size, deadline)) {
    fault = FrameFault::Nothing;
    return std::nullopt;
  }
  keykit::Bytes key = keyOf(token);
  auto plain = keykit::unseal(key, received);
  platform::wipeSecret(key);
  if (!plain) {
    fault = FrameFault::Unsealed;
    return std::nullopt;
  }
  std::string text(plain->begin(), plain->end());
  platform::wipeSecret(*plain);
  fault = FrameFault::None;
  return text;
}

// How long a sender waits for the receiver's answer once its text has gone.
constexpr std::chrono::seconds kAnswerTime{60};

// One offer: a listening socket and the thread that serves it once.
class Offer {
 public:
  // Takes over the listening socket. The thread starts in the last initialiser, when every member
  // it reads, m_stop included, is already built.
  Offer(int listener, keykit::Bytes sealed, std::string token, Clock::time_point deadline, OfferSteps steps)
      : m_listener(listener),
        m_sealed(std::move(sealed)),
        m_token(std::move(token)),
        m_deadline(deadline),
        m_steps(std::move(steps)),
        m_thread([this] { serve(); }) {}
  // Waiting loops see the stop within about 100 ms, but a frame being written or read (up to 5
  // seconds) or a running step is waited for. The token is wiped after the join because readAnswer
  // uses it. A step must not end its own offer, since the thread would then join itself.
  ~Offer() {
    m_stop = true;
    m_thread.join();
    platform::wipeSecret(m_token);
  }

 private:
  // Closes the port once served or timed out, so that nobody connects to it after.
  void serve() {
    serveOnce();
    if (m_listener >= 0) ::close(m_listener);
  }
  void serveOnce() {
    while (!m_stop && Clock::now() < m_deadline) {
      pollfd waiting{m_listener, POLLIN, 0};
      // Short slices, so that a stop is seen soon.
      if (::poll(&waiting, 1, std::min(100, remainingMs(m_deadline))) != 1) continue;
      const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) continue;
      // Closed at once: whoever connects after the first receiver finds nobody, also
      // while this one is still being served.
      ::close(m_listener);
      // Tells serve() that the port is closed already; closing the number again could hit a
      // descriptor opened since.
      m_listener = -1;
      // The write has its own 5 seconds, so a receiver that connects just before the offer's
      // deadline still gets the whole text.
      const bool sent = writeFrame(fd, m_sealed, Clock::now() + std::chrono::seconds(5));
      platform::wipeSecret(m_sealed);
      if (sent && m_steps.sent) m_steps.sent();
      // Once a receiver has connected, this step is called exactly once, with nothing if the text
      // could not be sent. If nobody connects, neither step is called.
      if (m_steps.answered) {
        std::optional<std::string> answer;
        if (sent) {
          FrameFault fault = FrameFault::None;
          answer = readAnswer(fd, fault);
        }
        m_steps.answered(std::move(answer));
      }
      ::close(fd);
      return;  // offered once
    }
  }
  // The answer in short slices too, so that a stop ends the wait.
  std::optional<std::string> readAnswer(int fd, FrameFault& fault) {
    const auto deadline = Clock::now() + kAnswerTime;
    while (!m_stop && Clock::now() < deadline) {
      pollfd ready{fd, POLLIN, 0};
      const int polled = ::poll(&ready, 1, std::min(100, remainingMs(deadline)));
      // The 60 seconds are for the answer to begin; once bytes are there, the frame gets up to 5
      // seconds more.
      if (polled == 1) return readFrame(fd, m_token, kMaxPayload, Clock::now() + std::chrono::seconds(5), fault);
      if (polled < 0 && errno != EINTR) break;
    }
    return std::nullopt;
  }

  int m_listener;
  keykit::Bytes m_sealed;
  std::string m_token;
  Clock::time_point m_deadline;
  OfferSteps m_steps;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;  // last: it reads the members above
};

// Guards the pointer g_offer only, and is not held while offer() or stopOffering() waits for a
// running offer to end.
std::mutex g_mutex;
std::unique_ptr<Offer> g_offer;

}  // namespace

std::optional<std::string> offer(std::string plain, std::chrono::milliseconds timeout, OfferSteps steps) {
  std::uint16_t port = 0;
  // Opened before the previous offer is touched, so a failure here leaves that one running. It
  // also means that the port already accepts connections when the string is returned.
  const int listener = loopback::listener(port, 4);
  if (listener < 0) {
    platform::wipeSecret(plain);
    return std::nullopt;
  }
  PairingString pairing;
  pairing.host = "127.0.0.1";
  pairing.port = port;
  pairing.token = keykit::toHex(keykit::randomBytes(kTokenBytes));
  keykit::Bytes key = keyOf(pairing.token);
  keykit::Bytes bytes(plain.begin(), plain.end());
  keykit::Bytes sealed = keykit::seal(key, bytes);
  platform::wipeSecret(key);
  platform::wipeSecret(bytes);
  platform::wipeSecret(plain);
  std::unique_ptr<Offer> previous;
  {
    std::lock_guard lock(g_mutex);
    previous = std::move(g_offer);
  }
  // Ended outside the lock: its steps may be running and take the store lock.
  previous.reset();
  std::lock_guard lock(g_mutex);
  g_offer = std::make_unique<Offer>(listener, std::move(sealed), pairing.token, Clock::now() + timeout,
                                    std::move(steps));
  return pairingStringText(pairing);
}

void stopOffering() {
  std::unique_ptr<Offer> running;
  {
    std::lock_guard lock(g_mutex);
    // Moved out under the lock and destroyed after it, as in offer(). On return the thread has
    // finished; with no offer running nothing happens.
    running = std::move(g_offer);
  }
  running.reset();
}

// Takes over the descriptor, which the destructor closes; copying is deleted so that it is closed
// once.
Received::Received(int fd, std::string token, std::string text)
    : m_fd(fd), m_token(std::move(token)), m_text(std::move(text)) {}

Received::~Received() {
  ::close(m_fd);
  platform::wipeSecret(m_token);
  platform::wipeSecret(m_text);
}

bool Received::answer(std::string plain, std::chrono::milliseconds timeout) {
  keykit::Bytes key = keyOf(m_token);
  keykit::Bytes bytes(plain.begin(), plain.end());
  const keykit::Bytes sealed = keykit::seal(key, bytes);
  platform::wipeSecret(key);
  platform::wipeSecret(bytes);
  platform::wipeSecret(plain);
  // True means the whole frame was written, not that the sender has read or opened it.
  return writeFrame(m_fd, sealed, Clock::now() + timeout);
}

std::unique_ptr<Received> receive(const PairingString& pairing, std::chrono::milliseconds timeout,
                                  std::size_t maxPayload, std::string& why) {
  // Set before connecting, so connecting and reading share one allowance: with 5000 ms, a
  // connection that took 3000 leaves 2000 for the frame.
  const auto deadline = Clock::now() + timeout;
  const int fd = connectToPairing(pairing, timeout);
  if (fd < 0) {
    why = "no device answered this connection string";
    return nullptr;
  }
  FrameFault fault = FrameFault::None;
  auto text = readFrame(fd, pairing.token, maxPayload, deadline, fault);
  if (!text) {
    ::close(fd);
    why = fault == FrameFault::Unsealed ? "what was sent does not open with this connection string"
                                        : "the other device sent nothing";
    return nullptr;
  }
  return std::make_unique<Received>(fd, pairing.token, std::move(*text));
}

std::optional<std::string> fetch(const PairingString& pairing, std::chrono::milliseconds timeout, std::string& why) {
  auto received = receive(pairing, timeout, kMaxPayload, why);
  if (!received) {
    // Compares with the exact texts receive() sets, so a change of wording there must be made here
    // too. A failed connection keeps its reason as it is.
    if (why == "the other device sent nothing") why = "the other device sent no keys";
    if (why == "what was sent does not open with this connection string")
      why = "the keys sent do not open with this connection string";
    return std::nullopt;
  }
  return std::move(received->text());
}

}  // namespace local_backend::keystores
