/*
 * Keeps a user model in step with the contacts service by comparing the two afresh at each contact
 * event. The constructor subscribes and then does a first pass; every later pass comes from an
 * event. A pass builds the wanted rows, removes those that are gone or outdated, and then adds.
 */
#include "modules/profile_section/contacts_view.h"

#include <algorithm>
#include <utility>

#include "qml_bridge/user_model.h"
#include "records/contacts/contact_events.h"
#include "services/contacts/service.h"

namespace profile_section {

namespace {
// What the list shows of a contact: a row whose facts differ is made again.
bool sameShownFacts(const bridge::UserItem& a, const bridge::UserItem& b) {
  // A field that joins the shown row must join this comparison too, or a change in it alone leaves
  // the old row standing.
  return a.preferredDisplayName() == b.preferredDisplayName() && a.icon == b.icon && a.isContact == b.isContact &&
         a.isBlocked == b.isBlocked && a.isRemoved == b.isRemoved;
}
}  // namespace

ContactsView::ContactsView(std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<EventEmitter> events,
                           QObject* parent)
    : BridgeObject(parent),
      m_contactsService(std::move(contactsService)),
      m_model(new bridge::UserModel(this)),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model))) {
  // refresh() uses the service unchecked; it is reached only past this test.
  if (!m_contactsService || !events) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(std::move(events));
  namespace rc = records::contacts;
  // The event's payload is ignored, since each pass reads everything from the service again.
  const auto refreshOn = [this](auto event) { m_subscriptions->on(event, [this](const Args&) { refresh(); }); };
  refreshOn(rc::kContactsLoaded);
  for (const auto event : {rc::kContactAdded, rc::kContactUpdated, rc::kContactBlocked, rc::kContactUnblocked})
    refreshOn(event);
  refreshOn(rc::kContactRemoved);
  // The contacts may be in already.
  refresh();
}

ContactsView::~ContactsView() = default;

QVariant ContactsView::getContactsModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

void ContactsView::refresh() {
  bridge::UserModel::Items wanted;
  for (const auto& dto : m_contactsService->getContactsByGroup(contacts::ContactsGroup::AllContacts)) {
    // Status types 1 and 3 give Online; any other, such as 0 or 2, gives Inactive.
    const auto online = m_contactsService->getContactStatus(dto.id).statusType;
    wanted.push_back(bridge::contactToUserItem(m_contactsService->getContactDetails(dto.id),
                                               online == 1 || online == 3 ? bridge::OnlineStatus::Online
                                                                          : bridge::OnlineStatus::Inactive,
                                               0));
  }
  // Keys are gathered first, so that no row is removed while the rows are being walked.
  QStringList gone;
  for (const auto& row : m_model->items()) {
    const auto kept = std::find_if(wanted.begin(), wanted.end(), [&](const auto& item) { return item->pubKey == row->pubKey; });
    if (kept == wanted.end() || !sameShownFacts(**kept, *row)) gone << row->pubKey;
  }
  for (const QString& key : gone) m_model->removeItemById(key);
  // A contact just blocked differs in isBlocked, so its old row has left above and a new one
  // enters here.
  m_model->addItems(wanted);
}

}  // namespace profile_section
