/*
 * Fixes the exact text of the contact task arguments by comparing filled records with literals.
 * Each case passes a vptr number, a slot name and a lambda for the record's own fields, then pairs
 * the result with its expected text. The order is part of the contract: $type comes first, vptr
 * and slot last, and the record's fields stand between them, so moving a member changes the text.
 */
#include "records/contacts/contact_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::contacts;

TEST(ContactTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  // An empty pubkey is still written, as "". Kinds are kept too: chainId is a bare number and
  // validate a JSON boolean.
  expectTaskArgTexts({
      taskArgCase(filled<AsyncFetchContactsTaskArg>(1, "fetchContactsDone", [](auto& a) { a.pubkey = ""; }),
                  R"({"$type":"AsyncFetchContactsTaskArg:ObjectType","pubkey":"","vptr":1,"slot":"fetchContactsDone"})"),
      taskArgCase(filled<AsyncRequestContactInfoTaskArg>(2, "asyncContactInfoLoaded", [](auto& a) { a.pubkey = "0x04ab"; }),
                  R"({"$type":"AsyncRequestContactInfoTaskArg:ObjectType","pubkey":"0x04ab","vptr":2,"slot":"asyncContactInfoLoaded"})"),
      taskArgCase(filled<LookupContactTaskArg>(3, "ensResolved", [](auto& a) { a.value = "bob.eth"; a.uuid = "u1"; a.chainId = 1; a.reason = "add"; }),
                  R"({"$type":"LookupContactTaskArg:ObjectType","value":"bob.eth","uuid":"u1","chainId":1,"reason":"add","vptr":3,"slot":"ensResolved"})"),
      taskArgCase(filled<AsyncGetProfileShowcaseForContactTaskArg>(4, "asyncProfileShowcaseForContactLoaded", [](auto& a) { a.pubkey = "0x04ab"; a.validate = true; }),
                  R"({"$type":"AsyncGetProfileShowcaseForContactTaskArg:ObjectType","pubkey":"0x04ab","validate":true,"vptr":4,"slot":"asyncProfileShowcaseForContactLoaded"})"),
      taskArgCase(filled<FetchProfileShowcaseAccountsTaskArg>(5, "onProfileShowcaseAccountsByAddressFetched", [](auto& a) { a.address = "0xabc"; }),
                  R"({"$type":"FetchProfileShowcaseAccountsTaskArg:ObjectType","address":"0xabc","vptr":5,"slot":"onProfileShowcaseAccountsByAddressFetched"})"),
  });
}

}  // namespace
