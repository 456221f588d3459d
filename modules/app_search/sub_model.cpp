/*
 * Presents the chats of one menu place to QML, reading each cell through the getters of a shared
 * sub item. The list is exchanged as a whole inside a model reset, then the count is announced.
 * Rows keep the order in which they were handed over: position and timestamp are offered as roles,
 * and nothing is sorted here.
 */
#include "modules/app_search/sub_model.h"

#include <utility>

#include "modules/app_search/location_menu_item.h"
#include "qml_bridge/role_table.h"

namespace app_search {

namespace {

// Each of these needs its case in dataImpl and its name in roleNamesImpl.
enum Role {
  kValue = bridge::kFirstRole,
  kText,
  kImageSource,
  kIconName,
  kIconColor,
  kIsUserIcon,
  kIsImage,
  kPosition,
  kLastMessageTimestamp,
  kColorId,
};

}  // namespace

SubModel::SubModel(QObject* parent) : BridgeListModel(parent) {}

SubModel::~SubModel() = default;

// The vector is taken over, but the sub items stay shared with whoever else holds them.
void SubModel::setItems(std::vector<std::shared_ptr<LocationMenuSubItem>> items) {
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
  emit countChanged();
}

int SubModel::count() const {
  BRIDGE_SLOT -> int { return rowCountImpl(); };
}

int SubModel::rowCountImpl() const { return static_cast<int>(m_items.size()); }

QVariant SubModel::dataImpl(int row, int role) const {
  // The pointer is followed without a check, so setItems must not be given null entries, and the
  // row must lie within the list.
  const LocationMenuSubItem& item = *m_items[static_cast<std::size_t>(row)];
  switch (role) {
    case kValue: return item.value();
    case kText: return item.text();
    case kImageSource: return item.imageSource();
    case kIconName: return item.iconName();
    case kIconColor: return item.iconColor();
    case kIsUserIcon: return item.isUserIcon();
    case kIsImage: return item.isImage();
    case kPosition: return item.position();
    case kLastMessageTimestamp: return item.lastMessageTimestamp();
    case kColorId: return item.colorId();
    default: return {};
  }
}

QHash<int, QByteArray> SubModel::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<kValue>("value"), bridge::named<kText>("text"),
                           bridge::named<kImageSource>("imageSource"), bridge::named<kIconName>("iconName"),
                           bridge::named<kIconColor>("iconColor"), bridge::named<kIsUserIcon>("isUserIcon"),
                           bridge::named<kIsImage>("isImage"), bridge::named<kPosition>("position"),
                           bridge::named<kLastMessageTimestamp>("lastMessageTimestamp"),
                           bridge::named<kColorId>("colorId"));
}

}  // namespace app_search
