// The buying crypto module over the on-ramp service on the fake backend: loading and
// its report, the fetching flag, the providers with their nested asset models, the
// parameters of a link request, only https links handed on, and the handlers gone with
// the module.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAbstractItemModelTester>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/wallet_section/buy_sell/module.h"
#include "modules/wallet_section/buy_sell/providers_model.h"
#include "modules/wallet_section/buy_sell/supported_assets_model.h"
#include "modules/wallet_section/buy_sell/view.h"
#include "modules/wallet_section/io_interface.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/global/qml_engine.h"
#include "services/ramp/ramp_events.h"
#include "services/ramp/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/qml_bridge/role_names_pin.h"
#include "tests/support/eventually.h"

namespace {

using json = nlohmann::ordered_json;
using wallet_buy_sell::View;

// Stands in for the wallet section and counts how often the module reports that it has loaded.
class SectionStub : public wallet_section::AccessInterface {
 public:
  void buySellCryptoModuleDidLoad() override { ++reports; }
  int reports = 0;
};

// The supported chains are always 1 and 10, whatever chains the tokens are on. An empty token list
// gives a provider with no assets.
ramp::CryptoRampDto provider(const std::string& id, std::vector<std::pair<std::int64_t, std::string>> tokens) {
  ramp::CryptoRampDto dto;
  dto.id = id;
  dto.name = id + " name";
  dto.supportedChainIds = {1, 10};
  for (const auto& [chain, address] : tokens) {
    records::wallet::TokenDto token;
    token.chainId = chain;
    token.address = address;
    dto.supportedTokens.push_back(token);
  }
  return dto;
}

// A fetch goes from the view through the module to the service, which asks the fake backend; the
// answer comes back as an event that fills the model and moves the flag. Tests that emit the event
// themselves enter at that last step and need no backend answer.
class BuySellModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    module.load();
  }
  // The module lets go of the bus first, then the pool stops, and the backend is reset last, when
  // no worker can still be asking it. One test has already called destroy() by now, so a second
  // call must do no harm.
  void TearDown() override {
    module.destroy();
    pool->shutdown();
    global::destroyEngine();
    fake_backend::reset();
  }
  // The role is found by its name. QHash::key gives 0 for a name that is not there, so a misspelt
  // role reads role 0 instead of failing.
  QVariant providerData(int row, const char* role) const {
    const auto& model = module.model();
    return model.data(model.index(row, 0), model.roleNames().key(role));
  }
  // The result is null when the role holds no QObject, so callers check it before use.
  QAbstractItemModel* assetsOf(int row) const {
    return qobject_cast<QAbstractItemModel*>(providerData(row, "supportedAssets").value<QObject*>());
  }
  // Puts a providers event on the bus as the service would, without a request.
  void announce(std::vector<ramp::CryptoRampDto> providers) {
    ramp::CryptoRampArgs args;
    args.data = std::move(providers);
    events->emitEvent(ramp::kCryptoRampProvidersReady, args);
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  // With one thread the requests run one at a time, and the link test compares them in the order
  // they were made.
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  SectionStub section;
  // Members are built in the order they are declared, so the section, the bus and the pool must
  // stand above the module that takes them.
  wallet_buy_sell::Module module{section, events, std::make_shared<ramp::Service>(events, pool)};
};

TEST_F(BuySellModuleTest, LoadsAndFetchesProvidersWithTheirAssets) {
  EXPECT_TRUE(module.isLoaded());
  EXPECT_EQ(section.reports, 1);
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("walletSectionBuySellCrypto").value<QObject*>(),
            static_cast<QObject*>(module.view()));
  // Loading alone asks the backend for nothing; only fetchProviders does.
  EXPECT_TRUE(fake_backend::requests().empty());
  bridge_test::expectRoleNames(module.model(), {"id", "name", "description", "fees", "logoUrl", "hostname",
                                                "supportsSinglePurchase", "supportsRecurrentPurchase",
                                                "supportedAssets", "urlsNeedParameters"});

  QAbstractItemModelTester tester(&module.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy fetching(module.view(), &View::isFetchingChanged);
  QSignalSpy modelChanged(module.view(), &View::modelChanged);
  // The second provider leaves out most fields and has no tokens, so the reader must cope with
  // missing keys.
  fake_backend::script("wallet_getCryptoOnRamps", R"([
    {"id":"northwind","name":"Northwind Pay","description":"Cards","fees":"1.5%","logoUrl":"https://veltrix.invalid/n.svg",
     "hostname":"veltrix.invalid","supportsSinglePurchase":true,"supportsRecurrentPurchase":false,"urlsNeedParameters":true,
     "supportedChainIds":[1,10],"supportedTokens":[{"chainId":1,"address":"0xabc"},{"chainId":10,"address":"0xabc"}]},
    {"id":"lumen","name":"Lumen","supportedChainIds":[],"supportedTokens":[]}])");
  module.view()->fetchProviders();
  // Read before any wait: the flag must already be up when fetchProviders returns.
  EXPECT_TRUE(module.view()->property("isFetching").toBool());
  EXPECT_EQ(fetching.count(), 1);
  ASSERT_EVENTUALLY(!module.view()->property("isFetching").toBool());
  // One signal for the flag going up and one for it coming down.
  EXPECT_EQ(fetching.count(), 2);
  EXPECT_EQ(modelChanged.count(), 1);

  ASSERT_EQ(module.model().rowCount(), 2);
  EXPECT_EQ(providerData(0, "id").toString(), "northwind");
  EXPECT_EQ(providerData(0, "name").toString(), "Northwind Pay");
  EXPECT_EQ(providerData(0, "description").toString(), "Cards");
  EXPECT_EQ(providerData(0, "fees").toString(), "1.5%");
  EXPECT_EQ(providerData(0, "logoUrl").toString(), "https://veltrix.invalid/n.svg");
  EXPECT_EQ(providerData(0, "hostname").toString(), "veltrix.invalid");
  EXPECT_TRUE(providerData(0, "supportsSinglePurchase").toBool());
  EXPECT_FALSE(providerData(0, "supportsRecurrentPurchase").toBool());
  EXPECT_TRUE(providerData(0, "urlsNeedParameters").toBool());
  // A role the model does not have gives an invalid value, and with two rows, row 2 is just past
  // the end.
  EXPECT_FALSE(module.model().data(module.model().index(0, 0), 267).isValid());
  EXPECT_FALSE(module.model().index(2, 0).isValid());

  // One asset model per provider; the same address on two chains gives two keys.
  QAbstractItemModel* assets = assetsOf(0);
  ASSERT_NE(assets, nullptr);
  bridge_test::expectRoleNames(*assets, {"key", "chainId", "address"});
  ASSERT_EQ(assets->rowCount(), 2);
  // The key is the chain id followed directly by the address: 1 and 0xabc give "10xabc", 10 and
  // 0xabc give "100xabc".
  EXPECT_EQ(assets->index(0, 0).data(257).toString(), "10xabc");
  EXPECT_EQ(assets->index(1, 0).data(257).toString(), "100xabc");
  EXPECT_EQ(assets->index(1, 0).data(258).toLongLong(), 10);
  EXPECT_EQ(assets->index(1, 0).data(259).toString(), "0xabc");
  // The three roles take 257 to 259, so 260 is the first without a value.
  EXPECT_FALSE(assets->index(0, 0).data(260).isValid());
  // A provider without tokens still has a model of its own, with no rows, not a null.
  ASSERT_NE(assetsOf(1), nullptr);
  EXPECT_EQ(assetsOf(1)->rowCount(), 0);
}

TEST_F(BuySellModuleTest, TheFetchingFlagEndsWithTheFirstProvidersEvent) {
  QSignalSpy fetching(module.view(), &View::isFetchingChanged);
  QSignalSpy modelChanged(module.view(), &View::modelChanged);
  // An event nobody asked for replaces the list and leaves the flag alone.
  announce({provider("a", {})});
  EXPECT_EQ(module.model().rowCount(), 1);
  EXPECT_EQ(modelChanged.count(), 1);
  EXPECT_EQ(fetching.count(), 0);

  fake_backend::script("wallet_getCryptoOnRamps", "[]");
  module.view()->fetchProviders();
  // The flag is already up, so the second call sends no second signal, yet its request still goes
  // out, as the count of two at the end shows.
  module.view()->fetchProviders();
  EXPECT_EQ(fetching.count(), 1);
  // This event arrives before either answer and is enough to end the fetching state.
  announce({provider("b", {{1, "0x1"}}), provider("c", {})});
  EXPECT_FALSE(module.view()->getIsFetching());
  EXPECT_EQ(fetching.count(), 2);
  EXPECT_EQ(module.model().rowCount(), 2);
  // The answers of both fetches still come: each replaces the list, none touches the flag.
  ASSERT_EVENTUALLY(modelChanged.count() == 4);
  EXPECT_EQ(fetching.count(), 2);
  EXPECT_EQ(module.model().rowCount(), 0);
  EXPECT_EQ(fake_backend::requests("wallet_getCryptoOnRamps").size(), 2u);
}

// An empty address, an empty symbol and a chain id of 0 or below are left out of the request. The
// recurrent flag is sent even when false.
TEST_F(BuySellModuleTest, ALinkRequestSendsOnlyWhatWasGiven) {
  fake_backend::script("wallet_getCryptoOnRampURL", R"("https://veltrix.invalid/ramp/northwind/buy")");
  QSignalSpy url(module.view(), &View::providerUrlReady);
  module.view()->fetchProviderUrl("u1", "northwind", false, "", 0, "");
  module.view()->fetchProviderUrl("u2", "northwind", true, "", -5, "");
  module.view()->fetchProviderUrl("u3", "lumen", false, "0xdest", 10, "ETH");
  // All three answers must be in before the recorded requests are read.
  ASSERT_EVENTUALLY(url.count() == 3);
  std::vector<std::string> params;
  for (const auto& request : fake_backend::requests("wallet_getCryptoOnRampURL"))
    params.push_back(json::parse(request)["params"].dump());
  // The texts are compared whole, so the order of the keys counts as well; ordered_json keeps it
  // as sent.
  EXPECT_EQ(params, (std::vector<std::string>{
                        R"(["northwind",{"isRecurrent":false}])",
                        R"(["northwind",{"isRecurrent":true}])",
                        R"(["lumen",{"isRecurrent":false,"destAddress":"0xdest","chainID":10,"symbol":"ETH"}])",
                    }));
  EXPECT_EQ(url[0], (QVariantList{"u1", "https://veltrix.invalid/ramp/northwind/buy"}));
  // The caller's id comes back with the link, so an answer can be matched to its request.
  EXPECT_EQ(url[2][0].toString(), "u3");
}

// QML opens what providerUrlReady hands on in the browser: only an absolute https link
// with a host gets there; anything else arrives as the empty text.
// A refused link is told with a WRN line; one handed on with none.
TEST_F(BuySellModuleTest, OnlyAnHttpsLinkWithAHostIsHandedOn) {
  QSignalSpy url(module.view(), &View::providerUrlReady);
  ConsoleCapture log;
  struct Case {
    const char* link;
    // An empty text here means the link is refused. In an accepted link the scheme and host come
    // out in lower case, while port, path, query and fragment are kept.
    const char* handed;
  } cases[] = {{"https://veltrix.invalid/ramp/buy?address=0x1", "https://veltrix.invalid/ramp/buy?address=0x1"},
               {"HTTPS://Ramp.Example/buy", "https://ramp.example/buy"},
               {"https://ramp.example:8443/a?b=c#d", "https://ramp.example:8443/a?b=c#d"},
               {"http://ramp.example/buy", ""},
               {"javascript:alert(1)", ""},
               {"file:///etc/passwd", ""},
               {"https:///no-host", ""},
               {"/buy?address=0x1", ""},
               {"veltrix-app://u/0x1", ""},
               {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // Signals and log are emptied for each case, so the counts below belong to that case alone.
    url.clear();
    log.clear();
    ramp::CryptoRampUrlArgs link;
    link.uuid = "req";
    link.url = c.link;
    events->emitEvent(ramp::kCryptoRampUrlReady, link);
    // A refused link still sends its one signal, so whoever asked is not left waiting.
    ASSERT_EQ(url.count(), 1);
    EXPECT_EQ(url[0][0].toString(), "req");
    EXPECT_EQ(url[0][1].toString(), c.handed);
    const auto warnings = log.linesWith("WRN");
    if (std::string(c.handed).empty()) {
      // Exactly one line must exist before it is indexed below. It has to name the request's id,
      // so that the log tells which request was refused.
      ASSERT_EQ(warnings.size(), 1u) << log.text();
      EXPECT_NE(warnings[0].find("not an https link"), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find("req"), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty()) << log.text();
    }
  }
}

// The module keeps one handler for each of the two events, and destroy() must remove both, or a
// later event would still call into it.
TEST_F(BuySellModuleTest, DeletingTheModuleTakesItsHandlersOffTheBus) {
  EXPECT_EQ(events->handlerCount(ramp::kCryptoRampProvidersReady), 1u);
  EXPECT_EQ(events->handlerCount(ramp::kCryptoRampUrlReady), 1u);
  module.destroy();
  EXPECT_EQ(events->handlerCount(ramp::kCryptoRampProvidersReady), 0u);
  EXPECT_EQ(events->handlerCount(ramp::kCryptoRampUrlReady), 0u);
  // Announcing with no handler left must pass without an error.
  EXPECT_NO_THROW(announce({provider("a", {})}));
}

// The bare interface can be created, and an operation left without an override throws a ValueError
// that names it.
TEST(BuySellInterfaceTest, UnansweredOperationsRaiseNoImplementation) {
  wallet_buy_sell::AccessInterface bare;
  try {
    bare.fetchProviders();
    // Reached only when nothing was thrown; FAIL ends the test here and does not go through the
    // catch.
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: fetchProviders");
  }
}

}  // namespace
