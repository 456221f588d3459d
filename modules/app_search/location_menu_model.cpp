/*
 * Serves the first-level places to QML as rows, with one shared LocationMenuItem per row and one
 * role per property. setItems swaps in a whole list between the two reset notices, and reads then
 * work on that list. Rows are dereferenced without a check, so the list must hold no null
 * pointers.
 */
#include "modules/app_search/location_menu_model.h"

#include <QObject>

#include <utility>

#include "modules/app_search/location_menu_item.h"
#include "modules/app_search/sub_model.h"
#include "qml_bridge/role_table.h"

namespace app_search {

namespace {

enum Role { kValue = bridge::kFirstRole, kTitle, kImageSource, kIconName, kIconColor, kSubItems, kHasSubItems };

}  // namespace

LocationMenuModel::LocationMenuModel(QObject* parent) : BridgeListModel(parent) {}

LocationMenuModel::~LocationMenuModel() = default;

void LocationMenuModel::setItems(std::vector<std::shared_ptr<LocationMenuItem>> items) {
  notifyBeginReset();
  // The old items (and their sub-models, which QML may still hold) go after the reset.
  std::swap(m_items, items);
  notifyEndReset();
}

std::shared_ptr<LocationMenuItem> LocationMenuModel::getItemForValue(const QString& value) const {
  for (const auto& item : m_items)
    if (item->value() == value) return item;
  return nullptr;
}

int LocationMenuModel::rowCountImpl() const { return static_cast<int>(m_items.size()); }

// The row must lie between 0 and rowCountImpl() - 1, as the vector is indexed unchecked. An
// unknown role gives an invalid variant.
QVariant LocationMenuModel::dataImpl(int row, int role) const {
  const LocationMenuItem& item = *m_items[static_cast<std::size_t>(row)];
  switch (role) {
    case kValue: return item.value();
    case kTitle: return item.text();
    case kImageSource: return item.imageSource();
    case kIconName: return item.iconName();
    case kIconColor: return item.iconColor();
    // The cast to QObject* gives the variant a pointer type that QML can use. It is a bare pointer
    // and does not keep the item alive.
    case kSubItems: return QVariant::fromValue(static_cast<QObject*>(&item.subItems()));
    // Counted afresh at each read; LocationMenuItem::setSubItems does not itself notify this model
    // of a change.
    case kHasSubItems: return item.subItems().rowCount() > 0;
    default: return {};
  }
}

// A new role needs an entry here as well as in the enum and in dataImpl, since QML finds a role by
// this name.
QHash<int, QByteArray> LocationMenuModel::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<kValue>("value"), bridge::named<kTitle>("title"),
                           bridge::named<kImageSource>("imageSource"), bridge::named<kIconName>("iconName"),
                           bridge::named<kIconColor>("iconColor"), bridge::named<kSubItems>("subItems"),
                           bridge::named<kHasSubItems>("hasSubItems"));
}

}  // namespace app_search
