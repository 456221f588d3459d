// The wallet as pages see it, over a stand-in wallet and a stand-in view whose "url" is
// the page's address: the request texts read strictly, each method's reply, the account
// request asking once per site and account, and the answers that must not reach a page
// that moved to another site, an account no longer current, or a grant that did not take;
// a grant holds for its origin alone (scheme, host and port), a grant stored under a host
// alone for https on the default port.
#include "modules/browser_section/provider/provider.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "modules/browser_section/provider/page_channel.h"
#include "modules/browser_section/provider/request.h"

namespace {

using browser_section::provider::PageChannel;
using browser_section::provider::Provider;
using browser_section::provider::Request;
using browser_section::provider::readRequest;

// A web view as the provider reads it: only its address, in its "url" property.
struct StandInView {
  QObject object;
  // QObject takes an undeclared name as a dynamic property. Setting it here does not notify the
  // channel, so a test can move the page while a question is open and the provider has to read the
  // address for itself.
  void setUrl(const QString& address) { object.setProperty("url", QUrl(address)); }
};

// The wallet's state, read and changed directly by the tests. A grant is a pair of origin and
// account. With grantTakes false a grant call is still logged in grantCalls but stores nothing.
struct StandInWallet {
  std::string current = "0xaa";
  std::set<std::pair<std::string, std::string>> grants;
  bool grantTakes = true;
  std::vector<std::pair<std::string, std::string>> grantCalls;
};

class ProviderTest : public ::testing::Test {
 protected:
  // The callbacks hold the fixture and read m_wallet when called, so a test may switch the account
  // or add a grant after the provider is built. m_wallet is declared before m_provider and so
  // outlives it.
  ProviderTest() {
    browser_section::provider::Wallet wallet;
    wallet.currentAddress = [this] { return m_wallet.current; };
    // 11155111 is 0xaa36a7 in hex, the text EachMethodAnswers expects of eth_chainId.
    wallet.chainId = [] { return std::int64_t{11155111}; };
    wallet.isGranted = [this](const std::string& host, const std::string& address) {
      return m_wallet.grants.count({host, address}) > 0;
    };
    wallet.grant = [this](const std::string& host, const std::string& address) {
      m_wallet.grantCalls.emplace_back(host, address);
      if (m_wallet.grantTakes) m_wallet.grants.insert({host, address});
    };
    // The Downloads folder inside the temporary folder is not created here; the download test
    // passes only if the provider makes it when a file is kept.
    m_provider = std::make_unique<Provider>(std::move(wallet), "", "", m_held.path(), m_downloads.path() + "/Downloads");
    m_view.setUrl("https://app.example.org/swap");
    m_channel = qobject_cast<PageChannel*>(m_provider->createChannel(&m_view.object));
  }

  // Every reply the page got, in order.
  std::vector<std::string> send(const std::string& text) {
    // The spy lives for this call alone, so the result holds just the replies sent before
    // request() returns. For an account request an empty result means it waits for the user; the
    // later reply needs a spy of the test's own.
    QSignalSpy replies(m_channel, &PageChannel::response);
    m_channel->request(QString::fromStdString(text));
    std::vector<std::string> out;
    for (const auto& reply : replies) out.push_back(reply.at(0).toString().toStdString());
    return out;
  }

  StandInWallet m_wallet;
  QTemporaryDir m_held;
  QTemporaryDir m_downloads;
  std::unique_ptr<Provider> m_provider;
  StandInView m_view;
  PageChannel* m_channel = nullptr;
};

TEST(ProviderRequestText, ReadsOnlyWellFormedRequests) {
  struct Case {
    const char* text;
    bool reads;
    std::uint64_t id;
    const char* method;
  };
  // The largest id read is 9007199254740992, 2 to the power 53, up to which a double holds every
  // whole number; one more is refused. A repeated member, params that are not a list, text after
  // the object and an unclosed object are refused too, while an unknown member such as origin does
  // not stop the reading.
  const Case cases[] = {
      {R"({"id":1,"method":"eth_accounts","params":[]})", true, 1, "eth_accounts"},
      {R"({"method":"eth_chainId","id":7})", true, 7, "eth_chainId"},
      {R"({"id":2,"method":"x","origin":"https://bank.example","params":[{"a":1}]})", true, 2, "x"},
      {R"({"id":9007199254740992,"method":"m"})", true, 9007199254740992ULL, "m"},
      {R"({"id":9007199254740993,"method":"m"})", false, 0, ""},
      {R"({"id":-1,"method":"m"})", false, 0, ""},
      {R"({"id":"1","method":"m"})", false, 0, ""},
      {R"({"id":1,"method":5})", false, 0, ""},
      {R"({"id":1})", false, 0, ""},
      {R"({"method":"m"})", false, 0, ""},
      {R"({"id":1,"id":2,"method":"m"})", false, 0, ""},
      {R"({"id":1,"method":"m","params":{}})", false, 0, ""},
      {R"({"id":1,"method":"m"} {"id":2})", false, 0, ""},
      {R"([1,2])", false, 0, ""},
      {"", false, 0, ""},
      {R"({"id":1,"method":"m")", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto request = readRequest(c.text);
    ASSERT_EQ(request.has_value(), c.reads);
    if (!request) continue;
    EXPECT_EQ(request->id, c.id);
    EXPECT_EQ(request->method, c.method);
  }
}

TEST_F(ProviderTest, EachMethodAnswers) {
  // Granted beforehand, so eth_requestAccounts answers at once; without this the request would
  // wait for the user and send() would return nothing.
  m_wallet.grants.insert({"app.example.org", "0xaa"});
  struct Case {
    const char* request;
    const char* reply;
  };
  const Case cases[] = {
      {R"({"id":1,"method":"eth_chainId"})", R"({"id":1,"result":"0xaa36a7"})"},
      {R"({"id":2,"method":"eth_accounts"})", R"({"id":2,"result":["0xaa"]})"},
      {R"({"id":3,"method":"eth_requestAccounts"})", R"({"id":3,"result":["0xaa"]})"},
      {R"({"id":4,"method":"eth_sendTransaction","params":[{}]})",
       R"({"id":4,"error":{"code":4200,"message":"Unsupported method"}})"},
      {R"({"id":5,"method":"personal_sign"})", R"({"id":5,"error":{"code":4200,"message":"Unsupported method"}})"},
      {R"(not json)", R"({"id":null,"error":{"code":-32600,"message":"Invalid request"}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    // Exactly one reply is expected and it is compared as text, so member order and spacing count
    // too. Unreadable text gets a null id, as there is no id to repeat.
    EXPECT_EQ(send(c.request), std::vector<std::string>{c.reply});
  }
}

TEST_F(ProviderTest, TheAccountRequestAsksOnceForTheViewsHostAndAnswersAllWaiting) {
  QSignalSpy asks(m_provider.get(), &Provider::connectRequested);
  EXPECT_EQ(send(R"({"id":1,"method":"eth_accounts"})"), std::vector<std::string>{R"({"id":1,"result":[]})"});
  // The page names another host: the question and the grant are for the view's.
  EXPECT_TRUE(send(R"({"id":2,"method":"eth_requestAccounts","host":"bank.example","origin":"https://bank.example"})").empty());
  EXPECT_TRUE(send(R"({"id":3,"method":"eth_requestAccounts"})").empty());
  // Two requests are waiting but one question was asked. The test stops here if there was none,
  // since the next lines read the signal's arguments: 1 is the origin, 2 the account.
  ASSERT_EQ(asks.count(), 1);
  EXPECT_EQ(asks.at(0).at(1).toString(), "app.example.org");
  EXPECT_EQ(asks.at(0).at(2).toString(), "0xaa");

  QSignalSpy replies(m_channel, &PageChannel::response);
  // One answer settles both waiting requests, in the order they came and each under its own id,
  // with a single grant call.
  m_provider->answerConnect(m_channel, true);
  ASSERT_EQ(replies.count(), 2);
  EXPECT_EQ(replies.at(0).at(0).toString().toStdString(), R"({"id":2,"result":["0xaa"]})");
  EXPECT_EQ(replies.at(1).at(0).toString().toStdString(), R"({"id":3,"result":["0xaa"]})");
  EXPECT_EQ(m_wallet.grantCalls, (std::vector<std::pair<std::string, std::string>>{{"app.example.org", "0xaa"}}));
  // Granted now: asked no more.
  EXPECT_EQ(send(R"({"id":4,"method":"eth_requestAccounts"})"), std::vector<std::string>{R"({"id":4,"result":["0xaa"]})"});
  EXPECT_EQ(asks.count(), 1);
  // Another account is asked for anew.
  m_wallet.current = "0xbb";
  // The stored grant pairs the origin with 0xaa, so while 0xbb is current it gives the page
  // nothing.
  EXPECT_EQ(send(R"({"id":5,"method":"eth_accounts"})"), std::vector<std::string>{R"({"id":5,"result":[]})"});
  EXPECT_TRUE(send(R"({"id":6,"method":"eth_requestAccounts"})").empty());
  EXPECT_EQ(asks.count(), 2);
}

TEST_F(ProviderTest, AnAnswerReachesOnlyThePageThatAskedWithTheAccountItAskedFor) {
  const std::string rejected = R"({"id":1,"error":{"code":4001,"message":"User rejected the request"}})";
  struct Case {
    const char* name;
    bool allowed;
    const char* movedTo;       // the view's address when the user answers, "" for unchanged
    const char* switchedTo;    // the current account then, "" for unchanged
    bool grantTakes;
    bool answered;
    bool grantedAfter;
  };
  // grantedAfter is about app.example.org with 0xaa, the pair the question was for. When the page
  // moved or the account changed, the user's yes is still stored for that pair, but the reply is a
  // rejection, or 0xaa would reach another site or be named when it is no longer current. In the
  // last row the user agrees but nothing is stored, so the yes alone must not yield the account.
  const Case cases[] = {
      {"allowed", true, "", "", true, true, true},
      {"denied", false, "", "", true, false, false},
      {"the page went to another site", true, "https://other.example.net/", "", true, false, true},
      {"the user switched the account", true, "", "0xbb", true, false, true},
      {"the grant did not take", true, "", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh wallet drops the grant of the case before; with it the request would be answered at
    // once and the check that it waits would fail.
    m_wallet = StandInWallet{};
    m_wallet.grantTakes = c.grantTakes;
    m_view.setUrl("https://app.example.org/");
    ASSERT_TRUE(send(R"({"id":1,"method":"eth_requestAccounts"})").empty());
    if (*c.movedTo) m_view.setUrl(c.movedTo);
    if (*c.switchedTo) m_wallet.current = c.switchedTo;
    QSignalSpy replies(m_channel, &PageChannel::response);
    m_provider->answerConnect(m_channel, c.allowed);
    ASSERT_EQ(replies.count(), 1);
    EXPECT_EQ(replies.at(0).at(0).toString().toStdString(), c.answered ? R"({"id":1,"result":["0xaa"]})" : rejected);
    EXPECT_EQ(m_wallet.grants.count({"app.example.org", "0xaa"}) > 0, c.grantedAfter);
    // The question is settled: a second answer does nothing.
    m_provider->answerConnect(m_channel, true);
    EXPECT_EQ(replies.count(), 1);
  }
}

TEST_F(ProviderTest, APageOfAnotherSchemeGetsNoAccountAndNoQuestion) {
  QSignalSpy asks(m_provider.get(), &Provider::connectRequested);
  for (const char* address : {"file:///home/user/page.html", "data:text/html,x", "about:blank", ""}) {
    SCOPED_TRACE(address);
    m_view.setUrl(address);
    // A grant is stored before each page asks, so the replies show that such an address is refused
    // whatever the wallet holds.
    m_wallet.grants.insert({"", "0xaa"});
    EXPECT_EQ(send(R"({"id":1,"method":"eth_requestAccounts"})"),
              std::vector<std::string>{R"({"id":1,"error":{"code":4100,"message":"Unauthorized"}})"});
    EXPECT_EQ(send(R"({"id":2,"method":"eth_accounts"})"), std::vector<std::string>{R"({"id":2,"result":[]})"});
  }
  EXPECT_EQ(asks.count(), 0);
}

TEST(ProviderOrigin, AGrantNamesSchemeHostAndPort) {
  using browser_section::provider::webOrigin;
  // Each pair is a page's address and the origin a grant is kept under, null for none. Only https
  // on port 443 shrinks to a bare host; http always carries scheme and port, even the default 80,
  // and so cannot match a grant stored for a bare host. Path, user name and password are dropped,
  // letter case is folded and a non-ASCII host takes its ASCII form.
  const std::pair<const char*, const char*> cases[] = {
      // https on its default port keeps the host-only form grants were stored in.
      {"https://app.example.org/swap", "app.example.org"},
      {"HTTPS://App.Example.ORG:443/x?y", "app.example.org"},
      {"https://app.example.org:8443/", "https://app.example.org:8443"},
      {"http://app.example.org/", "http://app.example.org:80"},
      {"http://127.0.0.1:4001/page", "http://127.0.0.1:4001"},
      {"http://127.0.0.1:4002/page", "http://127.0.0.1:4002"},
      {"http://[::1]:8080/", "http://[::1]:8080"},
      {"https://bücher.example/", "xn--bcher-kva.example"},
      {"http://user:pw@app.example.org:81/", "http://app.example.org:81"},
      {"ftp://app.example.org/", nullptr},
      {"file:///home/user/page.html", nullptr},
      {"javascript:alert(1)", nullptr},
      {"https:///nohost", nullptr},
      {"", nullptr},
  };
  for (const auto& [address, origin] : cases) {
    SCOPED_TRACE(address);
    const auto read = webOrigin(QUrl(QString::fromUtf8(address)));
    ASSERT_EQ(read.has_value(), origin != nullptr);
    if (origin) EXPECT_EQ(*read, origin);
  }
}

TEST_F(ProviderTest, AGrantHoldsForItsOriginAlone) {
  QSignalSpy asks(m_provider.get(), &Provider::connectRequested);
  m_view.setUrl("http://127.0.0.1:4001/");
  ASSERT_TRUE(send(R"({"id":1,"method":"eth_requestAccounts"})").empty());
  ASSERT_EQ(asks.count(), 1);
  EXPECT_EQ(asks.at(0).at(1).toString(), "http://127.0.0.1:4001");
  QSignalSpy replies(m_channel, &PageChannel::response);
  m_provider->answerConnect(m_channel, true);
  ASSERT_EQ(replies.count(), 1);
  EXPECT_EQ(replies.at(0).at(0).toString().toStdString(), R"({"id":1,"result":["0xaa"]})");

  // Another port of the same host, and https on the host: no account, a question of their own.
  for (const char* other : {"http://127.0.0.1:4002/", "https://127.0.0.1/"}) {
    SCOPED_TRACE(other);
    m_view.setUrl(other);
    EXPECT_EQ(send(R"({"id":2,"method":"eth_accounts"})"), std::vector<std::string>{R"({"id":2,"result":[]})"});
    const auto before = asks.count();
    EXPECT_TRUE(send(R"({"id":3,"method":"eth_requestAccounts"})").empty());
    EXPECT_EQ(asks.count(), before + 1);
    // The refusal settles this round's question, so the next address starts with nothing waiting.
    m_provider->answerConnect(m_channel, false);
  }
  // The granting page itself still reads its account.
  m_view.setUrl("http://127.0.0.1:4001/other");
  EXPECT_EQ(send(R"({"id":4,"method":"eth_accounts"})"), std::vector<std::string>{R"({"id":4,"result":["0xaa"]})"});

  // A grant stored for a host alone holds for https on its default port, not for http.
  m_wallet.grants.insert({"app.example.org", "0xaa"});
  m_view.setUrl("https://app.example.org:443/");
  EXPECT_EQ(send(R"({"id":5,"method":"eth_accounts"})"), std::vector<std::string>{R"({"id":5,"result":["0xaa"]})"});
  m_view.setUrl("http://app.example.org/");
  EXPECT_EQ(send(R"({"id":6,"method":"eth_accounts"})"), std::vector<std::string>{R"({"id":6,"result":[]})"});
  // One call only: the refusals granted nothing, and the grant for the bare host was put into the
  // wallet directly.
  EXPECT_EQ(m_wallet.grantCalls, (std::vector<std::pair<std::string, std::string>>{{"http://127.0.0.1:4001", "0xaa"}}));
}

TEST_F(ProviderTest, ADownloadIsKeptOrDroppedOnlyFromTheHeldFolder) {
  // True only if all 4 bytes were written. The file is closed when the lambda returns, before the
  // provider moves or deletes it.
  auto write = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("a,b\n") == 4;
  };
  const QString held = QDir(m_held.path()).filePath("report.csv");
  ASSERT_TRUE(write(held));
  const QString kept = m_provider->keepDownload(held);
  EXPECT_EQ(kept, m_downloads.path() + "/Downloads/report.csv");
  EXPECT_TRUE(QFile::exists(kept));
  EXPECT_FALSE(QFile::exists(held));
  // A second one of that name does not replace the first.
  ASSERT_TRUE(write(held));
  // The number goes before the extension. The held file had to be written again because keeping it
  // moved it away.
  EXPECT_EQ(m_provider->keepDownload(held), m_downloads.path() + "/Downloads/report (2).csv");

  ASSERT_TRUE(write(held));
  EXPECT_TRUE(m_provider->dropDownload(held));
  EXPECT_FALSE(QFile::exists(held));

  // Nothing outside the held folder is moved or deleted, however the name is written.
  QTemporaryDir elsewhere;
  const QString outside = QDir(elsewhere.path()).filePath("notes.txt");
  ASSERT_TRUE(write(outside));
  ASSERT_TRUE(QDir(m_held.path()).mkdir("sub"));
  const QString nested = QDir(m_held.path()).filePath("sub/inner.txt");
  ASSERT_TRUE(write(nested));
  // The second path begins with the held folder as text but climbs out of it through ".." to the
  // same notes.txt, which works because both temporary folders share a parent. The nested file
  // lies inside the held folder, yet only files directly in it count. The folder itself and a null
  // path are refused as well.
  for (const QString& path : {outside, m_held.path() + "/../" + QDir(elsewhere.path()).dirName() + "/notes.txt",
                              nested, m_held.path(), QString()}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(m_provider->keepDownload(path), "");
    EXPECT_FALSE(m_provider->dropDownload(path));
  }
  EXPECT_TRUE(QFile::exists(outside));
  EXPECT_TRUE(QFile::exists(nested));
}

TEST(ProviderStorage, EachProfileHasItsOwnFolderInsideTheDataFolder) {
  using browser_section::provider::storageFolder;
  EXPECT_EQ(storageFolder("/data/", "0xabc123"), "/data/browser/0xabc123");
  EXPECT_NE(storageFolder("/data/", "0xabc"), storageFolder("/data/", "0xabd"));
  // The key becomes a folder name, so an empty key, a climb to the parent, a slash, a space or a
  // letter outside ASCII gives no folder at all rather than an altered one.
  for (const char* keyUid : {"", "../etc", "0xab/cd", "a b", "0x\xc3\xa9"}) {
    SCOPED_TRACE(keyUid);
    EXPECT_EQ(storageFolder("/data/", QString::fromUtf8(keyUid)), "");
  }
  EXPECT_EQ(storageFolder("", "0xabc"), "");
}

}  // namespace
