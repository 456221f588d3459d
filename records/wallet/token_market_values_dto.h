// Market values and descriptive details of one token, as the market data arrives.
#pragma once

#include <string>

#include "core/json/field_table.h"

namespace records::wallet {

// All figures start at 0, so a figure that was never filled in cannot be told from a real 0.
struct TokenMarketValuesDto {
  double marketCap = 0;
  double highDay = 0;
  double lowDay = 0;
  double changePctHour = 0;
  double changePctDay = 0;
  // Three members have similar names but separate wire names: changePctDay, changePct24hour and
  // change24hour. The first two are filled independently, and the last has no "PCT" in its wire
  // name.
  double changePct24hour = 0;
  double change24hour = 0;
};

// Wire names are upper case and differ from the member names, as "MKTCAP" for marketCap, so a
// member can be renamed without changing the format as long as its quoted name stays.
constexpr auto recordFields(Of<TokenMarketValuesDto>) {
  using R = TokenMarketValuesDto;
  return table<R>("TokenMarketValuesDto", field("MKTCAP", &R::marketCap), field("HIGHDAY", &R::highDay),
                  field("LOWDAY", &R::lowDay), field("CHANGEPCTHOUR", &R::changePctHour),
                  field("CHANGEPCTDAY", &R::changePctDay), field("CHANGEPCT24HOUR", &R::changePct24hour),
                  field("CHANGE24HOUR", &R::change24hour));
}

struct TokenDetailsDto {
  std::string description;
  std::string assetWebsiteUrl;
};

// These wire names begin with a capital letter, unlike the members they fill.
constexpr auto recordFields(Of<TokenDetailsDto>) {
  using R = TokenDetailsDto;
  return table<R>("TokenDetailsDto", field("Description", &R::description),
                  field("AssetWebsiteUrl", &R::assetWebsiteUrl));
}

}  // namespace records::wallet
