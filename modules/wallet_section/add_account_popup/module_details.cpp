// The add-account popup's address details: whether each shown address is an account of
// the wallet already and whether it has activity on chain. The list of a path ending
// in "/" is scanned on request; the picked address, a private key's and a watched
// one are asked for as soon as they are known. The wallet account service answers
// each address twice: at once whether it exists, later its details (only those of
// this popup's latest request are taken). The popup's scanning flag is raised with
// each request and lowered by the next derivation or a new address.
#include "core/log/log.h"
#include "modules/shared_models/address_details_request.h"
#include "modules/shared_models/qml_shared.h"
#include "modules/wallet_section/add_account_popup/module.h"
#include "modules/wallet_section/add_account_popup/view.h"
#include "services/wallet_account/service.h"

namespace add_account {

namespace {

constexpr vlog::Logger kLog("wallet-section-module");
constexpr const char* kUnexpectedState = "derived addresses received in the state in which the app doesn't expect them";

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void Module::startScanningForActivity() {
  if (m_closed.isSet()) return;
  m_view->setScanningForActivityIsOngoing(true);
  std::vector<std::string> addresses;
  for (const auto& item : m_view->derivedAddressModel().items()) addresses.push_back(item->getAddress().toStdString());
  fetchDetailsForAddresses(addresses);
}

void Module::fetchDetailsForAddresses(const std::vector<std::string>& addresses) {
  m_detailsRequestId = shared_models::newAddressDetailsRequestId();
  m_walletAccountService->fetchDetailsForAddresses(m_detailsRequestId, addresses);
}

void Module::updateDerivedAddresses(const std::vector<wallet_account::DerivedAddressDto>& details,
                                    const std::string& error, bool fromAddressDetails) {
  if (m_closed.isSet() || !m_view->getScanningForActivityIsOngoing()) return;
  const bool failed = !error.empty() && fromAddressDetails;
  if (failed) kLog.error("fetching address details error", {{"err", error}});
  const StatePtr state = m_view->currentState();
  if (!state) {
    kLog.error("waa_cannot resolve current state");
    return;
  }
  // Only an answer about exactly one address is merged. The service tells whether
  // addresses exist with every address it has checked so far, so each later answer of
  // a scan over several addresses is refused here too.
  if (details.size() != 1) {
    kLog.error("unknown error, since the length of the response is not expected",
               {{"length", std::int64_t(details.size())}});
    return;
  }
  const auto& record = details.front();
  const auto item = shared_models::newDerivedAddressItem(0, qs(record.address), qs(record.publicKey), qs(record.path),
                                                         record.alreadyCreated, record.hasActivity,
                                                         fromAddressDetails || error.empty(), fromAddressDetails,
                                                         failed);
  const auto sameAs = [&](const shared_models::DerivedAddressItem& other) {
    return shared_models::sameAddress(item->getAddress(), other.getAddress());
  };
  switch (state->stateType()) {
    case AddAccountStateType::EnterPrivateKey:
      if (sameAs(m_view->privateKeyAccAddress()))
        m_view->setPrivateKeyAccAddress(*item);
      else
        kLog.error(kUnexpectedState);
      return;
    case AddAccountStateType::Main:
      if (isWatchOnly(m_view->selectedOrigin()) && sameAs(m_view->watchOnlyAccAddress())) {
        m_view->setWatchOnlyAccAddress(*item);
        return;
      }
      // The selected address keeps its own public key and path: the details answer
      // knows neither.
      if (sameAs(m_view->selectedDerivedAddress())) {
        item->setPublicKey(m_view->selectedDerivedAddress().getPublicKey());
        item->setPath(m_view->selectedDerivedAddress().getPath());
        m_view->setSelectedDerivedAddress(*item);
      }
      m_view->derivedAddressModel().updateDetails(item->getAddress(), item->getHasActivity(), fromAddressDetails,
                                                  failed);
      return;
    default:
      kLog.error(kUnexpectedState);
      return;
  }
}

}  // namespace add_account
