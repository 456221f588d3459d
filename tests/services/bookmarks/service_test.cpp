// The bookmarks service on the fake backend: the list read once (again after a failed
// read), stores and updates cached from the replies, deletes, failures that leave the
// cache as it was, and the changes of other devices announced from "messages.new".
#include "services/bookmarks/service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/signals/message_signals.h"
#include "records/signals/signal_events.h"
#include "services/bookmarks/bookmarks_events.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using json = nlohmann::ordered_json;
using records::browser::BookmarkDto;

// Fills in only the three fields the tests vary; the rest of the record keeps the defaults of
// BookmarkDto.
BookmarkDto bookmark(const std::string& url, const std::string& name, bool removed = false) {
  BookmarkDto b;
  b.url = url;
  b.name = name;
  b.removed = removed;
  return b;
}

// The service under test and the test share one emitter: the test plays the other devices by
// emitting the signal on it, and whatever the service emits in answer ends up in heard, in order.
class BookmarksServiceTest : public LogCapture {
 protected:
  // The replies are scripted before init(), and every test starts from these defaults: an empty
  // list, an add that answers with an icon, and updates and deletes that succeed with null. A test
  // changes one by scripting the same method again.
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    fake_backend::script("browsers_getBookmarks", "[]");
    fake_backend::script("zephelext_addBookmark", R"({"imageUrl":"https://a.invalid/favicon.ico"})");
    fake_backend::script("zephelext_updateBookmark", "null");
    fake_backend::script("zephelext_removeBookmark", "null");
    service.init();
    // The handler captures event by value, because the loop variable is gone by the time an event
    // arrives. The event's name goes in front, so one list shows both kind and order, as in
    // "bookmarkAdded b B".
    for (auto event : {bookmarks::kBookmarkAdded, bookmarks::kBookmarkUpdated})
      events->on(event, [this, event](const bookmarks::BookmarkArgs& a) {
        heard.push_back(std::string(event.name()) + " " + a.bookmark.url + " " + a.bookmark.name);
      });
    // A removal has its own argument type, which is read here for its url only, so it can't share
    // the handler above.
    events->on(bookmarks::kBookmarkRemoved,
               [this](const bookmarks::BookmarkRemovedArgs& a) { heard.push_back("bookmarkRemoved " + a.url); });
  }
  void TearDown() override {
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // Asks the service for its list, so a call can itself cause the read of the backend. Sorting
  // keeps the comparisons independent of the order in which the service returns its records.
  std::vector<std::string> urls() {
    std::vector<std::string> out;
    for (const auto& b : service.getBookmarks()) out.push_back(b.url + "=" + b.name);
    std::sort(out.begin(), out.end());
    return out;
  }
  // Emits the signal straight on the shared emitter. The handlers run inside emitEvent(), so a
  // test may look at heard and urls() right after this returns.
  void fromOtherDevice(std::vector<BookmarkDto> changes) {
    signal_records::MessageSignal signal;
    signal.bookmarks = std::move(changes);
    events->emitEvent(signal_records::kMessagesNewSignal, signal);
  }

  // Must stay above service, whose initializer takes it: members are initialised in the order they
  // are declared.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  bookmarks::Service service{events};
  std::vector<std::string> heard;
};

TEST_F(BookmarksServiceTest, TheListIsReadOnceAndAgainAfterAFailedRead) {
  // Replaces the empty list scripted by SetUp, so the first read fails and the service answers
  // with no bookmarks.
  fake_backend::scriptError("browsers_getBookmarks", -32000, "not logged in");
  EXPECT_TRUE(service.getBookmarks().empty());
  EXPECT_FALSE(consoleLinesWith("error fetching bookmarks: ").empty());
  // A url twice: the later record wins; a deletion marker is not cached, and leaves an
  // earlier record of its url where it was.
  fake_backend::script("browsers_getBookmarks",
                       R"([{"name":"A","url":"a"},{"name":"B","url":"b"},{"name":"A2","url":"a"},)"
                       R"({"name":"gone","url":"b","removed":true},{"name":"C","url":"c","removed":true},7])");
  // Traced: A2 replaces A for url a, the marker for b leaves B, the marker for c adds nothing, and
  // the 7, which is no object, becomes a record with empty url and name, shown as "=".
  EXPECT_EQ(urls(), (std::vector<std::string>{"=", "a=A2", "b=B"}));
  EXPECT_EQ(urls().size(), 3u);
  // Three calls asked for the list by now: the failed read, the read that worked, and one answered
  // from the cache. That makes two requests.
  EXPECT_EQ(fake_backend::requests("browsers_getBookmarks").size(), 2u) << "read once it succeeded";
}

TEST_F(BookmarksServiceTest, StoresAndUpdatesAreCachedFromTheirReplies) {
  // A url that is empty or only white space is refused with an empty error text and never reaches
  // the backend.
  for (const char* blank : {"", "   ", "\t\n"}) {
    const auto result = service.storeBookmark(blank, "x");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "");
  }
  EXPECT_TRUE(fake_backend::requests("zephelext_addBookmark").empty());

  const auto stored = service.storeBookmark("https://a.invalid", "A");
  ASSERT_TRUE(stored.ok);
  EXPECT_EQ(stored.bookmark.imageUrl, "https://a.invalid/favicon.ico");
  // The request carries the whole record with an empty imageUrl, since the icon is known only from
  // the reply.
  EXPECT_EQ(json::parse(fake_backend::requests("zephelext_addBookmark")[0])["params"].dump(),
            R"([{"url":"https://a.invalid","name":"A","imageUrl":"","removed":false,"deletedAt":0}])");
  // A null reply still counts as stored; the bookmark then simply has no icon.
  fake_backend::script("zephelext_addBookmark", "null");
  const auto oneLetter = service.storeBookmark("x", "X");
  ASSERT_TRUE(oneLetter.ok);
  EXPECT_EQ(oneLetter.bookmark.imageUrl, "");

  // The update's icon comes from its reply alone: the old one is not carried over.
  const auto updated = service.updateBookmark("https://a.invalid", "https://b.invalid", "B");
  ASSERT_TRUE(updated.ok);
  EXPECT_EQ(updated.bookmark.imageUrl, "");
  EXPECT_EQ(urls(), (std::vector<std::string>{"https://b.invalid=B", "x=X"}));
  EXPECT_FALSE(service.updateBookmark("https://a.invalid", "c", "C").ok) << "not cached any more";
  // The second update was refused from the cache alone, so the count stays at the one request of
  // the first.
  EXPECT_EQ(fake_backend::requests("zephelext_updateBookmark").size(), 1u);
  EXPECT_TRUE(heard.empty()) << "the service's own changes announce nothing";
}

TEST_F(BookmarksServiceTest, FailuresLeaveTheCacheAsItWas) {
  ASSERT_TRUE(service.storeBookmark("a", "A").ok);
  fake_backend::scriptError("zephelext_addBookmark", -32000, "disk full");
  const auto failed = service.storeBookmark("b", "B");
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("disk full"), std::string::npos);
  fake_backend::scriptError("zephelext_updateBookmark", -32000, "disk full");
  EXPECT_FALSE(service.updateBookmark("a", "c", "C").ok);
  fake_backend::scriptError("zephelext_removeBookmark", -32000, "disk full");
  EXPECT_FALSE(service.deleteBookmark("a"));
  // The backend's list is still scripted as empty, so this record can come only from what the
  // service cached at the first store.
  EXPECT_EQ(urls(), (std::vector<std::string>{"a=A"}));
  fake_backend::script("zephelext_removeBookmark", "null");
  EXPECT_TRUE(service.deleteBookmark("a"));
  EXPECT_FALSE(service.deleteBookmark("a"));
  EXPECT_TRUE(urls().empty());
}

TEST_F(BookmarksServiceTest, OtherDevicesChangesAreAnnouncedRecordByRecord) {
  ASSERT_TRUE(service.storeBookmark("a", "A").ok);
  // Every record is taken, also those after a removal or an update.
  fromOtherDevice({bookmark("b", "B"), bookmark("gone", "", true), bookmark("a", "A"), bookmark("a", "", true),
                   bookmark("c", "C")});
  // Five records give four events: b is unknown and added, "gone" was never held and passes
  // silently, a is held and therefore updated, then removed, and c is added.
  EXPECT_EQ(heard, (std::vector<std::string>{"bookmarkAdded b B", "bookmarkUpdated a A", "bookmarkRemoved a",
                                             "bookmarkAdded c C"}));
  EXPECT_EQ(urls(), (std::vector<std::string>{"b=B", "c=C"}));
  heard.clear();
  fromOtherDevice({});
  EXPECT_TRUE(heard.empty());
}

}  // namespace
