// The saved address service on the fake backend: the first fetch with its ENS names,
// adding, changing and deleting with their outcome events, the refresh after each,
// a change made while the first fetch runs, the "messages.new" entries, and the
// look-ups by address and capacity.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/task_arg_records.h"
#include "records/saved_addresses/saved_address_dto.h"
#include "records/saved_addresses/saved_address_events.h"
#include "records/signals/signal_events.h"
#include "services/saved_address/service.h"
#include "services/saved_address/tasks.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"
#include "tests/support/gate.h"

namespace {

using namespace wallet_account_test;
using records::saved_addresses::kSavedAddressDeleted;
using records::saved_addresses::kSavedAddressesUpdated;
using records::saved_addresses::kSavedAddressUpdated;
using records::saved_addresses::SavedAddressArgs;

const std::string kHome = "0xaa00000000000000000000000000000000000001";
const std::string kLab = "0xbb00000000000000000000000000000000000002";

std::string entry(const std::string& name, const std::string& address, bool isTest, const std::string& ens = "") {
  return Json{{"name", name},   {"address", address}, {"mixedcaseAddress", address}, {"ens", ens},
              {"colorId", "sky"}, {"isTest", isTest},   {"createdAt", 1700000000},    {"removed", false}}
      .dump();
}

// What an outcome event carried, as one text.
std::string told(const std::string& kind, const SavedAddressArgs& a) {
  return kind + " " + a.name + "|" + a.address + "|" + (a.isTestAddress ? "test" : "main") + "|" + a.errorMsg;
}

class SavedAddressServiceTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    setTestNetworks(false);
    fake_backend::script("zephelext_getSavedAddresses", "[" + entry("home", kHome, false) + "]");
    fake_backend::script("zephelext_upsertSavedAddress", "null");
    fake_backend::script("zephelext_deleteSavedAddress", "null");
    events->on(kSavedAddressesUpdated, [this](const Args&) { log.push_back("updated list"); });
    events->on(kSavedAddressUpdated, [this](const SavedAddressArgs& a) { log.push_back(told("saved", a)); });
    events->on(kSavedAddressDeleted, [this](const SavedAddressArgs& a) { log.push_back(told("deleted", a)); });
  }
  void TearDown() override {
    saved->destroy();
    WalletAccountTest::TearDown();
  }
  void setTestNetworks(bool enabled) {
    records::settings::SettingsDto dto;
    dto.testNetworksEnabled = enabled;
    settings->setSettings(std::move(dto));
  }
  // init, and the first fetch handled.
  void initAndWait() {
    saved->init();
    ASSERT_TRUE(runEventsUntil([&] { return !log.empty(); }));
    ASSERT_EQ(log, std::vector<std::string>{"updated list"});
    log.clear();
  }
  bool waitForLog(std::size_t n) { return runEventsUntil([&] { return log.size() >= n; }); }
  std::vector<std::string> listed() const {
    std::vector<std::string> out;
    for (const auto& s : saved->getSavedAddresses()) out.push_back(s->name + "@" + s->address + ":" + s->ens);
    return out;
  }
  static std::vector<std::string> paramsOf(const std::string& method) {
    std::vector<std::string> out;
    for (const auto& request : fake_backend::requests(method)) out.push_back(params(request).dump());
    return out;
  }

  std::shared_ptr<saved_address::Service> saved =
      std::make_shared<saved_address::Service>(pool, events, networks, settings);
  std::vector<std::string> log;
};

// A change the user makes while the first fetch runs, and the fetch answering with the
// list as it read it before the change was answered, or while the change is still
// under way (its backend call made, its answer held).
enum class Change { AddLab, RenameHomeToHouse, DeleteLab };

struct ChangeDuringFetch {
  const char* name;
  Change change;
  bool changeAnsweredFirst;
  std::vector<std::string> readByFetch;  // the entries the fetch's read answers
  std::vector<std::string> readAfter;    // the entries the refresh after the change reads
  std::vector<std::string> listed;       // the list at the end
  std::vector<std::string> stored;       // every upsert, the user's and the fetch's, in order
};

void PrintTo(const ChangeDuringFetch& c, std::ostream* out) { *out << c.name; }

class SavedAddressChangeDuringFetch : public SavedAddressServiceTest,
                                      public testing::WithParamInterface<ChangeDuringFetch> {};

// Whatever the order, the list ends as the change left it, with the names the fetch
// found on the entries the change did not touch; the fetch never writes an entry as
// it read it: no deleted entry comes back, no old name is stored over a new one.
TEST_P(SavedAddressChangeDuringFetch, TheChangeOutlivesTheFetch) {
  const ChangeDuringFetch& c = GetParam();
  const auto listText = [](const std::vector<std::string>& entries) {
    std::string text = "[";
    for (const auto& e : entries) text += (text.size() > 1 ? "," : "") + e;
    return text + "]";
  };
  const auto reply = [](const std::string& request, const std::string& result) -> fake_backend::Reply {
    return R"({"jsonrpc":"2.0","id":)" + Json::parse(request).at("id").dump() + R"(,"result":)" + result + "}";
  };
  auto readGate = std::make_shared<Gate>();
  auto changeGate = std::make_shared<Gate>();
  // Whatever happens, no worker stays held past the test.
  struct ReleasedAtEnd {
    std::shared_ptr<Gate> read, change;
    ~ReleasedAtEnd() {
      read->release();
      change->release();
    }
  } releasedAtEnd{readGate, changeGate};
  auto reads = std::make_shared<std::atomic<int>>(0);
  auto changeArrived = std::make_shared<std::atomic<bool>>(false);
  fake_backend::onRpc("zephelext_getSavedAddresses",
                      [=, before = listText(c.readByFetch), after = listText(c.readAfter)](const std::string& request) {
                        if ((*reads)++ > 0) return reply(request, after);
                        readGate->wait();
                        return reply(request, before);
                      });
  const std::string changeMethod =
      c.change == Change::DeleteLab ? "zephelext_deleteSavedAddress" : "zephelext_upsertSavedAddress";
  fake_backend::onRpc(changeMethod, [=, hold = !c.changeAnsweredFirst](const std::string& request) {
    if (!changeArrived->exchange(true) && hold) changeGate->wait();
    return reply(request, "null");
  });
  fake_backend::onRpc("ens_getName", [=](const std::string& request) {
    const std::string address = params(request).at(1);
    return reply(request, address == kHome ? R"("home.eth")" : R"("lab.eth")");
  });
  const auto told = [&](const std::string& prefix) {
    for (const auto& line : log)
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  };
  const std::string changeTold = c.change == Change::DeleteLab ? "deleted" : "saved";

  saved->init();
  ASSERT_TRUE(runEventsUntil([&] { return reads->load() > 0; })) << "the fetch reads";
  switch (c.change) {
    case Change::AddLab: saved->createOrUpdateSavedAddress("lab", kLab, "", "#26a69a"); break;
    case Change::RenameHomeToHouse: saved->createOrUpdateSavedAddress("house", kHome, "", "#26a69a"); break;
    case Change::DeleteLab: saved->deleteSavedAddress(kLab); break;
  }
  if (c.changeAnsweredFirst) {
    ASSERT_TRUE(runEventsUntil([&] { return told(changeTold); })) << "the change is answered";
    ASSERT_FALSE(told("updated list"));
    readGate->release();
    ASSERT_TRUE(runEventsUntil([&] { return told("updated list"); })) << "the fetch answers";
  } else {
    ASSERT_TRUE(runEventsUntil([&] { return changeArrived->load(); })) << "the change reaches the backend";
    readGate->release();
    ASSERT_TRUE(runEventsUntil([&] { return told("updated list"); })) << "the fetch answers";
    ASSERT_FALSE(told(changeTold));
    changeGate->release();
    ASSERT_TRUE(runEventsUntil([&] { return told(changeTold); })) << "the change is answered";
  }

  EXPECT_EQ(listed(), c.listed);
  std::vector<std::string> stored;
  for (const auto& request : fake_backend::requests("zephelext_upsertSavedAddress")) {
    const Json entry = params(request).at(0);
    stored.push_back(entry.at("name").get<std::string>() + "@" + entry.at("address").get<std::string>() + ":" +
                     entry.at("ens").get<std::string>());
  }
  EXPECT_EQ(stored, c.stored);
}

const std::string kHomeNamed = "home@" + kHome + ":home.eth";
const std::string kLabNamed = "lab@" + kLab + ":lab.eth";
const std::string kHouseNamed = "house@" + kHome + ":home.eth";

INSTANTIATE_TEST_SUITE_P(
    Orders, SavedAddressChangeDuringFetch,
    testing::Values(
        ChangeDuringFetch{"AddAnsweredFirst", Change::AddLab, true, {entry("home", kHome, false)},
                          {entry("home", kHome, false), entry("lab", kLab, false, "lab.eth")},
                          {kHomeNamed, kLabNamed}, {kLabNamed, kHomeNamed}},
        ChangeDuringFetch{"RenameAnsweredFirst", Change::RenameHomeToHouse, true, {entry("home", kHome, false)},
                          {entry("house", kHome, false, "home.eth")}, {kHouseNamed}, {kHouseNamed}},
        ChangeDuringFetch{"DeleteAnsweredFirst", Change::DeleteLab, true,
                          {entry("home", kHome, false), entry("lab", kLab, false)}, {entry("home", kHome, false)},
                          {kHomeNamed}, {kHomeNamed}},
        ChangeDuringFetch{"AddUnderWay", Change::AddLab, false, {entry("home", kHome, false)},
                          {entry("home", kHome, false, "home.eth"), entry("lab", kLab, false, "lab.eth")},
                          {kHomeNamed, kLabNamed}, {kLabNamed, kHomeNamed}},
        ChangeDuringFetch{"RenameUnderWay", Change::RenameHomeToHouse, false, {entry("home", kHome, false)},
                          {entry("house", kHome, false, "home.eth")}, {kHouseNamed}, {kHouseNamed}},
        ChangeDuringFetch{"DeleteUnderWay", Change::DeleteLab, false,
                          {entry("home", kHome, false), entry("lab", kLab, false)},
                          {entry("home", kHome, false, "home.eth")}, {kHomeNamed}, {kHomeNamed}}),
    [](const testing::TestParamInfo<ChangeDuringFetch>& info) { return std::string(info.param.name); });

// On the test networks the fetch looks up the test entries on the test chain only,
// stores a changed name, and lists the main-network entry unchanged; elements that
// are no entry are left out.
TEST_F(SavedAddressServiceTest, TheFirstFetchNamesTheEntriesOfTheKindInUse) {
  setTestNetworks(true);
  fake_backend::script("zephelext_getSavedAddresses",
                       "[" + entry("home", kHome, false, "home.eth") + R"(,"junk",{"name":"no address"},)" +
                           entry("lab", kLab, true, "old.eth") + "]");
  fake_backend::script("ens_getName", R"("lab.eth")");
  initAndWait();
  EXPECT_EQ(paramsOf("ens_getName"), std::vector<std::string>{R"([11155111,")" + kLab + R"("])"});
  EXPECT_EQ(paramsOf("zephelext_upsertSavedAddress"),
            std::vector<std::string>{R"([{"name":"lab","address":")" + kLab + R"(","mixedcaseAddress":")" + kLab +
                                     R"(","ens":"lab.eth","colorId":"SKY","isTest":true,"removed":false,"createdAt":1700000000}])"});
  EXPECT_EQ(listed(), (std::vector<std::string>{"home@" + kHome + ":home.eth", "lab@" + kLab + ":lab.eth"}));
  ASSERT_NE(saved->getSavedAddress("0xBB00000000000000000000000000000000000002"), nullptr);
  EXPECT_EQ(saved->getSavedAddress(kHome), nullptr) << "an entry of the other kind";
}

// A look-up that fails is not a name that is gone: the stored name stays, and nothing
// is stored again. A look-up that answers no name does clear it.
TEST_F(SavedAddressServiceTest, AFailedEnsLookUpKeepsTheStoredName) {
  fake_backend::script("zephelext_getSavedAddresses", "[" + entry("home", kHome, false, "home.eth") + "]");
  fake_backend::scriptError("ens_getName", -32000, "no node");
  initAndWait();
  EXPECT_EQ(listed(), std::vector<std::string>{"home@" + kHome + ":home.eth"});
  EXPECT_TRUE(fake_backend::requests("zephelext_upsertSavedAddress").empty());

  fake_backend::script("ens_getName", "null");
  auto second = std::make_shared<saved_address::Service>(pool, events, networks, settings);
  second->init();
  ASSERT_TRUE(waitForLog(1));
  EXPECT_EQ(second->getSavedAddresses().at(0)->ens, "");
  EXPECT_EQ(fake_backend::requests("zephelext_upsertSavedAddress").size(), 1u);
  second->destroy();
}

// The stored name is the one the address has now, whatever the caller gave; the
// outcome names the entry, and the list is read again before it is told.
TEST_F(SavedAddressServiceTest, AnUpsertStoresTheLookedUpNameAndTellsTheEntry) {
  initAndWait();
  fake_backend::script("ens_getName", R"("alice.eth")");
  fake_backend::script("zephelext_getSavedAddresses",
                       "[" + entry("home", kHome, false) + "," + entry("Alice", kLab, false, "alice.eth") + "]");
  saved->createOrUpdateSavedAddress("Alice", kLab, "stale.eth", "#4360df");
  ASSERT_TRUE(waitForLog(1));
  EXPECT_EQ(log, std::vector<std::string>{"saved Alice|" + kLab + "|main|"});
  EXPECT_EQ(paramsOf("zephelext_upsertSavedAddress"),
            std::vector<std::string>{R"([{"name":"Alice","address":")" + kLab +
                                     R"(","mixedcaseAddress":"","ens":"alice.eth","colorId":"#4360df","isTest":false,"removed":false,"createdAt":0}])"});
  EXPECT_EQ(listed().size(), 2u);
}

// A chain of the other kind than the entry skips the name's look-up only: the entry
// is still stored with the name it came with.
TEST_F(SavedAddressServiceTest, AChainOfTheOtherKindStillStoresTheEntry) {
  initAndWait();
  auto arg = taskArgFor<SavedAddressTaskArg>(saved.get(), saved_address::upsertSavedAddressTask,
                                             "onSavedAddressCreatedOrUpdated");
  arg.chainId = 1;
  arg.name = "lab";
  arg.address = kLab;
  arg.ens = "lab.eth";
  arg.colorId = "#26a69a";
  arg.isTestAddress = true;
  pool->start(arg);
  ASSERT_TRUE(waitForLog(1));
  EXPECT_EQ(log, std::vector<std::string>{"saved lab|" + kLab + "|test|"});
  for (const auto& asked : paramsOf("ens_getName")) EXPECT_EQ(asked.find(kLab), std::string::npos) << asked;
  EXPECT_EQ(paramsOf("zephelext_upsertSavedAddress"),
            std::vector<std::string>{R"([{"name":"lab","address":")" + kLab +
                                     R"(","mixedcaseAddress":"","ens":"lab.eth","colorId":"#26a69a","isTest":true,"removed":false,"createdAt":0}])"});
}

// A failure still names the entry and its kind, so that the view of that kind hears
// of it; the list stays as it was read again.
TEST_F(SavedAddressServiceTest, AFailedUpsertOnTheTestNetworksTellsItsEntry) {
  setTestNetworks(true);
  initAndWait();
  fake_backend::scriptError("zephelext_upsertSavedAddress", -32000, "no room for another saved address");
  saved->createOrUpdateSavedAddress("lab", kLab, "", "#26a69a");
  ASSERT_TRUE(waitForLog(1));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("saved lab|" + kLab + "|test|", 0), 0u) << log[0];
  EXPECT_NE(log[0].find("no room for another saved address"), std::string::npos) << log[0];
}

// The outcome texts of a result: the error it carries, or "invalid response".
TEST_F(SavedAddressServiceTest, ResultTextsThatFailGiveTheirErrorText) {
  const struct {
    const char* result;
    const char* errorMsg;
  } cases[] = {
      {R"({"response":"","name":"n","address":"0xaa","isTestAddress":false,"ens":"","error":"refused"})", "refused"},
      {R"({"response":"maybe","name":"n","address":"0xaa","isTestAddress":false,"ens":"","error":""})", "invalid response"},
      {R"({"response":5,"name":"n","address":"0xaa","isTestAddress":false,"error":null})", "invalid response"},
      {R"({"response":"ok","name":"n","address":"0xaa","isTestAddress":false,"ens":"","error":""})", ""},
      {R"({"response":null,"name":"n","address":"0xaa","isTestAddress":false,"ens":"","error":""})", ""},
  };
  for (const auto& c : cases) {
    log.clear();
    saved->onSavedAddressCreatedOrUpdated(QString::fromUtf8(c.result));
    ASSERT_EQ(log.size(), 1u) << c.result;
    EXPECT_EQ(log[0], std::string("saved n|0xaa|main|") + c.errorMsg) << c.result;
  }
  log.clear();
  saved->onDeleteSavedAddress("not json");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("deleted ||main|", 0), 0u) << log[0];
  EXPECT_GT(log[0].size(), std::string("deleted ||main|").size()) << "the parse error's text";
}

// A refresh that fails keeps the list it had; the outcome is still told.
TEST_F(SavedAddressServiceTest, AFailedRefreshKeepsThePreviousList) {
  initAndWait();
  ASSERT_EQ(listed().size(), 1u);
  fake_backend::scriptError("zephelext_getSavedAddresses", -32000, "database is locked");
  saved->deleteSavedAddress(kLab);
  ASSERT_TRUE(waitForLog(1));
  EXPECT_EQ(log, std::vector<std::string>{"deleted |" + kLab + "|main|"});
  EXPECT_EQ(listed(), std::vector<std::string>{"home@" + kHome + ":"});
  EXPECT_EQ(paramsOf("zephelext_deleteSavedAddress"), std::vector<std::string>{R"([")" + kLab + R"(",false])"});
}

// A failed first fetch leaves the list empty and still tells it.
TEST_F(SavedAddressServiceTest, AFailedFirstFetchStillTellsTheList) {
  fake_backend::scriptError("zephelext_getSavedAddresses", -32000, "database is locked");
  initAndWait();
  EXPECT_TRUE(saved->getSavedAddresses().empty());
}

// One refresh before each event, a deletion told as one.
TEST_F(SavedAddressServiceTest, MessagesNewTellsEachEntryAfterARefresh) {
  initAndWait();
  signal_records::MessageSignal signal;
  auto gone = std::make_shared<records::saved_addresses::SavedAddressDto>();
  gone->name = "home";
  gone->address = kHome;
  gone->removed = true;
  auto kept = std::make_shared<records::saved_addresses::SavedAddressDto>();
  kept->name = "lab";
  kept->address = kLab;
  kept->isTest = true;
  signal.savedAddresses = {gone, kept};
  const std::size_t before = fake_backend::requests("zephelext_getSavedAddresses").size();
  std::vector<std::size_t> refreshes;
  events->on(kSavedAddressUpdated, [&](const SavedAddressArgs&) {
    refreshes.push_back(fake_backend::requests("zephelext_getSavedAddresses").size() - before);
  });
  events->on(kSavedAddressDeleted, [&](const SavedAddressArgs&) {
    refreshes.push_back(fake_backend::requests("zephelext_getSavedAddresses").size() - before);
  });
  events->emitEvent(signal_records::kMessagesNewSignal, signal);
  EXPECT_EQ(log, (std::vector<std::string>{"deleted home|" + kHome + "|main|", "saved lab|" + kLab + "|test|"}));
  EXPECT_EQ(refreshes, (std::vector<std::size_t>{1, 2}));
}

TEST_F(SavedAddressServiceTest, RemainingCapacityIsZeroOnAnyFailure) {
  setTestNetworks(true);
  fake_backend::script("zephelext_remainingCapacityForSavedAddresses", "17");
  EXPECT_EQ(saved->remainingCapacityForSavedAddresses(), 17);
  EXPECT_EQ(paramsOf("zephelext_remainingCapacityForSavedAddresses"), std::vector<std::string>{"[true]"});
  fake_backend::script("zephelext_remainingCapacityForSavedAddresses", R"("17")");
  EXPECT_EQ(saved->remainingCapacityForSavedAddresses(), 0);
  fake_backend::scriptError("zephelext_remainingCapacityForSavedAddresses", -32000, "closed");
  EXPECT_EQ(saved->remainingCapacityForSavedAddresses(), 0);
}

}  // namespace
