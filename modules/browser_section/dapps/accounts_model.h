// The wallet accounts that hold permissions for one dapp (a row of the dapps list). The
// rows are the wallet account service's own records, so they show the accounts' current
// names and colours; each record is listed once.
#pragma once

#include <memory>

#include "modules/browser_section/dapps/counted_list_model.h"
#include "records/accounts/wallet_account_dto.h"

namespace browser_section::dapps {

class AccountsModel : public DistinctListModel<std::shared_ptr<records::accounts::WalletAccountDto>> {
  Q_OBJECT

 public:
  enum Role { Name = bridge::kFirstRole, Address, ColorId, Emoji };
  using AccountRef = std::shared_ptr<records::accounts::WalletAccountDto>;

  explicit AccountsModel(QObject* parent = nullptr);

  // Nothing for a null record or one already listed.
  void addItem(const AccountRef& account);

 public slots:
  void clear();

 protected:
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;
};

}  // namespace browser_section::dapps
