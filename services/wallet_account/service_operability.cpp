// Keypair operability: a password the user typed cleans the key files up and makes
// the partially operable accounts fully operable; a profile keypair converted to or
// from the card is read again and announced.
#include "services/wallet_account/service.h"

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "services/accounts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::log;
using detail::logFailure;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kPasswordMissing =
    "for making partially operable accounts a fully operable, password must be provided";

bool onlyBlanks(const std::string& text) { return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos; }

bool profileOnCard() {
  const auto* profile = global::getUserProfile();
  return profile && profile->getMigratedToColdWallet();
}

std::string profileKeyUid() {
  const auto* profile = global::getUserProfile();
  return profile ? profile->getKeyUid().toStdString() : std::string();
}

}  // namespace

void Service::onPasswordProvided(const std::string& keyUid, const std::string& password) {
  if (onlyBlanks(password)) return;
  const auto keypair = m_keypairs.find(keyUid);
  if (keypair == m_keypairs.end()) return;
  // A keypair on a card has no key files to make whole, unless it is the profile's.
  if (keypair->second->keyUid != profileKeyUid() && !keypair->second->coldWallet.empty()) return;
  cleanKeystoreFiles(password);
  makePartiallyOperableAccoutsFullyOperable(password, !profileOnCard());
}

void Service::cleanKeystoreFiles(const std::string& password) {
  if (password.empty()) {
    log().error(kPasswordMissing);
    return;
  }
  try {
    // A card profile's password is what the card gave; anyone else's goes hashed.
    callPrivateRPC("accounts_cleanKeystoreFiles", Json::array({profileOnCard() ? password : hashPassword(password)}));
  } catch (const std::exception& error) {
    logFailure("cleanKeystoreFiles", error);
  }
}

void Service::makePartiallyOperableAccoutsFullyOperable(const std::string& password, bool hashPasswordFirst) {
  if (password.empty()) {
    log().error(kPasswordMissing);
    return;
  }
  try {
    const Json result = callPrivateRPC("accounts_makePartiallyOperableAccoutsFullyOperable",
                                       Json::array({hashPasswordFirst ? hashPassword(password) : password}))
                            .result;
    if (!result.is_array()) return;
    for (const Json& address : result) {
      const std::string text = address.is_string() ? address.get<std::string>() : std::string();
      if (text.empty()) continue;
      updateAccountInLocalStoreAndNotify(text, "", "", "", "", "fully", std::nullopt, true);
    }
  } catch (const std::exception& error) {
    logFailure("makePartiallyOperableAccoutsFullyOperable", error);
  }
}

void Service::onConvertingProfileKeypair(bool success) {
  if (!success) return;
  try {
    const std::string keyUid = profileKeyUid();
    if (keyUid.empty()) return;
    if (!m_accountsService || !m_accountsService->isProfileMigratedToDEKEncryption(keyUid)) return;
    const KeypairRef keypair = getKeypairByKeyUid(keyUid);
    if (!keypair) return;
    replaceKeypair(*keypair);
    if (auto* profile = global::getUserProfile()) profile->setMigratedToColdWallet(!keypair->coldWallet.empty());
    QuilletMigrationArgs args;
    args.success = true;
    args.keyUid = keyUid;
    m_events->emitEvent(kNewQuilletSetEvent, args);
  } catch (const std::exception& error) {
    log().error("error refreshing profile keypair after conversion", {{"errDesription", std::string(error.what())}});
  }
}

}  // namespace wallet_account
