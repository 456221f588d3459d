// The send form's readers of typed and pasted text: an address with chain prefixes
// becomes markup made only of our own tags (every piece escaped, colours only "#" and
// hex digits), the address read back is a "0x" piece; the extra route parameters'
// JSON gives "0x" hex for "packID"; the slippage is a finite number not below zero.
#include <QGuiApplication>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/wallet_section/send/address_prefix.h"
#include "modules/wallet_section/send/route_request.h"
#include "modules/wallet_section/send/route_results.h"

namespace {

const std::vector<send::PrefixNetwork> kNetworks = {
    {1, 1, "eth", "#627EEA"}, {10, 2, "oeth", "#E90101"}, {8453, 2, "base", "red'><b>"}, {42161, 2, "arb1", " "}};

// The markup with our tags taken out holds no tag and no quote of its own.
bool onlyOurTags(std::string html) {
  if (html.rfind("<a><p>", 0) != 0 || html.size() < 14 || html.substr(html.size() - 8) != "</a></p>") return false;
  html = html.substr(6, html.size() - 14);
  std::string rest;
  for (std::size_t at = 0; at < html.size();) {
    if (html.compare(at, 20, "<span style='color: ") == 0) {
      const std::size_t close = html.find("'>", at);
      if (close == std::string::npos || html[at + 20] != '#') return false;
      for (std::size_t i = at + 21; i < close; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(html[i]))) return false;
      at = close + 2;
    } else if (html.compare(at, 7, "</span>") == 0) {
      at += 7;
    } else {
      rest += html[at++];
    }
  }
  return rest.find_first_of("<>'\"") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The prefix's plain text goes through Qt's text document, which needs a GUI
  // application for its fonts, as the program has.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int appArgc = 1;
  static char name[] = "send_form_text_fuzz";
  static char* appArgv[] = {name, nullptr};
  static const auto app = std::make_unique<QGuiApplication>(appArgc, appArgv);
  (void)argc;
  (void)argv;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto formatted = send::formatAddressPrefix(text, kNetworks);
  if (!onlyOurTags(formatted.html)) std::abort();
  if (formatted.prefixFound != !formatted.chainIds.empty()) std::abort();
  const std::string address = send::addressFromFormattedString(text);
  if (!address.empty() && address.rfind("0x", 0) != 0) std::abort();
  for (const auto& [key, value] : wallet_send::extraParamsFrom(text))
    if (key == "packID" && value.rfind("0x", 0) != 0) std::abort();
  const double slippage = wallet_send::slippageFor(8, text);
  if (!std::isfinite(slippage)) std::abort();
  if (wallet_send::slippageFor(0, text) != 0) std::abort();
  if (send::getChainsWithNoGasFromError("WR-002", text).size() > 1) std::abort();
  if (!send::getChainsWithNoGasFromError("WR-001", text).empty()) std::abort();
  return 0;
}
