// The user's own wallet accounts as the community dialogs offer them (QML:
// communityWalletAccounts): the join dialog lets the user choose the addresses to
// share from them, the community token page the account that deploys and mints.
// It stands beside the portal's view, whose table holds the portal's own methods.
#pragma once

#include <QString>

#include <functional>

#include "qml_bridge/bridge_object.h"

namespace communities {

class WalletAccountsView : public bridge::BridgeObject {
  Q_OBJECT

 public:
  // `accountsJson` gives the accounts' JSON text; it outlives the view.
  explicit WalletAccountsView(std::function<QString()> accountsJson, QObject* parent = nullptr);

 public slots:
  // A JSON array of {"address","name","keyUid"}, one per account of the user's keypairs.
  QString getWalletAccounts() const;

 private:
  std::function<QString()> m_accountsJson;
};

}  // namespace communities
