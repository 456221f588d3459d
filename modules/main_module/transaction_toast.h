// The transaction toast: from the transaction service's report of a send (its
// status, the router's send details and the sent transaction, if any) the 38
// values the window's toast shows, with account, saved-address, community and
// community-token names looked up and the errors QML shows for what is not found.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "records/wallet/transaction_event_args.h"

namespace main_module {

struct TransactionToast {
  QString uuid;
  qlonglong txType = 0;
  qlonglong fromChainId = 0;
  qlonglong toChainId = 0;
  QString fromAddr;
  QString fromName;
  QString toAddr;
  QString toName;
  QString txToAddr;
  QString txToName;
  QString txHash;
  bool approvalTx = false;
  QString fromAmount;
  QString toAmount;
  QString fromAsset;
  QString toAsset;
  QString username;
  QString publicKey;
  QString packId;
  QString communityId;
  QString communityName;
  qlonglong communityInvolvedTokens = 0;
  QString communityTotalAmount;
  QString communityAmount1;
  bool communityAmountInfinite1 = false;
  QString communityAssetName1;
  qlonglong communityAssetDecimals1 = 0;
  QString communityAmount2;
  bool communityAmountInfinite2 = false;
  QString communityAssetName2;
  qlonglong communityAssetDecimals2 = 0;
  QString communityInvolvedAddress;
  qlonglong communityNubmerOfInvolvedAddresses = 0;
  QString communityOwnerTokenName;
  QString communityMasterTokenName;
  QString communityDeployedTokenName;
  QString status;
  QString error;
};

// The names the toast looks up; a lookup that finds nothing gives none (or, for a
// community token, an empty name).
struct TransactionToastLookups {
  std::function<std::optional<std::string>(const std::string& address)> walletAccountName;
  std::function<std::optional<std::string>(const std::string& address)> savedAddressName;
  // The name of the window's section of that community; none when it has none.
  std::function<std::optional<QString>(const QString& communityId)> sectionName;
  struct Token {
    std::string name;
    std::int64_t decimals = 0;
  };
  std::function<Token(std::int64_t chainId, const std::string& contractAddress)> communityToken;
};

// A send's amount in the token's own units with its symbol: the base units (a decimal
// text) divided by 10^decimals, trailing zeros and a bare point dropped ("500000000000000000",
// 18, "ETH" gives "0.5 ETH"). A text that is no decimal integer is shown as it came.
QString transactionAmountText(const QString& baseUnits, std::int64_t decimals, const QString& symbol);

TransactionToast prepareTransactionToast(const std::string& status, const records::wallet::SendDetailsDto& sendDetails,
                                         const std::optional<records::wallet::RouterTransactionDetailsDto>& sent,
                                         const TransactionToastLookups& lookups);

}  // namespace main_module
