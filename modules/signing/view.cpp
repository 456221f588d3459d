#include "modules/signing/view.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/keccak.h"
#include "services/backend_calls/router_calls.h"

namespace signing {

namespace {
const vlog::Logger kLog("");
}  // namespace

// The hash signed by the account's key, unlocked by the profile's password (sent
// hashed); "" when the backend refuses, a wrong password among the reasons. Neither
// the password nor its hash goes into a log line.
QString View::signMessage(const QString& address, const QString& password, const QString& txHash) {
  BRIDGE_SLOT {
    try {
      const auto reply = backend_calls::signMessage(txHash.toStdString(), address.toStdString(),
                                                    hashPassword(password.toStdString()));
      if (reply.result.is_string()) return QString::fromStdString(reply.result.get<std::string>());
    } catch (const VeltrixError&) {
      kLog.warn("signing a hash failed", {{"address", address.toStdString()}});
    }
    return QString();
  };
}
QString View::getAccountNameByAddress(const QString&) {
  BRIDGE_SLOT { return QString(); };
}
void View::startQuilletSigning(const QString&, const QString&, const QString&, const QString&, const QString&) {
  BRIDGE_SLOT {};
}
void View::stopQuilletSigning() {
  BRIDGE_SLOT {};
}

}  // namespace signing
