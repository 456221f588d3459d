// The community calls: each request text byte for byte, and nothing sent when the
// banner or the tags do not read.
#include "services/backend_calls/community_calls.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/json/reader_error.h"
#include "core/rpc/rpc_response.h"
#include "records/communities/cropped_image.h"
#include "tests/services/backend_calls/backend_calls_fixture.h"

namespace {

using backend_calls::CommunitiesBackend;

// Runs the community calls against the fake backend and compares the complete request text, so a
// renamed, moved or retyped member fails a test. A test scripts a reply for the method, makes the
// call, and compares the last request with expectedRequest, which takes the id from that same
// request. Banner and tags arrive as JSON text and must be read before anything is sent, which the
// malformed cases prove by finding no request at all.
const char* kBanner = R"({"imagePath":"/tmp/b.png","cropRect":{"x":10.9,"y":-2.5,"width":100.0,"height":50}})";

class CommunityCalls : public BackendCalls {};

TEST_F(CommunityCalls, CreateSendsSixteenMembersWithTheBannerLast) {
  fake_backend::script("zephelext_createCommunity", "{}");
  CommunitiesBackend::createCommunity("Club", "desc", "hi", "bye", 3, "#fff", R"(["a","b"])", "/tmp/l.png", 1, 2, 3, 4,
                                      true, false, kBanner);
  // The banner's cropRect is flattened into the banner object and its numbers are cut towards
  // zero: 10.9 becomes 10 and -2.5 becomes -2. The tags text goes out as a JSON array, not as a
  // string. No argument sets ensOnly, which is sent as false.
  EXPECT_EQ(fake_backend::requests().back(),
            expectedRequest("zephelext_createCommunity",
                            R"([{"Membership":3,"name":"Club","description":"desc","introMessage":"hi","outroMessage":"bye",)"
                            R"("ensOnly":false,"color":"#fff","tags":["a","b"],"image":"/tmp/l.png","imageAx":1,"imageAy":2,)"
                            R"("imageBx":3,"imageBy":4,"historyArchiveSupportEnabled":true,"pinMessageAllMembersEnabled":false,)"
                            R"("banner":{"imagePath":"/tmp/b.png","x":10,"y":-2,"width":100,"height":50}}])"));
}

TEST_F(CommunityCalls, EditSendsTheIdFirstAndTheBannerBeforeTheFlags) {
  fake_backend::script("zephelext_editCommunity", "{}");
  // The banner comes before the two flags here, while createCommunity takes it last. Members of
  // the wrong type do not fail: the number 7 as imagePath becomes "" and the text "5" as x becomes
  // 0. Only absent members are errors, as the malformed cases show.
  CommunitiesBackend::editCommunity("0xc", "Club", "d", "i", "o", 1, "#000", "[]", "/l.png", 0, 0, 10, 10,
                                    R"({"imagePath":7,"cropRect":{"x":"5","y":1,"width":2,"height":3}})", false, true);
  // The key is "membership" here but "Membership" in the create request, so the two texts can't
  // share one member list.
  EXPECT_EQ(fake_backend::requests().back(),
            expectedRequest("zephelext_editCommunity",
                            R"([{"CommunityID":"0xc","membership":1,"name":"Club","description":"d","introMessage":"i",)"
                            R"("outroMessage":"o","ensOnly":false,"color":"#000","tags":[],"image":"/l.png","imageAx":0,)"
                            R"("imageAy":0,"imageBx":10,"imageBy":10,"banner":{"imagePath":"","x":0,"y":1,"width":2,"height":3},)"
                            R"("historyArchiveSupportEnabled":false,"pinMessageAllMembersEnabled":true}])"));
}

TEST_F(CommunityCalls, ShareAndMembersForWalletAddresses) {
  fake_backend::script("zephelext_shareCommunity", "{}");
  fake_backend::script("zephelext_getCommunityMembersForWalletAddresses", "{}");
  // An empty user list must go out as [] and not as null, and an empty message below stays a
  // member with the value "".
  CommunitiesBackend::shareCommunity("0xc", {}, "join us");
  EXPECT_EQ(fake_backend::requests().back(),
            expectedRequest("zephelext_shareCommunity", R"([{"communityId":"0xc","users":[],"inviteMessage":"join us"}])"));
  CommunitiesBackend::shareCommunity("0xc", {"0x1", "0x2"}, "");
  EXPECT_EQ(fake_backend::requests().back(),
            expectedRequest("zephelext_shareCommunity",
                            R"([{"communityId":"0xc","users":["0x1","0x2"],"inviteMessage":""}])"));
  // These parameters are positional, unlike the single object of the share request.
  CommunitiesBackend::getCommunityMembersForWalletAddresses("0xc", 1);
  EXPECT_EQ(fake_backend::requests().back(),
            expectedRequest("zephelext_getCommunityMembersForWalletAddresses", R"(["0xc",1])"));
}

TEST_F(CommunityCalls, MalformedBannersOrTagsSendNothing) {
  // The first six rows break the banner in different ways and keep the tags valid. The last row
  // does the reverse, so its error can come only from the tags.
  const struct {
    const char* banner;
    const char* tags;
    const char* error;  // part of the message, or "" for any reader error
  } cases[] = {
      {"not json", "[]", ""},
      {R"({"cropRect":{"x":1,"y":1,"width":1,"height":1}})", "[]", "key not found: imagePath"},
      {R"({"imagePath":"p"})", "[]", "key not found: cropRect"},
      {R"({"imagePath":"p","cropRect":{"x":1,"y":1,"width":1}})", "[]", "key not found: height"},
      {R"({"imagePath":"p","cropRect":[1]})", "[]", "cropRect"},
      {"[1]", "[]", "not a JSON object"},
      {kBanner, "[oops", ""},
  };
  for (const auto& c : cases) {
    try {
      CommunitiesBackend::createCommunity("n", "", "", "", 1, "", c.tags, "", 0, 0, 0, 0, false, false, c.banner);
      // Reached only if no exception came. The failure is recorded without ending the loop, so the
      // remaining rows still run.
      ADD_FAILURE() << "no error: " << c.banner;
    } catch (const VeltrixError& error) {
      // Searching for "" finds a match at position 0, so rows with an empty error text accept
      // whatever message the reader gives.
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
    EXPECT_THROW(CommunitiesBackend::editCommunity("c", "n", "", "", "", 1, "", c.tags, "", 0, 0, 0, 0, c.banner, false,
                                                   false),
                 VeltrixError)
        << c.banner;
  }
  // Checked once after the loop, so a request from either call in one of the rows would show up
  // here.
  EXPECT_TRUE(fake_backend::requests().empty());
}

TEST_F(CommunityCalls, ABackendErrorReachesTheCaller) {
  // A scripted error must surface as an exception and not as a response that the caller has to
  // inspect.
  fake_backend::scriptError("zephelext_shareCommunity", -32000, "nope");
  EXPECT_THROW(CommunitiesBackend::shareCommunity("0xc", {}, ""), RpcException);
}

}  // namespace
