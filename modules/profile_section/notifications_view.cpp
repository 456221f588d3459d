/*
 * Serves the notification settings page from a single object that holds the services, the
 * exemptions model and the event subscriptions. The constructor subscribes to community events,
 * loadExemptions() fills the list from chats and communities, and saveExemptions() stores a row's
 * values before showing them. Rows are built in one helper, itemFor(), which joins the identity it
 * is given with the exemptions stored under the same id. The services may be null, so the methods
 * test the ones they use.
 */
#include "modules/profile_section/notifications_view.h"

#include <utility>
#include <vector>

#include "modules/profile_section/notifications/exemptions_model.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"
#include "services/settings/service.h"

namespace profile_section {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// The `services` argument is moved into m_services, so the body has to read the member and not the
// emptied argument. The variant is made from m_model and relies on that member being initialized
// first.
NotificationsView::NotificationsView(NotificationsServices services, QObject* parent)
    : BridgeObject(parent),
      m_services(std::move(services)),
      m_model(new notifications::ExemptionsModel(this)),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model))) {
  // Without an emitter the view still works, but its list does not follow communities as they come
  // and go.
  if (!m_services.events) return;
  namespace rc = records::communities;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_services.events);
  for (const auto event : {rc::kCommunityJoined, rc::kCommunityCreated, rc::kCommunityImported})
    m_subscriptions->on<rc::CommunityArgs>(event, [this](const rc::CommunityArgs& args) {
      // A community that arrives with an error text gets no row.
      if (!args.error.empty()) return;
      const auto& c = args.community;
      addCommunity(qs(c.id), qs(c.name), qs(c.images.thumbnail), qs(c.color));
    });
  // The handlers capture `this`, so the subscriptions must not outlive the view; holding them in a
  // member ties the two together.
  m_subscriptions->on<rc::CommunityIdArgs>(
      rc::kCommunityLeft, [this](const rc::CommunityIdArgs& args) { removeItemWithId(qs(args.communityId)); });
  m_subscriptions->on<rc::CommunityArgs>(rc::kCommunityEdited, [this](const rc::CommunityArgs& args) {
    const auto& c = args.community;
    // Does nothing for a community without a row, and leaves the exemption values of a shown one
    // as they are.
    m_model->updateItem(qs(c.id), qs(c.name), qs(c.images.thumbnail), qs(c.color));
  });
}

NotificationsView::~NotificationsView() = default;

void NotificationsView::sendTestNotification(const QString& title, const QString& message) {
  // Raised as a signal on the shared global events object; the view itself keeps nothing of the
  // title or message.
  BRIDGE_SLOT { emit global::getGlobalEvents()->showTestNotification(title, message); };
}

QVariant NotificationsView::getExemptionsModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

namespace {
// Takes the settings service by reference, so callers must have checked the pointer before they
// dereference it. The four exemption values overwrite the defaults of ExemptionItem, and whether
// the row counts as customized follows from them.
notifications::ExemptionItem itemFor(settings::Service& settings, const QString& id, const QString& name,
                                     const QString& image, const QString& color, std::int64_t joined,
                                     std::uint8_t type) {
  const auto exemptions = settings.getNotifSettingExemptions(id.toStdString());
  notifications::ExemptionItem item;
  item.itemId = id;
  item.name = name;
  item.image = image;
  item.color = color;
  item.joinedTimestamp = joined;
  item.type = type;
  item.muteAllMessages = exemptions.muteAllMessages;
  item.personalMentions = qs(exemptions.personalMentions);
  item.globalMentions = qs(exemptions.globalMentions);
  item.otherMessages = qs(exemptions.otherMessages);
  return item;
}
}  // namespace

// Once per view: the one-to-one and group chats in the chat service's order, then the
// communities joined or looked into, in the community table's order.
void NotificationsView::loadExemptions() {
  BRIDGE_SLOT {
    if (m_exemptionsLoaded || !m_services.settings) return;
    std::vector<notifications::ExemptionItem> items;
    using records::messages::ChatType;
    if (m_services.chat) {
      for (const auto& chat : m_services.chat->getActiveOneToOneAndGroupChats()) {
        // A one-to-one chat takes its name and picture from the contact and needs the contacts
        // service; without that service it gets no row. Colour and joined time come from the chat
        // in both branches.
        if (chat.chatType == ChatType::OneToOne && m_services.contacts) {
          const auto details = m_services.contacts->getContactDetails(chat.id);
          items.push_back(itemFor(*m_services.settings, qs(chat.id), qs(details.dto.displayName), qs(details.icon),
                                  qs(chat.color), chat.joined, 1));
        } else if (chat.chatType == ChatType::PrivateGroupChat) {
          // The last argument is the row's type: 2 for a group chat here, 1 for the one-to-one
          // chat above and 0 for the communities below, whose joined time is also 0.
          items.push_back(itemFor(*m_services.settings, qs(chat.id), qs(chat.name), qs(chat.icon), qs(chat.color),
                                  chat.joined, 2));
        }
      }
    }
    if (m_services.community)
      for (const auto& community : m_services.community->getAllCommunities())
        if (community && (community->joined || community->spectated))
          items.push_back(itemFor(*m_services.settings, qs(community->id), qs(community->name),
                                  qs(community->images.thumbnail), qs(community->color), 0, 0));
    if (!items.empty()) m_model->setItems(std::move(items));
    m_exemptionsLoaded = true;
  };
}

// The service is asked first, and when it reports failure the call ends with the row unchanged. On
// success the model compares the values with the shown ones, so saving the same values again
// announces nothing.
void NotificationsView::saveExemptions(const QString& itemId, bool muteAllMessages, const QString& personalMentions,
                                       const QString& globalMentions, const QString& otherMessages) {
  BRIDGE_SLOT {
    if (!m_services.settings) return;
    const records::settings::NotificationsExemptions exemptions{muteAllMessages, personalMentions.toStdString(),
                                                                globalMentions.toStdString(),
                                                                otherMessages.toStdString()};
    if (!m_services.settings->setNotifSettingExemptions(itemId.toStdString(), exemptions)) return;
    m_model->updateExemptions(itemId, muteAllMessages, personalMentions, globalMentions, otherMessages);
  };
}

void NotificationsView::addCommunity(const QString& id, const QString& name, const QString& image,
                                     const QString& color) {
  // The id check keeps one row per community when several of the joined, created and imported
  // events name it. The service check must come before the dereference below.
  if (!m_services.settings || m_model->indexOfItemId(id) >= 0) return;
  m_model->addItem(itemFor(*m_services.settings, id, name, image, color, 0, 0));
}

// An id without a row ends the call before anything is removed or deleted. Otherwise the row goes
// first and the stored exemptions after it, and the list does not wait for the outcome of that
// deletion.
void NotificationsView::removeItemWithId(const QString& itemId) {
  if (m_model->indexOfItemId(itemId) < 0) return;
  m_model->removeItemById(itemId);
  if (m_services.settings) m_services.settings->deleteExemptions(itemId.toStdString());
}

}  // namespace profile_section
