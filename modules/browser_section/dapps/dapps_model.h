// The dapps that hold permissions (QML: dappPermissionsModule.dapps): one row per dapp
// name with the wallet accounts it may use and the permissions it holds. The rows own
// their two nested models; a rebuild drops them with the rows.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "modules/browser_section/dapps/counted_list_model.h"

namespace browser_section::dapps {

class AccountsModel;
class PermissionsModel;

struct DappItem {
  QString name;
  std::shared_ptr<AccountsModel> accounts;
  std::shared_ptr<PermissionsModel> permissions;

  bool operator==(const DappItem& other) const {
    return name == other.name && accounts == other.accounts && permissions == other.permissions;
  }
};

class DappsModel : public CountedListModel {
  Q_OBJECT

 public:
  enum Role { Name = bridge::kFirstRole, Accounts };

  explicit DappsModel(QObject* parent = nullptr);
  ~DappsModel() override;

  // Nothing for an item already listed.
  void addItem(DappItem item);
  // A reset that drops every row with its nested models.
  void clear();
  const std::vector<DappItem>& items() const { return m_items; }

 protected:
  int rowCountImpl() const override { return static_cast<int>(m_items.size()); }
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<DappItem> m_items;
};

}  // namespace browser_section::dapps
