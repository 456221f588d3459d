// The filter QML edits: the setters keep their part of the filter for the next
// update or session; the addresses and chains start a new session at once. JSON
// lists are read leniently (a wrong element reads as 0 or "") or strictly (a wrong
// element changes nothing), as each slot says; a text that is no array is logged.
// An asset or collectible that fails to read is logged and left out: an entry sent
// with part of its identity missing would select some other token.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/utils/text_numbers.h"
#include "core/utils/token_keys.h"
#include "core/utils/uint256.h"
#include "modules/wallet_section/activity/controller.h"
#include "modules/wallet_section/activity/filter_status.h"
#include "records/wallet/token_item_obj.h"
#include "services/network/service.h"
#include "services/token/service.h"

namespace wallet_activity {

using Json = nlohmann::ordered_json;

namespace {

constexpr vlog::Logger kLog("");
constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";

// The array of the text, or nothing (a text that is not JSON silently, a value that is
// no array with `notArray` logged).
std::optional<Json> arrayOf(const QString& text, const char* notArray) {
  Json value = Json::parse(text.toStdString(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  if (!value.is_array()) {
    kLog.error(notArray);
    return std::nullopt;
  }
  return value;
}

// Codes 0…max; an element of another kind reads as 0, one out of range refuses all.
std::optional<std::vector<std::uint8_t>> codesOf(const QString& text, std::int64_t max) {
  const auto array = arrayOf(text, "invalid array of json ints");
  if (!array) return std::nullopt;
  std::vector<std::uint8_t> codes;
  for (const Json& element : *array) {
    const std::int64_t code = element.is_number_integer() ? element.get<std::int64_t>() : 0;
    if (code < 0 || code > max) return std::nullopt;
    codes.push_back(static_cast<std::uint8_t>(code));
  }
  return codes;
}

std::optional<std::vector<std::string>> lenientTextsOf(const QString& text) {
  const auto array = arrayOf(text, "invalid array of json strings");
  if (!array) return std::nullopt;
  std::vector<std::string> texts;
  for (const Json& element : *array) texts.push_back(element.is_string() ? element.get<std::string>() : std::string());
  return texts;
}

// "<chain id>-<contract address>-<decimal token id>" as a collectible of the filter;
// an empty address leaves it out. Parts after the third are ignored. A ValueError
// when a part does not read.
activity::ActivityFilterToken collectibleOf(const std::string& uid) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dash = uid.find('-', start);
    parts.push_back(uid.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  if (parts.size() < 3) throw ValueError("a collectible uid has three parts");
  activity::ActivityFilterToken entry;
  entry.tokenType = 2;
  entry.chainId = parseInt64(parts[0]);
  if (!parts[1].empty()) entry.address = Address::fromHex(parts[1]);
  entry.tokenId = "0x" + parseUInt256Exact(parts[2]).toHex();
  return entry;
}

}  // namespace

void Controller::setFilterTime(qint64 startTimestamp, qint64 endTimestamp) {
  BRIDGE_SLOT {
    m_filter.period.startTimestamp = startTimestamp;
    m_filter.period.endTimestamp = endTimestamp;
  };
}

void Controller::setFilterType(const QString& typesArrayJsonString) {
  BRIDGE_SLOT {
    if (auto types = codesOf(typesArrayJsonString, 9)) m_filter.types = std::move(*types);
  };
}

void Controller::setFilterStatus(const QString& statusesArrayJsonString) {
  BRIDGE_SLOT {
    if (auto statuses = codesOf(statusesArrayJsonString, 3)) m_filter.statuses = std::move(*statuses);
  };
}

void Controller::setFilterToAddresses(const QString& addressesArrayJsonString) {
  BRIDGE_SLOT {
    if (auto addresses = lenientTextsOf(addressesArrayJsonString)) m_filter.counterpartyAddresses = std::move(*addresses);
  };
}

void Controller::setFilterCollectibles(const QString& collectiblesArrayJsonString) {
  BRIDGE_SLOT {
    const auto uids = lenientTextsOf(collectiblesArrayJsonString);
    if (!uids) return;
    std::vector<activity::ActivityFilterToken> collectibles;
    for (const std::string& uid : *uids) try {
        collectibles.push_back(collectibleOf(uid));
      } catch (const std::exception&) {
        kLog.error("Invalid collectible uid: ", {{"uid", uid}});
      }
    m_filter.collectibles = std::move(collectibles);
  };
}

// The text is read before anything changes: a text that fails keeps the asset filter
// as it was. Excluding assets empties the asset filter itself, not only its keys.
void Controller::setFilterAssets(const QString& assetsArrayJsonString, bool excludeAssets) {
  BRIDGE_SLOT {
    if (excludeAssets) {
      m_assetKeys.clear();
      m_filter.assets.clear();
      return;
    }
    auto keys = lenientTextsOf(assetsArrayJsonString);
    if (!keys) return;
    m_assetKeys = std::set<std::string>(keys->begin(), keys->end());
    rebuildFilterAssets();
  };
}

void Controller::resetFilter() {
  BRIDGE_SLOT { m_filter = activity::ActivityFilter(); };
}

qint64 Controller::noLimitTimestamp() const {
  BRIDGE_SLOT { return qint64(0); };
}

void Controller::setFilterAddressesJson(const QString& jsonArray) {
  BRIDGE_SLOT {
    const auto array = arrayOf(jsonArray, "invalid array of json strings");
    if (!array) return;
    std::vector<std::string> addresses;
    for (std::size_t i = 0; i < array->size(); ++i) {
      if (!(*array)[i].is_string()) {
        kLog.error("not string entry in the addresses json array for index ", {{"i", qlonglong(i)}});
        return;
      }
      addresses.push_back((*array)[i].get<std::string>());
    }
    m_addresses = std::move(addresses);
    m_status->setIsFilterDirty(true);
    newFilterSession();
  };
}

void Controller::setFilterChainsJson(const QString& jsonArray, bool) {
  BRIDGE_SLOT {
    const auto array = arrayOf(jsonArray, "invalid array of json ints");
    if (!array) return;
    std::vector<std::int64_t> chainIds;
    for (std::size_t i = 0; i < array->size(); ++i) {
      if (!(*array)[i].is_number_integer()) {
        kLog.error("not int entry in the chains json array for index ", {{"i", qlonglong(i)}});
        return;
      }
      chainIds.push_back((*array)[i].get<std::int64_t>());
    }
    m_chainIds = std::move(chainIds);
    m_status->setIsFilterDirty(true);
    m_status->emitFilterChainsChanged();
    rebuildFilterAssets();
    newFilterSession();
  };
}

void Controller::rebuildFilterAssets() {
  std::vector<activity::ActivityFilterToken> assets;
  for (const std::string& key : m_assetKeys)
    for (std::int64_t chainId : m_chainIds) {
      if (!m_networkService || !m_networkService->getNetworkByChainId(chainId)) {
        kLog.error("network not found for chainId: ", {{"chainId", chainId}});
        continue;
      }
      const auto token = m_tokenService ? m_tokenService->getTokenByKey(key) : nullptr;
      if (!token) continue;
      activity::ActivityFilterToken entry;
      entry.tokenType = token->address() == kZeroAddress ? 0 : 1;
      entry.chainId = token->chainId;
      try {
        entry.address = Address::fromHex(token->address());
      } catch (const std::exception& error) {
        kLog.error("Error parsing address", {{"msg", std::string(error.what())}, {"strAddress", std::string(token->address())}});
        continue;
      }
      assets.push_back(entry);
    }
  m_filter.assets = std::move(assets);
}

}  // namespace wallet_activity
