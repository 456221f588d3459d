// Chain prefixes of an address: coloured for the chains that have a colour, dropped
// otherwise, and never a way for pasted text to become live markup.
#include <gtest/gtest.h>

#include "modules/wallet_section/send/address_prefix.h"

namespace {

using send::formatAddressPrefix;

const std::vector<send::PrefixNetwork> kNetworks = {
    {1, 1, "eth", "#627EEA"},
    {10, 2, "oeth", "#E90101"},
    {42161, 2, "arb1", "  "},
    {8453, 2, "base", "red' onmouseover='x"},
};

TEST(AddressPrefix, PrefixesAreColouredEscapedAndOnlyFromKnownChains) {
  struct Case {
    const char* text;
    const char* html;
    std::vector<std::int64_t> chains;
  };
  const Case cases[] = {
      {"eth:oeth:0xabc",
       "<a><p><span style='color: #627EEA'>eth</span>:<span style='color: #E90101'>oeth</span>:0xabc</a></p>",
       {1, 10}},
      // Unknown chains, a chain without a colour and one whose colour is no hex colour
      // are dropped.
      {"zzz:arb1:base:0xabc", "<a><p>0xabc</a></p>", {}},
      // Pasted markup shows as text: the address piece is escaped.
      {"eth:0x&lt;img src=x onerror=alert(1)&gt;",
       "<a><p><span style='color: #627EEA'>eth</span>:0x&lt;img src=x onerror=alert(1)&gt;</a></p>",
       {1}},
      {"0x'\"", "<a><p>0x&#39;&quot;</a></p>", {}},
  };
  for (const auto& c : cases) {
    const auto formatted = formatAddressPrefix(c.text, kNetworks);
    EXPECT_EQ(formatted.html, c.html) << c.text;
    EXPECT_EQ(formatted.chainIds, c.chains) << c.text;
    EXPECT_EQ(formatted.prefixFound, !c.chains.empty()) << c.text;
  }
}

TEST(AddressPrefix, TheAddressIsTheLastHexPiece) {
  EXPECT_EQ(send::addressFromFormattedString("eth:0x1:0x2"), "0x2");
  EXPECT_EQ(send::addressFromFormattedString(formatAddressPrefix("eth:oeth:0xabc", kNetworks).html), "0xabc");
  EXPECT_EQ(send::addressFromFormattedString("eth:oeth"), "");
}

}  // namespace
