/*
 * Sets community task argument records against the exact JSON text expected for them, then decodes
 * the text of one record as another. Each case builds a record from a vptr, a slot and its own
 * fields, and pairs it with the text. Because whole texts are given, renaming a record or
 * renaming, adding or reordering its fields calls for a change here too.
 */
#include "records/communities/community_task_args.h"

#include "tests/records/task_arg_case.h"
#include "core/tasks/task_arg_records.h"

namespace {

using namespace records::communities;

TEST(CommunityTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  // Each text starts with "$type", the record name followed by ":ObjectType", then has the
  // record's own fields, and ends with "vptr" and "slot". The first argument of filled ends up as
  // "vptr" and the second as "slot"; the lambda sets the rest, or nothing where the record has no
  // fields of its own. Fields left at their defaults are still written: case 6 sets no check
  // number and has an empty address list, and its text holds "checkNumber":0 and "addresses":[].
  // The numbers run from 1 to 12, so the vptr in a text leads back to its case.
  expectTaskArgTexts({
      taskArgCase(filled<AsyncRequestCommunityInfoTaskArg>(1, "asyncCommunityInfoLoaded", [](auto& a) { a.communityId = "0x02c"; a.importing = true; a.tryDatabase = false; }),
                  R"({"$type":"AsyncRequestCommunityInfoTaskArg:ObjectType","communityId":"0x02c","importing":true,"tryDatabase":false,"vptr":1,"slot":"asyncCommunityInfoLoaded"})"),
      taskArgCase(filled<AsyncLoadCommunitiesDataTaskArg>(2, "asyncCommunitiesDataLoaded", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncLoadCommunitiesDataTaskArg:ObjectType","vptr":2,"slot":"asyncCommunitiesDataLoaded"})"),
      taskArgCase(filled<AsyncLoadCuratedCommunitiesTaskArg>(3, "onAsyncLoadCuratedCommunitiesDone", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncLoadCuratedCommunitiesTaskArg:ObjectType","vptr":3,"slot":"onAsyncLoadCuratedCommunitiesDone"})"),
      taskArgCase(filled<AsyncCheckChannelPermissionsTaskArg>(4, "onAsyncCheckChannelPermissionsDone", [](auto& a) { a.communityId = "0x02c"; a.chatId = "0x02cch"; }),
                  R"({"$type":"AsyncCheckChannelPermissionsTaskArg:ObjectType","communityId":"0x02c","chatId":"0x02cch","vptr":4,"slot":"onAsyncCheckChannelPermissionsDone"})"),
      taskArgCase(filled<AsyncCheckAllChannelsPermissionsTaskArg>(5, "onAsyncCheckAllChannelsPermissionsDone", [](auto& a) { a.communityId = "0x02c"; a.addresses = {"0xa", "0xb"}; a.checkNumber = 41; }),
                  R"({"$type":"AsyncCheckAllChannelsPermissionsTaskArg:ObjectType","communityId":"0x02c","addresses":["0xa","0xb"],"checkNumber":41,"vptr":5,"slot":"onAsyncCheckAllChannelsPermissionsDone"})"),
      taskArgCase(filled<AsyncCheckPermissionsToJoinTaskArg>(6, "onAsyncCheckPermissionsToJoinDone", [](auto& a) { a.communityId = "0x02c"; a.addresses = {}; }),
                  R"({"$type":"AsyncCheckPermissionsToJoinTaskArg:ObjectType","communityId":"0x02c","addresses":[],"checkNumber":0,"vptr":6,"slot":"onAsyncCheckPermissionsToJoinDone"})"),
      taskArgCase(filled<AsyncRequestToJoinCommunityTaskArg>(7, "onAsyncRequestToJoinCommunityDone", [](auto& a) { a.communityId = "0x02c"; a.ensName = "me.eth"; a.addressesToShare = {"0xa"}; a.signatures = {"0xs"}; a.airdropAddress = "0xa"; }),
                  R"({"$type":"AsyncRequestToJoinCommunityTaskArg:ObjectType","communityId":"0x02c","ensName":"me.eth","addressesToShare":["0xa"],"signatures":["0xs"],"airdropAddress":"0xa","vptr":7,"slot":"onAsyncRequestToJoinCommunityDone"})"),
      taskArgCase(filled<AsyncEditSharedAddressesTaskArg>(8, "onAsyncEditSharedAddressesDone", [](auto& a) { a.communityId = "0x02c"; a.addressesToShare = {"0xa", "0xb"}; a.signatures = {"0xs1", "0xs2"}; a.airdropAddress = "0xb"; }),
                  R"({"$type":"AsyncEditSharedAddressesTaskArg:ObjectType","communityId":"0x02c","addressesToShare":["0xa","0xb"],"signatures":["0xs1","0xs2"],"airdropAddress":"0xb","vptr":8,"slot":"onAsyncEditSharedAddressesDone"})"),
      taskArgCase(filled<AsyncAcceptRequestToJoinCommunityTaskArg>(9, "onAsyncAcceptRequestToJoinCommunityDone", [](auto& a) { a.communityId = "0x02c"; a.requestId = "rq"; }),
                  R"({"$type":"AsyncAcceptRequestToJoinCommunityTaskArg:ObjectType","communityId":"0x02c","requestId":"rq","vptr":9,"slot":"onAsyncAcceptRequestToJoinCommunityDone"})"),
      taskArgCase(filled<AsyncDeclineRequestToJoinCommunityTaskArg>(10, "onAsyncDeclineRequestToJoinCommunityDone", [](auto& a) { a.communityId = "0x02c"; a.requestId = "rq"; }),
                  R"({"$type":"AsyncDeclineRequestToJoinCommunityTaskArg:ObjectType","communityId":"0x02c","requestId":"rq","vptr":10,"slot":"onAsyncDeclineRequestToJoinCommunityDone"})"),
      taskArgCase(filled<AsyncReevaluateCommunityMembersPermissionsArg>(11, "onAsyncReevaluateCommunityMembersPermissionsCompleted", [](auto& a) { a.communityId = "0x02c"; }),
                  R"({"$type":"AsyncReevaluateCommunityMembersPermissionsArg:ObjectType","communityId":"0x02c","vptr":11,"slot":"onAsyncReevaluateCommunityMembersPermissionsCompleted"})"),
      taskArgCase(filled<AsyncCollapseCategory>(12, "onAsyncCollapseCategoryDone", [](auto& a) { a.communityId = "0x02c"; a.categoryId = "cat"; a.collapsed = true; }),
                  R"({"$type":"AsyncCollapseCategory:ObjectType","communityId":"0x02c","categoryId":"cat","collapsed":true,"vptr":12,"slot":"onAsyncCollapseCategoryDone"})"),
  });
}

// The text is encoded from one record type and decoded as a different one, so decoding must not
// insist on the type the text was written from. What ties the two records together is the fields
// they share, and renaming one of these in a single record would break the hand-over.
TEST(CommunityTaskArgsTest, TheReevaluationReadsTheRevealedAccountsText) {
  AsyncGetRevealedAccountsArg revealed;
  revealed.communityId = "0x02c";
  revealed.vptr = 77;
  // The slot already names the handler of the reevaluation, not one for revealed accounts, since
  // the decoded record takes it over unchanged.
  revealed.slot = "onAsyncReevaluateCommunityMembersPermissionsCompleted";
  const auto arg = decodeTaskArg<AsyncReevaluateCommunityMembersPermissionsArg>(encodeTaskArg(revealed));
  EXPECT_EQ(arg.communityId, "0x02c");
  // The vptr has to come through exactly, as does the slot: together they are the part of the
  // argument that says where the result goes.
  EXPECT_EQ(arg.vptr, 77u);
  EXPECT_EQ(arg.slot, "onAsyncReevaluateCommunityMembersPermissionsCompleted");
}

}  // namespace
