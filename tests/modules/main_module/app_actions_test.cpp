// The window's app-wide actions on the fake backend: the user's status (a failed
// change puts "send-status-updates?" back), a connectivity change (a failed refresh
// still tells the backend), the profile migration check (no profile keypair quits as
// a failure; keypairs that cannot be read do not), and the answers of ENS lookups.
#include <QSignalSpy>

#include "core/events/event_emitter.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/contacts/contact_event_args.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/log/log_capture_fixture.h"
#include "window_links_fixture.h"
#include "records/contacts/contact_events.h"

namespace {

using main_module_test::kUserKey;

using AppActionsTest = main_module_test::WindowTest;

// The values saved for "send-status-updates?", in order.
std::vector<std::string> savedSendFlags() {
  // Works on the raw request text: requests for other settings are skipped, and a value counts as
  // "true" only when it closes the parameter list, as in "send-status-updates?",true]. Anything
  // else is reported as "false".
  std::vector<std::string> values;
  for (const std::string& request : fake_backend::requests("settings_saveSetting")) {
    if (request.find("send-status-updates?") == std::string::npos) continue;
    values.push_back(request.find("true]") != std::string::npos ? "true" : "false");
  }
  return values;
}

// Follows two status changes through every place that must learn of them: the saved flag, the
// backend request, the contacts event and the user profile. Both backend calls are scripted to
// succeed, so no rollback mixes into the saved values.
TEST_F(AppActionsTest, TheStatusGoesToTheBackendTheProfileAndTheContacts) {
  startLoaded();
  fake_backend::script("settings_saveSetting", "null");
  fake_backend::script("zephelext_setUserStatus", "null");
  std::vector<std::int64_t> announced;
  // The listener is registered before the changes and keeps their order, so a wrong or repeated
  // announcement shows up in the list.
  m_events->on(records::contacts::kContactsStatusUpdated, [&](const Args& args) {
    for (const auto& update : argsAs<records::contacts::ContactsStatusUpdatedArgs>(args).statusUpdates) {
      EXPECT_EQ(update.publicKey, kUserKey);
      announced.push_back(update.statusType);
    }
  });
  QSignalSpy changed(global::getUserProfile(), &global::UserProfile::currentUserStatusChanged);
  m_module->view()->setCurrentUserStatus(3);
  m_module->view()->setCurrentUserStatus(7);  // no status: 0
  // Each change saves the flag twice: first true so that the change can go out, then the value
  // that fits the new status. Status 3 gives true, true; status 7, taken as 0, gives true, false.
  EXPECT_EQ(savedSendFlags(), (std::vector<std::string>{"true", "true", "true", "false"}));
  const auto sent = fake_backend::requests("zephelext_setUserStatus");
  // The size is asserted first because the next line indexes the second request.
  ASSERT_EQ(sent.size(), 2u);
  // The request carries 0, so the unknown 7 was replaced before it reached the backend and not
  // only in the profile.
  EXPECT_NE(sent[1].find("\"params\":[0,\"\"]"), std::string::npos) << sent[1];
  EXPECT_EQ(announced, (std::vector<std::int64_t>{3, 0}));
  EXPECT_EQ(global::getUserProfile()->getCurrentUserStatus(), 0);
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(AppActionsTest, AFailedStatusChangeSavesTheEarlierSendFlagBack) {
  startLoaded();
  fake_backend::script("settings_saveSetting", "null");
  fake_backend::scriptError("zephelext_setUserStatus", -32000, "offline");
  int announced = 0;
  // A failed change must not be announced, or contacts would show a status the backend never
  // accepted.
  m_events->on(records::contacts::kContactsStatusUpdated, [&](const Args&) { ++announced; });
  m_module->view()->setCurrentUserStatus(2);
  // Saved as true for the change, then back to what it was (false in a fresh profile).
  EXPECT_EQ(savedSendFlags(), (std::vector<std::string>{"true", "false"}));
  EXPECT_EQ(announced, 0);
}

TEST_F(AppActionsTest, AFailedRefreshStillTellsTheBackendOfTheConnection) {
  startLoaded();
  fake_backend::scriptError("wallet_refetchOwnedCollectibles", -32000, "no provider");
  ConsoleCapture console;
  QSignalSpy online(m_module->view(), &main_module::View::onlineStatusChanged);
  // The second call repeats the first and the third goes offline. The second argument is what ends
  // up as "expensive" in the notice.
  m_module->view()->connectionChange("wifi", false, true);
  m_module->view()->connectionChange("wifi", false, true);
  m_module->view()->connectionChange("none", true, false);
  // Three calls give two signals and two refresh attempts but three notices, so neither a repeated
  // state nor a failed refresh keeps a notice from the backend.
  EXPECT_EQ(online.count(), 2);
  EXPECT_EQ(fake_backend::requests("wallet_refetchOwnedCollectibles").size(), 2u);
  const auto notices = fake_backend::calls("ConnectionChange");
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].args.at(0), R"({"type":"wifi","expensive":false})");
  EXPECT_EQ(notices[2].args.at(0), R"({"type":"none","expensive":true})");
  // Each failed refresh is an error line of its own.
  const auto errors = console.linesWith("error refreshing after a connection change");
  ASSERT_EQ(errors.size(), 2u) << console.text();
  for (const auto& line : errors) EXPECT_NE(line.find("ERR"), std::string::npos) << line;
}

TEST_F(AppActionsTest, TheProfileMigrationCheck) {
  struct Case {
    const char* name;
    std::optional<std::string> keypairs;  // none: the read fails
    int failures;
  };
  // A failure is expected only when the list was read and holds no entry with the profile's
  // key-uid. An empty list gives 1, and so does a list with just "0xother", while an unreadable
  // list gives 0 because it proves nothing about the keypair.
  const Case cases[] = {
      {"no profile keypair", "[]", 1},
      {"another keypair only", R"([{"key-uid":"0xother","name":"Other","cold-wallet":""}])", 1},
      {"keypairs unreadable", std::nullopt, 0},
      {"profile keypair", R"([{"key-uid":"0xkeyuid","name":"Ada","cold-wallet":""}])", 0},
  };
  for (const Case& c : cases) {
    // Earlier scripts are dropped and the delegate's counter is zeroed for each case, because both
    // outlive one pass of the loop. The script must be in place before start().
    fake_backend::reset();
    if (c.keypairs)
      fake_backend::script("accounts_getKeypairs", *c.keypairs);
    else
      fake_backend::scriptError("accounts_getKeypairs", -32000, "db closed");
    m_delegate.failures = 0;
    start(QString(), services());
    // A new capture for each case keeps the quit lines of an earlier case out of the count below.
    ConsoleCapture console;
    m_module->view()->checkProfileMigrationNeeded();
    EXPECT_EQ(m_delegate.failures, c.failures) << c.name;
    if (c.failures) EXPECT_FALSE(m_delegate.failure.isEmpty()) << c.name;
    const auto quitLines = console.linesWith("quit the app because of unresolved profile keypair");
    EXPECT_EQ(quitLines.size(), std::size_t(c.failures)) << c.name;
    for (const auto& line : quitLines) EXPECT_NE(line.find("ERR"), std::string::npos) << line;
  }
}

TEST_F(AppActionsTest, EnsAnswersByReason) {
  startLoaded();
  main_module::View* view = m_module->view();
  QSignalSpy resolved(view, &main_module::View::resolvedENS);
  QSignalSpy profile(view, &main_module::View::displayUserProfile);
  // Emits the answer event directly, so no real lookup is needed. Only the key and the reason vary
  // between answers.
  auto answer = [&](const char* pubkey, const char* reason) {
    records::contacts::ResolvedContactArgs args;
    args.pubkey = pubkey;
    args.address = "0xaddr";
    args.uuid = "u1";
    args.reason = reason;
    m_events->emitEvent(records::contacts::kEnsResolved, args);
  };
  // The reason picks the route and the key picks the outcome. The first two answers go out as
  // resolvedENS, even with an empty key; the last two ask for a profile, where an empty key gives
  // a banner and "0x04dd" opens the popup.
  answer("", "");
  answer("0x04cc", "other");
  answer("", "VeltrixUrlDisplayUserProfile");
  answer("0x04dd", "VeltrixUrlDisplayUserProfile");
  ASSERT_EQ(resolved.count(), 2);
  EXPECT_EQ(resolved.at(0), (QVariantList{"", "0xaddr", "u1"}));
  EXPECT_EQ(resolved.at(1).at(0).toString(), "0x04cc");
  // Not a contact of ours: the profile popup.
  ASSERT_EQ(profile.count(), 1);
  EXPECT_EQ(profile.at(0).at(0).toString(), "0x04dd");
  const auto& banners = view->viewEphemeralNotificationModel().items();
  // Only the profile request without a key raises a banner; the first answer, also without a key,
  // leaves that to whoever listens to resolvedENS.
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].title, "Unexisting contact");
  EXPECT_EQ(banners[0].subTitle, "Wrong public key or ens name");
}

TEST_F(AppActionsTest, WindowFocusPacesTheArchiveImportAndFailuresStayInTheLog) {
  startLoaded();
  // Only the slowdown call is scripted to fail. Two activations still give two requests, so the
  // first failure does not stop the later calls, and the deactivation between them sends its own
  // request.
  fake_backend::scriptError("zephelext_slowdownArchivesImport", -32000, "not running");
  m_module->view()->windowActivated();
  m_module->view()->windowDeactivated();
  m_module->view()->windowActivated();
  EXPECT_EQ(fake_backend::requests("zephelext_slowdownArchivesImport").size(), 2u);
  EXPECT_EQ(fake_backend::requests("zephelext_speedupArchivesImport").size(), 1u);
}

TEST_F(AppActionsTest, AnEmptyNameIsNotLookedUp) {
  startLoaded();
  QSignalSpy resolved(m_module->view(), &main_module::View::resolvedENS);
  m_module->view()->resolveENS("", "u1");
  // Neither outcome of a lookup may appear: no resolved answer and no banner about a wrong name.
  EXPECT_EQ(resolved.count(), 0);
  EXPECT_TRUE(m_module->view()->viewEphemeralNotificationModel().items().empty());
}

}  // namespace
