/*
 * Checks the exact JSON text of the two ENS task arguments. Each filled record is paired with its
 * expected text: `$type` first, then the record's own members, then the vptr and slot given to
 * filled, so a reordered member fails.
 */
#include "records/ens/ens_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::ens;

TEST(EnsTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  expectTaskArgTexts({
      taskArgCase(filled<EnsUsernamDetailsTaskArg>(1, "onEnsUsernameDetailsFetched", [](auto& a) { a.ensUsername = "me"; a.isVeltrix = true; a.chainId = 1; }),
                  R"({"$type":"EnsUsernamDetailsTaskArg:ObjectType","ensUsername":"me","isVeltrix":true,"chainId":1,"vptr":1,"slot":"onEnsUsernameDetailsFetched"})"),
      taskArgCase(filled<GetEnsRegisteredAddressTaskArg>(2, "onEnsRegisteredAddressFetched", [](auto& a) { a.chainId = 1; }),
                  R"({"$type":"GetEnsRegisteredAddressTaskArg:ObjectType","chainId":1,"vptr":2,"slot":"onEnsRegisteredAddressFetched"})"),
  });
}

}  // namespace
