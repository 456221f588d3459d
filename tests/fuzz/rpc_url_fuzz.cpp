// The check of a user's own RPC URL on any text: it answers without fault, and a URL it
// accepts is an http(s) or ws(s) URL with a host and without user info, which reads
// back as the same kind of URL.
#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_inputs.h"
#include "key_checks.h"
#include "modules/wallet_section/networks/rpc_url_check.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  return {
      {"long-host", "https://" + std::string(fuzz::kHugeCount, 'a') + ".example"},
      {"many-at-signs", "https://" + repeated("u@", fuzz::kHugeCount) + "host"},
      {"many-escapes", "wss://host/" + repeated("%41%", fuzz::kHugeCount)},
      {"many-colons", "http://" + repeated(":", fuzz::kHugeCount)},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const QString url = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (!wallet_networks::isAcceptedRpcUrl(url)) return 0;
  const QUrl parsed(url, QUrl::StrictMode);
  const QString scheme = parsed.scheme();
  fuzz::require(scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss",
                "an accepted URL of another scheme", text);
  fuzz::require(!parsed.host().isEmpty(), "an accepted URL without a host", text);
  fuzz::require(parsed.userInfo().isEmpty(), "an accepted URL with user info", text);
  return 0;
}
