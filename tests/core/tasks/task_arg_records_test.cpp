/*
 * Pins the exact JSON text that encodeTaskArg writes for task argument records and checks that
 * decodeTaskArg reads it back. A typical test fills a record, gives it a receiver through
 * withReceiver, encodes it and compares the whole string, so a changed name, order, number form or
 * default makes it fail. The text starts with "$type", goes on with the record's members and ends
 * with vptr and slot. The tests share no state and need neither an event loop nor a worker thread.
 */
#include "core/tasks/task_arg_records.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Takes the record by value and returns it as its own type T, so the caller's record stays
// unchanged and encodeTaskArg still sees all its fields. Returning a plain QObjectTaskArg would
// slice the record's own fields off.
template <class T>
T withReceiver(T arg, std::uint64_t vptr, std::string slot) {
  arg.vptr = vptr;
  arg.slot = std::move(slot);
  return arg;
}

TEST(TaskArgTextTest, RecordsWithoutOwnFieldsHaveTypeReceiverAndSlotOnly) {
  // 2^64 - 1 is the largest vptr and must come out with all 20 digits. A detour through a signed
  // integer would write -1, and a double would round it up to 2^64.
  EXPECT_EQ(encodeTaskArg(withReceiver(QObjectTaskArg{}, 18446744073709551615ull, "asyncProfileShowcasePreferencesLoaded")),
            R"({"$type":"QObjectTaskArg:ObjectType","vptr":18446744073709551615,"slot":"asyncProfileShowcasePreferencesLoaded"})");
  // A default record still writes both members: vptr 0, which stands for no receiver, and an empty
  // slot.
  EXPECT_EQ(encodeTaskArg(QObjectTaskArg{}), R"({"$type":"QObjectTaskArg:ObjectType","vptr":0,"slot":""})");
  EXPECT_EQ(encodeTaskArg(withReceiver(GetAllCommunityTokensArg{}, 5, "onGotAllCommunityTokens")),
            R"({"$type":"GetAllCommunityTokensArg:ObjectType","vptr":5,"slot":"onGotAllCommunityTokens"})");
  EXPECT_EQ(encodeTaskArg(withReceiver(FetchAllCurrencyFormatsTaskArg{}, 5, "onAllCurrencyFormatsFetched")),
            R"({"$type":"FetchAllCurrencyFormatsTaskArg:ObjectType","vptr":5,"slot":"onAllCurrencyFormatsFetched"})");
}

TEST(TaskArgTextTest, InheritedFieldsFollowTheOwnOnesAndReceiverAndSlotComeLast) {
  // Only chainId is set, so the other members show their defaults: empty strings and false are
  // written, not left out. The expected text also pins chainId's place, after isTestAddress and
  // before vptr.
  SavedAddressTaskArg fetch;
  fetch.chainId = 1;
  EXPECT_EQ(encodeTaskArg(withReceiver(fetch, 42, "onSavedAddressesFetched")),
            R"({"$type":"SavedAddressTaskArg:ObjectType","name":"","address":"","colorId":"","ens":"","isTestAddress":false,"chainId":1,"vptr":42,"slot":"onSavedAddressesFetched"})");
}

TEST(TaskArgTextTest, TextsAreEscapedByTheArgumentRules) {
  // reason is the raw value; written is the JSON string expected for it, with its surrounding
  // quotes.
  struct Case {
    std::string reason;
    std::string written;
  };
  const Case cases[] = {
      {"q\"b\\", R"("q\"b\\")"},
      {"\n\t\x01", R"("\n\t\u0001")"},
      {"\b\f\r\x1f", R"("\b\f\r\u001f")"},
      {"\x7f", "\"\x7f\""},
      {"Grüße ✓", "\"Grüße ✓\""},
      {std::string("\xff\xfe", 2), "\"\xff\xfe\""},  // not UTF-8: copied byte for byte
      {std::string("a\0b", 3), R"("a\u0000b")"},
  };
  for (const Case& c : cases) {
    TimerTaskArg arg;
    arg.timeoutInMilliseconds = -5;
    arg.reason = c.reason;
    // The expected text is built around c.written, so the members after reason also show that the
    // escaped string ends where it should.
    EXPECT_EQ(encodeTaskArg(withReceiver(arg, 0, "onTimeout")),
              R"({"$type":"TimerTaskArg:ObjectType","timeoutInMilliseconds":-5,"reason":)" + c.written +
                  R"(,"vptr":0,"slot":"onTimeout"})");
  }
}

TEST(TaskArgTextTest, EveryRecordOfTheGroupIsWrittenByteForByte) {
  using J = nlohmann::ordered_json;
  // The records have different types, so each case wraps the filling and encoding in a function
  // that returns just the text; that lets one list hold them all. The expected texts spell the
  // members in the order the encoder must keep, which is not sorted by name.
  const std::vector<std::pair<std::function<std::string()>, std::string>> cases = {
      {[] {
         TimerTaskArg a;
         a.timeoutInMilliseconds = 100;
         return encodeTaskArg(withReceiver(a, 7, "onTimeout"));
       },
       R"({"$type":"TimerTaskArg:ObjectType","timeoutInMilliseconds":100,"reason":"","vptr":7,"slot":"onTimeout"})"},
      {[] {
         AsyncRefreshTokensTaskArg a;
         a.requestId = 3;
         a.fetchAllTokens = true;
         return encodeTaskArg(withReceiver(a, 7, "onAsyncRefreshTokensDone"));
       },
       R"({"$type":"AsyncRefreshTokensTaskArg:ObjectType","requestId":3,"fetchAllTokens":true,"vptr":7,"slot":"onAsyncRefreshTokensDone"})"},
      {[] {
         FetchTokensDetailsTaskArg a;
         // A list of strings becomes a JSON array in the order given.
         a.tokensKeys = {"1-0xa", "ETH"};
         return encodeTaskArg(withReceiver(a, 7, "tokensDetailsRetrieved"));
       },
       R"({"$type":"FetchTokensDetailsTaskArg:ObjectType","tokensKeys":["1-0xa","ETH"],"vptr":7,"slot":"tokensDetailsRetrieved"})"},
      {[] {
         AsyncFetchAllTokenListsTaskArg a;
         // The id is signed: it must be written as -1, not wrapped to a large unsigned number.
         a.requestId = -1;
         return encodeTaskArg(withReceiver(a, 7, "onAsyncFetchAllTokenListsDone"));
       },
       R"({"$type":"AsyncFetchAllTokenListsTaskArg:ObjectType","requestId":-1,"vptr":7,"slot":"onAsyncFetchAllTokenListsDone"})"},
      {[] {
         AsyncFetchChatMessagesTaskArg a;
         a.chatId = "c1";
         a.msgCursor = "cur";
         a.limit = 50;
         return encodeTaskArg(withReceiver(a, 7, "onAsyncLoadMoreMessagesForChat"));
       },
       R"({"$type":"AsyncFetchChatMessagesTaskArg:ObjectType","chatId":"c1","msgCursor":"cur","limit":50,"vptr":7,"slot":"onAsyncLoadMoreMessagesForChat"})"},
      {[] {
         AsyncActivityCenterCountsTaskArg a;
         a.generation = 9;
         // The enumerator is written by its name, "Unread", so the text does not depend on its
         // numeric value.
         a.readType = ActivityCenterReadType::Unread;
         return encodeTaskArg(withReceiver(a, 7, "asyncActivityCenterCountsLoaded"));
       },
       R"({"$type":"AsyncActivityCenterCountsTaskArg:ObjectType","generation":9,"readType":"Unread","vptr":7,"slot":"asyncActivityCenterCountsLoaded"})"},
      {[] {
         AsyncSendMessageTaskArg a;
         a.chatId = "c";
         a.processedMsg = "hi";
         // Empty strings come out as "", neither as null nor as a missing member.
         a.replyTo = "";
         a.contentType = 1;
         a.preferredUsername = "u";
         a.communityId = "";
         // These three members are embedded as JSON, not as quoted text, and each keeps its kind:
         // the empty array stays [] and the empty object stays {}.
         a.standardLinkPreviews = J::array();
         a.veltrixLinkPreviews = J::parse(R"([{"url":"x"}])");
         a.paymentRequests = J::object();
         return encodeTaskArg(withReceiver(a, 7, "onAsyncSendMessageDone"));
       },
       R"({"$type":"AsyncSendMessageTaskArg:ObjectType","chatId":"c","processedMsg":"hi","replyTo":"","contentType":1,"preferredUsername":"u","communityId":"","standardLinkPreviews":[],"veltrixLinkPreviews":[{"url":"x"}],"paymentRequests":{},"vptr":7,"slot":"onAsyncSendMessageDone"})"},
      {[] {
         AsyncCommunityMemberActionTaskArg a;
         a.communityId = "0xc";
         a.pubKey = "0x04";
         a.deleteAllMessages = true;
         return encodeTaskArg(withReceiver(a, 7, "onAsyncCommunityMemberActionCompleted"));
       },
       R"({"$type":"AsyncCommunityMemberActionTaskArg:ObjectType","communityId":"0xc","pubKey":"0x04","deleteAllMessages":true,"vptr":7,"slot":"onAsyncCommunityMemberActionCompleted"})"},
      {[] {
         AsyncCollectCommunityMetricsTaskArg a;
         a.communityId = "0xc";
         a.metricsType = CommunityMetricsType::MessagesCount;
         // ordered_json keeps the keys as parsed, startTimestamp before endTimestamp; a plain
         // nlohmann::json would sort them the other way round.
         a.intervals = J::parse(R"([{"startTimestamp":1,"endTimestamp":2}])");
         a.generation = 3;
         return encodeTaskArg(withReceiver(a, 7, "asyncCommunityMetricsLoaded"));
       },
       R"({"$type":"AsyncCollectCommunityMetricsTaskArg:ObjectType","communityId":"0xc","metricsType":"MessagesCount","intervals":[{"startTimestamp":1,"endTimestamp":2}],"generation":3,"vptr":7,"slot":"asyncCommunityMetricsLoaded"})"},
      {[] {
         AsyncBuildGroupsForChainTaskArg a;
         a.chainId = 11155111;
         return encodeTaskArg(withReceiver(a, 7, "onAsyncBuildGroupsForChainDone"));
       },
       R"({"$type":"AsyncBuildGroupsForChainTaskArg:ObjectType","chainId":11155111,"vptr":7,"slot":"onAsyncBuildGroupsForChainDone"})"},
      {[] {
         SavedAddressTaskArg a;
         a.name = "Bob";
         a.address = "0xb";
         a.colorId = "blue";
         a.ens = "bob.eth";
         a.isTestAddress = true;
         a.chainId = 5;
         return encodeTaskArg(withReceiver(a, 7, "onSavedAddressCreatedOrUpdated"));
       },
       R"({"$type":"SavedAddressTaskArg:ObjectType","name":"Bob","address":"0xb","colorId":"blue","ens":"bob.eth","isTestAddress":true,"chainId":5,"vptr":7,"slot":"onSavedAddressCreatedOrUpdated"})"},
      {[] {
         FetchENSNamesForAddressesTaskArg a;
         // addresses is left unset on purpose of the expected text: an empty list is written as
         // [], not dropped.
         a.chainId = 1;
         return encodeTaskArg(withReceiver(a, 7, "onENSNamesFetched"));
       },
       R"({"$type":"FetchENSNamesForAddressesTaskArg:ObjectType","chainId":1,"addresses":[],"vptr":7,"slot":"onENSNamesFetched"})"},
      {[] {
         AsyncInputConnectionStringArg a;
         a.connectionString = "cs";
         // The nested object has to appear in place, without quotes around it or backslashes
         // inside it.
         a.configJSON = J::parse(R"({"receiverConfig":{"deviceType":"desktop"}})");
         return encodeTaskArg(withReceiver(a, 7, "inputConnectionStringForBootstrappingFinished"));
       },
       R"({"$type":"AsyncInputConnectionStringArg:ObjectType","connectionString":"cs","configJSON":{"receiverConfig":{"deviceType":"desktop"}},"vptr":7,"slot":"inputConnectionStringForBootstrappingFinished"})"},
      {[] {
         CheckEnsAvailabilityTaskArg a;
         a.ensUsername = "me";
         a.chainId = 1;
         a.isVeltrix = true;
         a.myPublicKey = "0x04";
         a.myAddresses = {"0x1"};
         return encodeTaskArg(withReceiver(a, 7, "onEnsUsernameAvailabilityChecked"));
       },
       R"({"$type":"CheckEnsAvailabilityTaskArg:ObjectType","ensUsername":"me","chainId":1,"isVeltrix":true,"myPublicKey":"0x04","myAddresses":["0x1"],"vptr":7,"slot":"onEnsUsernameAvailabilityChecked"})"},
      {[] {
         AsyncKlipyQueryArg a;
         a.apiKeySet = true;
         a.apiKey = "k";
         a.query = "cats";
         a.event = "searchGifsDone";
         a.errorEvent = "searchGifsError";
         return encodeTaskArg(withReceiver(a, 7, "onAsyncKlipyQueryDone"));
       },
       R"({"$type":"AsyncKlipyQueryArg:ObjectType","apiKeySet":true,"apiKey":"k","query":"cats","event":"searchGifsDone","errorEvent":"searchGifsError","vptr":7,"slot":"onAsyncKlipyQueryDone"})"},
      {[] {
         AsyncGetRevealedAccountsArg a;
         a.communityId = "0xc";
         a.memberPubkey = "0x04";
         return encodeTaskArg(withReceiver(a, 7, "onAsyncGetRevealedAccountsForMemberCompleted"));
       },
       R"({"$type":"AsyncGetRevealedAccountsArg:ObjectType","communityId":"0xc","memberPubkey":"0x04","vptr":7,"slot":"onAsyncGetRevealedAccountsForMemberCompleted"})"},
      {[] {
         ConvertRegularProfileKeypairToQuilletTaskArg a;
         // J::object() is needed to get {}, since a default-constructed J is null and not an empty
         // object.
         a.accountDataJson = J::object();
         a.settingsJson = J::parse(R"({"a":1})");
         a.quilletUid = "uid";
         a.hashedCurrentPassword = "0xab";
         a.newPassword = "pw";
         return encodeTaskArg(withReceiver(a, 7, "onConvertRegularProfileKeypairToQuillet"));
       },
       R"({"$type":"ConvertRegularProfileKeypairToQuilletTaskArg:ObjectType","accountDataJson":{},"settingsJson":{"a":1},"quilletUid":"uid","hashedCurrentPassword":"0xab","newPassword":"pw","vptr":7,"slot":"onConvertRegularProfileKeypairToQuillet"})"},
      {[] {
         BuildTokensTaskArg a;
         a.accounts = {"0x1", "0x2"};
         a.forceRefresh = true;
         return encodeTaskArg(withReceiver(a, 7, "onAllTokensBuilt"));
       },
       R"({"$type":"BuildTokensTaskArg:ObjectType","accounts":["0x1","0x2"],"forceRefresh":true,"vptr":7,"slot":"onAllTokensBuilt"})"},
  };
  // EXPECT_EQ does not stop the loop, so one run reports every record whose text differs.
  for (const auto& [write, expected] : cases) EXPECT_EQ(write(), expected);
}

TEST(TaskArgTextTest, TaskProceduresReadTheirRecordBackFromTheText) {
  SavedAddressTaskArg arg;
  // The quotes are escaped when written, so getting the same name back proves that the decoder
  // undoes the escaping.
  arg.name = "Ann \"A\"";
  arg.chainId = 10;
  arg.isTestAddress = true;
  const std::string text = encodeTaskArg(withReceiver(arg, 99, "onDeleteSavedAddress"));
  const auto back = decodeTaskArg<SavedAddressTaskArg>(text);
  EXPECT_EQ(back.name, arg.name);
  EXPECT_EQ(back.chainId, 10);
  EXPECT_TRUE(back.isTestAddress);
  EXPECT_EQ(back.vptr, 99u);
  EXPECT_EQ(back.slot, "onDeleteSavedAddress");
  // The text carries no taskProc, as the expected strings above show, so a decoded record has none
  // and cannot be started again as it is.
  EXPECT_EQ(back.taskProc, nullptr);

  AsyncActivityCenterCountsTaskArg counts;
  counts.readType = ActivityCenterReadType::Read;
  // The name written for the enumerator must lead back to the same enumerator. This record has no
  // receiver, which the decoder accepts.
  EXPECT_EQ(decodeTaskArg<AsyncActivityCenterCountsTaskArg>(encodeTaskArg(counts)).readType,
            ActivityCenterReadType::Read);
  // Members missing from the text keep their defaults.
  EXPECT_EQ(decodeTaskArg<TimerTaskArg>(R"({"slot":"onTimeout"})").timeoutInMilliseconds, 0);
}

}  // namespace
