#include "records/activity_center/activity_center_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace activity_center;

TEST(ActivityCenterTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  expectTaskArgTexts({
      taskArgCase(filled<AsyncActivityNotificationLoadTaskArg>(1, "asyncActivityNotificationLoaded", [](auto& a) { a.cursor = ""; a.limit = 50; a.group = ActivityCenterGroup::NonMessaging; a.readType = ::ActivityCenterReadType::Unread; }),
                  R"({"$type":"AsyncActivityNotificationLoadTaskArg:ObjectType","cursor":"","limit":50,"group":"NonMessaging","readType":"Unread","generation":0,"vptr":1,"slot":"asyncActivityNotificationLoaded"})"),
      taskArgCase(filled<AsyncActivityNotificationLoadTaskArg>(2, "asyncActivityNotificationLoaded", [](auto& a) { a.cursor = "c9"; a.limit = -1; a.group = ActivityCenterGroup::All; a.readType = ::ActivityCenterReadType::Read; a.generation = 7; }),
                  R"({"$type":"AsyncActivityNotificationLoadTaskArg:ObjectType","cursor":"c9","limit":-1,"group":"All","readType":"Read","generation":7,"vptr":2,"slot":"asyncActivityNotificationLoaded"})"),
  });
}

TEST(ActivityCenterTaskArgsTest, EnumTextsAreMatchedExactly) {
  EXPECT_EQ(decodeTaskArg<AsyncActivityNotificationLoadTaskArg>(R"({"readType":"All","group":"Mentions"})").readType,
            ::ActivityCenterReadType::All);
  EXPECT_EQ(decodeTaskArg<AsyncActivityNotificationLoadTaskArg>(R"({"group":"IdentityVerification"})").group,
            ActivityCenterGroup::IdentityVerification);
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"readType":"all"})", "Invalid value for 'ActivityCenterReadType'"},
      {R"({"readType":"ALL"})", "Invalid value for 'ActivityCenterReadType'"},
      {R"({"readType":""})", "Invalid value for 'ActivityCenterReadType'"},
      {R"({"group":"mentions"})", "Invalid value for 'ActivityCenterGroup'"},
      {R"({"group":"All "})", "Invalid value for 'ActivityCenterGroup'"},
  };
  for (const auto& c : cases) {
    try {
      decodeTaskArg<AsyncActivityNotificationLoadTaskArg>(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const records::ReaderError& error) {
      EXPECT_EQ(error.message(), c.message) << c.text;
    }
  }
  EXPECT_THROW(decodeTaskArg<AsyncActivityNotificationLoadTaskArg>(R"({"readType":3})"), records::ReaderError);
}

}  // namespace
