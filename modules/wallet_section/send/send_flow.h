// The send road both send modules share: build the chosen route's transactions, take
// the backend's signing request for the module's own route, ask QML for one signature
// per hash, hand them to the transaction service and report each outcome. The module
// makes the flow with its view's signals and chooses the points where the two modules
// differ (the sender, the "successfully authenticated" report, resetData).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "modules/wallet_section/send/send_tmp_data.h"

namespace transaction { class Service; }
namespace records::router { struct RouterSignTransactionsDto; }
namespace records::wallet { struct TransactionArgs; }

namespace wallet_send {

// What the flow tells QML, through the module's view.
struct SendFlowReports {
  std::function<void(const std::string& keyUid, const std::string& txHash, const std::string& path,
                     const std::string& address)>
      signingRequested;
  std::function<void(const std::string& uuid, std::int64_t chainId, bool approvalTx, const std::string& txHash,
                     const std::string& error)>
      transactionSent;
  std::function<void(const std::string& txHash, const std::string& status)> transactionSendingComplete;
  // Set by the second send module only: told once every hash is signed, before sending.
  std::function<void(const std::string& uuid)> successfullyAuthenticated;
};

class SendFlow {
 public:
  SendFlow(std::shared_ptr<transaction::Service> transactionService, SendFlowReports reports);

  void authenticateAndTransfer(const std::string& uuid, const std::string& fromAddr);
  // The handler of "signRouterTransactions"; a request for another route is ignored.
  void prepareSignaturesForTransactions(const records::router::RouterSignTransactionsDto& request);
  // QML's answer to signingRequested; empty means the user cancelled.
  void onSigningResult(const std::string& signature);
  // The handler of "transactionSent": only a report of the module's own send ends it.
  void onTransactionSent(const records::wallet::TransactionArgs& args);
  void onTransactionStatusChanged(const records::wallet::TransactionArgs& args);
  void transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx, const std::string& txHash,
                          const std::string& error);
  void clearTmpData(bool keepUuid);
  // A route request forgets the send under way and the reports of an earlier one.
  void forget();
  // The view's resetData: keeps the uuid during a transfer. With leaveWhileSigning the
  // record is left alone while a signature is awaited (the first module's choice).
  void resetData(bool leaveWhileSigning);

  const SendTmpData& tmpData() const { return m_data; }
  SendTmpData& tmpData() { return m_data; }
  bool transferInProgress() const { return m_transferInProgress; }

 private:
  void sendSignedTransactions();
  // Reports the failure under the send's own uuid and empties the record.
  void fail(const std::string& uuid, const std::string& message);

  std::shared_ptr<transaction::Service> m_transactionService;
  SendFlowReports m_reports;
  SendTmpData m_data;
  bool m_transferInProgress = false;
  // The route whose signatures went out: each of its transactions is reported, also
  // after the first report emptied the record.
  std::string m_sentUuid;
};

}  // namespace wallet_send
