// The main module's links: shared and deep links resolved and opened.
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
#include "modules/shared_urls/module.h"
#include "modules/signing/module.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "records/accounts/keychain_args.h"
#include "records/messages/link_preview.h"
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
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/wallet_account/service.h"

#include "modules/main_module/module_helpers.h"

namespace main_module {

using namespace module_detail;

// --- links ---------------------------------------------------------------------------

void Module::activateVeltrixDeepLink(const QString& link) {
  // Links need the chat sections, so one that comes early is held and buildChatSections replays
  // it. There is room for a single link: a second early one replaces the first.
  if (!m_chatsLoaded) {
    m_pendingDeepLink = link;
    return;
  }
  if (!m_view) return;
  // Popups are asked to close before the kind of link is known, so this happens for every link
  // that gets this far.
  emit m_view->closePopupsRequested();
  // Wallet connection links are taken out first and handed to the view whole; none of the parsing
  // below sees them.
  if (isWalletConnectLink(link)) {
    emit m_view->wcLinkActivated(link);
    return;
  }
  const QString publicKey = userPublicKey();
  // Without the shared links module the data stays empty, which makes the test below skip the
  // message branch.
  const records::shared_urls::SharedMessageUrlData message =
      m_sharedUrlsModule ? m_sharedUrlsModule->parseMessageUrl(link) : records::shared_urls::SharedMessageUrlData{};
  // A message link needs both its chat and its message id; with either missing the link is tried
  // as the other kinds.
  if (!message.chatId.empty() && !message.messageId.empty()) {
    // A message outside any community belongs to the personal section, whose id is the user's own
    // public key.
    const QString sectionId = message.communityId.empty() ? publicKey : qs(message.communityId);
    if (m_activeSectionId != sectionId) setActiveSectionById(sectionId);
    emit m_view->navigateToMessageDetails();
    // Ends the handling only if the section opened the chat. Otherwise the link goes on through
    // the checks below, with the section switch and the navigation already done.
    if (openSectionChatAndMessage(sectionId, qs(message.chatId), qs(message.messageId))) return;
  }
  // The path is compared as a whole with the fixed targets, so a longer path that merely begins
  // with one of them does not match.
  const QString path = deepLinkPath(link);
  if (path == QLatin1String("contact-requests")) {
    emit m_view->openActivityCenter(5);
    return;
  }
  if (path == QLatin1String("chats")) {
    setActiveSectionById(publicKey);
    emit m_view->navigateToMessageList();
    return;
  }
  if (path == QLatin1String("ac")) {
    emit m_view->openActivityCenter(0);
    return;
  }
  kLog.info("No generic navigation target found in deep link");
  // Private chat links are tried before the shared link parser; true means the link is used up,
  // even if its chat could not be opened.
  if (resolvePrivateChatDeepLink(link)) return;
  records::shared_urls::SharedUrlData shared;
  if (m_sharedUrlsModule)
    shared = m_sharedUrlsModule->parseSharedUrl(link);
  else
    shared.parseFailed = true;
  // Refers into shared, so it is taken after the parse has filled that object.
  const std::string& communityId = shared.community.communityId;
  // A link that could not be parsed, or that had no module to parse it, goes to the view as an
  // ordinary address. A parsed link with no channel, community or contact does nothing.
  if (shared.parseFailed) {
    emit m_view->openUrl(link);
  } else if (!shared.channel.channelUuid.empty()) {
    // The channel is tested before the community because its link needs both ids; the other way
    // round, a channel link would open just its community.
    onVeltrixUrlRequested(VeltrixUrlAction::OpenCommunityChannel, qs(communityId), qs(shared.channel.channelUuid), {});
  } else if (!communityId.empty()) {
    onVeltrixUrlRequested(VeltrixUrlAction::OpenCommunity, qs(communityId), {}, {});
  } else if (!shared.contact.publicKey.empty()) {
    onVeltrixUrlRequested(VeltrixUrlAction::DisplayUserProfile, {}, {}, qs(shared.contact.publicKey));
  }
}

// Returns true when the link was recognised and dealt with, false to let the caller try other
// kinds. The view must exist, which the caller has checked.
bool Module::resolvePrivateChatDeepLink(const QString& link) {
  const QString rest = removeDeepLinkPrefix(link);
  // Can be null when the personal section has no module; both branches test it before use.
  ChatSectionPort* personal = chatSectionModule(userPublicKey());
  if (rest.startsWith(QLatin1String("p/"))) {
    // Skips the two characters of the prefix, so "p/KEY" gives "KEY". An empty key falls through
    // to the group check, which rejects it and returns false.
    const QString key = cutAtLinkParameters(rest.mid(2));
    if (!key.isEmpty()) {
      emit m_view->navigateToMessageDetails();
      if (personal) personal->switchToOrCreateOneToOneChat(key);
      return true;
    }
  }
  if (!rest.startsWith(QLatin1String("g/"))) return false;
  // The group's chat id follows the "a2=" marker. In "g/x&a2=ID" the marker is at 4, and reading
  // from 4 + 3 = 7 gives "ID".
  const qsizetype marker = rest.indexOf(QLatin1String("a2="));
  if (marker < 0) return false;
  const QString chatId = cutAtLinkParameters(rest.mid(marker + 3));
  if (chatId.isEmpty()) return false;
  const QString publicKey = userPublicKey();
  // The personal section is brought up before the group is looked for, so it is shown even if the
  // group turns out to be unknown.
  if (m_activeSectionId != publicKey) setActiveSectionById(publicKey);
  // The name of the call notwithstanding, it is asked of the personal section here, so that an
  // unknown id is not made the active chat.
  if (personal && personal->communityContainsChat(chatId)) {
    emit m_view->navigateToMessageDetails();
    personal->setActiveItem(chatId);
  } else {
    kLog.warn("Unable to resolve private group chat deep link", {{"groupChatId", chatId}});
  }
  // An unknown group also counts as handled, so the caller does not pass the link on to the shared
  // link parser.
  return true;
}

// A community that is a section of the window is switched to; one the community
// service knows is spectated; any other is fetched and spectated when its data arrives,
// then the channel of the link opens.
void Module::onVeltrixUrlRequested(VeltrixUrlAction action, const QString& communityId, const QString& chatId,
                                   const QString& userId) {
  if (action == VeltrixUrlAction::OpenCommunityChannel || action == VeltrixUrlAction::OpenCommunity) {
    // A channel's full chat id is the community id followed directly by the channel's own id:
    // "0xab" and "c1" give "0xabc1". It stays empty when just the community is asked for.
    const QString fullChatId = action == VeltrixUrlAction::OpenCommunityChannel ? communityId + chatId : QString();
    if (m_view && m_view->viewModel().hasItem(communityId)) {
      switchTo(communityId, fullChatId, {});
      return;
    }
    if (!m_services.community) return;
    // An empty id in the answer means that the service does not know the community.
    if (!m_services.community->getCommunityById(communityId.toStdString())->id.empty()) {
      m_controller->spectateCommunity(communityId);
      return;
    }
    // The fetch routes take the channel's own id without the community in front, unlike the switch
    // above.
    const QString channelUuid = action == VeltrixUrlAction::OpenCommunityChannel ? chatId : QString();
    // The communities portal fetches it, with its countdown, cancel and retry.
    if (m_startPendingCommunityFetch) {
      // When this callback is set it takes over the whole fetch, and the direct request below must
      // not be sent as well.
      m_startPendingCommunityFetch(communityId, channelUuid);
      return;
    }
    // The target is noted before the request goes out, so it is already in place when the reply is
    // handled.
    setCommunityIdToSpectate(communityId, channelUuid);
    m_services.community->requestCommunityInfo(communityId.toStdString());
    return;
  }
  // A compressed key can be turned into the full form locally, with no lookup.
  if (isCompressedChatKey(userId.toStdString())) {
    displayUserProfile(qs(global::toDecompressedPk(userId.toStdString())));
    return;
  }
  // Whatever is not a compressed key goes through the name lookup. Nothing is displayed yet; the
  // reason travels with the request to say what it was for.
  resolveENS(userId, {}, kDisplayUserProfileReason);
}

// False covers both a section without a module and a chat the section could not open, so the
// caller can try something else.
bool Module::openSectionChatAndMessage(const QString& sectionId, const QString& chatId, const QString& messageId) {
  ChatSectionPort* section = chatSectionModule(sectionId);
  return section && section->openCommunityChatAndScrollToMessage(chatId, messageId);
}

void Module::displayUserProfile(const QString& publicKey) {
  const records::contacts::ContactsDto contact = m_controller->getContact(publicKey);
  // A mutual contact gets the one-to-one chat instead of the profile. If the personal section has
  // no module, the profile is shown for a contact too.
  if (contact.hasAddedUs && contact.added && !contact.removed && !contact.blocked) {
    if (ChatSectionPort* personal = chatSectionModule(userPublicKey())) {
      personal->switchToOrCreateOneToOneChat(publicKey);
      return;
    }
  }
  if (m_view) emit m_view->displayUserProfile(publicKey);
}

}  // namespace main_module
