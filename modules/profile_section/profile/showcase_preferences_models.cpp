#include "modules/profile_section/profile/showcase_preferences_models.h"

#include <utility>

namespace profile_section::profile {

void ShowcasePreferencesGenericModel::setItems(std::vector<ShowcasePreferencesGenericItem> items) {
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
}

void ShowcasePreferencesGenericModel::clear() {
  BRIDGE_SLOT { setItems({}); };
}

QVariant ShowcasePreferencesGenericModel::dataImpl(int row, int role) const {
  const auto& item = m_items[std::size_t(row)];
  switch (role) {
    case 0: return item.showcaseKey;
    case 1: return qlonglong(item.showcaseVisibility);
    case 2: return qlonglong(item.showcasePosition);
    default: return {};
  }
}

QHash<int, QByteArray> ShowcasePreferencesGenericModel::roleNamesImpl() const {
  return {{0, "showcaseKey"}, {1, "showcaseVisibility"}, {2, "showcasePosition"}};
}

void ShowcasePreferencesSocialLinkModel::setItems(std::vector<ShowcasePreferencesSocialLinkItem> items) {
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
}

void ShowcasePreferencesSocialLinkModel::clear() {
  BRIDGE_SLOT { setItems({}); };
}

QVariant ShowcasePreferencesSocialLinkModel::dataImpl(int row, int role) const {
  const auto& item = m_items[std::size_t(row)];
  switch (role) {
    case 0: return item.url;
    case 1: return item.text;
    case 2: return qlonglong(item.showcasePosition);
    case 3: return qlonglong(item.showcaseVisibility);
    default: return {};
  }
}

QHash<int, QByteArray> ShowcasePreferencesSocialLinkModel::roleNamesImpl() const {
  return {{0, "url"}, {1, "text"}, {2, "showcasePosition"}, {3, "showcaseVisibility"}};
}

}  // namespace profile_section::profile
