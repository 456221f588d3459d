/*
 * Holds the banners in a vector and shows them to QML as list rows, announcing each change to the
 * view. For a message, joinChatBanner() is the method to try first: it adds the message to a
 * banner already shown, and only when it returns false is addItem() needed for a new one. A
 * non-empty gatheredChats marks the one banner that collects further chats; addItem() starts that
 * list and joinChatBanner() extends it.
 */
#include "modules/main_module/ephemeral_notification_model.h"

#include <algorithm>
#include <utility>

#include "qml_bridge/qml_types/ephemeral_notification_action_enum.h"
#include "qml_bridge/qml_types/ephemeral_notification_type_enum.h"
#include "qml_bridge/role_table.h"

namespace main_module {

// QML names these values (EphemeralNotificationType.Danger); both lists stay one.
static_assert(int(qml_types::EphemeralNotificationTypes::Default) == int(EphemeralNotificationType::Default) &&
              int(qml_types::EphemeralNotificationTypes::Success) == int(EphemeralNotificationType::Success) &&
              int(qml_types::EphemeralNotificationTypes::Danger) == int(EphemeralNotificationType::Danger));
// Only the values listed are compared, so a value added to both enums needs its own line here.
static_assert(int(qml_types::EphemeralNotificationActions::None) == int(EphemeralNotificationAction::None) &&
              int(qml_types::EphemeralNotificationActions::VisitCommunity) ==
                  int(EphemeralNotificationAction::VisitCommunity));
namespace {

using Item = EphemeralNotificationItem;

// Built at the first use and then shared by all models. It provides both the role names and the
// values, so the two cannot drift apart.
const bridge::RoleTable<Item>& bannerRoles() {
  static const bridge::RoleTable<Item> table{
      bridge::role<&Item::id>("id"),
      bridge::role<&Item::timestamp>("timestamp"),
      bridge::role<&Item::durationInMs>("durationInMs"),
      bridge::role<&Item::title>("title"),
      bridge::role<&Item::subTitle>("subTitle"),
      bridge::role<&Item::image>("image"),
      bridge::role<&Item::icon>("icon"),
      bridge::role<&Item::iconColor>("iconColor"),
      bridge::role<&Item::loading>("loading"),
      bridge::role<&Item::ephNotifType>("ephNotifType"),
      bridge::role<&Item::url>("url"),
      bridge::role<&Item::actionType>("actionType"),
      bridge::role<&Item::actionData>("actionData"),
      bridge::role<&Item::messageCount>("messageCount"),
  };
  return table;
}

}  // namespace

EphemeralNotificationModel::EphemeralNotificationModel(QObject* parent) : BridgeListModel(parent) {}

EphemeralNotificationModel::~EphemeralNotificationModel() = default;

int EphemeralNotificationModel::rowCountImpl() const { return int(m_items.size()); }

QVariant EphemeralNotificationModel::dataImpl(int row, int role) const {
  // The row is used as an index without a check and must be below the row count.
  return bannerRoles().value(m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> EphemeralNotificationModel::roleNamesImpl() const { return bannerRoles().roleNames(); }

namespace {

// The line break keeps the ids apart: without it, "ab" with "c" and "a" with "bc" would give the
// same key.
QString chatKey(const notifications::NotificationDetails& details) {
  return details.sectionId + QLatin1Char('\n') + details.chatId;
}

bool isMessageBanner(const Item& item) { return notifications::isMessageKind(item.details.notificationType); }

}  // namespace

void EphemeralNotificationModel::addItem(const EphemeralNotificationItem& item) {
  Item added = item;
  if (isMessageBanner(added)) {
    const auto messageBanners = std::count_if(m_items.begin(), m_items.end(), isMessageBanner);
    const bool gathering = std::any_of(m_items.begin(), m_items.end(),
                                       [](const Item& shown) { return !shown.gatheredChats.empty(); });
    // With three message banners shown and none gathering, the fourth becomes the gathering one,
    // its own chat first in the list. While it is shown, no second one is started.
    if (!gathering && std::size_t(messageBanners) >= kSeparateChatBanners)
      added.gatheredChats.push_back(chatKey(added.details));
  }
  const int row = int(m_items.size());
  // Qt requires the insertion to be announced before the data changes and closed afterwards.
  notifyBeginInsert(row, row);
  m_items.push_back(std::move(added));
  notifyEndInsert();
}

bool EphemeralNotificationModel::joinChatBanner(const QString& title, const QString& message,
                                                const notifications::NotificationDetails& details) {
  if (!notifications::isMessageKind(details.notificationType)) return false;
  const QString key = chatKey(details);
  std::optional<std::size_t> joined;
  for (std::size_t row = 0; row < m_items.size() && !joined; ++row) {
    const Item& item = m_items[row];
    if (isMessageBanner(item) && item.gatheredChats.empty() && chatKey(item.details) == key) joined = row;
  }
  // Searched only after the chat's own banner was not found, so a chat with a separate banner
  // keeps using it even while another one gathers.
  for (std::size_t row = 0; row < m_items.size() && !joined; ++row)
    if (!m_items[row].gatheredChats.empty()) joined = row;
  if (!joined) return false;
  Item& item = m_items[*joined];
  // The banner keeps its id, so the interface's close and click still find it, and
  // its first message, where reading the burst begins; a mention among the messages
  // makes it a mention banner.
  ++item.messageCount;
  // The list must stay empty on an ordinary banner, as being non-empty is what marks the gathering
  // one. A chat already listed is not added again, so the list's size is the number of chats.
  if (!item.gatheredChats.empty() &&
      std::find(item.gatheredChats.begin(), item.gatheredChats.end(), key) == item.gatheredChats.end())
    item.gatheredChats.push_back(key);
  // Take a gathering banner with one message: a second from the same chat gives two messages in
  // one chat and the single-chat title; from another chat it gives two messages in two chats, and
  // the sender's title moves to the second line.
  if (item.gatheredChats.size() > 1) {
    item.title = notifications::burstAcrossChatsTitle(int(item.messageCount), int(item.gatheredChats.size()));
    item.subTitle = title + QStringLiteral(": ") + message;
  } else {
    item.title = notifications::burstTitle(title, int(item.messageCount));
    item.subTitle = message;
  }
  // A later plain message does not turn a mention banner back.
  if (details.notificationType != notifications::NotificationType::NewMessage)
    item.details.notificationType = details.notificationType;
  const int changed = int(*joined);
  // In Qt an empty role list means that all roles may have changed.
  notifyDataChanged(changed, changed, {});
  return true;
}

void EphemeralNotificationModel::removeItemWithId(std::int64_t id) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    if (m_items[row].id != id) continue;
    notifyBeginRemove(int(row), int(row));
    m_items.erase(m_items.begin() + std::ptrdiff_t(row));
    notifyEndRemove();
    // Stops at the first match; the erase has shifted the rows behind it. An unknown id changes
    // nothing.
    return;
  }
}

std::optional<EphemeralNotificationItem> EphemeralNotificationModel::getItemWithId(std::int64_t id) const {
  // Returns a copy, which stays valid after the banner is removed.
  for (const EphemeralNotificationItem& item : m_items)
    if (item.id == id) return item;
  return std::nullopt;
}

}  // namespace main_module
