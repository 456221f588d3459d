/*
 * Fills each task argument record with known values and compares its JSON with an exact text. The
 * type tag comes first, then the record's own members, then vptr and slot, so a change in naming
 * or order shows up as a different string.
 */
#include "records/accounts/account_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::accounts;

TEST(AccountTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  // Each case passes vptr and slot to filled() and sets the record's own members in the lambda.
  // The first record has none to set, so its lambda only marks the parameter as used. The vptr
  // values run from 1 to 4, which tells the records apart.
  expectTaskArgTexts({
      taskArgCase(filled<AsyncStartMessengerTaskArg>(1, "onAsyncStartMessengerDone", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncStartMessengerTaskArg:ObjectType","vptr":1,"slot":"onAsyncStartMessengerDone"})"),
      taskArgCase(filled<AsyncImportLocalBackupFileTaskArg>(2, "onImportLocalBackupFileDone", [](auto& a) { a.filePath = "/home/u/backup.bkp"; }),
                  R"({"$type":"AsyncImportLocalBackupFileTaskArg:ObjectType","filePath":"/home/u/backup.bkp","vptr":2,"slot":"onImportLocalBackupFileDone"})"),
      taskArgCase(filled<ChangeDatabasePasswordTaskArg>(3, "onChangeDatabasePasswordResponse", [](auto& a) { a.accountId = "0xk"; a.currentPassword = "0xold"; a.newPassword = "0xnew"; a.rekey = true; }),
                  R"({"$type":"ChangeDatabasePasswordTaskArg:ObjectType","accountId":"0xk","currentPassword":"0xold","newPassword":"0xnew","rekey":true,"vptr":3,"slot":"onChangeDatabasePasswordResponse"})"),
      taskArgCase(filled<ConvertQuilletProfileKeypairToRegularTaskArg>(4, "onConvertQuilletProfileKeypairToRegular", [](auto& a) { a.mnemonic = "one two"; a.currentPassword = "0xold"; a.hashedNewPassword = "0xnew"; }),
                  R"({"$type":"ConvertQuilletProfileKeypairToRegularTaskArg:ObjectType","mnemonic":"one two","currentPassword":"0xold","hashedNewPassword":"0xnew","vptr":4,"slot":"onConvertQuilletProfileKeypairToRegular"})"),
  });
}

}  // namespace
