// What the overview module hands its view in one piece: the header of one account,
// or of all accounts (no name or address, every account's colour).
#pragma once

#include <QString>
#include <QStringList>

namespace wallet_overview {

struct OverviewItem {
  QString name;
  QString mixedcaseAddress;
  QString ens;
  bool balanceLoading = false;
  QString colorId;
  QString emoji;
  bool isWatchOnlyAccount = false;
  bool isAllAccounts = false;
  QStringList colorIds;
  bool canSend = false;
};

}  // namespace wallet_overview
