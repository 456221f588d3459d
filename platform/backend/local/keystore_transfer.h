// Copying keypairs' keys from one local profile to another over loopback TCP. The
// sending device offers its keys once behind a "vxp1:" connection string; the string's
// token is the only way to read them: what goes over the socket is sealed with
// AES-256-GCM under H(token).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/backend/local/pairing_string.h"

namespace local_backend::keystores {

// The most a sent set of keys may take; a receiver reads no more.
inline constexpr std::size_t kMaxPayload = 256 * 1024;

// What a sender follows of its offer, on the offer's own thread: `sent` once the
// text has gone to a receiver; `answered` with the receiver's sealed answer (nothing
// when none came in time). Without `answered` the offer ends when the text has gone.
struct OfferSteps {
  std::function<void()> sent;
  std::function<void(std::optional<std::string>)> answered;
};

// Serves the text, sealed, to the first connection within the time and stops; a new
// offer ends the one before. Returns the connection string, or nothing when no
// loopback port could be opened.
std::optional<std::string> offer(std::string plain, std::chrono::milliseconds timeout, OfferSteps steps = {});

// A receiver's connection to an offer, once the offered text was read: it may answer
// the sender on the same connection, sealed under the same token.
class Received {
 public:
  Received(int fd, std::string token, std::string text);
  ~Received();
  Received(const Received&) = delete;
  Received& operator=(const Received&) = delete;
  const std::string& text() const { return m_text; }
  std::string& text() { return m_text; }
  bool answer(std::string plain, std::chrono::milliseconds timeout);

 private:
  int m_fd;
  std::string m_token;
  std::string m_text;
};

// Like fetch, for an offer of up to `maxPayload` bytes whose sender waits for an answer.
std::unique_ptr<Received> receive(const PairingString& pairing, std::chrono::milliseconds timeout,
                                  std::size_t maxPayload, std::string& why);

// The text the device behind the string offers, unsealed; nothing (with the reason
// in `why`) when no device answers in time, it sends nothing readable, or the seal
// does not open with the string's token.
std::optional<std::string> fetch(const PairingString& pairing, std::chrono::milliseconds timeout, std::string& why);

// The work of the two exports. The sender's configuration is {"senderConfig":
// {"password","keypairsToExport":[keyUid…]},"serverConfig":{"timeout":ms}}: the
// password is checked, each keypair's keys must be held here, and the answer is the
// connection string. The receiver's is {"receiverConfig":{"password",
// "keypairsToImport":[keyUid…]}}: the keys the other device sends for exactly those
// keypairs make them fully operable here; the answer is {"error":""}. A failure is
// thrown (the export answers {"error":why}).
std::string connectionStringForExporting(const std::string& configJson);
std::string importFromConnectionString(const std::string& connectionString, const std::string& configJson);

// How long an offer stands: the configuration's "serverConfig"."timeout" in ms
// (300000 without one), between one second and ten minutes.
std::chrono::milliseconds offerTime(const nlohmann::ordered_json& config);

// Ends a running offer (the backend's shutdown, and tests).
void stopOffering();

}  // namespace local_backend::keystores
