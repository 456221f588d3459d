// Argument records of the accounts and general services' background tasks:
// messenger start, local backup import, database password change and turning a
// Quillet profile keypair back into a regular one. (Moving the profile keypair
// onto a card: core/tasks.)
//
// Passwords, their hashes and recovery phrases travel here: argument texts are
// never logged.
#pragma once

#include <string>

#include "core/tasks/task_arg.h"

namespace records::accounts {

struct AsyncStartMessengerTaskArg : QObjectTaskArg {};

struct AsyncImportLocalBackupFileTaskArg : QObjectTaskArg {
  std::string filePath;
};

// `accountId` is the account's key UID; `rekey` is passed on to the backend.
struct ChangeDatabasePasswordTaskArg : QObjectTaskArg {
  std::string accountId;
  std::string currentPassword;
  std::string newPassword;
  bool rekey = false;
};

struct ConvertQuilletProfileKeypairToRegularTaskArg : QObjectTaskArg {
  std::string mnemonic;
  std::string currentPassword;
  std::string hashedNewPassword;
};

constexpr auto recordFields(Of<AsyncStartMessengerTaskArg>) {
  return table<AsyncStartMessengerTaskArg>("AsyncStartMessengerTaskArg:ObjectType", extends<QObjectTaskArg>);
}

constexpr auto recordFields(Of<AsyncImportLocalBackupFileTaskArg>) {
  using R = AsyncImportLocalBackupFileTaskArg;
  return table<R>("AsyncImportLocalBackupFileTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("filePath", &R::filePath));
}

constexpr auto recordFields(Of<ChangeDatabasePasswordTaskArg>) {
  using R = ChangeDatabasePasswordTaskArg;
  return table<R>("ChangeDatabasePasswordTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("accountId", &R::accountId), field("currentPassword", &R::currentPassword),
                  field("newPassword", &R::newPassword), field("rekey", &R::rekey));
}

constexpr auto recordFields(Of<ConvertQuilletProfileKeypairToRegularTaskArg>) {
  using R = ConvertQuilletProfileKeypairToRegularTaskArg;
  return table<R>("ConvertQuilletProfileKeypairToRegularTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("mnemonic", &R::mnemonic), field("currentPassword", &R::currentPassword),
                  field("hashedNewPassword", &R::hashedNewPassword));
}

}  // namespace records::accounts
