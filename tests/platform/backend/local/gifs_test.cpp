// The local backend's GIFs: provider queries sent to the loopback provider with the
// key in a header (only the two query kinds the client builds), the body answered as
// it came, failures as errors; the key never in the journal or the profile's files;
// the recent and favourite lists kept across a logout.
#include <gtest/gtest.h>

// Before Qt's headers, whose "signals" keyword the fixture uses as a name.
#include "tests/platform/backend/local/messaging_profile_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/environment.h"
#include "tests/support/local_http_server.h"

namespace {

using namespace local_backend_test;
using test_http::LocalHttpServer;

// Searched for byte by byte in the journal and in the profile's files, so it must be text that
// occurs nowhere else in them.
constexpr const char* kKey = "klipy-secret-0815";
// Compared character by character with the result: the body comes back as a JSON string holding
// this text, not as a parsed object.
const QByteArray kDocument = R"({"data":[{"id":1,"title":"cat"}]})";

class LocalGifs : public MessagingProfile {
 protected:
  LocalGifs() : MessagingProfile("veltrix-gifs", "0x" + std::string(64, '9')) {}
  // QCoreApplication keeps references to argc and argv, so they are static and outlive it. If an
  // application already exists, s_app stays empty and the teardown's reset does nothing.
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "gifs_test";
      static char* argv[] = {name, nullptr};
      s_app = std::make_unique<QCoreApplication>(argc, argv);
    }
  }
  static void TearDownTestSuite() { s_app.reset(); }
  // Gives "" for a reply without an error, so a test that only needs a refusal checks that this is
  // not empty.
  static std::string errorOf(const json& reply) { return reply.value("error", json::object()).value("message", ""); }
  static inline std::unique_ptr<QCoreApplication> s_app;
};

TEST_F(LocalGifs, QueriesReachTheProviderWithTheKeyInAHeader) {
  LocalHttpServer provider;
  provider.route("/trending?", LocalHttpServer::reply("HTTP/1.1 200 OK", "", kDocument));
  provider.route("/search?q=cat+videos&", LocalHttpServer::reply("HTTP/1.1 200 OK", "", "{\"data\":[]}"));
  provider.route("/search?q=boom&", LocalHttpServer::reply("HTTP/1.1 500 Internal Server Error"));
  // The base ends in a slash and the query is joined to it: "trending?" goes out as "/trending?".
  test_env::Scoped base("VELTRIX_STANDIN_GIF_BASE_URL", provider.url("/").toStdString());

  EXPECT_TRUE(result("gif_setKlipyAPIKey", json::array({kKey})).is_null());
  EXPECT_EQ(result("gif_fetchGifs", json::array({"trending?"})), kDocument.toStdString());
  EXPECT_EQ(result("gif_fetchGifs", json::array({"search?q=cat+videos&"})), "{\"data\":[]}");
  EXPECT_EQ(errorOf(call("gif_fetchGifs", json::array({"search?q=boom&"}))), "gif provider answered HTTP 500");

  const auto heads = provider.requestHeads();
  // The query answered with 500 counts too, so the key is checked on failed requests as well. The
  // assertion also guards the indexing below.
  ASSERT_EQ(heads.size(), 3u);
  // The query is followed at once by the HTTP version, which shows that nothing, the key included,
  // was added to the URL.
  EXPECT_TRUE(heads[0].startsWith("GET /trending? HTTP/1.1\r\n")) << heads[0].toStdString();
  EXPECT_TRUE(heads[1].startsWith("GET /search?q=cat+videos& HTTP/1.1\r\n")) << heads[1].toStdString();
  for (const auto& head : heads)
    EXPECT_TRUE(head.contains(QByteArray("\r\nX-Api-Key: ") + kKey)) << head.toStdString();
}

// The provider can take up to its timeout to answer; the profile's other calls go on
// meanwhile instead of waiting behind the query.
TEST_F(LocalGifs, AQueryWaitingForTheProviderHoldsUpNoOtherCall) {
  // No route is set, so the query stays open until answerWaiting is called below.
  LocalHttpServer provider;
  test_env::Scoped base("VELTRIX_STANDIN_GIF_BASE_URL", provider.url("/").toStdString());
  // launch::async forces a thread of its own; a deferred task would not start before get(), and
  // the loop below would wait out its deadline.
  auto fetched = std::async(std::launch::async, [] { return call("gif_fetchGifs", json::array({"trending?"})); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (provider.requestLines().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // From here the query is known to be at the provider and unanswered. Without this check the
  // calls below could run before it and prove nothing.
  ASSERT_EQ(provider.requestLines().size(), 1u);

  // Were calls queued behind the query, this one would block, since the answer is only given
  // further down. A read and a write are both tried.
  EXPECT_EQ(result("gif_getRecentGifs", json::array()), json::array());
  result("gif_updateRecentGifs", json::array({{{"items", json::array({{{"id", "1"}}})}}}));

  provider.answerWaiting("/trending?", LocalHttpServer::reply("HTTP/1.1 200 OK", "", kDocument));
  // Must come after answerWaiting, as it waits for the reply. An error reply has no "result" and
  // compares as null.
  const json reply = fetched.get();
  EXPECT_EQ(reply.value("result", json()), kDocument.toStdString()) << reply.dump();
}

TEST_F(LocalGifs, OnlyTheClientsQueriesAreSentAndOnlyWithAProvider) {
  LocalHttpServer provider;
  {
    // An empty base counts as no provider. The query itself is a valid one, so the error can only
    // come from the base.
    test_env::Scoped base("VELTRIX_STANDIN_GIF_BASE_URL", "");
    EXPECT_EQ(errorOf(call("gif_fetchGifs", json::array({"trending?"}))), "gif provider not configured");
  }
  // With a provider set, a refusal below is due to the query alone.
  test_env::Scoped base("VELTRIX_STANDIN_GIF_BASE_URL", provider.url("").toStdString());
  // In turn: a path upwards, a known kind without its "?", a raw space, a fragment, an unknown
  // kind and a full URL.
  for (const char* query : {"../admin", "trending", "search?q=a b", "search?q=a#frag", "other?x=1", "http://evil/"}) {
    SCOPED_TRACE(query);
    EXPECT_FALSE(errorOf(call("gif_fetchGifs", json::array({query}))).empty());
  }
  EXPECT_TRUE(provider.requestLines().empty());
}

TEST_F(LocalGifs, TheKeyIsNeitherJournaledNorStored) {
  const std::string journal = QDir::temp().filePath("veltrix-gifs-journal.txt").toStdString();
  // Removes what an earlier run may have left, so that the lines read below are this run's.
  std::remove(journal.c_str());
  {
    test_env::Scoped on("VELTRIX_STANDIN_JOURNAL", journal);
    result("gif_setKlipyAPIKey", json::array({kKey}));
    result("gif_updateFavoriteGifs", json::array({{{"items", json::array({{{"id", "1"}}})}}}));
  }
  std::ifstream in(journal);
  std::stringstream lines;
  lines << in.rdbuf();
  // Shows that the call was journaled at all; with an empty journal the next check would pass for
  // nothing.
  EXPECT_NE(lines.str().find("gif_setKlipyAPIKey"), std::string::npos) << lines.str();
  EXPECT_EQ(lines.str().find(kKey), std::string::npos) << lines.str();
  std::remove(journal.c_str());
  reopen();
  QDirIterator files(QString::fromStdString(m_dir.string()), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    // A file that cannot be opened must fail the test, or it would count as one without the key.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(kKey)) << file.fileName().toStdString();
  }
}

TEST_F(LocalGifs, RecentsAndFavouritesStayAcrossALogout) {
  EXPECT_EQ(result("gif_getRecentGifs", json::array()), json::array());
  EXPECT_EQ(result("gif_getFavoriteGifs", json::array()), json::array());
  // The ids run "2", "1", so the comparison after the reopen also notices a list that was sorted
  // or reversed.
  const json recents = json::array({{{"id", "2"}, {"title", "b"}, {"url", "u"}, {"tinyUrl", "t"}, {"height", 5}},
                                    {{"id", "1"}, {"title", "a"}, {"url", "u"}, {"tinyUrl", "t"}, {"height", 4}}});
  result("gif_updateRecentGifs", json::array({{{"items", recents}}}));
  // The 7 is no object and is dropped: only recents[1] is read back below.
  result("gif_updateFavoriteGifs", json::array({{{"items", json::array({recents[1], 7})}}}));
  // An array in place of the object with "items" is refused, and the recents read after the reopen
  // show that the stored list was not replaced.
  EXPECT_FALSE(errorOf(call("gif_updateRecentGifs", json::array({json::array()}))).empty());
  reopen();
  EXPECT_EQ(result("gif_getRecentGifs", json::array()), recents);
  EXPECT_EQ(result("gif_getFavoriteGifs", json::array()), json::array({recents[1]}));
}

}  // namespace
