// The profile page's showcase lists, refilled whole from the loaded preferences: four
// generic ones (communities, accounts, collectibles, assets: key, visibility, position)
// and the social links (url, text, position). Unlike the program's other models their
// roles are numbered from 0, so a view asking for Qt's display role gets the first.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace profile_section::profile {

struct ShowcasePreferencesGenericItem {
  QString showcaseKey;
  std::uint8_t showcaseVisibility = 0;
  std::int64_t showcasePosition = 0;
};

// A link row has no visibility: the page chooses it afresh for every link it saves.
struct ShowcasePreferencesSocialLinkItem {
  QString url;
  QString text;
  std::int64_t showcasePosition = 0;
};

class ShowcasePreferencesGenericModel : public bridge::BridgeListModel {
  Q_OBJECT
 public:
  // From 0 (see above).
  enum Role { ShowcaseKey = 0, ShowcaseVisibility, ShowcasePosition };

  explicit ShowcasePreferencesGenericModel(QObject* parent = nullptr) : BridgeListModel(parent) {}
  // Replaces every row in one reset.
  void setItems(std::vector<ShowcasePreferencesGenericItem> items);
  const std::vector<ShowcasePreferencesGenericItem>& items() const { return m_items; }

 public slots:
  void clear();

 protected:
  int rowCountImpl() const override { return int(m_items.size()); }
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<ShowcasePreferencesGenericItem> m_items;
};

class ShowcasePreferencesSocialLinkModel : public bridge::BridgeListModel {
  Q_OBJECT
 public:
  enum Role { Url = 0, Text, ShowcasePosition };

  explicit ShowcasePreferencesSocialLinkModel(QObject* parent = nullptr) : BridgeListModel(parent) {}
  // Replaces every row in one reset.
  void setItems(std::vector<ShowcasePreferencesSocialLinkItem> items);
  const std::vector<ShowcasePreferencesSocialLinkItem>& items() const { return m_items; }

 public slots:
  void clear();

 protected:
  int rowCountImpl() const override { return int(m_items.size()); }
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<ShowcasePreferencesSocialLinkItem> m_items;
};

}  // namespace profile_section::profile
