// The Settings wallet page's flat list of every wallet account, in the order the page
// shows them: the module hands the accounts over by position, and the page may move
// single rows while the user drags one (the order is made permanent elsewhere, after
// which the list is filled again). Roles from 257: name, address, path, colorId,
// walletType, emoji, keyUid, position, migratedToColdWallet.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "modules/wallet_section/accounts/wallet_account_item.h"
#include "qml_bridge/bridge_list_model.h"

namespace profile_section::wallet::accounts {

using AccountItemRef = std::shared_ptr<wallet_section::accounts::WalletAccountItem>;

class Model : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  enum Role {
    Name = bridge::kFirstRole,  // 257
    Address,
    Path,
    ColorId,
    WalletType,
    Emoji,
    KeyUid,
    Position,
    MigratedToColdWallet,  // 265
  };

  explicit Model(QObject* parent = nullptr);
  ~Model() override;

  const std::vector<AccountItemRef>& items() const { return m_items; }
  // One model reset, then countChanged, also when the number of rows stayed.
  void setItems(const std::vector<AccountItemRef>& items);
  // Moves one row to `toRow`. A row outside the list (either one) or a move onto itself
  // changes and announces nothing: Qt refuses such moves, and a view must never see one.
  void moveItem(qlonglong fromRow, qlonglong toRow);
  // The row of that address (exact) takes the name, colour and emoji that differ; one
  // dataChanged names the changed roles, none when nothing differs.
  void updateAccount(const QString& address, const QString& name, const QString& colorId, const QString& emoji);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  int rowCountImpl() const override { return int(m_items.size()); }
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<AccountItemRef> m_items;
};

}  // namespace profile_section::wallet::accounts
