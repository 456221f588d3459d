// The main module's sections on load and the active section: which fixed sections
// exist, which one a stored last section brings back, and that the model, the view,
// the module and the stored value always name the same section.
#include <QSignalSpy>

#include "core/config/feature_flags.h"
#include "core/config/process_state.h"
#include "module_fixture.h"
#include "modules/main_module/view.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"

namespace {

using bridge::SectionType;

using ActiveSectionTest = main_module_test::ModuleTest;

// The rows are compared as an ordered list, so a section that moves fails here just as a missing
// one does. What start() leaves behind must be the full set of fixed rows.
TEST_F(ActiveSectionTest, AFreshProfileGetsTheFixedSectionsWithTheWalletActiveAndStored) {
  start();
  QStringList ids;
  for (const bridge::SectionItem& item : model().items()) ids << item.id;
  QStringList expected;
  // Two rows depend on feature flags: "homePage" comes first or is absent, and the last row is
  // "market" or "swap", never both. Reading the flags here lets the test hold under either
  // setting.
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

// Each case seeds the stored value, starts the module, and checks both the section shown and the
// value left in storage. The two can differ: "0xcommunity" shows the placeholder while
// "0xcommunity" stays stored.
TEST_F(ActiveSectionTest, TheStoredSectionComesBackAfterARestart) {
  struct Case {
    const char* stored;
    const char* active;
    const char* storedAfter;
  };
  // Falling back to the wallet also overwrites the stored value, so "profileSettings" and an empty
  // value both end as "wallet". Waiting on the placeholder keeps the stored id, so the wish is not
  // lost before its section appears.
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
  // Starting without an argument keeps what the switch above stored, which is how this stands in
  // for a restart.
  start();
  expectActive("browser", "browser");
}

TEST_F(ActiveSectionTest, AnUnknownSectionLeavesAllFourPlacesOnTheActiveOne) {
  main_module::Module& module = start("wallet");
  module.makeSectionChatActive("0xnope", "", "");
  expectActive("wallet", "wallet");
  // A copy of the browser row with only its id changed shows that the id decides whether a section
  // is known; valid values in the other fields do not help.
  bridge::SectionItem unknown = model().getSectionItemById("browser");
  unknown.id = "0xgone";
  module.setActiveSection(unknown, false);
  expectActive("wallet", "wallet");
  module.setActiveSectionById("0xnope");
  expectActive("wallet", "wallet");

  // The same call with a known id does switch, so the refusals above come from the id and not from
  // the empty chat arguments.
  module.makeSectionChatActive("browser", "", "");
  expectActive("browser", "browser");
}

TEST_F(ActiveSectionTest, ActivatingTheActiveSectionStoresNothing) {
  main_module::Module& module = start("browser");
  // Both spies are attached after start(), so the signals of the first activation are not counted.
  QSignalSpy stored(settings(), &global::LocalAccountSensitiveSettings::activeSectionChanged);
  QSignalSpy idChanged(&m_module->view()->activeSectionDetails(), &bridge::SectionDetails::idChanged);
  module.setActiveSectionById("browser");
  module.activeSectionSet("browser", false);
  EXPECT_EQ(stored.count(), 0);
  EXPECT_EQ(idChanged.count(), 0);
  // With true as the second argument the section changes but storage does not: "wallet" is shown
  // while "browser" stays stored, and idChanged goes from 0 to 1.
  module.activeSectionSet("wallet", true);  // not saved
  expectActive("wallet", "browser");
  EXPECT_EQ(idChanged.count(), 1);
}

TEST_F(ActiveSectionTest, TheNthEnabledSectionAndTheSectionTypeSlots) {
  start("wallet");
  main_module::View& view = *m_module->view();
  // The stored flag and the model row are both switched off, since the row is what the count of
  // enabled sections goes by and the setting should agree with it.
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
  // Valid positions run from 0 to size - 1. Both calls fall outside that range and must leave the
  // last section the loop activated in place.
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
  // The starting value is read rather than assumed, so the test only relies on each toggle
  // inverting it.
  const bool before = settings()->getIsBrowserEnabled();
  QSignalSpy visibility(&model(), &bridge::SectionModel::sectionVisibilityUpdated);
  // Only the browser can be toggled; the other types must not emit a visibility change.
  module.toggleSection(SectionType::Wallet);
  module.toggleSection(SectionType::Community);
  EXPECT_EQ(visibility.count(), 0);
  module.toggleSection(SectionType::Browser);
  EXPECT_EQ(model().getSectionItemById("browser").enabled, !before);
  EXPECT_EQ(settings()->getIsBrowserEnabled(), !before);
  module.toggleSection(SectionType::Browser);
  EXPECT_EQ(model().getSectionItemById("browser").enabled, before);
  EXPECT_EQ(settings()->getIsBrowserEnabled(), before);
  // Two browser toggles give two signals and end at the starting value. The browser stays active
  // and stored even though its row was disabled or enabled in between.
  EXPECT_EQ(visibility.count(), 2);
  expectActive("browser", "browser");
}

}  // namespace
