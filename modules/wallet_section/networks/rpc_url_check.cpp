#include "modules/wallet_section/networks/rpc_url_check.h"

#include <QUrl>

namespace wallet_networks {

bool isAcceptedRpcUrl(const QString& url) {
  // Strict parsing refuses spaces, stray percent signs and other characters a URL
  // cannot hold, rather than repairing them into a different address.
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid() || parsed.isRelative()) return false;
  const QString scheme = parsed.scheme();  // QUrl keeps schemes in lower case
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("ws") &&
      scheme != QLatin1String("wss"))
    return false;
  if (parsed.host().isEmpty()) return false;
  // "https://user:pass@host" keeps a secret in the URL, and "https://trusted@evil"
  // shows one host while it means another.
  return parsed.userInfo().isEmpty();
}

}  // namespace wallet_networks
