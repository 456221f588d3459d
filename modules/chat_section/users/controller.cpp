/*
 * Links a members list to the event bus: contact and chat-member events come in, and the matching
 * calls on the list's module go out. The constructor only stores its parts; nothing is followed
 * until init, which registers each handler through subscribe under one shared id. Handlers pass
 * contact ids or member records on, and those for chat members first drop events of other chats.
 * Some bring the contacts cache up to date before calling the module, so rows can be built from
 * it. A shared flag, set by init and cleared by disconnect, decides whether a handler still acts,
 * and destruction disconnects too.
 */
#include "modules/chat_section/users/controller.h"

#include "core/events/event_emitter.h"
#include "modules/chat_section/users/module_interface.h"
#include "modules/chat_section/users/users_services.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"

namespace users {

using records::chat::ChatMemberRemovedArgs;
using records::chat::ChatMembersAddedArgs;
using records::chat::ChatMembersChangedArgs;
using records::contacts::ContactArgs;
using records::contacts::ContactRemovedArgs;
using records::contacts::ContactsStatusUpdatedArgs;

// The emitter is copied into m_events and only then moved into m_subscriptions. Members are
// initialised in the order of their declaration, so m_subscriptions has to stay declared after
// m_events, or m_events would copy a pointer already emptied.
Controller::Controller(AccessInterface* delegate, std::shared_ptr<EventEmitter> events, std::string sectionId,
                       std::string chatId, bool belongsToCommunity, bool isUsersListAvailable,
                       std::shared_ptr<UsersServices> services)
    : m_delegate(delegate),
      m_events(events),
      m_handlerId(Uuid::random()),
      m_sectionId(std::move(sectionId)),
      m_chatId(std::move(chatId)),
      m_belongsToCommunity(belongsToCommunity),
      m_isUsersListAvailable(isUsersListAvailable),
      m_services(std::move(services)),
      m_subscriptions(std::move(events)) {}

// The handlers hold plain pointers to the module and the services, so they must be cut off before
// this object goes.
Controller::~Controller() { disconnect(); }

// The handlers hand the record on as the plain Args: the users' services read it
// (UsersServices), so that their stand-ins may carry records of their own.
template <class A, class Body>
void Controller::subscribe(Event<A> event, Body body) {
  // The handler captures a weak pointer to the flag and not this. Once the controller is destroyed
  // the lock gives null, and after disconnect the flag is false; either way the body is not run.
  m_events->addHandler(event.name(), m_handlerId,
                       [connected = std::weak_ptr<bool>(m_connected), body = std::move(body)](const Args& args) {
                         const std::shared_ptr<bool> alive = connected.lock();
                         if (alive && *alive) body(args);
                       });
}

void Controller::init() {
  *m_connected = true;
  // Hands over the id that every handler is registered under, which is what lets disconnect end
  // them together.
  m_subscriptions.keep(m_handlerId);
  // A local copy, so that the lambdas capture the module's pointer and not this.
  AccessInterface* module = m_delegate;
  subscribe(records::contacts::kContactNicknameChanged,
            [module](const Args& a) { module->contactNicknameChanged(argsAs<ContactArgs>(a).contactId); });
  subscribe(records::contacts::kContactUpdated, [module](const Args& a) { module->contactUpdated(argsAs<ContactArgs>(a).contactId); });
  subscribe(records::contacts::kLoggedInUserNameChanged, [module](const Args&) { module->userProfileUpdated(); });
  subscribe(records::contacts::kLoggedInUserImageChanged, [module](const Args&) { module->loggedInUserImageChanged(); });
  if (!m_isUsersListAvailable) return;

  const UsersServices* services = m_services.get();
  // One handler for three trust events. The service takes the key out of the arguments, and an
  // event for which it gives none is dropped.
  auto trustChanged = [module, services](const Args& a) {
    if (const auto key = services->trustEventKey(a)) module->contactUpdated(*key);
  };
  subscribe(records::contacts::kContactUntrustworthy, trustChanged);
  subscribe(records::contacts::kContactTrusted, trustChanged);
  subscribe(records::contacts::kRemovedTrustStatus, trustChanged);
  subscribe(records::contacts::kContactsStatusUpdated, [module](const Args& a) {
    module->contactsStatusUpdated(argsAs<ContactsStatusUpdatedArgs>(a).statusUpdates);
  });
  subscribe(records::contacts::kContactAdded, [module](const Args& a) { module->contactUpdated(argsAs<ContactArgs>(a).contactId); });
  // Carries a record type of its own, so the cast differs from its neighbours. The module gets an
  // update as for an added or blocked contact; leaving the chat is told separately, through
  // onChatMemberRemoved.
  subscribe(records::contacts::kContactRemoved,
            [module](const Args& a) { module->contactUpdated(argsAs<ContactRemovedArgs>(a).contactId); });
  subscribe(records::contacts::kContactBlocked, [module](const Args& a) { module->contactUpdated(argsAs<ContactArgs>(a).contactId); });

  // Copied for the handlers to capture by value, since naming m_chatId inside them would capture
  // this.
  const std::string chatId = m_chatId;
  UsersServices* writable = m_services.get();
  subscribe(records::chat::kChatMemberAdded, [module, writable, chatId](const Args& a) {
    const auto& args = argsAs<ChatMembersAddedArgs>(a);
    if (args.chatId != chatId) return;
    // Known to the contacts cache before their rows are built.
    for (const std::string& id : args.ids) writable->getContactDetails(id);
    module->onChatMembersAdded(args.ids);
  });
  subscribe(records::chat::kChatMembersChanged, [module, writable, chatId](const Args& a) {
    const auto& args = argsAs<ChatMembersChangedArgs>(a);
    if (args.chatId != chatId) return;
    // The cache is filled first, so the module finds the new members' details when it handles the
    // change.
    writable->addMembersToContactsCache(args.members);
    module->onMembersChanged(args.members);
  });
  subscribe(records::chat::kChatMemberRemoved, [module, chatId](const Args& a) {
    const auto& args = argsAs<ChatMemberRemovedArgs>(a);
    if (args.chatId != chatId) return;
    module->onChatMemberRemoved(args.id);
  });
  subscribe(records::chat::kChatMemberUpdated, [module, services, chatId](const Args& a) {
    const auto update = services->chatMemberUpdated(a);
    // The service may give no update for these arguments. That is tested before its chat id is
    // read.
    if (!update || update->chatId != chatId) return;
    module->onChatMemberUpdated(update->memberId, update->role, update->joined);
  });
}

// The flag falls before the handlers are removed, so one still due in a running emission already
// finds it false.
void Controller::disconnect() {
  *m_connected = false;
  m_subscriptions.disconnectAll();
}

}  // namespace users
