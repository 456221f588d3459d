#include "records/app_search/app_search_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::app_search;

TEST(AppSearchTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  expectTaskArgTexts({
      taskArgCase(filled<AsyncSearchMessagesInChatsAndCommunitiesTaskArg>(1, "onAsyncSearchMessages", [](auto& a) { a.communityIds = {"0x02c"}; a.chatIds = {"c1", "c2"}; a.searchTerm = "hello"; a.caseSensitive = true; a.searchNumber = 7; }),
                  R"({"$type":"AsyncSearchMessagesInChatsAndCommunitiesTaskArg:ObjectType","communityIds":["0x02c"],"chatIds":["c1","c2"],"searchTerm":"hello","caseSensitive":true,"searchNumber":7,"vptr":1,"slot":"onAsyncSearchMessages"})"),
  });
}

TEST(AppSearchTaskArgsTest, ReadsBothLevelsWhateverTheirOrder) {
  const auto arg = decodeTaskArg<AsyncSearchMessagesInChatsAndCommunitiesTaskArg>(
      R"({"caseSensitive":true,"slot":"s","chatIds":["c"],"searchTerm":"t","vptr":2,"communityIds":[]})");
  EXPECT_TRUE(arg.caseSensitive);
  EXPECT_EQ(arg.searchTerm, "t");
  EXPECT_EQ(arg.chatIds, std::vector<std::string>{"c"});
  EXPECT_TRUE(arg.communityIds.empty());
  EXPECT_EQ(arg.vptr, 2u);
}

}  // namespace
