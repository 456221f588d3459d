#include "modules/app_search/chat_search_model.h"

#include <exception>
#include <utility>

#include "core/log/log.h"
#include "modules/app_search/io_interface.h"
#include "qml_bridge/role_table.h"

namespace app_search {

namespace {

constexpr vlog::Logger kLog("app-search-module-controller");

enum Role {
  kChatId = bridge::kFirstRole,
  kName,
  kColor,
  kColorId,
  kIcon,
  kSectionId,
  kSectionName,
  kEmoji,
  kChatType,
  kLastMessageText,
};

}  // namespace

ChatSearchModel::ChatSearchModel(AccessInterface& delegate, QObject* parent)
    : BridgeListModel(parent), m_delegate(delegate) {}

ChatSearchModel::~ChatSearchModel() = default;

// The first question for the size fills the list: the delegate hands its rows over
// through setItems, which signals nothing, and the question answers with them.
int ChatSearchModel::rowCountImpl() const {
  if (!m_modelBuilt && !m_building) const_cast<ChatSearchModel*>(this)->build();
  return static_cast<int>(m_items.size());
}

// A failed build must not leave through Qt's call of rowCount: it is logged, the list
// keeps what it had and the next question tries again.
void ChatSearchModel::build() {
  m_building = true;
  try {
    m_delegate.buildChatSearchModel();
  } catch (const std::exception& error) {
    m_building = false;
    kLog.error("building the chat search list failed", {{"error", error.what()}});
    return;
  }
  m_building = false;
  m_modelBuilt = true;
}

int ChatSearchModel::findIndexByChatId(const QString& chatId) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i]->chatId == chatId) return static_cast<int>(i);
  return -1;
}

// Before the build a chat is left to it (it reads the chats as they are then):
// inserting it would ask the size inside the insertion, and the build would run in
// the middle of it, under rows the insertion does not know.
void ChatSearchModel::addItem(std::shared_ptr<ChatSearchItem> item) {
  if (!item || !m_modelBuilt || findIndexByChatId(item->chatId) != -1) return;
  const int row = static_cast<int>(m_items.size());
  notifyBeginInsert(row, row);
  m_items.push_back(std::move(item));
  notifyEndInsert();
}

void ChatSearchModel::removeItemByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  notifyBeginRemove(index, index);
  m_items.erase(m_items.begin() + index);
  notifyEndRemove();
}

void ChatSearchModel::updateItemDetails(const QString& chatId, const QString& name, const QString& color,
                                        const QString& icon, const QString& emoji) {
  const int row = findIndexByChatId(chatId);
  if (row == -1) return;
  ChatSearchItem& item = *m_items[static_cast<std::size_t>(row)];
  QList<int> roles;
  const auto replace = [&roles](QString& field, const QString& value, int role) {
    if (field == value) return;
    field = value;
    roles << role;
  };
  replace(item.name, name, kName);
  replace(item.color, color, kColor);
  replace(item.icon, icon, kIcon);
  replace(item.emoji, emoji, kEmoji);
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

void ChatSearchModel::updateLastMessageText(const QString& chatId, const QString& lastMessageText) {
  const int row = findIndexByChatId(chatId);
  if (row == -1) return;
  ChatSearchItem& item = *m_items[static_cast<std::size_t>(row)];
  if (item.lastMessageText == lastMessageText) return;
  item.lastMessageText = lastMessageText;
  notifyDataChanged(row, row, {kLastMessageText});
}

void ChatSearchModel::updateSectionName(const QString& sectionId, const QString& sectionName) {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    ChatSearchItem& item = *m_items[i];
    if (item.sectionId != sectionId || item.sectionName == sectionName) continue;
    item.sectionName = sectionName;
    const int row = static_cast<int>(i);
    notifyDataChanged(row, row, {kSectionName});
  }
}

void ChatSearchModel::setItems(std::vector<std::shared_ptr<ChatSearchItem>> items) { m_items = std::move(items); }

QVariant ChatSearchModel::dataImpl(int row, int role) const {
  const ChatSearchItem& item = *m_items[static_cast<std::size_t>(row)];
  switch (role) {
    case kChatId: return item.chatId;
    case kName: return item.name;
    case kColor: return item.color;
    case kColorId: return item.colorId;
    case kIcon: return item.icon;
    case kSectionId: return item.sectionId;
    case kSectionName: return item.sectionName;
    case kEmoji: return item.emoji;
    case kChatType: return item.chatType;
    case kLastMessageText: return item.lastMessageText;
    default: return {};
  }
}

QHash<int, QByteArray> ChatSearchModel::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<kChatId>("chatId"), bridge::named<kName>("name"),
                           bridge::named<kColor>("color"), bridge::named<kColorId>("colorId"),
                           bridge::named<kIcon>("icon"), bridge::named<kSectionId>("sectionId"),
                           bridge::named<kSectionName>("sectionName"), bridge::named<kEmoji>("emoji"),
                           bridge::named<kChatType>("chatType"), bridge::named<kLastMessageText>("lastMessageText"));
}

}  // namespace app_search
