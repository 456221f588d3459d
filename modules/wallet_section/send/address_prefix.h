// Addresses written with chain prefixes ("eth:oeth:0x…"): the prefixes shown in their
// chains' colours, and the address taken back out of such a text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace send {

struct PrefixNetwork {
  std::int64_t chainId = 0;
  std::int64_t layer = 0;
  std::string shortName;
  std::string chainColor;
};

struct FormattedAddress {
  std::string html;
  // The chains of the prefixes found, in their order.
  std::vector<std::int64_t> chainIds;
  bool prefixFound = false;
};

// The text read as HTML, cut at ":"; "0x" pieces kept, a piece naming a network with
// a colour shown in it, others dropped. Every piece is HTML-escaped and a colour is
// used only when it is "#" and 3, 4, 6 or 8 hex digits, so pasted text never becomes
// live markup.
FormattedAddress formatAddressPrefix(const std::string& text, const std::vector<PrefixNetwork>& networks);

// The last ":"-separated piece of the text's plain form that starts with "0x"; "" when none.
std::string addressFromFormattedString(const std::string& text);

}  // namespace send
