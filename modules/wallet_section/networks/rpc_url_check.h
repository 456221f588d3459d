// Whether a user's own RPC endpoint may be handed to the backend: an http(s) or ws(s)
// URL with a host and without user info. Anything else (another scheme, a relative or
// malformed text, credentials before the host) is refused before it reaches the
// backend, which would otherwise connect wherever the text points.
#pragma once

#include <QString>

namespace wallet_networks {

// `url` as the user typed it, trimmed by the caller.
bool isAcceptedRpcUrl(const QString& url);

}  // namespace wallet_networks
