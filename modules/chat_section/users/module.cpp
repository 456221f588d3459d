/*
 * Turns chat members into rows of the view's MemberModel and keeps those rows current.
 * Construction makes the view and the controller; load() starts the controller and then the view,
 * whose call back to viewDidLoad does the first fill through updateMembersList. There
 * chooseMembers picks the source, buildMemberItems makes the rows and the model takes them. The
 * event handlers do nothing while m_memberListDisabled is set or once destroy() has cleared
 * m_view. Contact, status and chat data is read through the UsersServices that the controller
 * holds.
 */
#include "modules/chat_section/users/module.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

#include "modules/chat_section/users/controller.h"
#include "modules/chat_section/users/users_services.h"
#include "modules/chat_section/users/view.h"
#include "qml_bridge/member_item.h"
#include "qml_bridge/member_model.h"

namespace users {

namespace {

using bridge::OnlineStatus;
using records::contacts::ContactsDto;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Status types 1 and 3 count as online; any other value, such as 0 or 2, is shown as inactive.
OnlineStatus onlineOf(std::int64_t statusType) {
  return statusType == 1 || statusType == 3 ? OnlineStatus::Online : OnlineStatus::Inactive;
}

// Both sides must have added each other, and a block or a removal overrides that: added and
// hasAddedUs with blocked set still gives false.
bool isContactOf(const ContactsDto& dto) { return dto.added && dto.hasAddedUs && !dto.blocked && !dto.removed; }

// States below 5 pass through and the rest fall back to 0: 4 stays 4, 7 becomes 0.
std::uint8_t contactRequestOf(const ContactsDto& dto) {
  return dto.contactRequestState < 5 ? dto.contactRequestState : 0;
}

}  // namespace

Module::Module(std::shared_ptr<EventEmitter> events, const std::string& sectionId, const std::string& chatId,
               bool belongsToCommunity, bool isUsersListAvailable, std::shared_ptr<UsersServices> services,
               bool isSectionMemberList)
    : m_isSectionMemberList(isSectionMemberList) {
  // Made without a parent, so this module has to release it in destroy(). The view's constructor
  // only stores the delegate pointer, so it may be given a module that is still being built.
  m_view = new View(this);
  m_viewVariant = QVariant::fromValue(static_cast<QObject*>(m_view));
  m_controller = std::make_unique<Controller>(this, std::move(events), sectionId, chatId, belongsToCommunity,
                                              isUsersListAvailable, std::move(services));
}

// destroy() may have run already; its check of m_view ends the second pass before the view is
// touched. Called from a destructor, it resolves to this class's version.
Module::~Module() { destroy(); }

std::unique_ptr<Module> newUsersModule(std::shared_ptr<EventEmitter> events, const std::string& sectionId,
                                       const std::string& chatId, bool belongsToCommunity,
                                       bool isUsersListAvailable, std::shared_ptr<UsersServices> services,
                                       bool isSectionMemberList) {
  return std::make_unique<Module>(std::move(events), sectionId, chatId, belongsToCommunity, isUsersListAvailable,
                                  std::move(services), isSectionMemberList);
}

// Dereferences m_view, which is null after destroy(), so callers check the view first.
bridge::MemberModel& Module::model() const { return m_view->model(); }

void Module::destroy() {
  m_controller->disconnect();
  // The variant wraps the bare view pointer; left in place, getModuleAsVariant would go on handing
  // out a view that is about to be deleted.
  m_viewVariant = QVariant();
  if (!m_view) return;
  // QML may still hold the view within this event; it goes once control returns.
  m_view->clearDelegate();
  m_view->deleteLater();
  // Null marks the module as taken down: load(), updateMembersList and the event handlers test it
  // before they reach the model.
  m_view = nullptr;
}

// Does nothing once the first fill is done or after destroy(). The view's load() comes straight
// back as viewDidLoad, so the model is filled and isLoaded() is true when this returns.
void Module::load() {
  if (m_moduleLoaded || !m_view) return;
  m_controller->init();
  m_view->load();
}

bool Module::isLoaded() const { return m_moduleLoaded; }

QVariant Module::getModuleAsVariant() const { return m_viewVariant; }

void Module::viewDidLoad() {
  // An empty list asks for the members to be read from their source; it does not clear the model.
  // The module counts as loaded afterwards even if no list could be chosen.
  updateMembersList({});
  m_moduleLoaded = true;
}

// Gives a new row, or null when there is none to add. With replace false it also acts on the
// model: outside a community, a member who has not joined loses the row here, and a member already
// listed is skipped. With replace true the caller sets the whole list, so neither check applies
// and a member who has not joined gets a row as well.
std::shared_ptr<bridge::MemberItem> Module::buildMemberItem(const ChatMember& member, bool replace) {
  if (member.id.empty()) return nullptr;
  const QString key = qs(member.id);
  if (!replace) {
    if (m_controller->belongsToCommunity() || member.joined) {
      if (model().containsPubKey(key)) return nullptr;
    } else {
      // Outside communities a member who has not joined is not listed.
      model().removeItemById(key);
      return nullptr;
    }
  }
  UsersServices& services = m_controller->services();
  const ContactDetails details = services.getContactDetails(member.id);
  // The user's own status comes from the profile; everybody else's comes from the contacts
  // service.
  const OnlineStatus online = member.id == services.myPublicKey()
                                  ? onlineOf(services.myCurrentUserStatus())
                                  : onlineOf(services.getContactStatus(member.id).statusType);
  return bridge::newMemberItemFromContact(details, online, 0, QString(), member.role, QString(), member.joined);
}

// Null rows are left out, so the result can be shorter than members. The check for listed keys
// sees only what the model holds already, not the rows built earlier in this loop.
std::vector<std::shared_ptr<bridge::MemberItem>> Module::buildMemberItems(const std::vector<ChatMember>& members,
                                                                          bool replace) {
  std::vector<std::shared_ptr<bridge::MemberItem>> items;
  items.reserve(members.size());
  for (const ChatMember& member : members)
    if (auto item = buildMemberItem(member, replace)) items.push_back(std::move(item));
  return items;
}

// Expects members to come in empty, since the last step uses emptiness to decide on the fallback.
// True may still come with an empty list, which then adds no rows.
bool Module::chooseMembers(std::vector<ChatMember>& members) {
  UsersServices& services = m_controller->services();
  if (m_controller->belongsToCommunity()) {
    const CommunityMembersFacts community = services.getCommunityById(m_controller->sectionId());
    if (m_isSectionMemberList) {
      members = community.members;
    } else {
      const auto chat = std::find_if(community.chats.begin(), community.chats.end(),
                                     [this](const auto& c) { return c.id == m_controller->chatId(); });
      // A chat id that the community does not list gives default facts; their tokenGated is false,
      // so it is handled like a channel that is not gated.
      const ChannelMembersFacts channel = chat == community.chats.end() ? ChannelMembersFacts{} : *chat;
      // Only a token-gated channel has members of its own; the others show the community's.
      if (!channel.tokenGated) {
        // Silences the event handlers until a later updateMembersList finds the channel gated and
        // clears the flag.
        m_memberListDisabled = true;
        return false;
      }
      m_memberListDisabled = false;
      if (!channel.members.empty()) {
        members = channel.members;
      } else if (channel.missingEncryptionKey) {
        // An empty list may only mean that the key is missing, so the rows stay as they are
        // instead of showing the whole community.
        return false;
      } else {
        members = community.members;
      }
    }
  }
  // A chat's own list falls back to the chat's members; the whole community's list has
  // no chat to read (its chat id is empty) and stays empty for a community without
  // members, such as one the user has just left.
  if (members.empty() && !m_isSectionMemberList) members = services.getChatById(m_controller->chatId()).members;
  return true;
}

void Module::updateMembersList(const std::vector<ChatMember>& membersToReset) {
  // The disabled flag is deliberately not tested here, because chooseMembers has to run for the
  // flag to be cleared again.
  if (!m_view) return;
  if (!membersToReset.empty()) {
    model().setItems(buildMemberItems(membersToReset, true));
    return;
  }
  std::vector<ChatMember> members;
  if (!chooseMembers(members)) return;
  // This path does not look for rows that the chosen list lacks; onMembersChanged and
  // onChatMemberRemoved take those out.
  model().addItems(buildMemberItems(members, false));
}

void Module::contactNicknameChanged(const std::string& publicKey) {
  if (m_memberListDisabled || !m_view) return;
  const ContactDetails details = m_controller->services().getContactDetails(publicKey);
  model().setName(qs(publicKey), qs(details.dto.displayName), qs(details.dto.name), qs(details.dto.localNickname));
}

void Module::contactsStatusUpdated(const std::vector<StatusUpdateDto>& statusUpdates) {
  if (m_memberListDisabled || !m_view) return;
  for (const StatusUpdateDto& update : statusUpdates)
    model().setOnlineStatus(qs(update.publicKey), onlineOf(update.statusType));
}

// Refreshes what the contact record holds. Role and joined state belong to the chat and are left
// alone; onChatMemberUpdated sets those.
void Module::contactUpdated(const std::string& publicKey) {
  if (m_memberListDisabled || !m_view) return;
  const ContactDetails details = m_controller->services().getContactDetails(publicKey);
  const ContactsDto& dto = details.dto;
  model().updateContactFields(qs(publicKey), qs(dto.displayName), qs(dto.name), dto.ensVerified,
                              qs(dto.localNickname), qs(dto.alias), qs(details.icon), isContactOf(dto), dto.blocked,
                              dto.trustStatus, contactRequestOf(dto));
}

// The view is not tested here because contactUpdated does it.
void Module::userProfileUpdated() {
  if (m_memberListDisabled) return;
  contactUpdated(m_controller->services().myPublicKey());
}

void Module::loggedInUserImageChanged() {
  if (m_memberListDisabled || !m_view) return;
  const UsersServices& services = m_controller->services();
  model().setIcon(qs(services.myPublicKey()), qs(services.myThumbnailImage()));
}

void Module::onChatMembersAdded(const std::vector<std::string>& ids) {
  if (m_memberListDisabled || !m_view) return;
  std::vector<ChatMember> members;
  members.reserve(ids.size());
  for (const std::string& id : ids) {
    ChatMember member;
    member.id = id;
    // The event carries ids only. Left unjoined, a member outside a community would have the row
    // removed by buildMemberItem instead of added.
    member.joined = true;
    members.push_back(std::move(member));
  }
  model().addItems(buildMemberItems(members, false));
}

// Brings the rows in line with a full member list. Outside a community, with rows A, B, C and
// members A joined, C not joined, D joined: C and D go to buildMemberItems, where C loses its row
// and D gets one; then B, absent from the members, is removed.
void Module::onMembersChanged(const std::vector<ChatMember>& members) {
  if (m_memberListDisabled || !m_view) return;
  // A copy of the keys, so the removal loop at the end can walk it while rows leave the model.
  const QStringList current = model().getItemPubKeys();
  const QSet<QString> known(current.begin(), current.end());
  QSet<QString> listed;
  std::vector<ChatMember> newMembers;
  // Outside communities a listed member who is no longer joined goes too: building
  // that member's row removes it.
  const bool dropLeavers = !m_controller->belongsToCommunity();
  for (const ChatMember& member : members) {
    const QString key = qs(member.id);
    listed.insert(key);
    if (!known.contains(key) || (dropLeavers && !member.joined)) newMembers.push_back(member);
  }
  model().addItems(buildMemberItems(newMembers, false));
  for (const QString& key : current)
    if (!listed.contains(key)) onChatMemberRemoved(key.toStdString());
}

void Module::onChatMemberRemoved(const std::string& id) {
  if (m_memberListDisabled || !m_view) return;
  model().removeItemById(qs(id));
}

// Role and joined come from the event, the other fields from a fresh read of the contact. A false
// joined is written to the row; the row is not removed here.
void Module::onChatMemberUpdated(const std::string& id, MemberRole role, bool joined) {
  if (m_memberListDisabled || !m_view) return;
  const ContactDetails details = m_controller->services().getContactDetails(id);
  const ContactsDto& dto = details.dto;
  model().updateItem(qs(id), qs(dto.displayName), qs(dto.name), dto.ensVerified, qs(dto.localNickname),
                     qs(dto.alias), qs(details.icon), isContactOf(dto), dto.blocked, role, joined, 0,
                     dto.trustStatus, contactRequestOf(dto));
}

void Module::addGroupMembers(const std::vector<std::string>& pubKeys) {
  m_controller->services().addGroupMembers("", m_controller->chatId(), pubKeys);
}

void Module::removeGroupMembers(const std::vector<std::string>& pubKeys) {
  m_controller->services().removeMembersFromGroupChat("", m_controller->chatId(), pubKeys);
}

}  // namespace users
