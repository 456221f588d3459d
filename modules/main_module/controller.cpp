/*
 * Connects the event bus to the main module: after init(), each subscribed event is unpacked, its
 * std::string fields are turned into QString, and its handler calls the module, the global user
 * profile or the token supply refresh. In the other direction the module calls methods here that
 * go on to a service, to the backend by RPC, or back onto the bus. The handlers live in one
 * EventSubscriptions object, made by init() and dropped by release(), and they hold references to
 * the module and partly to the controller, so both must outlive it. Services may be null, and a
 * method whose service is absent does nothing or returns an empty or false result.
 */
#include "modules/main_module/controller.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "modules/main_module/io_interface.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_events.h"
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/community_token_events.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "records/notifications/notification_details.h"
#include "records/notifications/notification_events.h"
#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"
#include "records/shared_urls/url_activated_args.h"
#include "records/signals/network_signals.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/mailservers/mailservers_events.h"
#include "services/node/node_events.h"
#include "services/settings/service.h"
#include "records/signals/signal_events.h"
#include "records/wallet/network_events.h"

namespace main_module {
namespace {

const vlog::Logger kLog{"main-module-controller"};
// Used for the archive import calls alone, so their failures appear in the log under the community
// service and not under this controller.
const vlog::Logger kCommunityLog{"community-service"};

// Reads the text as UTF-8. The event records hold std::string while the module's interface takes
// QString, so nearly every handler below passes its fields through here.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// Sends a call without parameters and stops any std::exception at this point, so a failed request
// to change the import speed costs a log entry and does not reach the code that reacts to the
// window's focus.
void callArchivesImport(const char* method, const char* failure) {
  try {
    callPrivateRPC(method, nlohmann::ordered_json::array());
  } catch (const std::exception& error) {
    kCommunityLog.error(failure, {{"msg", std::string(error.what())}});
  }
}

}  // namespace

// Keeps a reference to the module and subscribes nothing yet, so no event reaches the module
// before init(), even if it is still being built when it creates its controller.
Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events, Services services)
    : m_delegate(delegate), m_events(std::move(events)), m_services(std::move(services)) {}

// Defined here because the header only forward-declares EventSubscriptions, and unique_ptr needs
// the complete type to delete it. m_subscriptions is the last member and so is destroyed first,
// while the bus and the services that the handlers use still exist.
Controller::~Controller() = default;

void Controller::init() {
  // A second call while subscribed changes nothing, so no event is handled twice. After release()
  // the pointer is null again and init() subscribes anew.
  if (!m_events || m_subscriptions) return;
  // Has to exist before subscribe(), which dereferences it without a check.
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  subscribe();
}

void Controller::release() { m_subscriptions.reset(); }

void Controller::subscribe() {
  EventSubscriptions& on = *m_subscriptions;
  // The handlers capture this reference to the module itself, not a pointer to the controller,
  // unless they also need a controller method.
  AccessInterface& module = m_delegate;
  on.on(
      signal_records::kMediaServerStartedSignal,
      [&module](const signal_records::MediaServerStartedSignal& signal) { module.onMediaServerStarted(signal.port); });
  // Chats, community data and contacts report their loading separately, and nothing here puts them
  // in an order or waits for all three; the module must cope with any sequence.
  on.on(records::chat::kActiveChatsLoaded, [&module](const Args&) { module.onChatsLoaded(); });
  on.on(records::communities::kCommunityDataLoaded, [&module](const Args&) { module.onCommunityDataLoaded(); });
  on.on(records::contacts::kContactsLoaded, [&module](const Args&) { module.onContactsLoaded(); });
  on.on(mailservers::kMailserverNotWorking, [&module](const Args&) { module.emitMailserverNotWorking(); });
  on.on(node::kMessagingNetworkConnected, [&module](const Args&) { module.emitMessagingNetworkConnected(); });
  on.on(node::kMessagingNetworkDisconnected, [&module](const Args&) { module.emitMessagingNetworkDisconnected(); });
  on.on(notifications::kToggleSection, [&module](const notifications::ToggleSectionArgs& args) {
    module.toggleSection(bridge::SectionType(args.sectionType));
  });
  on.on(
      records::contacts::kEnsResolved, [&module](const records::contacts::ResolvedContactArgs& args) {
        module.resolvedENS(qs(args.pubkey), qs(args.address), qs(args.uuid), qs(args.reason));
      });
  // The section is made active first and the chat opened in it afterwards. An empty chat id stops
  // after the first step, so an event with only a section id just switches the section. This is
  // also where the event emitted by switchTo() arrives.
  on.on(
      notifications::kMakeSectionChatActive, [&module](const notifications::ActiveSectionChatArgs& args) {
        module.activeSectionSet(args.sectionId, false);
        if (!args.chatId.isEmpty()) module.openSectionChatAndMessage(args.sectionId, args.chatId, args.messageId);
      });
  on.on<UrlActivatedArgs>(kUrlActivatedEvent,
                          [&module](const UrlActivatedArgs& args) { module.activateVeltrixDeepLink(qs(args.url)); });
  on.on(
      notifications::kOsNotificationClicked,
      [&module](const notifications::ClickedNotificationArgs& args) { module.osNotificationClicked(args.details); });
  on.on(notifications::kClosePopupsRequested, [&module](const Args&) { module.emitClosePopupsRequested(); });
  // Both display events carry the same argument type. The system notification takes only the title
  // and the message, while the in-app banner below also gets the details, which it needs to join
  // messages of one chat and to know where a click leads.
  on.on(
      notifications::kDisplayWindowsOsNotification, [&module](const notifications::NotificationArgs& args) {
        module.displayWindowsOsNotification(args.title, args.message);
      });
  on.on(
      notifications::kDisplayAppNotification, [&module](const notifications::NotificationArgs& args) {
        module.displayEphemeralNotification(args.title, args.message, args.details);
      });
  on.on(notifications::kPlayNotificationSound, [&module](const Args&) { module.onPlayNotificationSound(); });
  // The one handler in this method that bypasses the module: it writes the status into the global
  // profile, the same object that setCurrentUserStatus() updates after a change made here.
  on.on(
      records::settings::kCurrentUserStatusUpdated, [](const records::settings::CurrentUserStatusArgs& args) {
        global::getUserProfile()->setCurrentUserStatus(args.statusType);
      });
  on.on(records::communities::kCommunityMyRequestAdded, [&module](const Args&) { module.onMyRequestAdded(); });
  // These handlers go into the same m_subscriptions object, so release() drops them together with
  // the others.
  subscribeCommunityTokens();
  on.on(records::settings::kProfileMigrationNeededUpdated, [&module](const Args&) { module.checkAndPerformProfileMigrationIfNeeded(); });
  on.on(records::wallet::kNetworkEnabledUpdated, [&module](const Args&) { module.onAppNetworkChanged(); });
  // All four events carry ContactArgs and mean the same to the module: look at this contact again.
  // The braced list compiles only while the four constants have one type, so an event with another
  // payload needs its own subscription.
  for (const auto event : {records::contacts::kContactUpdated, records::contacts::kContactNicknameChanged,
                           records::contacts::kContactBlocked, records::contacts::kContactUnblocked}) {
    on.on(
        event, [&module](const records::contacts::ContactArgs& args) { module.contactUpdated(qs(args.contactId)); });
  }
  // The user's own name is treated as a contact change under the user's own key. The key is read
  // from the profile when the event arrives, not when the handler is subscribed.
  on.on(records::contacts::kLoggedInUserNameChanged,
        [&module](const Args&) { module.contactUpdated(global::getUserProfile()->getPubKey()); });
}

// The supply refresh runs before the state change it comes with; a completed airdrop
// or remote destruction changes who holds the token, so the members' token-gated
// permissions may need a new evaluation.
void Controller::subscribeCommunityTokens() {
  using namespace community_tokens;
  EventSubscriptions& on = *m_subscriptions;
  AccessInterface& module = m_delegate;
  on.on<CommunityTokenDeploymentArgs>(kTokenDeploymentStoredEvent, [&module](const CommunityTokenDeploymentArgs& a) {
    module.onCommunityTokenDeploymentStored(a.communityToken, qs(a.error));
  });
  on.on<OwnerTokenDeploymentArgs>(kOwnerTokenDeploymentStoredEvent, [&module](const OwnerTokenDeploymentArgs& a) {
    module.onOwnerTokensDeploymentStored(a.ownerToken, a.masterToken, qs(a.error));
  });
  on.on<CommunityTokenDeployedStatusArgs>(
      kTokenDeployStatusEvent, [&module](const CommunityTokenDeployedStatusArgs& a) {
        module.onCommunityTokenDeployStateChanged(qs(a.communityId), a.chainId, qs(a.contractAddress), a.deployState);
      });
  on.on<OwnerTokenDeployedStatusArgs>(kOwnerTokenDeployStatusEvent, [&module](const OwnerTokenDeployedStatusArgs& a) {
    module.onOwnerTokenDeployStateChanged(qs(a.communityId), a.chainId, qs(a.ownerContractAddress),
                                          qs(a.masterContractAddress), a.deployState, qs(a.transactionHash));
  });
  on.on<CommunityTokenRemovedArgs>(kTokenRemovedEvent, [&module](const CommunityTokenRemovedArgs& a) {
    module.onCommunityTokenRemoved(qs(a.communityId), a.chainId, qs(a.contractAddress));
  });
  // Captures the controller as well as the module, because the supply refresh is a method of the
  // controller. The status goes on as its plain number.
  on.on<RemoteDestructArgs>(kTokenBurnStatusEvent, [this, &module](const RemoteDestructArgs& a) {
    refreshTokenSupply(a.communityToken);
    const CommunityTokenDto& token = a.communityToken;
    module.onBurnStateChanged(qs(token.communityId), token.chainId, qs(token.address), std::uint8_t(a.status));
  });
  // Only the amounts are refreshed here; the state of the burn is reported by the status event
  // above.
  on.on<RemoteDestructArgs>(kTokenBurnActionReceivedEvent,
                            [this](const RemoteDestructArgs& a) { refreshTokenSupply(a.communityToken); });
  on.on<FinaliseOwnershipStatusArgs>(kFinaliseOwnershipStatusEvent, [&module](const FinaliseOwnershipStatusArgs& a) {
    module.onFinaliseOwnershipStatusChanged(a.isPending, qs(a.communityId));
  });
  // The module gets the addresses on every status event, whatever the status is, but the
  // permission check is asked for only with Completed, since before that the holders have not
  // changed yet.
  on.on<RemoteDestructArgs>(kTokenRemoteDestructStatusEvent, [this, &module](const RemoteDestructArgs& a) {
    refreshTokenSupply(a.communityToken);
    const CommunityTokenDto& token = a.communityToken;
    QStringList addresses;
    for (const std::string& address : a.remoteDestructAddresses) addresses << qs(address);
    module.onRemoteDestructed(qs(token.communityId), token.chainId, qs(token.address), addresses);
    if (a.status == ContractTransactionState::Completed)
      module.onRequestReevaluateMembersPermissionsIfRequired(qs(token.communityId), token.chainId, qs(token.address));
  });
  // An airdrop has no state call of its own on the module: every status refreshes the supply, and
  // Completed additionally asks for the permission check.
  on.on<AirdropArgs>(kAirdropStatusEvent, [this, &module](const AirdropArgs& a) {
    refreshTokenSupply(a.communityToken);
    const CommunityTokenDto& token = a.communityToken;
    if (a.status == ContractTransactionState::Completed)
      module.onRequestReevaluateMembersPermissionsIfRequired(qs(token.communityId), token.chainId, qs(token.address));
  });
  on.on<CommunityTokenOwnersArgs>(kTokenOwnersFetchedEvent, [&module](const CommunityTokenOwnersArgs& a) {
    module.onCommunityTokenOwnersFetched(qs(a.communityId), a.chainId, qs(a.contractAddress), a.owners);
  });
  // Shares its argument type with the fetched event above, but passes on only the ids that tell
  // which token failed; the owners list is left out.
  on.on<CommunityTokenOwnersArgs>(kTokenOwnersLoadingFailedEvent, [&module](const CommunityTokenOwnersArgs& a) {
    module.errorLoadingTokenHolders(qs(a.communityId), a.chainId, qs(a.contractAddress));
  });
  // This event and the failure below are the two answers to requestCommunityTokensDetails(). The
  // tokens come both as records and as JSON items.
  on.on<CommunityTokensDetailsArgs>(kTokenDetailsLoadedEvent, [&module](const CommunityTokensDetailsArgs& a) {
    module.onCommunityTokensDetailsLoaded(qs(a.communityId), a.communityTokens, a.communityTokenJsonItems);
  });
  on.on<CommunityTokensDetailsFailedArgs>(
      kTokenDetailsLoadingFailedEvent,
      [&module](const CommunityTokensDetailsFailedArgs& a) { module.onCommunityTokensDetailsFailed(qs(a.communityId)); });
}

// The total supply is taken from the token in the event, the other two amounts are asked of the
// service by chain id and contract address. Without the service the module is still told, with
// default-constructed amounts.
void Controller::refreshTokenSupply(const community_tokens::CommunityTokenDto& token) {
  UInt256 remaining;
  UInt256 destructed;
  if (m_services.communityTokens) {
    remaining = m_services.communityTokens->getRemainingSupply(token.chainId, token.address);
    destructed = m_services.communityTokens->getRemoteDestructedAmount(token.chainId, token.address);
  }
  m_delegate.onCommunityTokenSupplyChanged(qs(token.communityId), token.chainId, qs(token.address), token.supply,
                                           remaining, destructed);
}

void Controller::requestRevealedAccountsForAllMembers(const QString& communityId) {
  if (m_services.community) m_services.community->asyncGetRevealedAccountsForAllMembers(communityId.toStdString());
}

void Controller::spectateCommunity(const QString& communityId) {
  if (m_services.community) m_services.community->spectateCommunity(communityId.toStdString());
}

bool Controller::requestCommunityTokensDetails(const QString& communityId) {
  // The && keeps a null service from being called and makes that case false, the same answer as
  // when the service starts no load.
  return m_services.communityTokens && m_services.communityTokens->getCommunityTokensDetailsAsync(communityId.toStdString());
}

// Changes no section itself. It only emits the event, and the handler in subscribe() does the
// work, so the window's own requests and those from notifications take one path; before init()
// that handler is not there.
void Controller::switchTo(const QString& sectionId, const QString& chatId, const QString& messageId) {
  if (!m_events) return;
  notifications::ActiveSectionChatArgs args;
  args.sectionId = sectionId;
  args.chatId = chatId;
  args.messageId = messageId;
  m_events->emitEvent(notifications::kMakeSectionChatActive, args);
}

records::contacts::ContactsDto Controller::getContact(const QString& publicKey) const {
  if (!m_services.contacts) return {};
  return m_services.contacts->getContactDetails(publicKey.toStdString()).dto;
}

// Runs in a fixed order: turn the sending flag on, send the status, store it, then save the flag
// that fits the status. Only when all of this has succeeded are the profile and the contacts'
// event updated, so a failure leaves both untouched.
void Controller::setCurrentUserStatus(qlonglong requested) {
  settings::Service* settings = m_services.settings.get();
  if (!settings) return;
  // The range is checked on the wide value before narrowing. A request of 257 cut to eight bits
  // would become 1, a valid status; checked first, it becomes 0, as do -1 and 5.
  const std::uint8_t status = requested >= 0 && requested <= 4 ? std::uint8_t(requested) : 0;
  // Must be read before the first save, as it is the value the error path writes back.
  const bool earlier = settings->settings().sendStatusUpdates;
  // True from the moment the flag has been saved as on until its final value is stored. If the
  // very first save fails it is still false, and there is nothing to put back.
  bool changed = false;
  try {
    // The flag is on while the status call runs, whatever it was before. saveSetting() reports
    // failure by its result, so it is turned into an exception to share the error path with the
    // RPC call.
    if (!settings->saveSetting("send-status-updates?", true)) throw std::runtime_error("saving failed");
    changed = true;
    callPrivateRPC("zephelext_setUserStatus", nlohmann::ordered_json::array({status, ""}));
    settings->setCurrentUserStatusType(status);
    // Statuses 1 and 3 leave the flag on; 0, 2 and 4 turn it off. A request of 7, for example,
    // becomes status 0 and so ends with the flag saved as false.
    const bool sendUpdates = status == 1 || status == 3;
    if (!settings->saveSetting("send-status-updates?", sendUpdates)) throw std::runtime_error("saving failed");
    // The settings object follows only after the save has succeeded, so it does not take over a
    // flag that could not be stored.
    settings->setSendStatusUpdates(sendUpdates);
    changed = false;
  } catch (const std::exception& error) {
    kLog.error("error updating user status", {{"errDescription", std::string(error.what())}});
    // The flag saved on the way is put back, so that the backend keeps sending
    // (or not sending) status updates as before the failed change.
    if (changed) settings->saveSetting("send-status-updates?", earlier);
    // Leaves before the profile and the event, so the window and the contact lists do not show a
    // status that was not set.
    return;
  }
  global::UserProfile* profile = global::getUserProfile();
  profile->setCurrentUserStatus(status);
  if (!m_events) return;
  records::contacts::ContactsStatusUpdatedArgs args;
  signal_records::StatusUpdateDto update;
  update.publicKey = profile->getPubKey().toStdString();
  // Read back from the settings after the new type was stored there, because the event also needs
  // the clock and the text that belong to the status, which the caller does not pass.
  const records::settings::CurrentUserStatus& current = settings->settings().currentUserStatus;
  update.statusType = current.statusType;
  update.clock = current.clock;
  update.text = current.text;
  // The user's own status travels in the event used for contacts, as a list of one update under
  // the user's own key.
  args.statusUpdates.push_back(update);
  m_events->emitEvent(records::contacts::kContactsStatusUpdated, args);
}

// Neither this nor its counterpart below remembers the speed last asked for, so every call sends a
// request, even a repeated one.
void Controller::slowdownArchivesImport() {
  callArchivesImport("zephelext_slowdownArchivesImport", "Error slowing down archives import: ");
}

void Controller::speedupArchivesImport() {
  callArchivesImport("zephelext_speedupArchivesImport", "Error speeding up archives import: ");
}

}  // namespace main_module
