// The buying crypto module on the event bus: loading and its report, the providers
// the ramp service announces and the purchase link of a request.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "modules/wallet_section/buy_sell/module.h"
#include "modules/wallet_section/buy_sell/providers_model.h"
#include "modules/wallet_section/buy_sell/view.h"
#include "modules/wallet_section/io_interface.h"
#include "services/global/qml_engine.h"
#include "services/ramp/service.h"

namespace {

class SectionStub : public wallet_section::AccessInterface {
 public:
  void buySellCryptoModuleDidLoad() override { ++reports; }
  int reports = 0;
};

TEST(BuySellModuleTest, LoadsListsProvidersAndHandsOnTheirLinks) {
  auto events = std::make_shared<EventEmitter>();
  SectionStub section;
  wallet_buy_sell::Module module(section, events, std::make_shared<ramp::Service>(events, nullptr));
  QAbstractItemModelTester tester(&module.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_FALSE(module.isLoaded());
  module.load();
  EXPECT_TRUE(module.isLoaded());
  EXPECT_EQ(section.reports, 1);
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("walletSectionBuySellCrypto").value<QObject*>(),
            static_cast<QObject*>(module.view()));

  QSignalSpy modelChanged(module.view(), &wallet_buy_sell::View::modelChanged);
  ramp::CryptoRampProvidersArgs providers;
  providers.providers = {{"ramp", "Ramp", "Cards", "0.5%", "https://ramp.example/logo.svg", "ramp.example", true, false},
                         {"mercury", "Mercury", "Bank", "1%", "", "mercury.example", false, true}};
  events->emitEvent(ramp::kCryptoRampProvidersReadyEvent, providers);
  ASSERT_EQ(module.model().rowCount(), 2);
  EXPECT_EQ(module.model().items()[0].name, "Ramp");
  EXPECT_TRUE(module.model().items()[0].supportsSinglePurchase);
  EXPECT_TRUE(module.model().items()[1].supportsRecurrentPurchase);
  EXPECT_EQ(modelChanged.count(), 1);
  providers.providers.pop_back();
  events->emitEvent(ramp::kCryptoRampProvidersReadyEvent, providers);
  EXPECT_EQ(module.model().rowCount(), 1);

  QSignalSpy url(module.view(), &wallet_buy_sell::View::providerUrlReady);
  ramp::CryptoRampUrlArgs link;
  link.uuid = "req-1";
  link.url = "https://ramp.example/buy?address=0x1";
  events->emitEvent(ramp::kCryptoRampUrlReadyEvent, link);
  ASSERT_EQ(url.count(), 1);
  EXPECT_EQ(url[0], (QVariantList{"req-1", "https://ramp.example/buy?address=0x1"}));

  // Only an absolute https link with a host is handed on; anything else as the empty text.
  struct Case {
    const char* link;
    bool passes;
  } cases[] = {{"http://ramp.example/buy", false},       {"javascript:alert(1)", false},
               {"file:///etc/passwd", false},            {"https:///no-host", false},
               {"/buy?address=0x1", false},              {"", false},
               {"HTTPS://Ramp.Example/buy", true},        {"https://ramp.example:8443/a?b=c#d", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    url.clear();
    link.url = c.link;
    events->emitEvent(ramp::kCryptoRampUrlReadyEvent, link);
    ASSERT_EQ(url.count(), 1);
    const QString handed = url[0][1].toString();
    EXPECT_EQ(!handed.isEmpty(), c.passes) << handed.toStdString();
    if (c.passes) EXPECT_TRUE(handed.startsWith("https://")) << handed.toStdString();
  }

  module.destroy();
  EXPECT_NO_THROW(events->emitEvent(ramp::kCryptoRampUrlReadyEvent, link));
  global::destroyEngine();
}

TEST(BuySellInterfaceTest, UnansweredOperationsRaiseNoImplementation) {
  wallet_buy_sell::AccessInterface bare;
  try {
    bare.fetchProviders();
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: fetchProviders");
  }
}

}  // namespace
