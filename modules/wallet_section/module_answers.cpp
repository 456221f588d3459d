// What the section answers its view from the backend and the stores: paired
// devices, the RPC statistics, whether the profile can prove it owns addresses, and
// the checksum test of an address.
#include "modules/wallet_section/module.h"

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/node/rpc_stats.h"
#include "services/wallet_account/service.h"

namespace wallet_section {

namespace {
const vlog::Logger kLog{"wallet-section-module"};
}  // namespace

// The wallet account service asks the backend on every call and logs a failure.
bool Module::hasPairedDevices() const { return m_services.walletAccount && m_services.walletAccount->hasPairedDevices(); }

bool Module::isChecksumValidForAddress(const QString& address) const {
  return m_services.walletAccount && m_services.walletAccount->isChecksumValidForAddress(address.toStdString());
}

QString Module::getRpcStats() const { return QString::fromStdString(node::getRpcStats()); }

void Module::resetRpcStats() { node::resetRpcStats(); }

bool Module::canProfileProveOwnershipOfProvidedAddresses(const QString& addressesJson) const {
  nlohmann::ordered_json value;
  try {
    value = nlohmann::ordered_json::parse(addressesJson.toStdString());
  } catch (const nlohmann::json::exception& error) {
    kLog.error("Failed to parse addresses for proving ownership: ", {{"msg", std::string(error.what())}});
    return false;
  }
  std::vector<std::string> addresses;
  if (value.is_array())
    for (const auto& element : value) addresses.push_back(element.is_string() ? element.get<std::string>() : "");
  const std::string profileKeyUid = global::getUserProfile() ? global::getUserProfile()->getKeyUid().toStdString() : "";
  for (const std::string& address : addresses) {
    const auto keypair =
        m_services.walletAccount ? m_services.walletAccount->getKeypairByAccountAddress(address) : nullptr;
    if (!keypair) return false;
    if (keypair->keyUid == profileKeyUid) continue;
    if (!keypair->coldWallet.empty()) return false;
  }
  return true;
}

}  // namespace wallet_section
