// Copying keypairs' keys from one local profile to another over loopback TCP. The
// sending device offers its keys once behind a "vxp1:" connection string; the string's
// token is the only way to read them: what goes over the socket is sealed with
// AES-256-GCM under H(token).
#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/backend/local/pairing_string.h"

namespace local_backend::keystores {

// The most a sent set of keys may take; a receiver reads no more.
inline constexpr std::size_t kMaxPayload = 256 * 1024;

// Serves the text, sealed, to the first connection within the time and stops; a new
// offer ends the one before. Returns the connection string, or nothing when no
// loopback port could be opened.
std::optional<std::string> offer(std::string plain, std::chrono::milliseconds timeout);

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
