/*
 * Compares the serialized text of the community token task arguments with literals, byte for byte.
 * Each case fills one record from a vptr number, a slot name and a lambda that sets the record's
 * own fields, and the whole list is checked in one call. The text opens with $type, goes on with
 * those fields and closes with vptr and slot, so renaming or reordering a field breaks a case.
 */
#include "records/community_tokens/community_token_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace community_tokens;

TEST(CommunityTokenTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  // The last record never sets requestId, and it is still written, as 0: a default value is not
  // left out of the text.
  expectTaskArgTexts({
      taskArgCase(filled<GetCommunityTokensDetailsArg>(1, "onCommunityTokensDetailsLoaded", [](auto& a) { a.communityId = "0x02c"; }),
                  R"({"$type":"GetCommunityTokensDetailsArg:ObjectType","communityId":"0x02c","vptr":1,"slot":"onCommunityTokensDetailsLoaded"})"),
      taskArgCase(filled<GetOwnerTokenOwnerAddressArgs>(2, "onGetOwnerTokenOwner", [](auto& a) { a.chainId = 10; a.contractAddress = "0xc"; }),
                  R"({"$type":"GetOwnerTokenOwnerAddressArgs:ObjectType","chainId":10,"contractAddress":"0xc","vptr":2,"slot":"onGetOwnerTokenOwner"})"),
      taskArgCase(filled<FetchAssetOwnersArg>(3, "onCommunityTokenOwnersFetched", [](auto& a) { a.chainId = 10; a.contractAddress = "0xc"; a.communityId = "0x02c"; a.requestId = 7; }),
                  R"({"$type":"FetchAssetOwnersArg:ObjectType","chainId":10,"contractAddress":"0xc","communityId":"0x02c","requestId":7,"vptr":3,"slot":"onCommunityTokenOwnersFetched"})"),
      taskArgCase(filled<FetchCollectibleOwnersArg>(4, "onCommunityTokenOwnersFetched", [](auto& a) { a.chainId = 1; a.contractAddress = "0xd"; a.communityId = "0x02c"; }),
                  R"({"$type":"FetchCollectibleOwnersArg:ObjectType","chainId":1,"contractAddress":"0xd","communityId":"0x02c","requestId":0,"vptr":4,"slot":"onCommunityTokenOwnersFetched"})"),
  });
}

}  // namespace
