// The two small list models of a collectible entry: its traits and the accounts that
// hold it. Each refill is one reset followed by countChanged.
#pragma once

#include <QHash>
#include <QVariant>

#include <memory>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "records/collectibles/collectible_dto.h"

namespace wallet_collectibles {

// Holds the traits by shared pointer, so the records may be shared with other owners. Rows are
// dereferenced without a null check: setItems must not be given null pointers.
class TraitModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  // Starts at Qt::UserRole + 1, clear of Qt's built-in roles, and runs on to MaxValue at 260. The
  // order must match the role table in the source file.
  enum Role { TraitType = 257, Value, DisplayType, MaxValue };
  explicit TraitModel(QObject* parent = nullptr);
  void setItems(std::vector<std::shared_ptr<collectibles::CollectibleTrait>> items);
  // The reference stays bound to the member, but the next setItems replaces the elements behind
  // it.
  const std::vector<std::shared_ptr<collectibles::CollectibleTrait>>& items() const { return m_items; }

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<std::shared_ptr<collectibles::CollectibleTrait>> m_items;
};

// Same contract as TraitModel: non-null records, replaced only as a whole.
class OwnershipModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  // Balance is 258 and TxTimestamp 259, again in step with the role table.
  enum Role { AccountAddress = 257, Balance, TxTimestamp };
  explicit OwnershipModel(QObject* parent = nullptr);
  void setItems(std::vector<std::shared_ptr<collectibles::CollectibleOwnershipDto>> items);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<std::shared_ptr<collectibles::CollectibleOwnershipDto>> m_items;
};

}  // namespace wallet_collectibles
