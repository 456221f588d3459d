/*
 * Serves the contacts page by passing what the view asks for to the controller and the contacts
 * service, and by turning their events into row changes and view signals. The list of people has a
 * gate, `m_rowsFilled`: the first fill opens it and takes in what the service holds, and until
 * then changes to single rows are dropped, as the fill reads the service's state anyway. The gate
 * is open only while the view exists, so the row handlers test it alone before using `m_view`.
 * Requests that act on a person run through `attempt`, which turns an exception or a false answer
 * into a signal to QML.
 */
#include "modules/profile_section/contacts/module.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/utils/exception_type.h"
#include "core/utils/hashed_key.h"
#include "modules/profile_section/contacts/controller.h"
#include "modules/profile_section/contacts/delegate.h"
#include "modules/profile_section/contacts/view.h"
#include "modules/wallet_section/collectibles/collectibles_controller.h"
#include "qml_bridge/user_model.h"
#include "services/contacts/service.h"

namespace profile_contacts {

namespace {

const vlog::Logger kLog{"profile-section-contacts-module"};

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string ss(const QString& text) { return text.toStdString(); }

// Status types 1 and 3 count as online; any other value, 2 for instance, gives an inactive row.
bool isOnline(const signal_records::StatusUpdateDto& status) { return status.statusType == 1 || status.statusType == 3; }

}  // namespace

// `events` and `networkService` are copied for the controller because the collectibles controller,
// initialised after it, takes them by move. The variant holds a plain pointer to the view without
// owning it, so the view must be built first, as the members' declaration order ensures.
Module::Module(Delegate* delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<chat::Service> chatService,
               std::shared_ptr<network::Service> networkService)
    : m_delegate(delegate),
      m_controller(std::make_unique<Controller>(*this, events, std::move(contactsService), std::move(chatService),
                                                networkService)),
      m_collectiblesController(std::make_unique<wallet_collectibles::CollectiblesController>(
          kCollectiblesRequestId, std::move(networkService), std::move(events),
          wallet_collectibles::FetchCriteria{3, 60})),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {}

// After an explicit `destroy()` this runs it a second time; the view is then already null and
// resetting it does nothing.
Module::~Module() { destroy(); }

// The order matters: the controller ends its handlers first, then the gate is closed, and only
// then does the view go. A row handler that found the gate open with the view deleted would
// dereference null. The variant is emptied too, since its pointer would dangle.
void Module::destroy() {
  m_controller->destroy();
  m_collectiblesController->stopTimer();
  m_rowsFilled = false;
  m_view.reset();
  m_viewVariant = QVariant();
}

void Module::load() {
  m_controller->init();
  // The rows are not filled here: with thousands of contacts the fill would delay the
  // main view's loading, and nothing shows the list before it has loaded.
  if (m_view) m_view->load();
}

QVariant Module::getModuleAsVariant() { return m_viewVariant; }

bool Module::isLoaded() const { return m_moduleLoaded; }

void Module::viewDidLoad() {
  // Set before the delegate is told, so that a delegate asking `isLoaded()` from its callback gets
  // true.
  m_moduleLoaded = true;
  if (m_delegate) m_delegate->contactsModuleDidLoad();
}

void Module::logFailure(const char* operation, const std::exception& error) const {
  kLog.error("error: ", {{"procName", std::string(operation)},
                         {"errName", exceptionTypeName(error)},
                         {"errDesription", std::string(error.what())}});
}

void Module::failed(const char* operation, const QString& publicKey) {
  // After `destroy()` there is no view to carry the signal, so the failure goes unreported to QML.
  if (m_view) emit m_view->contactOperationFailed(QString::fromLatin1(operation), publicKey);
}

// --- the list of people ---

void Module::onContactsLoaded() {
  // Contacts that arrive before the first fill need no work here, because the fill reads them from
  // the service.
  if (m_rowsFilled) addContactRows();
}

void Module::onMainLoaded() { fillContactRows(); }

// The contacts may have come before the list is filled, or come later: either way the
// list then holds every contact the service has.
void Module::fillContactRows() {
  // Both the main view's load and QML's first request may lead here; the second call returns at
  // once, as does one made after `destroy()`.
  if (m_rowsFilled || !m_view) return;
  m_rowsFilled = true;
  addContactRows();
}

void Module::addContactRows() {
  // The service's entries are read in place, and a contact that has its row already is
  // passed over before its row is made: the list is filled at the main view's load and
  // again when the contacts come, with thousands of them in a large profile.
  bridge::UserModel& model = m_view->contactsModel();
  bridge::UserModel::Items items;
  // Rows are collected first and handed to the model in one `addItems` call. Existing rows are
  // left as they are: with A and B listed and A, B and C in the service, only C is added. Changes
  // to existing rows come through the single-row handlers below.
  m_controller->contactsService().forEachContact(
      contacts::ContactsGroup::AllContacts, [&](const records::contacts::ContactDetails& details) {
        if (details.dto.id.empty() || model.hasRow(HashedKey(details.dto.id))) return;
        items.push_back(bridge::contactToUserItem(details,
                                                  isOnline(m_controller->getContactStatus(details.dto.id))
                                                      ? bridge::OnlineStatus::Online
                                                      : bridge::OnlineStatus::Inactive,
                                                  details.dto.contactRequestState));
      });
  model.addItems(items);
}

// Reads the person afresh from the controller and replaces the row or adds a new one, so callers
// need not know whether the person is listed.
void Module::addOrUpdateContactItem(const QString& publicKey) {
  if (!m_rowsFilled) return;
  const auto details = m_controller->getContactDetails(ss(publicKey));
  // Neither a text that is no key nor the user is a row of the list.
  if (details.dto.id.empty() || details.isCurrentUser) return;
  const auto item = bridge::contactToUserItem(
      details,
      isOnline(m_controller->getContactStatus(details.dto.id)) ? bridge::OnlineStatus::Online
                                                               : bridge::OnlineStatus::Inactive,
      details.dto.contactRequestState);
  bridge::UserModel& model = m_view->contactsModel();
  if (model.hasUser(item->pubKey))
    model.updateItem(*item);
  else
    model.addItem(item);
}

// Only tells QML who was removed and by which side; the list's rows are not touched here.
void Module::onContactRemoved(const QString&, const QString& displayName, bool theyRemovedUs) {
  if (m_view) emit m_view->contactRemoved(displayName, theyRemovedUs);
}

void Module::contactNicknameChanged(const std::string& publicKey) {
  if (!m_rowsFilled) return;
  // A change of one row among thousands: the key is hashed once for the service's cache
  // and the row's index, and the cached names are read in place and handed to the row as
  // they are kept; the row converts only a name that differs from its own.
  const HashedKey key(publicKey);
  const auto apply = [&](const records::contacts::ContactsDto& dto) {
    m_view->contactsModel().setNames(key, dto.displayName, dto.name, dto.localNickname);
  };
  // A contact missing from the cache gives null, and its details are then fetched through the
  // controller by the unhashed key.
  if (const records::contacts::ContactDetails* cached = m_controller->contactsService().findCachedContact(key))
    apply(cached->dto);
  else
    apply(m_controller->getContactDetails(publicKey).dto);
}

void Module::contactTrustStatusChanged(const QString& publicKey, TrustStatus trustStatus) {
  if (m_rowsFilled) m_view->contactsModel().setTrustStatus(publicKey, trustStatus);
}

// Only passes the event on to the view; a row's trust status is written by
// `contactTrustStatusChanged`.
void Module::onTrustStatusRemoved(const QString& publicKey) {
  if (m_view) emit m_view->trustStatusRemoved(publicKey);
}

void Module::contactsStatusUpdated(const std::vector<signal_records::StatusUpdateDto>& statusUpdates) {
  if (!m_rowsFilled) return;
  for (const auto& status : statusUpdates)
    m_view->contactsModel().setOnlineStatus(qs(status.publicKey), isOnline(status) ? bridge::OnlineStatus::Online
                                                                                    : bridge::OnlineStatus::Inactive);
}

// --- operations on one person ---

void Module::switchToOrCreateOneToOneChat(const QString& publicKey) {
  // The lambda returns nothing, so `attempt` counts the operation as failed only when it throws.
  attempt("switchToOrCreateOneToOneChat", publicKey,
          [&] { m_controller->switchToOrCreateOneToOneChat(ss(publicKey)); });
}

void Module::sendContactRequest(const QString& publicKey, const QString& message) {
  // The service's answer is returned to `attempt`: false reaches QML as a failed operation without
  // a log entry from this module, while an exception is logged as well. The same holds for the
  // other lambdas here that return a value.
  attempt("sendContactRequest", publicKey,
          [&] { return m_controller->contactsService().sendContactRequest(ss(publicKey), ss(message)); });
}

void Module::acceptContactRequest(const QString& publicKey, const QString& contactRequestId) {
  attempt("acceptContactRequest", publicKey, [&] {
    return m_controller->contactsService().acceptContactRequest(ss(publicKey), ss(contactRequestId));
  });
}

void Module::dismissContactRequest(const QString& publicKey, const QString& contactRequestId) {
  attempt("dismissContactRequest", publicKey, [&] {
    return m_controller->contactsService().dismissContactRequest(ss(publicKey), ss(contactRequestId));
  });
}

QString Module::getLatestContactRequestForContactAsJson(const QString& publicKey) {
  const auto request = m_controller->contactsService().getLatestContactRequestForContact(ss(publicKey));
  // The ordered JSON type keeps the keys in the order written here, where the plain one would sort
  // them by name.
  const nlohmann::ordered_json json{{"id", request.id},
                                    {"from", request.from},
                                    {"clock", request.clock},
                                    {"text", request.text},
                                    {"contactRequestState", request.contactRequestState}};
  return qs(json.dump());
}

void Module::changeContactNickname(const QString& publicKey, const QString& nickname) {
  attempt("changeContactNickname", publicKey,
          [&] { m_controller->contactsService().setContactLocalNickname(ss(publicKey), ss(nickname)); });
}

void Module::unblockContact(const QString& publicKey) {
  attempt("unblockContact", publicKey, [&] { m_controller->contactsService().unblockContact(ss(publicKey)); });
}

void Module::blockContact(const QString& publicKey) {
  attempt("blockContact", publicKey, [&] { m_controller->contactsService().blockContact(ss(publicKey)); });
}

void Module::removeContact(const QString& publicKey) {
  // Removing a contact means retracting the contact request at the service.
  attempt("removeContact", publicKey, [&] { m_controller->contactsService().retractContactRequest(ss(publicKey)); });
}

void Module::markAsTrusted(const QString& publicKey) {
  attempt("markAsTrusted", publicKey, [&] { m_controller->contactsService().markAsTrusted(ss(publicKey)); });
}

void Module::markUntrustworthy(const QString& publicKey) {
  attempt("markUntrustworthy", publicKey,
          [&] { m_controller->contactsService().markAsUntrustworthy(ss(publicKey)); });
}

void Module::removeTrustStatus(const QString& publicKey) {
  attempt("removeTrustStatus", publicKey,
          [&] { return m_controller->contactsService().removeTrustStatus(ss(publicKey)); });
}

void Module::requestContactInfo(const QString& publicKey) {
  attempt("requestContactInfo", publicKey, [&] { m_controller->requestContactInfo(ss(publicKey)); });
}

void Module::onContactInfoRequestFinished(const QString& publicKey, bool ok) {
  // The row is refreshed before the signal, so QML code that reacts to it finds the new data in
  // the list. After a failed request the row keeps what it had.
  if (ok) addOrUpdateContactItem(publicKey);
  if (m_view) emit m_view->contactInfoRequestFinished(publicKey, ok);
}

QString Module::shareUserUrlWithData(const QString& pubkey) {
  return qs(m_controller->contactsService().shareUserUrlWithData(ss(pubkey)));
}

QString Module::shareUserUrlWithChatKey(const QString& pubkey) {
  return qs(m_controller->contactsService().shareUserUrlWithChatKey(ss(pubkey)));
}

QString Module::shareUserUrlWithENS(const QString& pubkey) {
  return qs(m_controller->contactsService().shareUserUrlWithENS(ss(pubkey)));
}

}  // namespace profile_contacts
