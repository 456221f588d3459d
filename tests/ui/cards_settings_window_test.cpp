// Settings → Cards in the logged-in window on the local backend with the simulated
// card: Manage card shows the card put in before it opened as the card reported itself
// (state, PIN and PUK attempts, free slots, name); a wrong current PIN is said in plain
// words and costs an attempt, the right one changes the PIN; the card takes a new name;
// a blocked PIN is unblocked with the PUK; a factory reset leaves an empty card. (The
// card prompt belongs to the whole window: the program's walk in
// cards_keypairs_window_test.cpp shows it.) Any QML warning fails the test.
// The simulated card's headers use Qt's keywords as names: they come before Qt's.
#include "platform/card/card_scenario.h"
#include "platform/card/simulated_card.h"

#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include "core/signals/signal_receivers.h"
#include "modules/main_module/view.h"
#include "modules/quillet_channel/module.h"
#include "modules/quillet_channel/view.h"
#include "services/global/qml_engine.h"
#include "services/privacy/service.h"
#include "records/quillet/quillet_records.h"
#include "services/quillet/service.h"
#include "services/settings/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/logged_in_window_fixture.h"

namespace {

constexpr const char* kCard = R"({"reader":true,"card":{"present":true,
    "instanceUID":"00112233445566778899aabbccddeeff","initialized":true,
    "phrase":"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
    "pin":"123456","puk":"123456789012","pinAttempts":3,"pukAttempts":5,"slots":4,"name":"Travel card"},
    "delayMs":0})";

class CardsSettingsWindow : public ui_test::LoggedInWindow {
 protected:
  CardsSettingsWindow() : LoggedInWindow("veltrix-cards-settings", "0x" + std::string(64, 'd'), "cards-settings") {}

  void addServices(main_module::Services& services) override {
    m_settings = std::make_shared<settings::Service>(m_events);
    m_settings->init();
    services.settings = m_settings;
    services.privacy = std::make_shared<privacy::Service>(m_events, nullptr, m_settings, nullptr);
    services.quillet = m_quillet;
  }
  void addContextProperties(QQmlContext& root) override {
    root.setContextProperty("quilletChannelModule", QVariant::fromValue(static_cast<QObject*>(m_channel->view())));
  }
  void SetUp() override {
    quillet::SimulatedCard::instance().useScenario(std::nullopt);
    m_channel->load();
    LoggedInWindow::SetUp();
    if (HasFatalFailure()) return;
    setSignalReceivers(&m_manager, m_quillet.get());
    QQmlContext* root = m_window->rootContext();
    root->setContextProperty("appSettings", QVariant::fromValue(static_cast<QObject*>(m_settings.get())));
    root->setContextProperty("profileSectionModule",
                             global::getEngine().rootContext()->contextProperty("profileSectionModule"));
    m_module->view()->setActiveSectionById("profileSettings");
    QQuickItem* entry = waitFor("settingsPageEntry_cards");
    ASSERT_NE(entry, nullptr);
    click(entry);
    ASSERT_EVENTUALLY(entry->property("highlighted").toBool());
  }
  void TearDown() override {
    quillet::SimulatedCard::instance().useScenario(std::nullopt);
    LoggedInWindow::TearDown();
    m_channel->destroy();
    m_quillet->destroy();
    if (m_settings) m_settings->destroy();
  }

  QString text(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  void press(const QString& objectName) {
    QQuickItem* button = waitFor(objectName);
    ASSERT_NE(button, nullptr) << objectName.toStdString();
    ASSERT_EVENTUALLY(button->isEnabled());
    click(button);
  }
  // A flow's page: its fields filled, then its button.
  void runFlow(const QString& open, const std::vector<std::pair<QString, QString>>& fields, const QString& submit) {
    press(open);
    for (const auto& [field, value] : fields) typeInto(field, value);
    shot(open);
    press(submit);
    ASSERT_NE(waitFor("cardResultText"), nullptr);
  }
  void backToOverview() {
    press("cardResultBackButton");
    ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  }

  std::shared_ptr<settings::Service> m_settings;
  std::shared_ptr<quillet::Service> m_quillet = std::make_shared<quillet::Service>(m_events, m_pool);
  std::unique_ptr<quillet_channel::Module> m_channel = std::make_unique<quillet_channel::Module>(m_events, m_quillet);
};

TEST_F(CardsSettingsWindow, ManageCardRunsTheCardsFlows) {
  // The card is in, and has said so, before the dialog and its module are made.
  quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromText(kCard));
  ASSERT_EVENTUALLY(m_quillet->lastQuilletStatus() &&
                    records::quillet::quilletStateText(m_quillet->lastQuilletStatus()->state) == "ready");
  press("manageCardButton");
  ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  ASSERT_EVENTUALLY_EQ(text("cardStateText"), QStringLiteral("Ready"));
  EXPECT_EQ(text("cardPinAttemptsText"), "3");
  EXPECT_EQ(text("cardPukAttemptsText"), "5");
  EXPECT_EQ(text("cardSlotsText"), "4");
  EXPECT_EQ(text("cardNameText"), "Travel card");
  // Only the page of the flow under way is made: none before a flow is opened, the PIN's
  // alone (its fields masked) once its flow is, and none again once it is given up.
  for (const char* field : {"cardCurrentPinField", "cardNewPukField", "cardRenamePinField", "cardUnblockPukField"})
    EXPECT_EQ(item(field), nullptr) << field << " is made before its flow is opened";
  press("cardChangePinButton");
  ASSERT_NE(waitFor("cardCurrentPinField"), nullptr);
  EXPECT_EQ(item("cardCurrentPinField")->property("echoMode").toInt(), 2);  // TextInput.Password
  EXPECT_EQ(item("cardNewPukField"), nullptr) << "another flow's page is made beside the PIN's";
  press("cardCancelFlowButton");
  ASSERT_NE(waitFor("cardChangePinButton"), nullptr);
  ASSERT_EVENTUALLY(item("cardCurrentPinField") == nullptr);

  runFlow("cardChangePinButton", {{"cardCurrentPinField", "000000"}, {"cardNewPinField", "654321"}},
          "cardSubmitPinButton");
  ASSERT_EVENTUALLY_EQ(text("cardResultText"), QStringLiteral("The current PIN is wrong."));
  ASSERT_EVENTUALLY_EQ(text("cardPinAttemptsText"), QStringLiteral("2"));
  backToOverview();

  runFlow("cardChangePinButton", {{"cardCurrentPinField", "123456"}, {"cardNewPinField", "654321"}},
          "cardSubmitPinButton");
  ASSERT_EVENTUALLY_EQ(text("cardResultText"), QStringLiteral("The PIN was changed."));
  ASSERT_EVENTUALLY_EQ(text("cardPinAttemptsText"), QStringLiteral("3"));
  shot("cardResult");
  backToOverview();

  runFlow("cardRenameButton", {{"cardRenamePinField", "654321"}, {"cardNewNameField", "Holiday card"}},
          "cardSubmitRenameButton");
  ASSERT_EVENTUALLY_EQ(text("cardResultText"), QStringLiteral("The card was renamed."));
  ASSERT_EVENTUALLY_EQ(text("cardNameText"), QStringLiteral("Holiday card"));
  backToOverview();

  // Two more wrong PINs block the card; the PUK unblocks it with a new PIN.
  for (int i = 0; i < 3; ++i) {
    runFlow("cardChangePinButton", {{"cardCurrentPinField", "000000"}, {"cardNewPinField", "111111"}},
            "cardSubmitPinButton");
    ASSERT_EVENTUALLY(text("cardResultText") != "");
    backToOverview();
  }
  ASSERT_EVENTUALLY_EQ(text("cardStateText"), QStringLiteral("PIN blocked"));
  runFlow("cardUnblockButton", {{"cardUnblockPukField", "123456789012"}, {"cardUnblockPinField", "222222"}},
          "cardSubmitUnblockButton");
  ASSERT_EVENTUALLY_EQ(text("cardResultText"), QStringLiteral("The card is unblocked."));
  ASSERT_EVENTUALLY_EQ(text("cardPinAttemptsText"), QStringLiteral("3"));
  backToOverview();

  runFlow("cardFactoryResetButton", {}, "cardConfirmResetButton");
  ASSERT_EVENTUALLY_EQ(text("cardResultText"), QStringLiteral("The card was reset to its factory state."));
  ASSERT_EVENTUALLY_EQ(text("cardStateText"), QStringLiteral("Empty: no keys on the card"));
  EXPECT_EQ(text("cardNameText"), "");
  backToOverview();
}

// By keyboard: Tab reaches the next flow, Enter opens it, Escape closes the dialog,
// and the card management module goes with it.
TEST_F(CardsSettingsWindow, TheDialogAnswersTheKeyboard) {
  press("manageCardButton");
  QQuickItem* first = waitFor("cardChangePinButton");
  ASSERT_NE(first, nullptr);
  ASSERT_EVENTUALLY(first->hasActiveFocus());
  ASSERT_TRUE(m_module->view()->getQuilletManagementModule().isValid());
  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_EVENTUALLY(item("cardChangePukButton")->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_NE(waitFor("cardNewPukField"), nullptr);
  shot("cardChangePukPage");
  EXPECT_EQ(item("cardNewPukField")->property("echoMode").toInt(), 2);  // TextInput.Password
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!drawn("cardChangePinButton") && !drawn("cardNewPukField"));
  ASSERT_EVENTUALLY(!m_module->view()->getQuilletManagementModule().isValid());
}

}  // namespace
