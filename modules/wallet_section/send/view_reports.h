// The send flow's reports as signals of a module's view. The view is read at each
// report, so a report after the view was released goes nowhere. A view with the
// signal successfullyAuthenticated is told when every hash is signed.
#pragma once

#include <QString>

#include <string>
#include <type_traits>

#include "modules/wallet_section/send/send_flow.h"

namespace wallet_send {

template <class Shown>
SendFlowReports reportsTo(const Shown& shown) {
  using View = std::remove_reference_t<decltype(*shown)>;
  const auto q = [](const std::string& text) { return QString::fromStdString(text); };
  SendFlowReports reports{
      [&shown, q](const std::string& keyUid, const std::string& hash, const std::string& path,
                  const std::string& address) {
        if (auto* view = shown.get()) emit view->signingRequested(q(keyUid), q(hash), q(path), q(address));
      },
      [&shown, q](const std::string& uuid, std::int64_t chainId, bool approvalTx, const std::string& hash,
                  const std::string& error) {
        if (auto* view = shown.get()) emit view->transactionSent(q(uuid), qlonglong(chainId), approvalTx, q(hash), q(error));
      },
      [&shown, q](const std::string& hash, const std::string& status) {
        if (auto* view = shown.get()) emit view->transactionSendingComplete(q(hash), q(status));
      },
      nullptr};
  if constexpr (requires(View& v) { v.successfullyAuthenticated(QString()); })
    reports.successfullyAuthenticated = [&shown, q](const std::string& uuid) {
      if (auto* view = shown.get()) emit view->successfullyAuthenticated(q(uuid));
    };
  return reports;
}

}  // namespace wallet_send
