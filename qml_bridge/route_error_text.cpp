/*
 * Turns a router's error into one message for the user, naming only the first chain and token when
 * the error yields several.
 */
#include "qml_bridge/route_error_text.h"

#include <QCoreApplication>

#include "records/router/no_gas_error.h"

namespace bridge {

QString routeErrorText(const std::string& errCode, const std::string& errDescription, const QString& fallback) {
  const auto noGas = records::router::getChainsWithNoGasFromError(errCode, errDescription);
  // Without a token name the sentence would have a hole, so the plainer texts below take over.
  if (!noGas.empty() && !noGas.front().second.empty())
    return QCoreApplication::translate("RouteErrors", "not enough %1 to pay the fees on chain %2")
        .arg(QString::fromStdString(noGas.front().second))
        .arg(noGas.front().first);
  if (!errDescription.empty()) return QString::fromStdString(errDescription);
  return errCode.empty() ? fallback : QString::fromStdString(errCode);
}

}  // namespace bridge
