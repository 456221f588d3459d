// The connection string one device shows and another is given to pair over the
// local network: "vxp1:" followed by the base64url text of a JSON object
// {"host","port","token"}. This backend pairs over loopback only, so a string that
// names any other host is refused, like one that does not read.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace local_backend {

struct PairingString {
  std::string host;  // "127.0.0.1" or "::1"
  std::uint16_t port = 0;
  std::string token;
};

inline constexpr const char* kInvalidPairingString = "invalid connection string";

std::string pairingStringText(const PairingString& pairing);
std::optional<PairingString> readPairingString(std::string_view text);

// Whether something accepts a TCP connection at the string's address within the time.
bool pairingPeerAnswers(const PairingString& pairing, std::chrono::milliseconds timeout);
// A non-blocking socket connected to the string's address within the time, or -1.
int connectToPairing(const PairingString& pairing, std::chrono::milliseconds timeout);

}  // namespace local_backend
