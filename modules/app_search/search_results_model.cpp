/*
 * Presents the search hits to QML as a flat list with one role per field of a hit. The rows are
 * held by value and replaced only as a whole, inside a model reset, after which the new count is
 * announced. QML reads a cell by role name: roleNamesImpl ties the name to a number, and dataImpl
 * turns that number into the field.
 */
#include "modules/app_search/search_results_model.h"

#include "qml_bridge/role_table.h"

#include <utility>

namespace app_search {

namespace {

// The numbers run on from the bridge's first role. A new role has to be added here, in dataImpl
// and in roleNamesImpl alike, or QML cannot read it.
enum Role {
  kItemId = bridge::kFirstRole,
  kContent,
  kTime,
  kTitleId,
  kTitle,
  kSectionName,
  kImage,
  kColor,
  kBadgePrimaryText,
  kBadgeSecondaryText,
  kBadgeImage,
  kBadgeIconColor,
  kBadgeIsLetterIdenticon,
  kIsUserIcon,
  kColorId,
};

}  // namespace

SearchResultsModel::SearchResultsModel(QObject* parent) : BridgeListModel(parent) {}

// The rows may change only between the two reset calls, so that attached views drop what they knew
// of the old ones. The count signal comes last and finds the new rows in place.
void SearchResultsModel::setItems(std::vector<SearchResultItem> items) {
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
  emit countChanged();
}

void SearchResultsModel::clear() { setItems({}); }

int SearchResultsModel::count() const {
  BRIDGE_SLOT -> int { return rowCountImpl(); };
}

int SearchResultsModel::rowCountImpl() const { return static_cast<int>(m_items.size()); }

QVariant SearchResultsModel::dataImpl(int row, int role) const {
  // The row is not checked here; it must lie between 0 and rowCountImpl() - 1.
  const SearchResultItem& item = m_items[static_cast<std::size_t>(row)];
  switch (role) {
    case kItemId: return item.itemId;
    case kContent: return item.content;
    case kTime: return item.time;
    case kTitleId: return item.titleId;
    case kTitle: return item.title;
    case kSectionName: return item.sectionName;
    case kImage: return item.image;
    case kColor: return item.color;
    case kBadgePrimaryText: return item.badgePrimaryText;
    case kBadgeSecondaryText: return item.badgeSecondaryText;
    case kBadgeImage: return item.badgeImage;
    case kBadgeIconColor: return item.badgeIconColor;
    case kBadgeIsLetterIdenticon: return item.badgeIsLetterIdenticon;
    case kIsUserIcon: return item.isUserIcon;
    case kColorId: return item.colorId;
    // An unknown role gives an invalid QVariant instead of an error.
    default: return {};
  }
}

QHash<int, QByteArray> SearchResultsModel::roleNamesImpl() const {
  return bridge::roleNames(
      bridge::named<kItemId>("itemId"), bridge::named<kContent>("content"), bridge::named<kTime>("time"),
      bridge::named<kTitleId>("titleId"), bridge::named<kTitle>("title"), bridge::named<kSectionName>("sectionName"),
      bridge::named<kImage>("image"), bridge::named<kColor>("color"),
      bridge::named<kBadgePrimaryText>("badgePrimaryText"), bridge::named<kBadgeSecondaryText>("badgeSecondaryText"),
      bridge::named<kBadgeImage>("badgeImage"), bridge::named<kBadgeIconColor>("badgeIconColor"),
      bridge::named<kBadgeIsLetterIdenticon>("badgeIsLetterIdenticon"), bridge::named<kIsUserIcon>("isUserIcon"),
      bridge::named<kColorId>("colorId"));
}

}  // namespace app_search
