/*
 * Turns a host, port and token into a prefixed base64url text and back, and opens TCP connections
 * to the loopback address the pairing names. Reading gives a pairing with every field checked, or
 * nothing at all. The connecting code takes only the address family and the port from it, and the
 * probe is the same connection closed at once.
 */
#include "platform/backend/local/pairing_string.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/common/base64url.h"

namespace local_backend {

namespace {

constexpr std::string_view kPrefix = "vxp1:";
// Longer texts are no connection string of ours; nothing is decoded from them.
constexpr std::size_t kMaxText = 1024;

}  // namespace

std::string pairingStringText(const PairingString& pairing) {
  const nlohmann::ordered_json payload{{"host", pairing.host}, {"port", pairing.port}, {"token", pairing.token}};
  return std::string(kPrefix) + platform::base64Url(payload.dump());
}

std::optional<PairingString> readPairingString(std::string_view text) {
  // A text shorter than the prefix gives a shorter piece that compares unequal, so the later
  // substr starts within the text.
  if (text.size() > kMaxText || text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const auto bytes = platform::fromBase64Url(text.substr(kPrefix.size()));
  if (!bytes) return std::nullopt;
  const auto payload = nlohmann::json::parse(*bytes, nullptr, false);
  // A failed parse gives a discarded value instead of throwing, and that is no object either, so
  // one test refuses both.
  if (!payload.is_object()) return std::nullopt;
  const auto host = payload.find("host");
  const auto port = payload.find("port");
  const auto token = payload.find("token");
  // The parser marks only whole numbers without a minus sign as unsigned, so a port of -1 or 80.5
  // stops here.
  if (host == payload.end() || !host->is_string() || port == payload.end() || !port->is_number_unsigned() ||
      token == payload.end() || !token->is_string())
    return std::nullopt;
  PairingString pairing;
  pairing.host = host->get<std::string>();
  pairing.token = token->get<std::string>();
  // Read in 64 bits so that the range test sees the real number: 65537 is refused, where a direct
  // cast to 16 bits would make it 1.
  const auto number = port->get<std::uint64_t>();
  if ((pairing.host != "127.0.0.1" && pairing.host != "::1") || number == 0 || number > 65535 || pairing.token.empty())
    return std::nullopt;
  pairing.port = static_cast<std::uint16_t>(number);
  return pairing;
}

bool pairingPeerAnswers(const PairingString& pairing, std::chrono::milliseconds timeout) {
  const int fd = connectToPairing(pairing, timeout);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The caller owns the returned descriptor and must close it; on failure it is closed here.
int connectToPairing(const PairingString& pairing, std::chrono::milliseconds timeout) {
  const bool v6 = pairing.host == "::1";
  const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  // Large enough for either address family, and zeroed so that the fields not set below are 0.
  sockaddr_storage address{};
  socklen_t length = 0;
  if (v6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&address);
    a->sin6_family = AF_INET6;
    a->sin6_port = htons(pairing.port);
    a->sin6_addr = in6addr_loopback;
    length = sizeof(sockaddr_in6);
  } else {
    auto* a = reinterpret_cast<sockaddr_in*>(&address);
    a->sin_family = AF_INET;
    a->sin_port = htons(pairing.port);
    a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof(sockaddr_in);
  }
  bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  // A non-blocking connect usually reports EINPROGRESS, and the outcome comes later; any other
  // error is final.
  if (!connected && errno == EINPROGRESS) {
    pollfd waiting{fd, POLLOUT, 0};
    // poll also returns 1 when the connection was refused, so SO_ERROR decides. A timeout gives 0
    // and leaves connected false.
    if (::poll(&waiting, 1, static_cast<int>(timeout.count())) == 1) {
      int error = 0;
      socklen_t size = sizeof(error);
      connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
  }
  if (connected) return fd;
  ::close(fd);
  return -1;
}

}  // namespace local_backend
