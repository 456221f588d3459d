/*
 * Turns backend notifications into the items QML shows and carries requests between the view and
 * the activity center service. Incoming notifications pass through convertToItems and then either
 * replace the model's content or are merged into it. Marking, accepting and dismissing go to the
 * service first, and the rows change only when the matching handler call comes back. Switching the
 * group or the read type instead fetches a page and refills the model at once. The controller must
 * be released before the view is destroyed, because its handlers write to the view.
 */
#include "modules/activity_center/module.h"

#include <QObject>

#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "modules/activity_center/controller.h"
#include "modules/activity_center/message_item.h"
#include "modules/activity_center/notification_model.h"
#include "modules/activity_center/token_data_item.h"
#include "modules/activity_center/view.h"
#include "modules/chat_section/chat_content/content_services.h"
#include "modules/chat_section/chat_content/message_items.h"
#include "records/activity_center/section_type_json.h"
#include "qml_bridge/message_list_item.h"
#include "records/activity_center/activity_center_notification_dto.h"
#include "records/communities/community_dto.h"
#include "records/notifications/notification_events.h"
#include "services/activity_center/service.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"

namespace activity_center {

namespace {

using Json = nlohmann::ordered_json;
using records::messages::MessageDto;

// Reads the bytes as UTF-8, the encoding QString::fromStdString expects.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// This key does double duty: it tells who the user is, and it is the section id of the personal
// chats.
QString userPublicKey() { return global::getUserProfile()->getPubKey(); }

// The request states of a community member, as the communities service numbers them,
// to the membership statuses of a notification; 0 for a state that has none.
std::uint8_t membershipStatusOfState(std::int64_t state) {
  // The two numberings differ, so a state can't simply be cast: state 2 becomes status 3, while
  // state 3 becomes status 2. State 4 and all unlisted values fall to 0, which
  // updateCommunityMembershipStatus takes as "change nothing".
  switch (state) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    case 5: return 4;
    case 6: return 5;
    default: return 0;
  }
}

// Copies the values out of the notification, so the finished item does not depend on the record
// afterwards. A newer version of the token data reaches QML as a new object.
std::shared_ptr<TokenDataItem> tokenDataItemOf(const TokenData& data) {
  TokenDataValues values;
  values.chainId = data.chainId;
  values.txHash = qs(data.txHash);
  values.walletAddress = qs(data.walletAddress);
  values.isFirst = data.isFirst;
  values.communiyId = qs(data.communiyId);
  values.amount = qs(data.amount);
  values.name = qs(data.name);
  values.symbol = qs(data.symbol);
  values.imageUrl = qs(data.imageUrl);
  values.tokenType = data.tokenType;
  return std::make_shared<TokenDataItem>(std::move(values));
}

}  // namespace

// The initializers follow the declaration order of the members: m_viewVariant takes its pointer
// from m_view, so m_view must be declared, and thus built, before it. The variant holds a plain
// QObject pointer and does not keep the view alive. The controller and the view both get a
// reference to this module while it is still being built.
Module::Module(ModuleDelegate delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<Service> activityCenterService, std::shared_ptr<contacts::Service> contactsService,
               std::shared_ptr<message::Service> messageService, std::shared_ptr<chat::Service> chatService,
               std::shared_ptr<community::Service> communityService)
    : m_delegate(std::move(delegate)),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(activityCenterService),
                                                std::move(contactsService), std::move(messageService),
                                                std::move(chatService), std::move(communityService))),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {}

// The members are destroyed after this body and in reverse order, so the view goes before the
// controller. Releasing first keeps a handler from reaching a view that is already gone.
Module::~Module() { m_controller->release(); }

// The guard flag is set in viewDidLoad, the last step, and a later call returns at once. The view
// is published before the controller is initialised, so the context property already exists when
// the first events are handled.
void Module::load() {
  if (m_moduleLoaded) return;
  global::setContextProperty("activityCenterModule", m_viewVariant);
  m_controller->init();
  viewDidLoad();
}

// The flag is set before the delegate is told, so an owner that asks isLoaded from the callback
// gets true. The delegate's functions may be left empty; calling an empty std::function throws,
// hence the test.
void Module::viewDidLoad() {
  m_moduleLoaded = true;
  if (m_delegate.activityCenterDidLoad) m_delegate.activityCenterDidLoad();
  m_controller->activityCenter().requestActivityCenterCounts();
  m_view->setHasUnseenActivityCenterNotifications(hasUnseenActivityCenterNotifications());
}

// Only the controller is released here; the view and its model live until the module is destroyed.
// The destructor calls release as well, so release has to bear a second call.
void Module::destroy() { m_controller->release(); }

// Answers with the count last stored in the view, without asking the service.
std::int64_t Module::unreadActivityCenterNotificationsCountFromView() const {
  return m_view->unreadActivityCenterNotificationsCount();
}

bool Module::hasUnseenActivityCenterNotifications() {
  return m_controller->activityCenter().hasUnseenActivityCenterNotifications();
}

// The view and the non-messaging count are written before the delegate is called, so an owner that
// reads the counts from the callback gets the new ones.
void Module::onActivityCenterNotificationCountsResolved(const std::map<ActivityCenterGroup, std::int64_t>& groupCounters,
                                                        std::int64_t unreadCount, std::int64_t unreadNonMessagingCount) {
  m_view->setGroupCounters(groupCounters);
  m_view->setUnreadActivityCenterNotificationsCount(unreadCount);
  m_unreadNonMessagingCount = unreadNonMessagingCount;
  if (m_delegate.onActivityNotificationsUpdated) m_delegate.onActivityNotificationsUpdated();
}

void Module::onUnseenChanged(bool hasUnseenNotifications) {
  m_view->setHasUnseenActivityCenterNotifications(hasUnseenNotifications);
}

// Null entries are skipped, so the result can be shorter than the input and its indexes need not
// match. The order is kept; sorting and dropping duplicates is left to the model.
std::vector<NotificationItemPtr> Module::convertToItems(
    const std::vector<std::shared_ptr<ActivityCenterNotificationDto>>& notifications) const {
  std::vector<NotificationItemPtr> items;
  items.reserve(notifications.size());
  const QString myKey = userPublicKey();
  // Created for the first notification that has a message and then shared by the rest of the
  // batch. A batch without messages never builds it.
  std::shared_ptr<chat_content::LiveContentServices> services;
  for (const auto& n : notifications) {
    if (!n) continue;
    auto item = std::make_shared<NotificationItem>();
    const QString sectionId = n->communityId.empty() ? myKey : qs(n->communityId);
    if (!n->message.id.empty() && m_controller->chats() && m_controller->contacts()) {
      // The rows are made when QML first reads them: their contact look-ups and
      // rendering are paid for the notifications the window shows.
      if (!services)
        services = std::make_shared<chat_content::LiveContentServices>(
            m_controller->chats(), m_controller->contacts(), m_controller->messages(), m_controller->communities(),
            nullptr);
      // The builder is bound to one section and one chat, so each notification needs its own. The
      // lambdas below hold it, the services and the notification by shared pointer, because they
      // may run long after this method has returned.
      auto builder = std::make_shared<chat_content::MessageItems>(services, sectionId.toStdString(), n->chatId);
      // A notification's message belongs to the notification's section, and its sender
      // is the user when the sender's key is the user's, whatever the message holds (a
      // transaction's sending account is not asked for here).
      const auto rowOf = [builder, services, sectionId](const MessageDto& message) {
        // The row is corrected after it is built: the section replaces the builder's community id,
        // and for a transaction the sender's contact record decides amISender.
        auto row = builder->buildItem(message, false);
        row->communityId = sectionId;
        if (message.contentType == ContentType::Transaction)
          row->amISender = services->getContactDetails(message.from).isCurrentUser;
        return row;
      };
      // Capturing n keeps the notification alive as long as the message object may need it. The
      // row is built from what the notification holds at the first read, not from what it held at
      // conversion.
      item->messageItem = std::make_shared<MessageItem>([rowOf, n] {
        auto row = rowOf(n->message);
        // The album lists are cleared and refilled from the notification's own album messages.
        // Images and ids are pushed in pairs, so index i of both lists belongs to the same
        // message: three album messages give three images and three ids. With no album messages
        // the builder's lists stay.
        if (!n->message.albumId.empty() && !n->albumMessages.empty()) {
          row->albumMessageImages.clear();
          row->albumMessageIds.clear();
          for (const MessageDto& album : n->albumMessages) {
            row->albumMessageImages.push_back(qs(album.image));
            row->albumMessageIds.push_back(qs(album.id));
          }
        }
        return row;
      });
      // A reply notification needs the id of the message it answers, while an identity
      // verification shows its reply message without that test. In other cases repliedMessageItem
      // stays null and the model hands QML an empty value.
      const bool showsReply = (n->notificationType == kReplyType && !n->message.responseTo.empty()) ||
                              n->notificationType == kIdentityVerificationType;
      if (showsReply)
        item->repliedMessageItem =
            std::make_shared<MessageItem>([rowOf, n] { return rowOf(n->replyMessage); });
    }
    // Made for every notification, whatever its type, so tokenData is an object in QML even when
    // no token is concerned.
    item->tokenDataItem = tokenDataItemOf(n->tokenData);
    // Without a chat service the type keeps its default of 0.
    if (m_controller->chats())
      item->chatType = static_cast<std::uint8_t>(m_controller->chats()->getChatById(n->chatId, true).chatType);
    item->id = qs(n->id);
    item->chatId = qs(n->chatId);
    item->communityId = qs(n->communityId);
    item->membershipStatus = n->membershipStatus;
    item->sectionId = sectionId;
    item->name = qs(n->name);
    item->newsTitle = qs(n->newsTitle);
    item->newsDescription = qs(n->newsDescription);
    item->newsContent = qs(n->newsContent);
    item->newsImageUrl = qs(n->newsImageUrl);
    item->newsLink = qs(n->newsLink);
    item->newsLinkLabel = qs(n->newsLinkLabel);
    item->author = qs(n->author);
    item->notificationType = n->notificationType;
    item->timestamp = n->timestamp;
    item->read = n->read;
    item->dismissed = n->dismissed;
    item->accepted = n->accepted;
    item->installationId = qs(n->installationId);
    items.push_back(std::move(item));
  }
  return items;
}

// Handles live arrivals and loaded pages alike; fromLoadedPage decides on the news signal, the
// unseen flag and the "has more" signal.
void Module::addActivityCenterNotifications(
    const std::vector<std::shared_ptr<ActivityCenterNotificationDto>>& notifications, bool fromLoadedPage) {
  // An older news item that comes in with a page must not be announced as if it had just arrived.
  if (!fromLoadedPage) {
    for (const auto& n : notifications)
      if (n && n->notificationType == kNewsType)
        emit global::getGlobalEvents()->showNewsMessageNotification(qs(n->id), qs(n->newsTitle));
  }
  auto items = convertToItems(notifications);
  NotificationModel& model = m_view->model();
  // A filled list is merged item by item, so the rows QML already shows are kept. An empty one is
  // filled by a single reset, which also sorts the items, instead of one insert signal for each.
  if (model.rowCount() > 0) {
    for (const auto& item : items) model.addOrUpdateNotification(item);
  } else {
    model.setNotifications(std::move(items));
  }
  // What arrives live is new to the user: unseen until the center is looked at.
  if (!fromLoadedPage && !notifications.empty()) m_view->setHasUnseenActivityCenterNotifications(true);
  // Emitted for pages too, though the flag itself is set only for live arrivals.
  emit m_view->hasUnseenActivityCenterNotificationsChanged();
  if (fromLoadedPage) emit m_view->hasMoreToShowChanged();
}

// Replaces the whole list; an empty vector clears it.
void Module::resetActivityCenterNotifications(
    const std::vector<std::shared_ptr<ActivityCenterNotificationDto>>& notifications) {
  m_view->model().setNotifications(convertToItems(notifications));
}

void Module::markAllActivityCenterNotificationsReadDone() { m_view->model().markAllAsRead(); }

// Ids that are not in the list are passed over by the model, so the service may report
// notifications from pages that were never loaded.
void Module::markActivityCenterNotificationReadDone(const QStringList& notificationIds) {
  for (const QString& id : notificationIds) m_view->model().markNotificationRead(id);
}

void Module::markActivityCenterNotificationUnreadDone(const QStringList& notificationIds) {
  for (const QString& id : notificationIds) m_view->model().markNotificationUnread(id);
}

void Module::removeActivityCenterNotifications(const QStringList& notificationIds) {
  m_view->model().removeNotifications(notificationIds);
}

void Module::acceptActivityCenterNotificationDone(const QString& notificationId) {
  m_view->model().markNotificationAccepted(notificationId);
}

void Module::dismissActivityCenterNotificationDone(const QString& notificationId) {
  m_view->model().markNotificationDismissed(notificationId);
}

void Module::updateCommunityMembershipStatus(const QString& communityId, const QString& memberPublicKey,
                                             std::int64_t state) {
  // A state without a counterpart leaves the rows as they are, for example state 4, which maps to
  // 0. State 3 gives status 2, which is written to the member's request rows in that community.
  const std::uint8_t status = membershipStatusOfState(state);
  if (status == 0) return;
  m_view->model().updateMembershipStatus(communityId, memberPublicKey, status);
}

bool Module::hasMoreToShow() const { return m_controller->activityCenter().hasMoreToShow(); }

void Module::fetchActivityCenterNotifications() { m_controller->activityCenter().asyncActivityNotificationLoad(); }

// The returned string is always empty. The rows turn read only in
// markAllActivityCenterNotificationsReadDone.
QString Module::markAllActivityCenterNotificationsRead() {
  m_controller->activityCenter().markAllActivityCenterNotificationsRead();
  return {};
}

// Only passes the request on; the row keeps its old state until
// markActivityCenterNotificationReadDone is called.
void Module::markActivityCenterNotificationRead(const QString& notificationId) {
  m_controller->activityCenter().markActivityCenterNotificationRead(notificationId.toStdString());
}

void Module::markActivityCenterNotificationUnread(const QString& notificationId) {
  m_controller->activityCenter().markActivityCenterNotificationUnread(notificationId.toStdString());
}

void Module::markAsSeenActivityCenterNotifications() {
  m_controller->activityCenter().markAsSeenActivityCenterNotifications();
}

void Module::acceptActivityCenterNotification(const QString& notificationId) {
  m_controller->activityCenter().acceptActivityCenterNotification(notificationId.toStdString());
}

void Module::dismissActivityCenterNotification(const QString& notificationId) {
  m_controller->activityCenter().dismissActivityCenterNotification(notificationId.toStdString());
}

// Does no switching itself: it emits an event with the three ids, and whoever listens for it makes
// the chat active.
void Module::switchTo(const QString& sectionId, const QString& chatId, const QString& messageId) {
  notifications::ActiveSectionChatArgs args;
  args.sectionId = sectionId;
  args.chatId = chatId;
  args.messageId = messageId;
  m_controller->events().emitEvent(notifications::kMakeSectionChatActive, args);
}

bool Module::chatExists(const QString& chatId) const {
  // The empty id is refused early, because a blank chat record with an empty id would pass the
  // comparison below.
  if (!m_controller->chats() || chatId.isEmpty()) return false;
  const std::string id = chatId.toStdString();
  // The look-up hands back a record in any case, so the chat counts as existing only if that
  // record carries the id asked for.
  return m_controller->chats()->getChatById(id, false).id == id;
}

QString Module::getDetails(const QString& sectionId, const QString& chatId) const {
  Json details;
  // The personal chats have no community to look up, so their section is recognised by the user's
  // own key and gets fixed texts.
  if (sectionId == userPublicKey()) {
    details["sType"] = sectionTypeToJson(kPersonalSectionType);
    details["sName"] = "Messages";
    details["sImage"] = "";
    details["sColor"] = "";
  } else {
    // If the community is not found, the section type is still that of a community and the name,
    // image and color are empty strings. All keys are therefore present in both branches.
    std::shared_ptr<const records::communities::CommunityDto> community;
    if (m_controller->communities()) community = m_controller->communities()->getCommunityById(sectionId.toStdString());
    details["sType"] = sectionTypeToJson(kCommunitySectionType);
    details["sName"] = community ? community->name : "";
    details["sImage"] = community ? community->images.thumbnail : "";
    details["sColor"] = community ? community->color : "";
  }
  records::messages::ChatDto chat;
  if (m_controller->chats()) chat = m_controller->chats()->getChatById(chatId.toStdString(), true);
  std::string name = chat.name;
  std::string image = chat.icon;
  // For a one-to-one chat the contact's name and thumbnail replace those stored in the chat; the
  // color and emoji still come from the chat.
  if (chat.chatType == records::messages::ChatType::OneToOne && m_controller->contacts()) {
    const auto [displayName, thumbnail, large] = m_controller->contacts()->getContactNameAndImage(chat.id);
    name = displayName;
    image = thumbnail;
  }
  details["cName"] = name;
  details["cImage"] = image;
  details["cColor"] = chat.color;
  details["cEmoji"] = chat.emoji;
  // The indent of -1 gives compact JSON on one line. With the replace handler, invalid UTF-8 in a
  // name becomes the replacement character; the default handler would throw.
  return qs(details.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Uses the name and icon stored in the chat, without the contact look-up that getDetails does for
// a one-to-one chat.
QString Module::getChatDetailsAsJson(const QString& chatId) const {
  records::messages::ChatDto chat;
  if (m_controller->chats()) chat = m_controller->chats()->getChatById(chatId.toStdString(), true);
  const Json details{{"name", chat.name}, {"icon", chat.icon}, {"color", chat.color}, {"emoji", chat.emoji}};
  return qs(details.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Module::setActiveNotificationGroup(std::int64_t group) {
  // The number comes from QML, so it is checked before the cast to the enum. Values from 0 up to
  // NonMessaging pass; others leave the group, the cursor and the list unchanged.
  if (group < 0 || group > static_cast<std::int64_t>(ActivityCenterGroup::NonMessaging)) return;
  Service& service = m_controller->activityCenter();
  service.setActiveNotificationGroup(static_cast<ActivityCenterGroup>(group));
  // The cursor belongs to the previous group's list. It has to be reset after the group is set and
  // before the page is fetched, or the new list would start in the middle.
  service.resetCursor();
  resetActivityCenterNotifications(service.getNextNotificationsPage());
}

std::int64_t Module::getActiveNotificationGroup() const {
  return static_cast<std::int64_t>(m_controller->activityCenter().getActiveNotificationGroup());
}

void Module::setActivityCenterReadType(std::int64_t readType) {
  // The accepted values start at 1, unlike those of the groups, so 0 is ignored here.
  if (readType < 1 || readType > 3) return;
  Service& service = m_controller->activityCenter();
  service.setActivityCenterReadType(static_cast<ActivityCenterReadType>(readType));
  service.resetCursor();
  resetActivityCenterNotifications(service.getNextNotificationsPage());
  // The counts are asked for again after a change of read type; setActiveNotificationGroup does
  // not do this.
  service.requestActivityCenterCounts();
}

std::int64_t Module::getActivityCenterReadType() const {
  return static_cast<std::int64_t>(m_controller->activityCenter().getActivityCenterReadType());
}

void Module::enableInstallationAndSync(const QString& installationId) {
  m_controller->enableInstallationAndSync(installationId.toStdString());
}

}  // namespace activity_center
