/*
 * Connects service events to the contacts module and carries the module's requests the other way.
 * A request and its result take separate paths: requestContactInfo() returns nothing, and the
 * outcome comes later as kContactInfoRequestFinished, which init() routes to
 * onContactInfoRequestFinished(). The handlers therefore have to be in place, through init(),
 * before a request whose result matters, and after destroy() results no longer reach the module.
 */
#include "modules/profile_section/contacts/controller.h"

#include <QString>

#include "core/events/event_subscriptions.h"
#include "modules/main_module/main_module_events.h"
#include "modules/profile_section/contacts/io_interface.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/network/service.h"

namespace profile_contacts {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// The contacts service must be set, because the methods below use it without a test; the chat and
// network services may be null.
Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<chat::Service> chatService,
                       std::shared_ptr<network::Service> networkService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_contactsService(std::move(contactsService)),
      m_chatService(std::move(chatService)),
      m_networkService(std::move(networkService)) {}

// Defined here because the header only declares EventSubscriptions, and the unique_ptr needs the
// full type to delete it. As the last member, the subscriptions go first, while the services are
// still held.
Controller::~Controller() = default;

void Controller::init() {
  using namespace records::contacts;
  // A second init() replaces the former subscriptions instead of adding to them, so an event isn't
  // handled twice.
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  auto& on = *m_subscriptions;
  // The handlers capture the module itself through this reference, not a local object, so they
  // stay valid after init() returns. The module must outlive the subscriptions.
  AccessInterface& d = m_delegate;
  // One handler serves added, blocked, unblocked and updated contacts: it passes only the id, and
  // the module has to look up the current details.
  const auto updateItem = [&d](const ContactArgs& args) { d.addOrUpdateContactItem(qs(args.contactId)); };
  on.on(kContactsLoaded, [&d](const Args&) { d.onContactsLoaded(); });
  on.on(main_module::kMainLoaded, [&d](const Args&) { d.onMainLoaded(); });
  on.on(kContactAdded, updateItem);
  on.on(kContactBlocked, updateItem);
  on.on(kContactUnblocked, updateItem);
  on.on(kContactRemoved, [&d](const ContactRemovedArgs& args) {
    // The item is brought up to date before the module hears of the removal, so onContactRemoved()
    // runs after the item's update.
    d.addOrUpdateContactItem(qs(args.contactId));
    d.onContactRemoved(qs(args.contactId), qs(args.displayName), args.theyRemovedUs);
  });
  // The nickname handler takes the id as a standard string, unlike its neighbours, so it isn't
  // converted.
  on.on(kContactNicknameChanged, [&d](const ContactArgs& args) { d.contactNicknameChanged(args.contactId); });
  const auto trustChanged = [&d](const TrustEventArgs& args) {
    d.contactTrustStatusChanged(qs(args.publicKey), args.trustStatus);
  };
  on.on(kContactUntrustworthy, trustChanged);
  on.on(kContactTrusted, trustChanged);
  on.on(kRemovedTrustStatus, [&d](const TrustEventArgs& args) {
    // The status change goes first, as for the other trust events; the second call tells the
    // module that this one was a removal.
    d.contactTrustStatusChanged(qs(args.publicKey), args.trustStatus);
    d.onTrustStatusRemoved(qs(args.publicKey));
  });
  on.on(kContactUpdated, updateItem);
  on.on(kContactsStatusUpdated, [&d](const ContactsStatusUpdatedArgs& args) { d.contactsStatusUpdated(args.statusUpdates); });
  on.on(kContactInfoRequestFinished,
        [&d](const ContactInfoRequestArgs& args) { d.onContactInfoRequestFinished(qs(args.publicKey), args.ok); });
  on.on(kContactProfileShowcaseUpdated,
        [&d](const ProfileShowcaseContactIdArgs& args) { d.onProfileShowcaseUpdated(qs(args.contactId)); });
  on.on(kContactProfileShowcaseLoaded, [&d](const ProfileShowcaseForContactArgs& args) {
    // An event without a showcase is dropped here, since loadProfileShowcase() takes a reference
    // and needs an object.
    if (args.profileShowcase) d.loadProfileShowcase(*args.profileShowcase, args.validated);
  });
  on.on(kContactProfileShowcaseLoadFailed,
        [&d](const ProfileShowcaseContactIdArgs& args) { d.onProfileShowcaseLoadFailed(qs(args.contactId)); });
  on.on(kProfileShowcaseAccountsByAddressFetched, [&d](const ProfileShowcaseForContactArgs& args) {
    // Here a missing showcase becomes an empty account list, so the module still hears that the
    // fetch ended. The decltype operand is never evaluated, so the null pointer isn't followed.
    d.onProfileShowcaseAccountsByAddressFetched(args.profileShowcase ? args.profileShowcase->accounts
                                                                      : decltype(args.profileShowcase->accounts){});
  });
}

void Controller::destroy() { m_subscriptions.reset(); }

records::contacts::ContactDetails Controller::getContactDetails(const std::string& publicKey) const {
  return m_contactsService->getContactDetails(publicKey);
}

signal_records::StatusUpdateDto Controller::getContactStatus(const std::string& publicKey) const {
  return m_contactsService->getContactStatus(publicKey);
}

std::vector<std::int64_t> Controller::getEnabledChainIds() const {
  // Without a network service no chain counts as enabled.
  return m_networkService ? m_networkService->getEnabledChainIds() : std::vector<std::int64_t>{};
}

void Controller::switchToOrCreateOneToOneChat(const std::string& publicKey) {
  if (m_chatService) m_chatService->switchToOrCreateOneToOneChat(publicKey, "");
}

void Controller::requestContactInfo(const std::string& publicKey) { m_contactsService->requestContactInfo(publicKey); }

void Controller::requestProfileShowcaseForContact(const std::string& publicKey, bool validate) {
  m_contactsService->requestProfileShowcaseForContact(publicKey, validate);
}

void Controller::fetchProfileShowcaseAccountsByAddress(const std::string& address) {
  m_contactsService->fetchProfileShowcaseAccountsByAddress(address);
}

}  // namespace profile_contacts
