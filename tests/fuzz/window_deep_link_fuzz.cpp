// The window's reading of links on any text: the path never keeps a parameter or
// an outer slash and never outgrows the link, a prefix is only taken off a link that
// has it, and a wallet-connection link is always one of the program's own.
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_inputs.h"
#include "modules/main_module/deep_link.h"
#include "records/shared_urls/url_activated_args.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  return {
      {"many-slashes", "veltrix-app://" + repeated("/", fuzz::kHugeCount)},
      {"many-parameters", "https://veltrix.invalid/" + repeated("?#&", fuzz::kHugeCount)},
      {"many-wc", "veltrix-app://" + repeated("/wc?", fuzz::kHugeCount)},
  };
}

namespace {

bool ownLink(const QString& link) {
  for (const char* prefix : {kAppUrlScheme, kWebLinkPrefix, kWebLinkPrefixHttp})
    if (link.startsWith(QLatin1String(prefix))) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const QString link = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));

  const QString rest = main_module::removeDeepLinkPrefix(link);
  if (!rest.isEmpty() && (!ownLink(link) || !link.endsWith(rest))) std::abort();

  const QString path = main_module::deepLinkPath(link);
  if (path.size() > link.size()) std::abort();
  if (path.startsWith('/') || path.endsWith('/')) std::abort();
  if (path.contains('?') || path.contains('#') || path.contains('&')) std::abort();
  if (!path.isEmpty() && !rest.contains(path)) std::abort();

  if (main_module::isWalletConnectLink(link) && (!ownLink(link) || !link.contains(QLatin1String("/wc?"))))
    std::abort();
  return 0;
}
