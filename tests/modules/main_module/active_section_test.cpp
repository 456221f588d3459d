// The main module's sections on load and the active section: which fixed sections
// exist, which one a stored last section brings back, and that the model, the view,
// the module and the stored value always name the same section.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <sstream>

#include "core/config/environment.h"
#include "core/config/feature_flags.h"
#include "core/config/process_state.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"

namespace {

using bridge::SectionType;

struct CountingDelegate : main_module::Delegate {
  int postOnboarding = 0;
  void runPostOnboardingTasks() override { ++postOnboarding; }
};

class ActiveSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_temp.isValid());
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + m_temp.path().toStdString() + "/data"}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
    global::destroyLocalAccountSensitiveSettings();
    settings()->setFileName("0x04ab");
  }
  void TearDown() override {
    m_module.reset();
    global::destroyLocalAccountSensitiveSettings();
    global::destroyEngine();
  }

  static global::LocalAccountSensitiveSettings* settings() { return global::getLocalAccountSensitiveSettings(); }

  // A fresh start of the window, as after a restart: the stored file is read anew.
  main_module::Module& start(const QString& stored = QString()) {
    m_module.reset();
    if (!stored.isNull()) settings()->setActiveSection(stored);
    global::destroyLocalAccountSensitiveSettings();
    settings()->setFileName("0x04ab");
    m_module = std::make_unique<main_module::Module>(m_delegate, nullptr, nullptr, main_module::Services{});
    m_module->load();
    return *m_module;
  }

  bridge::SectionModel& model() { return m_module->view()->viewModel(); }
  QString viewActiveId() { return m_module->view()->activeSectionDetails().getId(); }
  QStringList activeRows() {
    QStringList ids;
    for (const bridge::SectionItem& item : model().items())
      if (item.active) ids << item.id;
    return ids;
  }
  // The four places that name the active section.
  void expectActive(const QString& id, const QString& stored) {
    EXPECT_EQ(m_module->getActiveSectionId(), id);
    EXPECT_EQ(viewActiveId(), id);
    EXPECT_EQ(activeRows(), QStringList{id});
    EXPECT_EQ(settings()->getActiveSection(), stored);
  }

  QTemporaryDir m_temp;
  CountingDelegate m_delegate;
  std::unique_ptr<main_module::Module> m_module;
};

TEST_F(ActiveSectionTest, AFreshProfileGetsTheFixedSectionsWithTheWalletActiveAndStored) {
  start();
  QStringList ids;
  for (const bridge::SectionItem& item : model().items()) ids << item.id;
  QStringList expected;
  if (global::getFeatureFlags()->getHomePageEnabled()) expected << "homePage";
  expected << "loadingSection" << "communitiesPortal" << "wallet" << "browser" << "qrScannerDialog"
           << "profileSettings" << (global::getFeatureFlags()->getMarketEnabled() ? "market" : "swap");
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(model().getSectionNameById("loadingSection"), "Messages are loading...");
  EXPECT_EQ(model().getSectionItemById("wallet").enabled, startup::appConfig().ENABLE_WALLET);
  expectActive("wallet", "wallet");
  EXPECT_EQ(m_module->view()->activeSectionDetails().getSectionType(), qlonglong(SectionType::Wallet));
  EXPECT_EQ(m_delegate.postOnboarding, 1);
}

TEST_F(ActiveSectionTest, TheStoredSectionComesBackAfterARestart) {
  struct Case {
    const char* stored;
    const char* active;
    const char* storedAfter;
  };
  for (const Case& c : {Case{"browser", "browser", "browser"}, Case{"communitiesPortal", "communitiesPortal",
                                                                      "communitiesPortal"},
                        Case{"profileSettings", "wallet", "wallet"}, Case{"", "wallet", "wallet"},
                        // Sections that cannot be remembered, or that do not exist yet, wait on the
                        // loading placeholder, which is never stored.
                        Case{"qrScannerDialog", "loadingSection", "qrScannerDialog"},
                        Case{"0xcommunity", "loadingSection", "0xcommunity"}}) {
    SCOPED_TRACE(c.stored);
    start(c.stored);
    expectActive(c.active, c.storedAfter);
  }
  // A switch is remembered for the next start.
  start("wallet").setActiveSectionById("browser");
  start();
  expectActive("browser", "browser");
}

TEST_F(ActiveSectionTest, AnUnknownSectionLeavesAllFourPlacesOnTheActiveOne) {
  main_module::Module& module = start("wallet");
  module.makeSectionChatActive("0xnope", "", "");
  expectActive("wallet", "wallet");
  bridge::SectionItem unknown = model().getSectionItemById("browser");
  unknown.id = "0xgone";
  module.setActiveSection(unknown, false);
  expectActive("wallet", "wallet");
  module.setActiveSectionById("0xnope");
  expectActive("wallet", "wallet");

  module.makeSectionChatActive("browser", "", "");
  expectActive("browser", "browser");
}

TEST_F(ActiveSectionTest, ActivatingTheActiveSectionStoresNothing) {
  main_module::Module& module = start("browser");
  QSignalSpy stored(settings(), &global::LocalAccountSensitiveSettings::activeSectionChanged);
  QSignalSpy idChanged(&m_module->view()->activeSectionDetails(), &bridge::SectionDetails::idChanged);
  module.setActiveSectionById("browser");
  module.activeSectionSet("browser", false);
  EXPECT_EQ(stored.count(), 0);
  EXPECT_EQ(idChanged.count(), 0);
  module.activeSectionSet("wallet", true);  // not saved
  expectActive("wallet", "browser");
  EXPECT_EQ(idChanged.count(), 1);
}

TEST_F(ActiveSectionTest, TheNthEnabledSectionAndTheSectionTypeSlots) {
  start("wallet");
  main_module::View& view = *m_module->view();
  settings()->setIsBrowserEnabled(false);
  model().setBrowserSectionEnabled(false);
  QStringList enabled;
  for (const bridge::SectionItem& item : model().items())
    if (item.enabled) enabled << item.id;
  for (int nth = 0; nth < enabled.size(); ++nth) {
    view.setNthEnabledSectionActive(nth);
    EXPECT_EQ(m_module->getActiveSectionId(), enabled[nth]) << nth;
  }
  EXPECT_FALSE(enabled.contains("browser"));
  view.setNthEnabledSectionActive(enabled.size());  // one past the enabled ones
  view.setNthEnabledSectionActive(-1);
  expectActive(enabled.back(), enabled.back());

  view.setActiveSectionBySectionType(qlonglong(SectionType::ProfileSettings));
  expectActive("profileSettings", "profileSettings");
  view.setActiveSectionBySectionType(qlonglong(SectionType::Chat));  // no such row yet
  view.setActiveSectionBySectionType(42);
  expectActive("profileSettings", "profileSettings");
}

TEST_F(ActiveSectionTest, TheBrowserToggleFlipsTheRowAndTheStoredFlagAndLeavesTheActiveSection) {
  main_module::Module& module = start("browser");
  const bool before = settings()->getIsBrowserEnabled();
  QSignalSpy visibility(&model(), &bridge::SectionModel::sectionVisibilityUpdated);
  module.toggleSection(SectionType::Wallet);
  module.toggleSection(SectionType::Community);
  EXPECT_EQ(visibility.count(), 0);
  module.toggleSection(SectionType::Browser);
  EXPECT_EQ(model().getSectionItemById("browser").enabled, !before);
  EXPECT_EQ(settings()->getIsBrowserEnabled(), !before);
  module.toggleSection(SectionType::Browser);
  EXPECT_EQ(model().getSectionItemById("browser").enabled, before);
  EXPECT_EQ(settings()->getIsBrowserEnabled(), before);
  EXPECT_EQ(visibility.count(), 2);
  expectActive("browser", "browser");
}

}  // namespace
