// The local backend's bookmarks: stored, renamed under a new address and deleted (kept as
// a marker) across a logout, each with the site's icon; changes for unknown bookmarks
// refused; and a change from another device stored and announced with "messages.new".
#include <gtest/gtest.h>

// Before Qt's headers, whose "signals" keyword the fixture uses as a name.
#include "tests/platform/backend/local/messaging_profile_fixture.h"

#include <cstdint>
#include <string>

namespace {

using namespace local_backend_test;

// Exercises bookmark calls against a logged-in profile, first as the user makes them and then as
// another device would send them. The static helpers build the request body and pull the message
// out of an error reply. Both tests read back through browsers_getBookmarks, so they check what
// was stored as well as each reply.
class LocalBookmarks : public MessagingProfile {
 protected:
  LocalBookmarks() : MessagingProfile("veltrix-bookmarks", "0x" + std::string(64, '7')) {}
  static json request(const std::string& url, const std::string& name) {
    return json{{"url", url}, {"name", name}, {"imageUrl", ""}, {"removed", false}, {"deletedAt", 0}};
  }
  // Gives an empty string when the reply has no error, so the refusal checks only ask for a
  // non-empty text.
  static std::string errorOf(const json& reply) { return reply.value("error", json::object()).value("message", ""); }
};

TEST_F(LocalBookmarks, StoredRenamedAndDeletedAcrossALogout) {
  EXPECT_EQ(result("browsers_getBookmarks", json::array()), json::array());
  const json stored = result("zephelext_addBookmark", json::array({request("https://docs.invalid/start", "Docs")}));
  // The request left imageUrl empty; the icon address comes from the site's root, so "/start" is
  // dropped before "favicon.ico".
  EXPECT_EQ(stored.value("imageUrl", ""), "https://docs.invalid/favicon.ico");
  result("zephelext_addBookmark", json::array({request("about:blank", "Blank")}));
  const json renamed = result("zephelext_updateBookmark",
                              json::array({"https://docs.invalid/start", request("https://docs.invalid/v2", "Docs 2")}));
  EXPECT_EQ(renamed.value("url", ""), "https://docs.invalid/v2");
  EXPECT_TRUE(result("zephelext_removeBookmark", json::array({"about:blank"})).is_null());

  EXPECT_FALSE(errorOf(call("zephelext_updateBookmark", json::array({"https://nowhere.invalid", request("a", "b")}))).empty());
  EXPECT_FALSE(errorOf(call("zephelext_removeBookmark", json::array({"about:blank"}))).empty()) << "deleted already";
  EXPECT_FALSE(errorOf(call("zephelext_addBookmark", json::array({json{{"name", "no url"}}}))).empty());

  // Everything below must come from storage, since the profile is logged out and in again here.
  reopen();
  const json all = result("browsers_getBookmarks", json::array());
  ASSERT_EQ(all.size(), 2u) << all.dump();
  EXPECT_EQ(all[0].value("url", ""), "about:blank");
  EXPECT_TRUE(all[0].value("removed", false));
  // The 64-bit default makes value() read a 64-bit number; a plain 0 would narrow the time to int.
  EXPECT_GT(all[0].value("deletedAt", std::int64_t{0}), 0);
  EXPECT_EQ(all[1].value("name", ""), "Docs 2");
  // The default is the failing value, so a missing field can't pass as "not removed".
  EXPECT_FALSE(all[1].value("removed", true));
}

TEST_F(LocalBookmarks, AChangeFromAnotherDeviceIsStoredAndAnnounced) {
  const json added = runAction("bookmark", {{"url", "https://news.invalid"}, {"name", "News"}});
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]["type"], "messages.new");
  EXPECT_EQ(added[0]["event"]["bookmarks"][0].value("name", ""), "News");
  EXPECT_EQ(result("browsers_getBookmarks", json::array())[0].value("url", ""), "https://news.invalid");
  const json removed = runAction("bookmark", {{"url", "https://news.invalid"}, {"removed", true}});
  EXPECT_TRUE(removed[0]["event"]["bookmarks"][0].value("removed", false));
  // Without a url the action announces nothing.
  EXPECT_TRUE(runAction("bookmark", {{"name", "no address"}}).empty());
}

}  // namespace
