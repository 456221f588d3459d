// What a send module keeps of the send under way: the uuid first, then the data its
// signing steps need. Both send modules report a sent transaction the same way
// (reportTransactionSent).
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <string>

namespace wallet_send {

struct SendTmpData {
  std::string uuid;
  std::string keyUid;
  std::string address;
  std::string path;
  std::string password;
  std::string pin;
  // Hash to sign -> its signature (empty until signed).
  std::map<std::string, std::string> signatures;
  bool signOnQuillet = false;
};

// The in-flight send record and the flag that a transfer has started building its
// transactions.
struct InFlightSend {
  SendTmpData data;
  bool transferStarted = false;

  // An empty record; it keeps the uuid when keepUuid is set (the approval of a send
  // is followed by the send itself, under the same uuid).
  void clearTmpData(bool keepUuid) {
    std::string uuid = keepUuid ? data.uuid : std::string();
    data = SendTmpData{};
    data.uuid = std::move(uuid);
  }
};

// What a send reports to its view once a transaction went out or failed. Without a
// hash the send failed: the view hears the uuid of the send under way with the error,
// whatever the report said of the uuid and chain.
template <class View>
void reportTransactionSent(InFlightSend& send, View& view, const std::string& uuid, std::int64_t chainId,
                           bool approvalTx, const std::string& txHash, const std::string& error) {
  send.transferStarted = false;
  if (!txHash.empty())
    emit view.transactionSent(QString::fromStdString(uuid), qlonglong(chainId), approvalTx,
                              QString::fromStdString(txHash), QString::fromStdString(error));
  else
    emit view.transactionSent(QString::fromStdString(send.data.uuid), 0, false, QString(),
                              QString::fromStdString(error));
  send.clearTmpData(approvalTx);
}

}  // namespace wallet_send
