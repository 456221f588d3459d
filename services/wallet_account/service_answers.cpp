// The answers of the background tasks other than the balance build: derived
// addresses, address details, the chain id of an RPC URL, keypair migrations
// between the app and the card, and ENS names.
#include "services/wallet_account/service.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::log;
using Json = nlohmann::ordered_json;

namespace {

std::string textOf(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flagOf(const Json& object, const char* key) {
  if (!object.is_object()) return false;
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

DerivedAddressDto toAddressDetails(const Json& value) {
  DerivedAddressDto details;
  details.address = textOf(value, "address");
  details.publicKey = textOf(value, "public-key");
  details.path = textOf(value, "path");
  details.hasActivity = flagOf(value, "hasActivity");
  details.alreadyCreated = flagOf(value, "alreadyCreated");
  return details;
}

const Json& requiredMember(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) throw ValueError(std::string("key not found: ") + key);
  return object.at(key);
}

}  // namespace

// Every answer is announced, an unreadable one with its reason and no addresses, so
// that whoever waits for it stops waiting. The request identity the task carried
// comes with it (empty when the answer names none).
void Service::derivedAddressesAnswer(const QString& jsonString, Event<DerivedAddressesArgs> event) {
  DerivedAddressesArgs args;
  try {
    const Json answer = records::treeFromText(jsonString.toStdString());
    args.uniqueId = textOf(answer, "uniqueId");
    const Json derived = answer.is_object() && answer.contains("derivedAddresses") ? answer["derivedAddresses"] : Json();
    if (derived.is_array())
      for (const Json& element : derived) args.derivedAddresses.push_back(toAddressDetails(element));
    args.error = textOf(answer, "error");
  } catch (const std::exception& error) {
    detail::logFailure("fetchDerivedAddresses", error);
    args.derivedAddresses.clear();
    args.error = error.what();
  }
  m_events->emitEvent(event, args);
}

void Service::onDerivedAddressesFetched(const QString& jsonString) {
  BRIDGE_SLOT { derivedAddressesAnswer(jsonString, kDerivedAddressesFetchedEvent); };
}

void Service::onDerivedAddressesForMnemonicFetched(const QString& jsonString) {
  BRIDGE_SLOT { derivedAddressesAnswer(jsonString, kDerivedAddressesFromMnemonicFetchedEvent); };
}

void Service::onAddressDetailsFetched(const QString& jsonString) {
  BRIDGE_SLOT {
    DerivedAddressesArgs args;
    try {
      const Json answer = records::treeFromText(jsonString.toStdString());
      const Json& uniqueId = requiredMember(answer, "uniqueId");
      args.uniqueId = uniqueId.is_string() ? uniqueId.get<std::string>() : std::string();
      args.derivedAddresses.push_back(toAddressDetails(answer.contains("details") ? answer["details"] : Json()));
      const Json& error = requiredMember(answer, "error");
      args.error = error.is_string() ? error.get<std::string>() : std::string();
    } catch (const std::exception& error) {
      detail::logFailure("fetchAddressDetails", error);
      args.error = error.what();
    }
    m_events->emitEvent(kAddressDetailsFetchedEvent, args);
  };
}

void Service::onFetchChainIdForUrl(const QString& jsonString) {
  BRIDGE_SLOT {
    const Json answer = records::treeFromText(jsonString.toStdString());
    ChainIdForUrlArgs args;
    const auto chainId = answer.is_object() ? answer.find("chainId") : answer.end();
    if (answer.is_object() && chainId != answer.end() && chainId->is_number_integer())
      args.chainId = chainId->get<std::int64_t>();
    args.success = flagOf(answer, "success");
    args.url = textOf(answer, "url");
    args.isMainUrl = flagOf(answer, "isMainUrl");
    m_events->emitEvent(kChainIdForUrlFetchedEvent, args);
  };
}

void Service::coldWalletMigrationAnswer(const QString& response, bool requireKnownKeypair, const char* failureLog,
                                        Event<QuilletMigrationArgs> event) {
  QuilletMigrationArgs args;
  try {
    const Json answer = records::treeFromText(response.toStdString());
    if (answer.is_object()) {
      if (answer.contains("success")) args.success = flagOf(answer, "success");
      args.keyUid = textOf(answer, "keyUid");
    }
    if (requireKnownKeypair && !getKnownKeypairByKeyUid(args.keyUid)) {
      args.success = false;
    } else if (args.success) {
      const KeypairRef keypair = getKeypairByKeyUid(args.keyUid);
      if (!keypair)
        args.success = false;
      else
        replaceKeypair(*keypair);
    }
  } catch (const std::exception& error) {
    log().error(failureLog, {{"errDesription", std::string(error.what())}});
  }
  m_events->emitEvent(event, args);
}

void Service::onNonProfileColdWalletKeypairMigratedToApp(const QString& response) {
  BRIDGE_SLOT {
    coldWalletMigrationAnswer(response, true, "error handling migrated cold-wallet keypair response",
                              kAllQuilletsDeletedEvent);
  };
}

void Service::onNonProfileKeypairMigratedToColdWallet(const QString& response) {
  BRIDGE_SLOT {
    coldWalletMigrationAnswer(response, false, "error handling cold-wallet flip response", kNewQuilletSetEvent);
  };
}

void Service::onENSNamesFetched(const QString& response) {
  BRIDGE_SLOT {
    try {
      const Json answer = records::treeFromText(response.toStdString());
      const std::string error = textOf(answer, "error");
      if (!error.empty()) throw VeltrixError(error);
      const Json& result = requiredMember(answer, "result");
      if (!result.is_object()) throw ValueError("ENS names are not an object");
      for (const auto& [address, value] : result.items()) {
        const std::string name = value.is_string() ? value.get<std::string>() : std::string();
        if (name.empty()) continue;
        updateAccountInLocalStoreAndNotify(address, "", "", "", name, "", std::nullopt, true);
      }
    } catch (const std::exception& error) {
      log().error("error getting ENS names for accounts", {{"errDesription", std::string(error.what())}});
    }
  };
}

}  // namespace wallet_account
