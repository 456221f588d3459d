// The GIF service on the fake backend: provider queries through the tasks (key hand
// over, query texts, the provider document read), the trending cache, the recent and
// favourite lists loaded and stored, and the failures: no key, a failed store, a query
// superseded by a later one.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include <sstream>
#include <string>
#include <vector>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/gif/gif_events.h"
#include "services/gif/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/gate.h"

namespace {

using json = nlohmann::ordered_json;
using records::gif::GifDto;

// Drives the service through a pool of two workers and compares the events it sends with the
// requests the backend received. A query announces its start, hands the key over if that is still
// to be done, fetches, and ends in a done or an error event; trending results are kept for the
// next call, and a search result is dropped once a newer search was made. The recent and favourite
// lists are held in the service, read from the backend before their first change, and sent back
// whole after each one. Two tests call the query builder and the document reader directly.
constexpr const char* kKey = "klipy-secret-4711";

// A provider document as the backend answers it: a JSON string holding the document.
std::string providerReply(const json& data) { return json(json{{"data", data}}.dump()).dump(); }

// The id and the height are passed as JSON so that a test can give them any type. The height goes
// into the "sm" rendition while "md" stays at 480, which shows from which of the two the reader
// takes it.
json providerGif(json id, const std::string& name, json height) {
  return json{{"id", id},
              {"title", name},
              {"file",
               {{"md", {{"gif", {{"url", "https://media.invalid/" + name + "-md.gif"}, {"height", 480}}}}},
                {"sm", {{"gif", {{"url", "https://media.invalid/" + name + "-sm.gif"}, {"height", height}}}}}}}};
}

// With a `url` of its own, a GIF gets the same id as another but different addresses, which is how
// the tests show that the id alone decides.
GifDto gif(const std::string& id, const std::string& url = "") {
  GifDto g;
  g.id = id;
  g.title = "t" + id;
  g.url = url.empty() ? "https://media.invalid/" + id : url;
  g.tinyUrl = g.url + "-sm";
  g.height = 100;
  return g;
}

std::vector<std::string> idsOf(const std::vector<GifDto>& gifs) {
  std::vector<std::string> ids;
  for (const auto& g : gifs) ids.push_back(g.id);
  return ids;
}

// One event as it was heard. Started events leave the list and the error empty.
struct Heard {
  std::string event;
  std::vector<GifDto> gifs;
  std::string error;
};

class GifServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    // Must come before the scripts further down, because startWithKey resets the backend and would
    // wipe them.
    startWithKey(kKey);
    for (auto event : {gif::kSearchGifsDone, gif::kSearchGifsError, gif::kLoadTrendingGifsDone,
                       gif::kLoadTrendingGifsError, gif::kLoadRecentGifsDone, gif::kLoadFavoriteGifsDone})
      events->on(event, [this, name = std::string(event.name())](const gif::GifsArgs& args) {
        heard.push_back({name, args.gifs, args.error});
      });
    for (auto event : {gif::kSearchGifsStarted, gif::kLoadTrendingGifsStarted, gif::kLoadRecentGifsStarted,
                       gif::kLoadFavoriteGifsStarted})
      events->on(event, [this, name = std::string(event.name())](const Args&) { heard.push_back({name, {}, {}}); });
    // The service hands over its key and stores its lists through these calls. Scripting them here
    // lets a test name only the replies it cares about.
    fake_backend::script("gif_setKlipyAPIKey", "null");
    fake_backend::script("gif_updateFavoriteGifs", "null");
    fake_backend::script("gif_updateRecentGifs", "null");
    // Earlier runs stored no GIF.
    fake_backend::script("gif_getFavoriteGifs", "[]");
    fake_backend::script("gif_getRecentGifs", "[]");
  }
  void TearDown() override {
    // The pool goes first: its tasks use the backend and may use the process state, which are
    // taken down after it.
    pool->shutdown();
    fake_backend::reset();
    startup::releaseProcessState();
    LogCapture::TearDown();
  }
  // Can be called again within a test to change the key, which is why it releases the process
  // state before setting it up. It also drops the scripts made so far, so a test that calls it
  // later starts without any.
  void startWithKey(const std::string& key) {
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + m_temp.path().toStdString(), "--klipy-api-key=" + key},
                              config::MapEnvironment({}, "/tmp"), {"veltrix", out});
    fake_backend::reset();
  }
  std::vector<std::string> namesHeard() const {
    std::vector<std::string> names;
    for (const auto& h : heard) names.push_back(h.event);
    return names;
  }
  // Gives the first event of that name, so a test that waits for a second one has to clear `heard`
  // before. The result refers into `heard` and is good until that list is cleared or grows. If the
  // event does not come, the failure is noted and an empty entry returned, so that the test can go
  // on.
  const Heard& waitFor(const std::string& event) {
    EXPECT_TRUE(runEventsUntil([&] {
      for (const auto& h : heard)
        if (h.event == event) return true;
      return false;
    })) << "no " << event;
    for (const auto& h : heard)
      if (h.event == event) return h;
    static const Heard none;
    return none;
  }
  static std::vector<std::string> paramsOf(const std::string& method) {
    std::vector<std::string> params;
    for (const auto& request : fake_backend::requests(method)) params.push_back(json::parse(request)["params"].dump());
    return params;
  }
  // The order matters here: the key has to reach the backend before the first fetch.
  static std::vector<std::string> methodsCalled() {
    std::vector<std::string> methods;
    for (const auto& request : fake_backend::requests()) methods.push_back(json::parse(request)["method"]);
    return methods;
  }

  QTemporaryDir m_temp;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  // Two workers, so that one task can be held back while another overtakes it.
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  // Built together with the fixture and so before SetUp has set the key. The service therefore has
  // to look the key up when it makes a query, not when it is constructed.
  gif::Service service{nullptr, events, pool};
  std::vector<Heard> heard;
};

TEST(GifSearchQuery, FormEncodesTheTextByteByByte) {
  // A blank becomes a plus sign, so a real plus has to become %2B. The two bytes of one accented
  // letter are encoded one by one with capital hex digits, while the characters - _ . ~ stay as
  // they are. An empty text still gives a complete query.
  const std::pair<std::string, std::string> cases[] = {
      {"cat videos", "search?q=cat+videos&"}, {"a/b", "search?q=a%2Fb&"},     {"", "search?q=&"},
      {"\xC3\xA9", "search?q=%C3%A9&"},      {"A-z_0.9~", "search?q=A-z_0.9~&"}, {"a&b=c+d", "search?q=a%26b%3Dc%2Bd&"},
  };
  for (const auto& [text, query] : cases) EXPECT_EQ(gif::Service::searchQuery(text), query) << text;
}

TEST(GifProviderDocument, ReadsEachElementByItsPaths) {
  // No "file" at all and a title that is a number: the entry stays, with empty texts and a height
  // of 0.
  json lone = json{{"id", 9}, {"title", 5}};
  json stringId = providerGif("123", "s", 10);
  json mixed = providerGif(7, "m", 1);
  // Breaks one of the two renditions. The address from "md" must survive, while the small address
  // and the height, both read from "sm", fall back to empty and 0.
  mixed["file"]["sm"] = "not an object";
  const auto gifs = records::gif::readProviderDocument(
      json{{"data", json::array({providerGif(123, "cat", 120), stringId, lone, mixed})}}.dump());
  // Four elements in, four out: a damaged element is kept with defaults and not skipped, so the
  // indices below match the input.
  ASSERT_EQ(gifs.size(), 4u);
  EXPECT_EQ(gifs[0].id, "123");
  EXPECT_EQ(gifs[0].title, "cat");
  EXPECT_EQ(gifs[0].url, "https://media.invalid/cat-md.gif");
  EXPECT_EQ(gifs[0].tinyUrl, "https://media.invalid/cat-sm.gif");
  // The 120 given for "sm", not the 480 that stands in "md".
  EXPECT_EQ(gifs[0].height, 120);
  // An id is read as a number. The text "123" is none and gives 0, although it looks like the id
  // of the first element.
  EXPECT_EQ(gifs[1].id, "0");
  EXPECT_EQ(gifs[2].id, "9");
  EXPECT_EQ(gifs[2].title, "");
  EXPECT_EQ(gifs[2].url, "");
  EXPECT_EQ(gifs[2].height, 0);
  EXPECT_EQ(gifs[3].url, "https://media.invalid/m-md.gif");
  EXPECT_EQ(gifs[3].tinyUrl, "");
  EXPECT_EQ(gifs[3].height, 0);
  // A document without a usable list gives no GIFs and raises nothing, even if its top level is a
  // list. Text that is no JSON is a different matter and fails the query, as a test below shows.
  for (const char* empty : {"{}", R"({"data":{}})", R"({"data":[]})", "[1]"})
    EXPECT_TRUE(records::gif::readProviderDocument(empty).empty()) << empty;
}

TEST_F(GifServiceTest, TheFirstQueryHandsTheKeyOverAndLaterOnesDoNot) {
  fake_backend::script("gif_fetchGifs", providerReply(json::array({providerGif(1, "cat", 120)})));
  service.searchGifs("cat videos");
  const auto& done = waitFor("searchGifsDone");
  EXPECT_EQ(idsOf(done.gifs), (std::vector<std::string>{"1"}));
  EXPECT_EQ(paramsOf("gif_setKlipyAPIKey"), (std::vector<std::string>{json::array({kKey}).dump()}));
  EXPECT_EQ(paramsOf("gif_fetchGifs"), (std::vector<std::string>{R"(["search?q=cat+videos&"])"}));
  // The handover comes first and belongs to the query, not to the construction of the service.
  EXPECT_EQ(methodsCalled(), (std::vector<std::string>{"gif_setKlipyAPIKey", "gif_fetchGifs"}));

  // Without this, waitFor would return at once with the event of the first search. It also ends
  // the life of what `done` refers to.
  heard.clear();
  service.searchGifs("dogs");
  waitFor("searchGifsDone");
  // The backend still remembers the first search, so the list shows all calls so far; the second
  // search added just one fetch.
  EXPECT_EQ(methodsCalled(), (std::vector<std::string>{"gif_setKlipyAPIKey", "gif_fetchGifs", "gif_fetchGifs"}));
  EXPECT_EQ(namesHeard(), (std::vector<std::string>{"searchGifsStarted", "searchGifsDone"}));
  // The key reaches the backend and nothing else: no log line carries it.
  EXPECT_EQ(console().find(kKey), std::string::npos) << console();
}

TEST_F(GifServiceTest, TrendingIsFetchedOnceAndThenServedFromTheCache) {
  fake_backend::script("gif_fetchGifs", providerReply(json::array({providerGif(1, "a", 1), providerGif(2, "b", 2)})));
  service.getTrendingsGifs();
  EXPECT_EQ(idsOf(waitFor("loadTrendingGifsDone").gifs), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(paramsOf("gif_fetchGifs"), (std::vector<std::string>{R"(["trending?"])"}));
  // A search result does not touch the cache.
  fake_backend::script("gif_fetchGifs", providerReply(json::array({providerGif(3, "c", 3)})));
  service.searchGifs("c");
  waitFor("searchGifsDone");
  heard.clear();
  service.getTrendingsGifs();
  // Neither a started event nor a wait: a cached list is announced before the call returns.
  EXPECT_EQ(namesHeard(), (std::vector<std::string>{"loadTrendingGifsDone"}));
  EXPECT_EQ(idsOf(heard[0].gifs), (std::vector<std::string>{"1", "2"}));
  // One trending fetch and one search; the second trending call added none.
  EXPECT_EQ(fake_backend::requests("gif_fetchGifs").size(), 2u);
}

TEST_F(GifServiceTest, FailedQueriesEmitTheirErrorEvent) {
  // `errorPart` has to occur in the event's error; an empty one matches any text. `fetched` tells
  // whether the provider query was made at all: a refused key ends the query before it.
  struct Case {
    const char* name;
    std::function<void()> script;
    std::string errorPart;
    bool fetched;
  };
  const Case cases[] = {
      {"key refused", [] { fake_backend::scriptError("gif_setKlipyAPIKey", -32000, "bad key"); }, "bad key", false},
      {"provider failed", [] { fake_backend::scriptError("gif_fetchGifs", -32000, "HTTP 500"); }, "HTTP 500", true},
      {"document not JSON", [] { fake_backend::script("gif_fetchGifs", R"("<html>")"); }, "", true},
      {"result not a text", [] { fake_backend::script("gif_fetchGifs", "{}"); }, "not a text", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Also forgets the requests recorded so far, so the count of fetches below is that of this
    // case. The reply to the key has to be scripted again afterwards.
    fake_backend::reset();
    fake_backend::script("gif_setKlipyAPIKey", "null");
    c.script();
    heard.clear();
    // A service that has already handed its key over would not do so again, and the case of the
    // refused key could not occur. A new one has neither that mark nor a cached list.
    gif::Service fresh{nullptr, events, pool};
    fresh.getTrendingsGifs();
    const auto& failed = waitFor("loadTrendingGifsError");
    EXPECT_TRUE(failed.gifs.empty());
    EXPECT_NE(failed.error.find(c.errorPart), std::string::npos) << failed.error;
    EXPECT_EQ(fake_backend::requests("gif_fetchGifs").size(), c.fetched ? 1u : 0u);
    EXPECT_EQ(namesHeard(), (std::vector<std::string>{"loadTrendingGifsStarted", "loadTrendingGifsError"}));
  }
  EXPECT_NE(console().find("Error requesting sending query to KLIPY"), std::string::npos);
  // The failure is logged without the key, also in the case where the key itself was refused.
  EXPECT_EQ(console().find(kKey), std::string::npos) << console();
}

TEST_F(GifServiceTest, AnEmptyResultIsNoCacheAndTheNextTrendingAsksAgain) {
  fake_backend::script("gif_fetchGifs", providerReply(json::array()));
  service.getTrendingsGifs();
  EXPECT_TRUE(waitFor("loadTrendingGifsDone").gifs.empty());
  heard.clear();
  // Goes through the whole query again, started event included, because an empty list counts as
  // nothing cached.
  service.getTrendingsGifs();
  waitFor("loadTrendingGifsDone");
  EXPECT_EQ(namesHeard(), (std::vector<std::string>{"loadTrendingGifsStarted", "loadTrendingGifsDone"}));
  // The first reply set the flag: the key went over once.
  EXPECT_EQ(fake_backend::requests("gif_setKlipyAPIKey").size(), 1u);
}

TEST_F(GifServiceTest, WithoutAKeyNoQueryIsMadeAndTheErrorEventFollows) {
  // Takes effect although the service already exists, since it reads the key with each query.
  startWithKey("");
  service.searchGifs("cats");
  service.getTrendingsGifs();
  // Both queries fail before any task is made, so all four events are there without handling Qt
  // events.
  EXPECT_EQ(namesHeard(), (std::vector<std::string>{"searchGifsStarted", "searchGifsError", "loadTrendingGifsStarted",
                                                    "loadTrendingGifsError"}));
  EXPECT_FALSE(heard[1].error.empty());
  // Not even the handover of the key is tried when there is none.
  EXPECT_TRUE(fake_backend::requests().empty());
}

// Typing "ca" then "cat": the slower "ca" answer arrives last and must not replace
// what "cat" found.
TEST_F(GifServiceTest, ASupersededSearchResultIsDropped) {
  std::mutex lock;
  std::condition_variable released;
  bool release = false;
  fake_backend::onRpc("gif_fetchGifs", [&](const std::string& request) -> fake_backend::Reply {
    const json asked = json::parse(request);
    const std::string query = asked["params"][0];
    // Only the older search is held. The GIF ids in the answers differ, 1 for "ca" and 2 for
    // "cat", so the result heard tells which search it came from.
    if (query == "search?q=ca&") {
      std::unique_lock<std::mutex> held(lock);
      released.wait(held, [&] { return release; });
    }
    const json data = json::array({providerGif(query == "search?q=ca&" ? 1 : 2, "x", 1)});
    return json{{"jsonrpc", "2.0"}, {"id", asked["id"]}, {"result", json{{"data", data}}.dump()}}.dump();
  });
  service.searchGifs("ca");
  // The first search must have reached the backend before the second is made; otherwise the two
  // workers could run them in either order.
  EXPECT_TRUE(runEventsUntil([] { return fake_backend::requests("gif_fetchGifs").size() == 1; }));
  service.searchGifs("cat");
  // Comes in while "ca" is still held, which takes the second worker.
  EXPECT_EQ(idsOf(waitFor("searchGifsDone").gifs), (std::vector<std::string>{"2"}));
  {
    // Changed under the lock, so that the waiting task cannot test the flag and then miss the
    // wake-up.
    std::lock_guard<std::mutex> held(lock);
    release = true;
  }
  released.notify_all();
  // The late answer has to be finished before the events are handled, or the check below would
  // pass merely because nothing had arrived yet. The second round picks up what the first one
  // posted.
  pool->shutdown();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  std::vector<std::string> done;
  for (const auto& h : heard)
    if (h.event == "searchGifsDone") done.push_back(idsOf(h.gifs).front());
  EXPECT_EQ(done, (std::vector<std::string>{"2"}));
}

TEST_F(GifServiceTest, ListsLoadFromTheBackendAndBadResultsEmptyThem) {
  fake_backend::script("gif_getRecentGifs",
                       R"([{"id":"a","title":"A","url":"u","tinyUrl":"t","height":7,"isFavorite":true},{"id":5}])");
  service.loadRecentGifs();
  const auto& recents = waitFor("loadRecentGifsDone");
  ASSERT_EQ(recents.gifs.size(), 2u);
  EXPECT_EQ(recents.gifs[0].tinyUrl, "t");
  EXPECT_EQ(recents.gifs[0].height, 7);
  // The backend said true, but the flag is not taken from the stored entry.
  EXPECT_FALSE(recents.gifs[0].isFavorite);
  // The id 5 is no text and reads as empty. The entry itself stays in the list.
  EXPECT_EQ(recents.gifs[1].id, "");
  EXPECT_EQ(idsOf(service.getRecents()), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(paramsOf("gif_getRecentGifs"), (std::vector<std::string>{"[]"}));

  for (const char* result : {"null", "{}", R"("x")"}) {
    SCOPED_TRACE(result);
    heard.clear();
    // Fills the list with one entry each time, so that the empty list afterwards is the work of
    // the odd result.
    fake_backend::script("gif_getFavoriteGifs", R"([{"id":"f"}])");
    service.loadFavoriteGifs();
    waitFor("loadFavoriteGifsDone");
    heard.clear();
    fake_backend::script("gif_getFavoriteGifs", result);
    service.loadFavoriteGifs();
    EXPECT_TRUE(waitFor("loadFavoriteGifsDone").gifs.empty());
    EXPECT_TRUE(service.getFavorites().empty());
  }

  // A failed load keeps the list and emits nothing after its started event.
  heard.clear();
  fake_backend::scriptError("gif_getRecentGifs", -32000, "db gone");
  service.loadRecentGifs();
  // Waits for the log line, since a failed load has no closing event to wait for.
  EXPECT_TRUE(runEventsUntil([&] { return console().find("error loading recent gifs: ") != std::string::npos; }));
  EXPECT_EQ(namesHeard(), (std::vector<std::string>{"loadRecentGifsStarted"}));
  EXPECT_EQ(idsOf(service.getRecents()), (std::vector<std::string>{"a", ""}));
}

TEST_F(GifServiceTest, FavouritesToggleByIdAndAreStored) {
  service.toggleFavoriteGif(gif("1"));
  service.toggleFavoriteGif(gif("2"));
  EXPECT_EQ(idsOf(service.getFavorites()), (std::vector<std::string>{"1", "2"}));
  // The address differs from the one starred; the id is the same, and that is enough.
  EXPECT_TRUE(service.isFavorite(gif("1", "https://other.invalid/")));
  EXPECT_FALSE(service.isFavorite(gif("3")));
  // Found by its id, so this removes the first entry and does not add a third.
  service.toggleFavoriteGif(gif("1", "https://other.invalid/"));
  EXPECT_EQ(idsOf(service.getFavorites()), (std::vector<std::string>{"2"}));
  const auto stored = paramsOf("gif_updateFavoriteGifs");
  // One store for each change, and each sends the whole list instead of the difference.
  ASSERT_EQ(stored.size(), 3u);
  // The list goes out as "items" of a single object, without the favourite flag.
  EXPECT_EQ(stored[2],
            R"([{"items":[{"id":"2","title":"t2","url":"https://media.invalid/2","tinyUrl":"https://media.invalid/2-sm","height":100}]}])");
}

TEST_F(GifServiceTest, RecentsPutTheGifFirstAndKeepFifty) {
  struct Case {
    const char* name;
    int oldAt;  // where the GIF stood in the old list, -1 for nowhere
    std::size_t size;
  };
  // The sizes show the order of the steps: the old list is cut to its first 49 entries, then the
  // GIF is taken out of them, then it is put in front. At position 10 that gives 49 - 1 + 1 = 49.
  // At 55 the old copy falls to the cut, and 49 + 1 = 50. Taking it out first would give 50 in
  // each case.
  for (const Case c : {Case{"new", -1, 50}, Case{"at 10", 10, 49}, Case{"at 55", 55, 50}}) {
    SCOPED_TRACE(c.name);
    // Sixty old entries, loaded as the backend keeps them.
    json old = json::array();
    // An `oldAt` of -1 matches no index, so the list then holds just the numbers 0 to 59.
    for (int i = 0; i < 60; ++i) old.push_back({{"id", i == c.oldAt ? "g" : std::to_string(i)}});
    fake_backend::script("gif_getRecentGifs", old.dump());
    heard.clear();
    service.loadRecentGifs();
    waitFor("loadRecentGifsDone");
    service.addToRecents(gif("g"));
    const auto recents = service.getRecents();
    ASSERT_EQ(recents.size(), c.size);
    EXPECT_EQ(recents.front().id, "g");
    EXPECT_EQ(recents[1].id, "0");
    int gs = 0;
    for (const auto& r : recents) gs += r.id == "g";
    EXPECT_EQ(gs, 1);
    // The last of the 49 entries kept is number 48 in each case, also where the list ends up one
    // shorter.
    EXPECT_EQ(recents.back().id, "48");
  }
}

// The ids of the list the last store of `method` sent.
std::vector<std::string> lastStoredIds(const std::string& method) {
  // Reads the request and not the service, so it shows what the backend was told to keep.
  const auto requests = fake_backend::requests(method);
  if (requests.empty()) return {};
  const json request = json::parse(requests.back());
  std::vector<std::string> ids;
  for (const auto& item : request["params"][0]["items"]) ids.push_back(item["id"]);
  return ids;
}

TEST_F(GifServiceTest, AChangeBeforeAnyLoadKeepsWhatEarlierRunsStored) {
  // The picker opens on the trending GIFs: one is picked and one starred before either
  // list was shown.
  fake_backend::script("gif_getRecentGifs", R"([{"id":"r1"},{"id":"r2"}])");
  fake_backend::script("gif_getFavoriteGifs", R"([{"id":"f1"}])");
  service.addToRecents(gif("new"));
  service.toggleFavoriteGif(gif("star"));
  // A new recent goes to the front, a new favourite to the end. Both stand beside the entries read
  // from the backend, which a store of the bare change would have overwritten.
  EXPECT_EQ(idsOf(service.getRecents()), (std::vector<std::string>{"new", "r1", "r2"}));
  EXPECT_EQ(idsOf(service.getFavorites()), (std::vector<std::string>{"f1", "star"}));
  EXPECT_EQ(lastStoredIds("gif_updateRecentGifs"), (std::vector<std::string>{"new", "r1", "r2"}));
  EXPECT_EQ(lastStoredIds("gif_updateFavoriteGifs"), (std::vector<std::string>{"f1", "star"}));
  // Read once: the next changes build on the held list.
  service.addToRecents(gif("r2"));
  // Known already, so it moves to the front and the list does not grow.
  EXPECT_EQ(idsOf(service.getRecents()), (std::vector<std::string>{"r2", "new", "r1"}));
  EXPECT_EQ(fake_backend::requests("gif_getRecentGifs").size(), 1u);

  // When the list cannot be read, nothing is stored over it.
  gif::Service unread{nullptr, events, pool};
  fake_backend::scriptError("gif_getFavoriteGifs", -32000, "db gone");
  // The shared backend already holds the store made further up, so what counts is that this number
  // does not rise.
  const std::size_t stores = fake_backend::requests("gif_updateFavoriteGifs").size();
  unread.toggleFavoriteGif(gif("star"));
  // The change is given up as well: the starred GIF does not stay in the held list as if it had
  // been stored.
  EXPECT_TRUE(unread.getFavorites().empty());
  EXPECT_EQ(fake_backend::requests("gif_updateFavoriteGifs").size(), stores);
  EXPECT_NE(console().find("error loading favorite gifs"), std::string::npos) << console();
}

TEST_F(GifServiceTest, ALoadAskedBeforeAChangeDoesNotUndoIt) {
  // The first read (the load's) waits until the user has starred a GIF, then answers
  // with the list as it was; a read asked later answers at once.
  auto gate = std::make_shared<Gate>();
  auto reads = std::make_shared<std::atomic<int>>(0);
  const auto older = json::array({{{"id", "f1"}}});
  // Copies the shared gate and counter into the handler, so they last as long as a worker may
  // still be inside it.
  fake_backend::onRpc("gif_getFavoriteGifs", [=](const std::string& request) -> fake_backend::Reply {
    // The load's read is the first and waits; the one made by the toggle is the second and passes.
    // The counter is atomic because the two can run on different threads.
    if (++*reads == 1) gate->wait();
    return json{{"jsonrpc", "2.0"}, {"id", json::parse(request).at("id")}, {"result", older}}.dump();
  });
  service.loadFavoriteGifs();
  // If the toggle came first, its own read would be the one held at the gate, and the release
  // further down would not be reached.
  ASSERT_TRUE(runEventsUntil([&] { return reads->load() == 1; }));
  service.toggleFavoriteGif(gif("star"));
  EXPECT_EQ(idsOf(service.getFavorites()), (std::vector<std::string>{"f1", "star"}));
  gate->release();
  // The load announces the list as it stands, and the list stays so.
  EXPECT_EQ(idsOf(waitFor("loadFavoriteGifsDone").gifs), (std::vector<std::string>{"f1", "star"}));
  EXPECT_EQ(idsOf(service.getFavorites()), (std::vector<std::string>{"f1", "star"}));

  // A load asked after the change reads the backend's list again.
  heard.clear();
  // An entry from elsewhere shows that this load takes the backend's answer again and does not
  // merely repeat the held list.
  fake_backend::script("gif_getFavoriteGifs", R"([{"id":"f1"},{"id":"star"},{"id":"other device"}])");
  service.loadFavoriteGifs();
  EXPECT_EQ(idsOf(waitFor("loadFavoriteGifsDone").gifs), (std::vector<std::string>{"f1", "star", "other device"}));
  EXPECT_EQ(idsOf(service.getFavorites()), (std::vector<std::string>{"f1", "star", "other device"}));
}

TEST_F(GifServiceTest, AFailedStoreIsLoggedAndTheListRestored) {
  // These two stores still succeed and leave one entry in each list as the state to fall back to.
  service.toggleFavoriteGif(gif("1"));
  service.addToRecents(gif("r"));
  fake_backend::scriptError("gif_updateFavoriteGifs", -32000, "disk full");
  fake_backend::scriptError("gif_updateRecentGifs", -32000, "disk full");
  // An addition and then a removal, both refused: the list must lose "2" again and get "1" back.
  // Undoing just one of the two kinds would show in the check below.
  service.toggleFavoriteGif(gif("2"));
  service.toggleFavoriteGif(gif("1"));
  service.addToRecents(gif("s"));
  EXPECT_EQ(idsOf(service.getFavorites()), (std::vector<std::string>{"1"}));
  // Adding "s" had put it before "r"; after the refused store the old list is back.
  EXPECT_EQ(idsOf(service.getRecents()), (std::vector<std::string>{"r"}));
  EXPECT_NE(console().find("error storing gifs"), std::string::npos) << console();
  EXPECT_NE(console().find("gif-service"), std::string::npos) << console();
}

}  // namespace
