// What the wallet account service's files share: the log topic, the line its
// operations write for a raised failure, and the argument of the account events.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/log/log.h"
#include "core/utils/exception_type.h"
#include "records/wallet/wallet_event_args.h"

namespace wallet_account::detail {

inline const vlog::Logger& log() {
  static const vlog::Logger logger{"wallet-account-service"};
  return logger;
}

// "error: " with procName, errName and errDesription (the property's spelling is
// the one every line of the service uses).
inline void logFailure(const char* procName, const std::exception& error) {
  log().error("error: ", {{"procName", std::string(procName)},
                          {"errName", exceptionTypeName(error)},
                          {"errDesription", std::string(error.what())}});
}

// The argument of the events about one stored account.
inline records::wallet::AccountArgs accountArgs(const std::shared_ptr<records::accounts::WalletAccountDto>& account) {
  records::wallet::AccountArgs args;
  args.account = account;
  return args;
}

}  // namespace wallet_account::detail
