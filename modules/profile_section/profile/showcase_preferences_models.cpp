/*
 * Holds showcase rows in two list models that are replaced as a whole and read by role. The module
 * fills them through setItems after a load; views then fetch each cell through dataImpl, using the
 * names from roleNamesImpl.
 */
#include "modules/profile_section/profile/showcase_preferences_models.h"

#include <utility>

#include "qml_bridge/role_table.h"

namespace profile_section::profile {

// The rows change only between the two reset notices, so a view drops what it knew of the old rows
// before the new ones appear.
void ShowcasePreferencesGenericModel::setItems(std::vector<ShowcasePreferencesGenericItem> items) {
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
}

void ShowcasePreferencesGenericModel::clear() {
  BRIDGE_SLOT { setItems({}); };
}

QVariant ShowcasePreferencesGenericModel::dataImpl(int row, int role) const {
  // The index is used as given, so `row` must lie between 0 and rowCountImpl() - 1.
  const auto& item = m_items[std::size_t(row)];
  switch (role) {
    case ShowcaseKey: return item.showcaseKey;
    // Widened from a single byte, so that QML receives an ordinary number.
    case ShowcaseVisibility: return qlonglong(item.showcaseVisibility);
    case ShowcasePosition: return qlonglong(item.showcasePosition);
    default: return {};
  }
}

QHash<int, QByteArray> ShowcasePreferencesGenericModel::roleNamesImpl() const {
  // QML reads the cells by these names, so renaming one breaks the bindings that use it.
  return bridge::roleNames(bridge::named<ShowcaseKey>("showcaseKey"), bridge::named<ShowcaseVisibility>("showcaseVisibility"),
                           bridge::named<ShowcasePosition>("showcasePosition"));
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
    case Url: return item.url;
    case Text: return item.text;
    case ShowcasePosition: return qlonglong(item.showcasePosition);
    // An unknown role gives an invalid QVariant.
    default: return {};
  }
}

QHash<int, QByteArray> ShowcasePreferencesSocialLinkModel::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<Url>("url"), bridge::named<Text>("text"),
                           bridge::named<ShowcasePosition>("showcasePosition"));
}

}  // namespace profile_section::profile
