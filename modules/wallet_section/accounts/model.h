// The wallet section's list of accounts (QML: walletSectionAccounts.accounts), one
// row per account item in the order the accounts module placed them, found by
// address. The module hands it fresh rows and values; the model alone changes its
// rows and announces exactly the roles that changed.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

#include "modules/wallet_section/accounts/item.h"
#include "qml_bridge/bridge_list_model.h"

namespace wallet_section::accounts {

class Model : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  enum Role {
    Name = bridge::kFirstRole,  // 257
    Address,
    MixedcaseAddress,
    Path,
    ColorId,
    WalletType,
    CurrencyBalance,
    Emoji,
    KeyUid,
    CreatedAt,
    Position,
    MigratedToColdWallet,
    AssetsLoading,
    IsWallet,
    HideFromTotalBalance,
    CanSend,  // 272
  };

  explicit Model(QObject* parent = nullptr);
  ~Model() override;

  const std::vector<ItemRef>& items() const { return m_items; }
  int count() const { return int(m_items.size()); }
  // The first row whose address equals the given one ignoring ASCII letter case; -1
  // when there is none.
  int findIndexForAddress(const QString& address) const;
  // The same, looking first at the row the address is expected at: the model holds
  // each address in one row only, so the answer is the same, found without a walk
  // when the guess holds.
  int findIndexForAddress(const QString& address, int expectedRow) const;
  // Outside 0..count() both do nothing. Neither announces the count.
  void insertItem(const ItemRef& item, int row);
  void removeItem(int row);
  // A row takes every field of `from`, a row built anew for the same account. Rows
  // outside 0..count()-1 are left alone by these setters.
  void update(int row, const Item& from);
  void setBalance(int row, const CurrencyAmountRef& amount, bool assetsLoading);
  void setPosition(int row, std::int64_t position);
  void setHideFromTotalBalance(int row, bool hide);
  // Tells listeners of itemChanged that these accounts' rows were built again.
  void announceItems(const std::vector<ItemRef>& items);

 signals:
  void countChanged();
  void itemChanged(const QString& address);

 public slots:
  qlonglong getCount() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  void notifyRowChanged(int row, const QList<int>& roles);

  std::vector<ItemRef> m_items;
};

}  // namespace wallet_section::accounts
