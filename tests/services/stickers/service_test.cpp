// The stickers service on the fake backend: the market with its pending packs, the
// installed and recent lists, installing, sending, and following a purchase through
// the transaction events, also one pending from before a restart. Each load ends in
// its done or failed event, also when a pack in a reply is broken; a load of the
// installed packs lists what the backend has installed, and one asked before an
// installation or uninstallation does not undo it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/chat/chat_events.h"
#include "records/wallet/transaction_event_args.h"
#include "services/chat/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/stickers/service.h"
#include "services/stickers/stickers_events.h"
#include "services/transaction/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/gate.h"

namespace {

using json = nlohmann::ordered_json;
using namespace stickers;
using records::wallet::TransactionArgs;

constexpr const char* kNetworks = R"([{"chainId":1,"isTest":false,"enabled":true},
  {"chainId":11155111,"isTest":true,"enabled":true}])";
const std::string kTooBig = "115792089237316195423570985008687907853269984665640564039457584007913129639936";

std::string pack(const std::string& id, const std::string& price = "1000", int status = 0) {
  return R"({"id":")" + id + R"(","name":"Pack )" + id + R"(","author":"Ann","price":")" + price +
         R"(","preview":"file:///p)" + id + R"(.png?v=1","thumbnail":"","status":)" + std::to_string(status) +
         R"(,"stickers":[{"hash":"0x)" + id + R"(a","packID":")" + id + R"(","url":"file:///s.png?v=1"}]})";
}

class StickersServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    fake_backend::script("networks_getFlatEthereumChains", kNetworks);
    fake_backend::script("stickers_pending", "{}");
    for (const char* name : {"allStickerPacksLoaded", "allStickerPacksLoadFailed", "loadRecentStickersStarted",
                             "loadRecentStickersFailed", "loadInstalledStickerPacksStarted",
                             "loadInstalledStickerPacksFailed", "stickerPackInstalled", "stickerPackInstallFailed",
                             "stickerTransactionSent", "stickerTransactionConfirmed", "stickerTransactionReverted",
                             "messageSendingFailed"})
      events->on(name, [this, name](const Args&) { seen.emplace_back(name); });
    events->on(kStickerPackLoaded, [this](const StickerPackLoadedArgs& a) {
      loaded.push_back(a.stickerPack->id + (a.isBought ? " bought" : "") + (a.isPending ? " pending" : "") +
                       (a.isInstalled ? " installed" : ""));
    });
    events->on(kLoadRecentStickersDone, [this](const StickersArgs& a) {
      seen.emplace_back("loadRecentStickersDone");
      recents = a.stickers;
    });
    events->on(kLoadInstalledStickerPacksDone, [this](const StickerPacksArgs& a) {
      seen.emplace_back("loadInstalledStickerPacksDone");
      installed = a.packs;
    });
    events->on(records::chat::kMessageSendingFailed, [this](const records::chat::MessageSendingFailureArgs& a) {
      failures.push_back(a.chatId + ": " + a.error);
    });
    events->on(kStickerTransactionSent, [this](const StickerBuyResultArgs& a) {
      buys.push_back(a.packId + " " + a.txHash + " " + std::to_string(a.chainId) + " " + a.error);
    });
    service->init();
  }
  void TearDown() override {
    service->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  static std::vector<std::string> paramsOf(const std::string& method) {
    std::vector<std::string> params;
    for (const auto& request : fake_backend::requests(method)) params.push_back(json::parse(request)["params"].dump());
    return params;
  }
  bool waitFor(const std::string& name, std::size_t count = 1) {
    return runEventsUntil([&] { return std::count(seen.begin(), seen.end(), name) >= static_cast<long>(count); });
  }
  void loadMarket(const std::string& marketJson) {
    fake_backend::script("stickers_market", marketJson);
    const auto before = seen.size();
    service->obtainMarketStickerPacks();
    ASSERT_TRUE(runEventsUntil([&] {
      for (std::size_t i = before; i < seen.size(); ++i)
        if (seen[i] == "allStickerPacksLoaded" || seen[i] == "allStickerPacksLoadFailed") return true;
      return false;
    }));
  }
  static TransactionArgs buy(const std::string& packId, const std::string& hash, const std::string& error = "") {
    TransactionArgs args;
    args.sendDetails.sendType = records::wallet::SendType::StickersBuy;
    args.sendDetails.packId = packId;
    args.sendDetails.fromChain = 1;
    if (!error.empty()) args.sendDetails.errorResponse = records::wallet::ErrorResponse{error, "-1"};
    if (!hash.empty()) {
      args.sentTransaction.emplace();
      args.sentTransaction->hash = hash;
    }
    return args;
  }
  static TransactionArgs statusOf(const std::string& hash, const std::string& status) {
    TransactionArgs args;
    args.status = status;
    args.sentTransaction.emplace();
    args.sentTransaction->hash = hash;
    return args;
  }
  StickerPackStatus statusOfPack(const std::string& id) const {
    const auto p = service->marketPack(id);
    return p ? p->status : StickerPackStatus::Unknown;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> networks = std::make_shared<network::Service>(events, settings);
  std::shared_ptr<chat::Service> chats = std::make_shared<chat::Service>(events, pool, nullptr);
  std::shared_ptr<Service> service =
      std::make_shared<Service>(events, pool, settings, nullptr, nullptr, networks, chats, nullptr);
  std::vector<std::string> seen, loaded, failures, buys;
  std::vector<records::stickers::StickerDto> recents;
  std::vector<records::stickers::StickerPackDto> installed;
};

TEST_F(StickersServiceTest, TheMarketAndThePendingPacksAreAnnouncedOnceEach) {
  // Pack 2 is bought; pack 3 comes twice, the later one counts; pack 9's price does not
  // fit; pack 5's purchase waits, so it is announced pending, not for buying again.
  fake_backend::script("stickers_pending",
                       "{\"1\":" + pack("1") + ",\"4\":" + pack("4") + ",\"8\":" + pack("8", kTooBig) + "}");
  loadMarket("[" + pack("1") + "," + pack("2", "5", 3) + "," + pack("3", "1") + "," + pack("9", kTooBig) + "," +
             pack("3", "7") + "," + pack("5", "5", 2) + "]");
  EXPECT_EQ(paramsOf("stickers_market"), (std::vector<std::string>{"[1]"}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"1", "2 bought", "3", "5 pending", "4 pending"}));
  EXPECT_EQ(seen.back(), "allStickerPacksLoaded");
  EXPECT_EQ(service->marketPack("3")->price, UInt256(7));
  EXPECT_EQ(service->marketPack("1")->preview, "file:///p1.png?v=1&download=true");
  EXPECT_FALSE(service->marketPack("9"));
  EXPECT_FALSE(service->marketPack("8"));
  EXPECT_EQ(consoleLinesWith("Skipping unreadable").size(), 2u);

  loadMarket("[" + pack("1") + "]");
  EXPECT_EQ(loaded.size(), 5u);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "allStickerPacksLoaded"), 2);
}

TEST_F(StickersServiceTest, AFailedMarketEndsInLoadFailedAndAFailedPendingListStillEndsTheLoad) {
  fake_backend::scriptError("stickers_market", -32000, "no market");
  loadMarket("");
  EXPECT_EQ(seen, (std::vector<std::string>{"allStickerPacksLoadFailed"}));
  EXPECT_TRUE(fake_backend::requests("stickers_pending").empty());
  EXPECT_EQ(consoleLinesWith("Error in getMarketStickerPacks").size(), 1u);

  fake_backend::scriptError("stickers_pending", -32000, "down");
  loadMarket("[" + pack("1") + "]");
  EXPECT_EQ(loaded, (std::vector<std::string>{"1"}));
  EXPECT_EQ(seen.back(), "allStickerPacksLoaded");
}

// The market is read pack by pack; a reply whose text breaks off after good packs fails
// as a whole, and none of the packs read before the break is announced.
TEST_F(StickersServiceTest, AMarketReplyThatBreaksOffAfterGoodPacksAnnouncesNone) {
  loadMarket("[" + pack("1") + "," + pack("2") + ",{\"id\":\"3\",\"id\":\"3\"}]");
  EXPECT_EQ(seen, (std::vector<std::string>{"allStickerPacksLoadFailed"}));
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(service->marketPack("1"));
  ASSERT_EQ(consoleLinesWith("Error in getMarketStickerPacks").size(), 1u);
  EXPECT_NE(consoleLinesWith("Error in getMarketStickerPacks")[0].find("Unexpected duplicated field name"),
            std::string::npos);
}

TEST_F(StickersServiceTest, InstallingReportsSuccessAndFailure) {
  loadMarket("[" + pack("1") + "]");
  fake_backend::script("stickers_install", "null");
  service->installStickerPack("1");
  ASSERT_TRUE(waitFor("stickerPackInstalled"));
  EXPECT_EQ(statusOfPack("1"), StickerPackStatus::Installed);
  service->installStickerPack("5");
  ASSERT_TRUE(waitFor("stickerPackInstalled", 2));
  EXPECT_EQ(paramsOf("stickers_install"), (std::vector<std::string>{R"([1,"1"])", R"([1,"5"])"}));

  fake_backend::scriptError("stickers_install", -32000, "unknown pack");
  service->installStickerPack("6");
  ASSERT_TRUE(waitFor("stickerPackInstallFailed"));
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "stickerPackInstalled"), 2);
  EXPECT_EQ(consoleLinesWith("Sticker pack did not get installed").size(), 1u);
}

TEST_F(StickersServiceTest, RecentStickersAreReadOrReportedAsFailed) {
  fake_backend::script("stickers_recent", R"([{"hash":"0xa","packID":"1","url":"file:///a.png?v=1"},{"hash":"0xb"}])");
  service->loadRecentStickers();
  ASSERT_TRUE(waitFor("loadRecentStickersDone"));
  EXPECT_EQ(seen.front(), "loadRecentStickersStarted");
  ASSERT_EQ(recents.size(), 2u);
  EXPECT_EQ(recents[0].packId, "1");
  EXPECT_EQ(recents[0].url, "file:///a.png?v=1&download=true");
  EXPECT_EQ(recents[1].url, "&download=true");

  fake_backend::script("stickers_recent", "null");
  service->loadRecentStickers();
  ASSERT_TRUE(waitFor("loadRecentStickersDone", 2));
  EXPECT_TRUE(recents.empty());

  fake_backend::scriptError("stickers_recent", -1, "gone");
  service->loadRecentStickers();
  ASSERT_TRUE(waitFor("loadRecentStickersFailed"));
}

TEST_F(StickersServiceTest, ABrokenInstalledPackIsSkippedAndTheRestLoads) {
  fake_backend::script("stickers_installed",
                       "{\"2\":" + pack("2") + ",\"3\":" + pack("3", "x") + ",\"4\":" + pack("4") + "}");
  service->loadInstalledStickerPacks();
  ASSERT_TRUE(waitFor("loadInstalledStickerPacksDone"));
  ASSERT_EQ(installed.size(), 2u);
  EXPECT_EQ(installed[0].id, "2");
  EXPECT_EQ(installed[1].id, "4");
  EXPECT_EQ(consoleLinesWith("Skipping unreadable installed sticker pack").size(), 1u);

  fake_backend::scriptError("stickers_installed", -1, "gone");
  service->loadInstalledStickerPacks();
  ASSERT_TRUE(waitFor("loadInstalledStickerPacksFailed"));
  EXPECT_EQ(service->getNumInstalledStickerPacks(), 0);
  fake_backend::script("stickers_installed", "{\"2\":{},\"3\":{},\"4\":{}}");
  EXPECT_EQ(service->getNumInstalledStickerPacks(), 3);
}

// The ids of the packs a load announced, sorted: the table's order is its own.
std::vector<std::string> idsOf(const std::vector<records::stickers::StickerPackDto>& packs) {
  std::vector<std::string> ids;
  for (const auto& p : packs) ids.push_back(p.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Each load lists the packs the backend has installed at the time: one uninstalled here
// or elsewhere is gone from the next load, not kept from an earlier one. A pack still
// installed whose entry no longer reads keeps the one read before.
TEST_F(StickersServiceTest, ALoadListsThePacksInstalledNowNotThoseOfEarlierLoads) {
  fake_backend::script("stickers_uninstall", "null");
  const auto load = [&](const std::string& installedJson, std::size_t nth) {
    fake_backend::script("stickers_installed", installedJson);
    service->loadInstalledStickerPacks();
    return waitFor("loadInstalledStickerPacksDone", nth);
  };
  ASSERT_TRUE(load("{\"1\":" + pack("1") + ",\"2\":" + pack("2") + ",\"3\":" + pack("3") + "}", 1));
  EXPECT_EQ(idsOf(installed), (std::vector<std::string>{"1", "2", "3"}));

  service->uninstallStickerPack("1");
  ASSERT_TRUE(load("{\"2\":" + pack("2") + ",\"3\":" + pack("3", "x") + "}", 2));
  EXPECT_EQ(idsOf(installed), (std::vector<std::string>{"2", "3"}));
  const auto three = std::find_if(installed.begin(), installed.end(), [](const auto& p) { return p.id == "3"; });
  ASSERT_NE(three, installed.end());
  EXPECT_EQ(three->price, UInt256(1000)) << "the entry read before";

  // Pack 2 was uninstalled on another device.
  ASSERT_TRUE(load("{\"3\":" + pack("3") + "}", 3));
  EXPECT_EQ(idsOf(installed), (std::vector<std::string>{"3"}));
  ASSERT_TRUE(load("{}", 4));
  EXPECT_TRUE(installed.empty());
}

// A load of the installed packs is held at the backend while the user installs or
// uninstalls a pack, then answers with the list as it was when it was asked: the change
// stands. A change the backend refused leaves the answer's list. Once every load is in,
// a new load lists the backend's packs again, one installed elsewhere meanwhile too.
TEST_F(StickersServiceTest, ALoadAskedBeforeAnInstallationOrUninstallationDoesNotUndoIt) {
  // Steps while the load is held: "+id" installs the pack, "-id" uninstalls it, "xid"
  // asks to uninstall it and the backend refuses.
  struct Case {
    const char* name;
    std::vector<std::string> older;  // the packs the held load answers with
    std::vector<std::string> steps;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"uninstalled", {"1", "2"}, {"-1"}, {"2"}},
      {"uninstalling refused", {"1", "2"}, {"x1"}, {"1", "2"}},
      {"installed", {"1"}, {"+3"}, {"1", "3"}},
      {"installed, then uninstalled", {"1"}, {"+3", "-3"}, {"1"}},
      {"uninstalled, then installed again", {"1", "2"}, {"-2", "+2"}, {"1", "2"}},
  };
  const auto count = [&](const char* name) {
    return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), name));
  };
  const auto listOf = [](const std::vector<std::string>& ids) {
    std::string list = "{";
    for (const auto& id : ids) list += (list.size() > 1 ? ",\"" : "\"") + id + "\":" + pack(id);
    return list + "}";
  };
  fake_backend::script("stickers_install", "null");
  fake_backend::script("stickers_market", "[" + pack("1") + "," + pack("2") + "," + pack("3") + "]");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = std::make_shared<Service>(events, pool, settings, nullptr, nullptr, networks, chats, nullptr);
    s->init();
    const std::size_t markets = count("allStickerPacksLoaded");
    s->obtainMarketStickerPacks();
    ASSERT_TRUE(waitFor("allStickerPacksLoaded", markets + 1));

    auto gate = std::make_shared<Gate>();
    const OpenedAtExit opened{gate};
    auto reads = std::make_shared<std::atomic<int>>(0);
    const std::string older = listOf(c.older);
    fake_backend::onRpc("stickers_installed", [=](const std::string& request) -> fake_backend::Reply {
      if (reads->fetch_add(1) == 0) gate->wait();
      return R"({"jsonrpc":"2.0","id":)" + json::parse(request).at("id").dump() + R"(,"result":)" + older + "}";
    });
    const std::size_t loads = count("loadInstalledStickerPacksDone");
    s->loadInstalledStickerPacks();
    ASSERT_EVENTUALLY(reads->load() == 1);
    for (const auto& step : c.steps) {
      const std::string id = step.substr(1);
      if (step[0] == '+') {
        const std::size_t installs = count("stickerPackInstalled");
        s->installStickerPack(id);
        ASSERT_TRUE(waitFor("stickerPackInstalled", installs + 1));
      } else {
        if (step[0] == 'x') fake_backend::scriptError("stickers_uninstall", -32000, "locked");
        else fake_backend::script("stickers_uninstall", "null");
        s->uninstallStickerPack(id);
      }
    }
    gate->release();
    ASSERT_TRUE(waitFor("loadInstalledStickerPacksDone", loads + 1));
    EXPECT_EQ(idsOf(installed), c.after);

    // Every load is in: the next one takes the backend's list as it stands.
    fake_backend::script("stickers_installed", listOf({"1", "9"}));
    s->loadInstalledStickerPacks();
    ASSERT_TRUE(waitFor("loadInstalledStickerPacksDone", loads + 2));
    EXPECT_EQ(idsOf(installed), (std::vector<std::string>{"1", "9"}));
    s->destroy();
  }
}

TEST_F(StickersServiceTest, ASentStickerGoesOutWithItsPackAndBecomesRecent) {
  fake_backend::script("zephelext_sendChatMessage", R"({"chats":[],"messages":[]})");
  fake_backend::script("stickers_addRecent", "null");
  service->sendSticker("0xecho", "", {"0xa", "12", "file:///a.png?v=1&download=true"}, "");
  ASSERT_TRUE(runEventsUntil([] { return !fake_backend::requests("zephelext_sendChatMessage").empty(); }));
  const auto sent = json::parse(fake_backend::requests("zephelext_sendChatMessage")[0])["params"][0];
  EXPECT_EQ(sent["chatId"], "0xecho");
  EXPECT_EQ(sent["text"], "You can see a nice sticker here!");
  EXPECT_EQ(sent["contentType"], 2);
  EXPECT_EQ(sent["sticker"].dump(), R"({"hash":"0xa","pack":12})");
  EXPECT_EQ(paramsOf("stickers_addRecent"), (std::vector<std::string>{R"(["12","0xa"])"}));

  // A pack id that is no number never reaches the backend.
  service->sendSticker("0xecho", "", {"0xb", "x", ""}, "");
  ASSERT_TRUE(runEventsUntil([&] { return !failures.empty(); }));
  EXPECT_EQ(failures, (std::vector<std::string>{"0xecho: invalid integer: x"}));
  EXPECT_EQ(fake_backend::requests("zephelext_sendChatMessage").size(), 1u);
  EXPECT_EQ(consoleLinesWith("Error sending sticker").size(), 1u);
}

TEST_F(StickersServiceTest, APurchaseMovesOnlyAPackWhoseTransactionWentOut) {
  // Pack 4 is pending from an earlier run: its purchase hash is not known here.
  fake_backend::script("stickers_pending", "{\"4\":" + pack("4", "1", 2) + "}");
  loadMarket("[" + pack("1") + "," + pack("2") + "," + pack("3") + "]");
  // A send that failed, or that sent nothing, leaves the pack buyable.
  events->emitEvent(records::wallet::kTransactionSentEvent, buy("1", "", "insufficient funds"));
  events->emitEvent(records::wallet::kTransactionSentEvent, buy("1", ""));
  EXPECT_EQ(statusOfPack("1"), StickerPackStatus::Available);
  EXPECT_EQ(service->marketPack("1")->txHash, "");
  EXPECT_EQ(buys, (std::vector<std::string>{"1  1 insufficient funds", "1  1 "}));

  events->emitEvent(records::wallet::kTransactionSentEvent, buy("2", "0xh2"));
  EXPECT_EQ(statusOfPack("2"), StickerPackStatus::Pending);
  EXPECT_EQ(service->marketPack("2")->txHash, "0xh2");

  // An empty hash is no transaction of any pack; "Pending" changes nothing.
  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, statusOf("", "Success"));
  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, statusOf("0xh2", "Pending"));
  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, statusOf("0xh2", "success"));
  EXPECT_EQ(statusOfPack("1"), StickerPackStatus::Available);
  EXPECT_EQ(statusOfPack("2"), StickerPackStatus::Pending);
  EXPECT_EQ(statusOfPack("4"), StickerPackStatus::Pending);
  EXPECT_EQ(consoleLinesWith("unknown status: success").size(), 1u);

  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, statusOf("0xh2", "Success"));
  EXPECT_EQ(statusOfPack("2"), StickerPackStatus::Purchased);
  // A late "Failed" of the same hash does not take a bought pack back.
  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, statusOf("0xh2", "Failed"));
  EXPECT_EQ(statusOfPack("2"), StickerPackStatus::Purchased);

  events->emitEvent(records::wallet::kTransactionSentEvent, buy("3", "0xh3"));
  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, statusOf("0xh3", "Failed"));
  EXPECT_EQ(statusOfPack("3"), StickerPackStatus::Available);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "stickerTransactionConfirmed"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "stickerTransactionReverted"), 1);
}

// After a restart a purchase still pending comes as a Pending pack without its hash; the
// backend's pending transactions name the pack, so its outcome in this run moves it. Only
// a purchase of that pack counts: another kind of transaction naming it, or a pack that
// is not pending, is left alone.
TEST_F(StickersServiceTest, APurchasePendingAtStartIsFollowedToItsOutcomeInTheSameRun) {
  auto transactions = std::make_shared<transaction::Service>(events, pool, nullptr, networks, settings, nullptr);
  auto restarted = std::make_shared<Service>(events, pool, settings, nullptr, transactions, networks, chats, nullptr);
  restarted->init();
  std::vector<std::string> outcomes;
  events->on(kStickerTransactionConfirmed,
             [&](const StickerTransactionArgs& a) { outcomes.push_back("confirmed " + a.packId + " " + a.transactionHash); });
  events->on(kStickerTransactionReverted,
             [&](const StickerTransactionArgs& a) { outcomes.push_back("reverted " + a.packId + " " + a.transactionHash); });
  fake_backend::script("wallet_getPendingTransactions", R"([
    {"type":"WalletTransfer","hash":"0xt5","value":"0","additionalData":"5"},
    {"type":"BuyStickerPack","hash":"0xb6","value":"0","additionalData":"6"},
    {"type":"BuyStickerPack","hash":"0xb7","value":"0","additionalData":"7"},
    {"type":"BuyStickerPack","hash":"0xb5","value":"0","additionalData":"5"}])");
  // Pack 6 waits only in the pending list; pack 7 is for sale.
  fake_backend::script("stickers_pending", "{\"6\":" + pack("6", "5", 2) + "}");
  fake_backend::script("stickers_market", "[" + pack("5", "5", 2) + "," + pack("7", "5", 0) + "]");
  const auto before = seen.size();
  restarted->obtainMarketStickerPacks();
  ASSERT_TRUE(runEventsUntil([&] {
    return std::find(seen.begin() + static_cast<long>(before), seen.end(), "allStickerPacksLoaded") != seen.end();
  }));
  EXPECT_EQ(restarted->marketPack("5")->txHash, "0xb5");
  EXPECT_EQ(restarted->marketPack("6")->txHash, "0xb6");
  EXPECT_EQ(restarted->marketPack("7")->txHash, "");

  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, statusOf("0xt5", "Success"));
  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, statusOf("0xb7", "Success"));
  EXPECT_TRUE(outcomes.empty());
  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, statusOf("0xb5", "Success"));
  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, statusOf("0xb6", "Failed"));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"confirmed 5 0xb5", "reverted 6 0xb6"}));
  EXPECT_EQ(restarted->marketPack("5")->status, StickerPackStatus::Purchased);
  EXPECT_EQ(restarted->marketPack("6")->status, StickerPackStatus::Available);
  EXPECT_EQ(restarted->marketPack("7")->status, StickerPackStatus::Available);
  restarted->destroy();
}

// A purchase pending from before a restart can be confirmed (or fail) while the market
// load is under way: its outcome comes after the backend answered the market but before
// the result is taken in, when no pack carries the hash yet, and by then the backend may
// no longer list the transaction as pending. The outcome is kept and settles the pack
// when the market is in; one that comes just after the load settles it by the pack it
// names. Another kind of transaction naming the pack moves nothing.
TEST_F(StickersServiceTest, AnOutcomeThatComesWhileTheMarketLoadsIsNotMissed) {
  struct Case {
    const char* name;
    bool stillListedPending;  // the backend's pending transactions still hold it
    bool duringTheLoad;       // the outcome comes before the market's result is taken in
    const char* status;
    StickerPackStatus after;
    const char* event;
  };
  const Case cases[] = {
      {"listed, during", true, true, "Success", StickerPackStatus::Purchased, "confirmed 5 0xb5"},
      {"gone, during", false, true, "Success", StickerPackStatus::Purchased, "confirmed 5 0xb5"},
      {"gone, during, failed", false, true, "Failed", StickerPackStatus::Available, "reverted 5 0xb5"},
      {"gone, after", false, false, "Success", StickerPackStatus::Purchased, "confirmed 5 0xb5"},
  };
  auto transactions = std::make_shared<transaction::Service>(events, pool, nullptr, networks, settings, nullptr);
  std::vector<std::string> outcomes;
  events->on(kStickerTransactionConfirmed,
             [&](const StickerTransactionArgs& a) { outcomes.push_back("confirmed " + a.packId + " " + a.transactionHash); });
  events->on(kStickerTransactionReverted,
             [&](const StickerTransactionArgs& a) { outcomes.push_back("reverted " + a.packId + " " + a.transactionHash); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    auto restarted = std::make_shared<Service>(events, pool, settings, nullptr, transactions, networks, chats, nullptr);
    restarted->init();
    fake_backend::script("wallet_getPendingTransactions",
                         c.stillListedPending
                             ? R"([{"type":"BuyStickerPack","hash":"0xb5","value":"0","additionalData":"5"}])"
                             : "[]");
    fake_backend::script("stickers_pending", "{}");
    TransactionArgs outcome = buy("5", "0xb5");
    outcome.status = c.status;
    TransactionArgs transfer = statusOf("0xt5", c.status);
    transfer.sendDetails.packId = "5";
    const std::string market = "[" + pack("5", "5", 2) + "]";
    if (c.duringTheLoad) {
      // Answered on the task's thread: the outcome is queued to the main thread before
      // the market's result is.
      fake_backend::onRpc("stickers_market", [this, market, outcome, transfer](const std::string& request) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, outcome, transfer] {
              events->emitEvent(records::wallet::kTransactionStatusChangedEvent, transfer);
              events->emitEvent(records::wallet::kTransactionStatusChangedEvent, outcome);
            },
            Qt::QueuedConnection);
        return fake_backend::Reply(R"({"jsonrpc":"2.0","id":)" + json::parse(request)["id"].dump() +
                                   R"(,"result":)" + market + "}");
      });
    } else {
      fake_backend::script("stickers_market", market);
    }
    const auto before = seen.size();
    restarted->obtainMarketStickerPacks();
    ASSERT_TRUE(runEventsUntil([&] {
      return std::find(seen.begin() + static_cast<long>(before), seen.end(), "allStickerPacksLoaded") != seen.end();
    }));
    if (!c.duringTheLoad) {
      EXPECT_EQ(restarted->marketPack("5")->status, StickerPackStatus::Pending);
      events->emitEvent(records::wallet::kTransactionStatusChangedEvent, transfer);
      events->emitEvent(records::wallet::kTransactionStatusChangedEvent, outcome);
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{c.event}));
    EXPECT_EQ(restarted->marketPack("5")->status, c.after);
    EXPECT_EQ(restarted->marketPack("5")->txHash, "0xb5");
    restarted->destroy();
  }
}

TEST_F(StickersServiceTest, TheSynchronousCallsAnswerNeutrallyOnFailure) {
  fake_backend::script("stickers_stickerMarketAddress", R"("0xmarket")");
  EXPECT_EQ(service->getStickerMarketAddress(), "0xmarket");
  EXPECT_EQ(paramsOf("stickers_stickerMarketAddress"), (std::vector<std::string>{"[1]"}));
  fake_backend::scriptError("stickers_stickerMarketAddress", -1, "x");
  EXPECT_EQ(service->getStickerMarketAddress(), "");
  fake_backend::scriptError("stickers_uninstall", -1, "x");
  service->uninstallStickerPack("4");
  EXPECT_EQ(paramsOf("stickers_uninstall"), (std::vector<std::string>{R"(["4"])"}));
  EXPECT_EQ(consoleLinesWith("Error removing installed sticker").size(), 1u);
}

}  // namespace
