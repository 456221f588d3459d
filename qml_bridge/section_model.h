// The list of the logged-in window's sections as QML sees it. Rows keep the order in
// which they were added; every lookup scans by section id (the first row of an id
// counts) or by section type. An id without a row is never an error: lookups give the
// empty item, -1, false or "", and updates do nothing and emit nothing.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/section_item.h"

namespace bridge {

class SectionModel : public BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  explicit SectionModel(QObject* parent = nullptr);
  ~SectionModel() override;

  const std::vector<SectionItem>& items() const { return m_items; }

  SectionItem getSectionItemById(const QString& id) const;
  SectionItem getItemBySectionType(SectionType sectionType) const;
  int getItemIndex(const QString& id) const;
  bool hasItem(const QString& id) const { return getItemIndex(id) >= 0; }

  // addItem and insertItem skip an id that has a row already; addItems does not look.
  void addItem(const SectionItem& item);
  void addItems(const std::vector<SectionItem>& items);
  // row is clamped to 0..count.
  void insertItem(const SectionItem& item, int row);
  void removeItem(const QString& id);
  // Refreshes the row of item.id field by field (never its id, type, amIBanned, token
  // model or the two loading flags) and brings its members in line with the item's.
  void editItem(const SectionItem& item);
  // Exactly the rows of id end active; an unknown id leaves every row inactive.
  void setActiveSection(const QString& id);
  void setMuted(const QString& id, bool muted);
  void setAmIBanned(const QString& id, bool banned);
  void setIsPendingOwnershipRequest(const QString& id, bool value);
  void setTokensLoading(const QString& id, bool loading);
  void updateNotifications(const QString& id, bool hasNotification, std::int64_t notificationsCount);
  void setBrowserSectionEnabled(bool enabled);
  // Passes each row's image, banner and icon texts through the rewrite; a row where
  // one of them changed emits dataChanged with the three roles.
  void rewriteImages(const std::function<QString(const QString&)>& rewrite);
  void setMembers(const QString& id, const std::vector<std::shared_ptr<MemberItem>>& memberItems);
  void addMemberItem(const QString& id, const std::shared_ptr<MemberItem>& memberItem);
  void setMembersAirdropAddress(const QString& id, const QHash<QString, QString>& addresses);

 signals:
  void countChanged();
  void sectionVisibilityUpdated();

 public slots:
  qlonglong getCount() const;
  bool getItemEnabledBySectionType(qlonglong sectionType) const;
  QString getSectionNameById(const QString& sectionId) const;
  QString getSectionByIdJson(const QString& sectionId) const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  // Stores value into the field of the row of id when it differs, with one dataChanged.
  template <class Field, class Value>
  void setField(const QString& id, Field SectionItem::*field, const Value& value, int role);

  std::vector<SectionItem> m_items;
};

}  // namespace bridge
