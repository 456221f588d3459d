// The main module's notifications: what a notification opens and the banners it shows.
#include "modules/main_module/module.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>
#include <utility>

#include "core/config/feature_flags.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/foundation/app_quitting.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/chat_key_checks.h"
#include "modules/authentication/module.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/chat_section_port.h"
#include "modules/main_module/controller.h"
#include "modules/main_module/deep_link.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/transaction_toast.h"
#include "modules/main_module/view.h"
#include "modules/profile_section/module.h"
#include "modules/quillet_management/view.h"
#include "modules/signing/module.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "records/accounts/keychain_args.h"
#include "records/messages/link_preview.h"
#include "records/saved_addresses/saved_address_dto.h"
#include "records/wallet/transaction_event_args.h"
#include "records/wallet/wallet_event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/general/service.h"
#include "services/global/global_events.h"
#include "services/global/key_conversions.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/network/service.h"
#include "services/saved_address/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

#include "modules/main_module/module_helpers.h"

namespace main_module {

using namespace module_detail;

// --- notifications -----------------------------------------------------------------

void Module::emitClosePopupsRequested() {
  // The signal goes out through the view, so a request that comes while there is no view is
  // dropped and not kept for later.
  if (m_view) emit m_view->closePopupsRequested();
}

void Module::displayWindowsOsNotification(const QString& title, const QString& message) {
  if (m_view) emit m_view->displayWindowsOsNotification(title, message);
}

void Module::onPlayNotificationSound() {
  if (m_view) emit m_view->playNotificationSound();
}

// Each handled type first picks the section through switchTo with empty chat and message ids,
// which leaves the choice of chat to the controller. The signal that opens a view follows it.
// switchTo does not need the view, so the section still changes when there is no view to emit
// from. Types without a case here do nothing.
void Module::osNotificationClicked(const NotificationDetails& details) {
  switch (details.notificationType) {
    case NotificationType::NewContactRequest:
      switchTo(details.sectionId, {}, {});
      if (m_view) emit m_view->openActivityCenter(5);
      break;
    case NotificationType::JoinCommunityRequest:
      switchTo(details.sectionId, {}, {});
      // The section id doubles as the community id here, as the view is told which community's
      // requests to show by the same value that picked the section.
      if (m_view) emit m_view->openCommunityMembershipRequestsView(details.sectionId);
      break;
    case NotificationType::MyRequestToJoinCommunityAccepted:
      switchTo(details.sectionId, {}, {});
      break;
    case NotificationType::MyRequestToJoinCommunityRejected:
      // A rejected user is not taken to the section: the click leaves the active section as it is
      // and only writes to the log.
      kLog.warn("There is no particular action clicking on a notification informing you about rejection to join "
                "community");
      break;
    default:
      break;
  }
}

// The asset may be a token key or a symbol. It is tried as a key in tokensByKey, then as a key
// among the grouped tokens, then as a symbol on the given chain. When nothing matches, the amount
// is shown as it came: amount "1500" with the unknown asset "ABC" gives "1500 ABC", and with an
// empty asset just "1500".
QString Module::transactionAmountText(qlonglong chainId, const QString& asset, const QString& amount) const {
  const std::string text = asset.toStdString();
  std::shared_ptr<const records::wallet::TokenItemObj> found;
  if (m_services.token && !text.empty()) {
    const auto& byKey = m_services.token->tokensByKey();
    // An entry that holds a null token leaves found empty, so the search goes on in the groups as
    // if the key were absent.
    if (const auto at = byKey.find(text); at != byKey.end()) found = at->second;
    // Else a token of the groups under that key, or the first of that symbol on the chain.
    std::shared_ptr<const records::wallet::TokenItemObj> bySymbol;
    for (const auto& group : m_services.token->tokenGroups()) {
      // The break further down leaves just the inner loop over one group's tokens; this check ends
      // the walk over the groups.
      if (found) break;
      for (const auto& token : group->tokens) {
        if (!token) continue;
        // A key match is taken at once and does not look at chainId.
        if (token->key() == text) {
          found = token;
          break;
        }
        // A symbol match is only remembered, since a later token may still match as a key, which
        // takes precedence. The first one stays: further tokens of that symbol on the chain do not
        // replace it.
        if (!bySymbol && token->chainId == chainId && token->symbol() == text) bySymbol = token;
      }
    }
    if (!found) found = bySymbol;
  }
  if (!found) return asset.isEmpty() ? amount : amount + ' ' + asset;
  // The namespace is spelled out because inside this method the plain name finds the member
  // itself, which hides the free function. The symbol shown is the token's own, as the asset text
  // may have been a key.
  return main_module::transactionAmountText(amount, found->decimals, QString::fromUtf8(found->symbol()));
}

// The toast's texts are put together by prepareTransactionToast, which gets the names it needs
// through the lookups set here. A lookup whose service is absent stays unset, so the toast can be
// built with any subset of the services. Without a view nothing is prepared.
void Module::showTransactionToast(const records::wallet::TransactionArgs& args) {
  if (!m_view) return;
  TransactionToastLookups lookups;
  if (m_services.walletAccount) {
    // The lambda holds its own shared pointer, so the service lives at least as long as the lookup
    // does.
    std::shared_ptr<wallet_account::Service> wallet = m_services.walletAccount;
    lookups.walletAccountName = [wallet](const std::string& address) -> std::optional<std::string> {
      const auto account = wallet->getAccountByAddress(address);
      // An empty optional means there is no such account, which is different from an account whose
      // name is empty.
      if (!account) return std::nullopt;
      return account->name;
    };
  }
  // This lookup is set without a condition because m_view was checked on entry. It captures this,
  // which is fine as long as it is used during the call; it must not be stored beyond it. An item
  // with an empty id means that no section has that id.
  lookups.sectionName = [this](const QString& communityId) -> std::optional<QString> {
    const SectionItem item = m_view->viewModel().getSectionItemById(communityId);
    if (item.id.isEmpty()) return std::nullopt;
    return item.name;
  };
  if (m_services.communityTokens) {
    std::shared_ptr<community_tokens::Service> tokens = m_services.communityTokens;
    lookups.communityToken = [tokens](std::int64_t chainId, const std::string& address) {
      const community_tokens::CommunityTokenDto token = tokens->findCommunityToken(chainId, address);
      // Unlike the other lookups this one has no empty result: name and decimals are taken from
      // whatever record findCommunityToken returns.
      return TransactionToastLookups::Token{token.name, token.decimals};
    };
  }
  if (m_services.savedAddress) {
    std::shared_ptr<saved_address::Service> saved = m_services.savedAddress;
    lookups.savedAddressName = [saved](const std::string& address) -> std::optional<std::string> {
      const auto entry = saved->getSavedAddress(address);
      if (!entry) return std::nullopt;
      return entry->name;
    };
  }
  // The lookups have to be filled in before this call, as they are handed over here.
  const TransactionToast t = prepareTransactionToast(args.status, args.sendDetails, args.sentTransaction, lookups);
  // The arguments are matched to the signal by position alone. Two neighbours of the same type can
  // change places and still compile, so a new field must go in at the same place here and in the
  // signal.
  emit m_view->showTransactionToast(
      t.uuid, t.txType, t.fromChainId, t.toChainId, t.fromAddr, t.fromName, t.toAddr, t.toName, t.txToAddr,
      t.txToName, t.txHash, t.approvalTx, t.fromAmount, t.toAmount, t.fromAsset, t.toAsset, t.username, t.publicKey,
      t.packId, t.communityId, t.communityName, t.communityInvolvedTokens, t.communityTotalAmount,
      t.communityAmount1, t.communityAmountInfinite1, t.communityAssetName1, t.communityAssetDecimals1,
      t.communityAmount2, t.communityAmountInfinite2, t.communityAssetName2, t.communityAssetDecimals2,
      t.communityInvolvedAddress, t.communityNubmerOfInvolvedAddresses, t.communityOwnerTokenName,
      t.communityMasterTokenName, t.communityDeployedTokenName, t.status, t.error);
}

}  // namespace main_module
