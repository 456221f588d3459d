// The contacts page's module over the fake backend: the list of people kept in step with
// the contacts service row by row, the exact roles each change reports, the operations'
// failures told to QML instead of raised, the latest request as JSON, and a contact's
// showcase in its two phases.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "modules/profile_section/contacts/showcase_contact_account_model.h"
#include "modules/profile_section/contacts/showcase_contact_generic_model.h"
#include "modules/profile_section/contacts/showcase_contact_social_link_model.h"
#include "modules/wallet_section/collectibles/collectibles_controller.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/contacts/contact_event_args.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/modules/profile_section/contacts/contacts_module_fixture.h"

namespace {

using namespace contacts_module_test;
using Json = nlohmann::ordered_json;
using bridge::UserModel;

// Drives the contacts module through its view, its own methods and events on the shared emitter,
// then checks what comes out: the model's rows and roles, the view's signals, the requests the
// fake backend saw and the log lines. A test starts from the fixture's two rows, Echo and Nova,
// and scripts a backend reply before the call that needs it. Spies are made inside the tests, so
// they do not count what the fixture's setup caused. Showcase loads and account lookups finish
// later and are awaited with runEventsUntil; the other calls are checked as soon as they return.
QString q(const std::string& text) { return QString::fromStdString(text); }

// The third argument of dataChanged is the list of roles. Turning it into a set drops order and
// repeats, so callers compare which roles were reported and nothing else.
std::set<int> rolesOf(const QList<QVariant>& dataChanged) {
  const auto roles = dataChanged.at(2).value<QList<int>>();
  return {roles.begin(), roles.end()};
}

// The keys of a generic showcase model's rows, in order.
std::vector<std::string> keysOf(const profile_contacts::ShowcaseContactGenericModel& model) {
  std::vector<std::string> keys;
  for (const auto& item : model.items()) keys.push_back(item.showcaseKey.toStdString());
  return keys;
}

TEST_F(ContactsModuleTest, TheListShowsTheContactsAlreadyInOnceAndNeverTheUser) {
  // The contacts came before the module was made: its load shows them.
  EXPECT_EQ(model().items().size(), 2u);
  // Only presence is checked, since the order of the rows is not part of what this test fixes.
  EXPECT_GE(rowOf(kEcho), 0);
  EXPECT_GE(rowOf(kNova), 0);
  EXPECT_EQ(rowOf(kSelf), -1);
  EXPECT_TRUE(m_module->isLoaded());
  EXPECT_EQ(m_delegate.loads, 1);
  EXPECT_EQ(roleOf(kNova, "contactRequest").toInt(), 3);
  EXPECT_TRUE(roleOf(kEcho, "isContact").toBool());

  // A second load adds only who has no row yet.
  QSignalSpy inserted(&model(), &QAbstractItemModel::rowsInserted);
  // Both contacts have their rows already, so announcing the load again must not insert them a
  // second time.
  m_events->emitEvent(records::contacts::kContactsLoaded, Args());
  EXPECT_EQ(inserted.count(), 0);
  records::contacts::ContactsDto orion;
  orion.id = kOrion;
  orion.displayName = "Orion";
  m_contacts->updateContact(orion);
  m_events->emitEvent(records::contacts::kContactsLoaded, Args());
  // The one insertion covers updateContact and the announcement together: whichever of them makes
  // the row, the other must not add a second.
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(model().items().size(), 3u);
  // The user's own key never becomes a row.
  view().populateContactDetails(q(kSelf));
  EXPECT_EQ(rowOf(kSelf), -1);
}

// The list is filled only once the main view has loaded or QML first asks for it, so
// that thousands of contacts do not hold the main view's loading up; what changed
// before is in the rows then, and later changes reach them one by one.
TEST_F(ContactsModuleTest, TheRowsWaitForTheMainViewOrTheFirstLookAndMissNothing) {
  const std::string lyraKey = "0x04" + std::string(128, 'd');
  // The event carries only the key, so the name a row shows has to come from the service's cache.
  // That is why updateContact runs before the event is emitted; the other way round the handler
  // would look up a contact that is not there yet.
  const auto added = [this](const std::string& key, const char* name) {
    records::contacts::ContactsDto dto;
    dto.id = key;
    dto.displayName = name;
    dto.added = true;
    m_contacts->updateContact(dto);
    records::contacts::ContactArgs args;
    args.contactId = key;
    m_events->emitEvent(records::contacts::kContactAdded, args);
  };
  const struct {
    const char* name;
    bool byQml;
  } cases[] = {{"main view loaded", false}, {"QML asks for the list", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's module has been filled already, so each case replaces it with one for which
    // the main view's load was not announced. The tester is dropped first because it points at the
    // old module's model.
    m_tester.reset();
    m_module->destroy();
    makeModule(false);
    EXPECT_TRUE(model().items().empty());
    // Changes before the fill are not lost: the fill reads the service's cache.
    added(kOrion, "Orion");
    // The contacts' own announcement does not fill the list while it is still waiting.
    m_events->emitEvent(records::contacts::kContactsLoaded, Args());
    EXPECT_TRUE(model().items().empty());
    // Reading the property runs its getter as a QML binding would, and that fills the list. The
    // C++ accessor behind model() does not, or the checks for an empty list above would fail.
    if (c.byQml)
      (void)view().property("contactsModel");
    else
      m_events->emitEvent(main_module::kMainLoaded, Args());
    // The contacts service outlives the module, so its cache carries over between the cases. The
    // first fill finds Echo, Nova and Orion, which makes 3; the second also finds Lyra, added at
    // the end of the first case, which makes 4.
    const std::size_t filled = model().items().size();
    EXPECT_EQ(filled, c.byQml ? 4u : 3u);  // Lyra came in the first case
    EXPECT_GE(rowOf(kEcho), 0);
    EXPECT_GE(rowOf(kNova), 0);
    EXPECT_EQ(roleOf(kOrion, "displayName").toString(), "Orion");
    EXPECT_EQ(rowOf(kSelf), -1);
    // A second announcement adds nothing twice.
    m_events->emitEvent(main_module::kMainLoaded, Args());
    (void)view().property("contactsModel");
    EXPECT_EQ(model().items().size(), filled);
    // In the first case this add makes a new row after the fill. In the second Lyra has her row
    // from the fill, so it repeats a contact the list already shows.
    added(lyraKey, "Lyra");
    EXPECT_EQ(roleOf(lyraKey, "displayName").toString(), "Lyra");
  }
}

TEST_F(ContactsModuleTest, AcceptingUpdatesTheRequestsRowInPlace) {
  // The reply itself carries Nova's new state, and the row is expected to follow from it within
  // the call, with no further event from the test.
  fake_backend::script("zephelext_acceptLatestContactRequestForContact",
                       R"({"contacts":[)" + contactJson(kNova, R"("displayName":"Nova","added":true,"hasAddedUs":true,"contactRequestState":1)") +
                           R"(],"messages":[],"activityCenterNotifications":[]})");
  // Remembered before the call, because removing the row and inserting it again could leave the
  // same data in another place and would make views lose their position.
  const int row = rowOf(kNova);
  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  QSignalSpy removed(&model(), &QAbstractItemModel::rowsRemoved);
  view().acceptContactRequest(q(kNova), "");
  EXPECT_EQ(rowOf(kNova), row);
  EXPECT_EQ(removed.count(), 0);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), row);
  // Only roles whose value moved are reported. Nova's contactRequestState goes from 3 to 1 and
  // added becomes true, while her name and hasAddedUs stay as they were and bring no role with
  // them.
  EXPECT_EQ(rolesOf(changed.at(0)), (std::set<int>{UserModel::IsContact, UserModel::ContactRequest,
                                                  UserModel::IsContactRequestSent}));
  EXPECT_TRUE(roleOf(kNova, "isContact").toBool());
}

TEST_F(ContactsModuleTest, ANicknameChangesOneRowWithExactlyTheNameRoles) {
  fake_backend::script("zephelext_setContactLocalNickname", "null");
  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  // Beyond ASCII, so that the row's own text and the service's UTF-8 are compared as texts.
  const QString nickname = QString::fromUtf8("N\u00f8va \u2728 \U0001F31F");
  view().changeContactNickname(q(kNova), nickname);
  // The nickname's own event and the contact's update: the first reports the names.
  ASSERT_GE(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), rowOf(kNova));
  EXPECT_EQ(rolesOf(changed.at(0)), (std::set<int>{UserModel::LocalNickname, UserModel::PreferredDisplayName}));
  EXPECT_EQ(roleOf(kNova, "preferredDisplayName").toString(), nickname);
  EXPECT_EQ(roleOf(kNova, "localNickname").toString(), nickname);
  // The same nickname again changes nothing.
  changed.clear();
  // Called straight on the module, so neither the service nor the backend takes part: a signal
  // here could only come from rewriting a name that is already in the row.
  m_module->contactNicknameChanged(kNova);
  EXPECT_EQ(changed.count(), 0);
}

// The nickname's event writes the cached display name, ENS name and nickname that differ
// from the row's: a display name the cache took in the meantime comes with it, in one
// report, and the row shown reads the new nickname as its shown name at once. The
// contact's own update then finds nothing left to change.
TEST_F(ContactsModuleTest, ANicknameEventWritesEveryCachedNameThatDiffersInOneReport) {
  auto dto = m_contacts->getContactById(kEcho);
  dto.displayName = "Echo Renamed";
  dto.localNickname = "Eko";
  m_contacts->updateContact(dto);
  // Made after the cache was written, so only what the event causes is counted.
  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  records::contacts::ContactArgs args;
  args.contactId = kEcho;
  m_events->emitEvent(records::contacts::kContactNicknameChanged, args);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), rowOf(kEcho));
  // The first and last index name the same row, so views refresh that row alone.
  EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), rowOf(kEcho));
  // Compared as a list and not through rolesOf, so the order counts and a role reported twice
  // would fail.
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(),
            (QList<int>{UserModel::DisplayName, UserModel::LocalNickname, UserModel::PreferredDisplayName}));
  EXPECT_EQ(roleOf(kEcho, "localNickname").toString(), "Eko");
  // The nickname wins over the display name: the row holds both "Eko" and "Echo Renamed" and shows
  // "Eko".
  EXPECT_EQ(roleOf(kEcho, "preferredDisplayName").toString(), "Eko");
  EXPECT_EQ(roleOf(kEcho, "displayName").toString(), "Echo Renamed");

  changed.clear();
  m_events->emitEvent(records::contacts::kContactUpdated, args);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(roleOf(kEcho, "displayName").toString(), "Echo Renamed");
  EXPECT_EQ(roleOf(kEcho, "preferredDisplayName").toString(), "Eko");
}

TEST_F(ContactsModuleTest, TrustMarksAndStatusesChangeTheirRolesOnly) {
  for (const char* method : {"zephelext_markAsUntrustworthy", "zephelext_removeTrustStatus"})
    fake_backend::script(method, "null");
  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  QSignalSpy removedMark(&view(), &profile_contacts::View::trustStatusRemoved);
  view().markUntrustworthy(q(kNova));
  ASSERT_EQ(changed.count(), 1);
  // One change of trust is told through three roles in a single signal, so a view bound to any one
  // of them refreshes.
  EXPECT_EQ(rolesOf(changed.at(0)), (std::set<int>{UserModel::TrustStatusRole, UserModel::IsUntrustworthy, UserModel::IsVerified}));
  EXPECT_TRUE(roleOf(kNova, "isUntrustworthy").toBool());
  view().removeTrustStatus(q(kNova));
  EXPECT_FALSE(roleOf(kNova, "isUntrustworthy").toBool());
  // Marking and removing have both run by now, so a count of 1 shows that marking does not raise
  // this signal.
  ASSERT_EQ(removedMark.count(), 1);
  EXPECT_EQ(removedMark.at(0).at(0).toString(), q(kNova));

  // The expected value differs from one entry to the next, online, offline, online, offline, so
  // each update has to flip the role and a skipped one shows up at once.
  const struct {
    int statusType;
    bool online;
  } statuses[] = {{3, true}, {2, false}, {1, true}, {0, false}};
  for (const auto& s : statuses) {
    changed.clear();
    signal_records::StatusUpdateDto update;
    update.publicKey = kEcho;
    update.statusType = s.statusType;
    // The unknown key comes first in the batch, so the handler has to pass over it and still reach
    // Echo's update behind it.
    signal_records::StatusUpdateDto stranger;
    stranger.publicKey = kOrion;
    stranger.statusType = 1;
    m_contacts->contactsStatusUpdated({stranger, update});
    EXPECT_EQ(roleOf(kEcho, "onlineStatus").toInt(), s.online ? 1 : 0) << s.statusType;
    // Holds for however many signals came, none included; that the update arrived is shown by the
    // role's value above.
    for (const auto& emitted : changed) EXPECT_EQ(rolesOf(emitted), std::set<int>{UserModel::OnlineStatusRole});
  }
  // Four batches named Orion, and a status alone never makes a row.
  EXPECT_EQ(rowOf(kOrion), -1);
}

// Each operation that fails reaches QML as contactOperationFailed, never as an error out
// of its slot; the ones whose service raises are logged by the module.
TEST_F(ContactsModuleTest, EveryFailedOperationIsLoggedAndTold) {
  // Every method is answered with an error, so no case depends on which request its operation
  // sends.
  fake_backend::onAnyRpc([](const std::string&) -> fake_backend::Reply {
    return std::string(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"refused"}})");
  });
  QSignalSpy failed(&view(), &profile_contacts::View::contactOperationFailed);
  const struct {
    const char* operation;
    std::function<void()> run;
    bool loggedHere;
  } cases[] = {
      {"sendContactRequest", [&] { m_module->sendContactRequest(q(kOrion), "hi"); }, false},
      {"acceptContactRequest", [&] { m_module->acceptContactRequest(q(kNova), ""); }, false},
      {"dismissContactRequest", [&] { m_module->dismissContactRequest(q(kNova), "0xr"); }, false},
      {"changeContactNickname", [&] { m_module->changeContactNickname(q(kNova), "N"); }, true},
      {"unblockContact", [&] { m_module->unblockContact(q(kNova)); }, true},
      {"blockContact", [&] { m_module->blockContact(q(kNova)); }, true},
      {"removeContact", [&] { m_module->removeContact(q(kEcho)); }, true},
      {"markAsTrusted", [&] { m_module->markAsTrusted(q(kNova)); }, true},
      {"markUntrustworthy", [&] { m_module->markUntrustworthy(q(kNova)); }, true},
      {"removeTrustStatus", [&] { m_module->removeTrustStatus(q(kNova)); }, false},
  };
  for (const auto& c : cases) {
    // The spy is cleared and the console captured anew for each operation, so signals and lines of
    // one case are not counted in the next.
    failed.clear();
    ConsoleCapture console;
    EXPECT_NO_THROW(c.run()) << c.operation;
    // A fatal check, since the lines below read the first signal's arguments.
    ASSERT_EQ(failed.count(), 1) << c.operation;
    EXPECT_EQ(failed.at(0).at(0).toString(), c.operation);
    // The wording of the error is left open; QML only has to get some text to show.
    EXPECT_FALSE(failed.at(0).at(1).toString().isEmpty()) << c.operation;
    // The "procName=" in front keeps blockContact from matching inside the line of unblockContact.
    const auto lines = console.linesWith(std::string("procName=") + c.operation);
    EXPECT_EQ(lines.size(), c.loggedHere ? 1u : 0u) << c.operation << "\n" << console.text();
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find("profile-section-contacts-module"), std::string::npos) << lines[0];
    }
  }
  // The failed operations must leave the rows alone: Echo is still a contact after the refused
  // removal, and Nova has no nickname after the refused change.
  EXPECT_TRUE(roleOf(kEcho, "isContact").toBool());
  EXPECT_EQ(roleOf(kNova, "localNickname").toString(), "");
}

TEST_F(ContactsModuleTest, TheLatestRequestIsCompactJsonAndEmptyWithoutOne) {
  const std::string method = "zephelext_getLatestContactRequestForContact";
  // The answer depends on the key asked for: Nova has a request, Echo has an empty list of
  // messages, and any other key gets an error.
  fake_backend::onRpc(method, [](const std::string& request) -> fake_backend::Reply {
    if (Json::parse(request)["params"][0] == kNova)
      return std::string(R"({"jsonrpc":"2.0","id":1,"result":{"messages":[{"id":"0xr","from":")") + kNova +
             R"(","clock":5,"text":"hi \"there\"","contentType":11,"contactRequestState":3}]}})";
    if (Json::parse(request)["params"][0] == kEcho) return std::string(R"({"jsonrpc":"2.0","id":1,"result":{"messages":[]}})");
    return std::string(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"down"}})");
  });
  ConsoleCapture console;
  // The whole text is compared, so the order of the keys counts and no space may slip in. The
  // reply's contentType is not passed on, and the quotes inside the message stay escaped.
  EXPECT_EQ(view().getLatestContactRequestForContactAsJson(q(kNova)).toStdString(),
            R"({"id":"0xr","from":")" + kNova + R"(","clock":5,"text":"hi \"there\"","contactRequestState":3})");
  // No request and a failing backend give the same object with all its fields present, so QML can
  // parse the answer without a special case.
  const std::string none = R"({"id":"","from":"","clock":0,"text":"","contactRequestState":0})";
  EXPECT_EQ(view().getLatestContactRequestForContactAsJson(q(kEcho)).toStdString(), none);
  EXPECT_EQ(view().getLatestContactRequestForContactAsJson(q(kOrion)).toStdString(), none);
  // Only the contact without a request is logged as such, at ERR.
  const auto lines = console.linesWith("can't find incoming contact request for");
  // Three lookups ran, and the captured text must hold this message once.
  ASSERT_EQ(lines.size(), 1u) << console.text();
  // Searching backwards from position 0 can only match at the start, so the line has to begin with
  // its level.
  EXPECT_EQ(lines[0].rfind("ERR", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(kEcho), std::string::npos) << lines[0];
}

TEST_F(ContactsModuleTest, ContactInfoThatFailedLeavesTheListAndIsStillTold) {
  QSignalSpy finished(&view(), &profile_contacts::View::contactInfoRequestFinished);
  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  // The ok flag is left at its default, which the first half of the test relies on being a
  // failure.
  records::contacts::ContactInfoRequestArgs args;
  args.publicKey = kOrion;
  m_events->emitEvent(records::contacts::kContactInfoRequestFinished, args);
  ASSERT_EQ(finished.count(), 1);
  EXPECT_FALSE(finished.at(0).at(1).toBool());
  EXPECT_EQ(rowOf(kOrion), -1);
  args.ok = true;
  m_events->emitEvent(records::contacts::kContactInfoRequestFinished, args);
  // The test never put Orion into the service itself: the successful answer alone makes the row,
  // where the failed one before it did not.
  EXPECT_GE(rowOf(kOrion), 0);
  EXPECT_TRUE(finished.at(1).at(1).toBool());
}

TEST_F(ContactsModuleTest, OpeningTheChatAsksTheChatSectionForIt) {
  std::string opened;
  m_events->on(records::chat::kSwitchToOrCreateOneToOneChat,
               [&](const Args& args) { opened = argsAs<records::chat::OneToOneChatArgs>(args).chatId; });
  view().switchToOrCreateOneToOneChat(q(kEcho));
  // Read right after the call with no event loop in between, so the event has to be emitted before
  // the slot returns.
  EXPECT_EQ(opened, kEcho);
}

// The showcase comes as published, then as validated: the second keeps only the
// communities the contact is a member of and ends the loading.
TEST_F(ContactsModuleTest, AShowcaseLoadsInTwoPhases) {
  const std::string showcase =
      R"({"contactId":")" + kNova +
      R"(","communities":[{"communityId":"c1","order":0,"membershipStatus":0},{"communityId":"c2","order":1,"membershipStatus":1}],)"
      R"("accounts":[{"contactId":"x","address":"0xa1","name":"Main","colorId":"blue","emoji":"🐳","order":2}],)"
      R"("collectibles":[{"contractAddress":"0xab","chainId":10,"tokenId":"7","order":0},{"contractAddress":"0xcd","chainId":1,"tokenId":"8","order":1},)"
      R"({"contractAddress":"0xef","chainId":10,"tokenId":"9","order":2}],)"
      R"("verifiedTokens":[{"symbol":"ETH","order":4}],"unverifiedTokens":[{"contractAddress":"0xab","chainId":10,"order":5}],)"
      R"("socialLinks":[{"text":"site","url":"https://example.com","order":6}]})";
  // Both phases get this same reply, so the difference between them lies in how membershipStatus
  // is treated: c1 with 0 is gone at the end, c2 with 1 stays.
  fake_backend::script("zephelext_getProfileShowcaseForContact", showcase);
  QSignalSpy loading(&view(), &profile_contacts::View::showcaseForAContactLoadingChanged);
  view().requestProfileShowcase(q(kNova));
  // The flag is up before the request returns, so QML never sees the emptied models without it.
  EXPECT_TRUE(view().isShowcaseForAContactLoading());
  ASSERT_TRUE(runEventsUntil([&] { return !view().isShowcaseForAContactLoading(); }));
  // Once on for the request and once off after the second phase; the first phase's result must not
  // switch it.
  EXPECT_EQ(loading.count(), 2);
  const auto requests = fake_backend::requests("zephelext_getProfileShowcaseForContact");
  ASSERT_EQ(requests.size(), 2u);
  // The second parameter tells the phases apart: false asks for the showcase as published, true
  // for the validated one.
  EXPECT_EQ(Json::parse(requests[0])["params"], Json::array({kNova, false}));
  EXPECT_EQ(Json::parse(requests[1])["params"], Json::array({kNova, true}));

  EXPECT_EQ(keysOf(view().showcaseContactCommunitiesModel()), std::vector<std::string>{"c2"});
  // A collectible's key joins chain, contract and token with plus signs: chain 10, contract 0xab
  // and token 7 give "10+0xab+7".
  EXPECT_EQ(keysOf(view().showcaseContactCollectiblesModel()),
            (std::vector<std::string>{"10+0xab+7", "1+0xcd+8", "10+0xef+9"}));
  // Verified tokens come first and are keyed by their symbol; unverified ones follow, keyed by
  // chain and contract.
  EXPECT_EQ(keysOf(view().showcaseContactAssetsModel()), (std::vector<std::string>{"ETH", "10+0xab"}));
  // The position is the order given in the showcase, 5, and not the row's index, 1.
  EXPECT_EQ(view().showcaseContactAssetsModel().items()[1].showcasePosition, 5);
  ASSERT_EQ(view().showcaseContactAccountsModel().items().size(), 1u);
  EXPECT_EQ(view().showcaseContactAccountsModel().items()[0].emoji, "🐳");
  ASSERT_EQ(view().showcaseContactSocialLinksModel().items().size(), 1u);
  EXPECT_EQ(view().showcaseContactSocialLinksModel().items()[0].url, "https://example.com");
  // The collectibles of the showcased accounts, on the chains of them that are enabled.
  EXPECT_EQ(m_module->collectiblesController().filterAddresses(), std::vector<std::string>{"0xa1"});
  // Two of the three collectibles lie on chain 10, but the fixture scripts that network as not
  // enabled, which leaves chain 1.
  EXPECT_EQ(m_module->collectiblesController().filterChainIds(), std::vector<std::int64_t>{1});

  // A late showcase of someone else is dropped; asking for another contact empties the
  // models at once.
  records::contacts::ProfileShowcaseForContactArgs late;
  // Built from the same showcase but belonging to Echo and without communities, so taking it by
  // mistake would empty the communities model and the check for c2 would fail.
  late.profileShowcase = records::contacts::toProfileShowcaseDto(Json::parse(showcase));
  late.profileShowcase->contactId = kEcho;
  late.profileShowcase->communities.clear();
  m_events->emitEvent(records::contacts::kContactProfileShowcaseLoaded, late);
  EXPECT_EQ(keysOf(view().showcaseContactCommunitiesModel()), std::vector<std::string>{"c2"});
  // With an error scripted, Echo's request can bring no data of its own, so the empty models below
  // come from the request's start. They are checked without running events.
  fake_backend::scriptError("zephelext_getProfileShowcaseForContact", -32000, "slow");
  view().requestProfileShowcase(q(kEcho));
  EXPECT_TRUE(view().showcaseContactCommunitiesModel().items().empty());
  EXPECT_TRUE(view().showcaseContactCollectiblesModel().items().empty());
}

// The backend failing the showcase ends the loading: nothing else would.
TEST_F(ContactsModuleTest, AFailedShowcaseClearsTheLoadingFlag) {
  for (const bool firstPhaseFails : {true, false}) {
    // Recorded requests go with the reset, so the second round counts from zero; otherwise it
    // would end at three and not two.
    fake_backend::reset();
    if (firstPhaseFails) {
      fake_backend::scriptError("zephelext_getProfileShowcaseForContact", -32000, "down");
    } else {
      fake_backend::onRpc("zephelext_getProfileShowcaseForContact", [](const std::string& request) -> fake_backend::Reply {
        // The second parameter is true only in the validating phase, so the first phase succeeds
        // and the second fails.
        if (Json::parse(request)["params"][1] == true)
          return std::string(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"down"}})");
        // The lists come as null and not as empty arrays. The load has to accept that and go on,
        // or the second request would never be sent.
        return std::string(R"({"jsonrpc":"2.0","id":1,"result":{"contactId":")") + kEcho +
               R"(","communities":null,"accounts":null,"collectibles":null,"verifiedTokens":null,"unverifiedTokens":null,"socialLinks":null}})";
      });
    }
    view().requestProfileShowcase(q(kEcho));
    EXPECT_TRUE(view().isShowcaseForAContactLoading());
    EXPECT_TRUE(runEventsUntil([&] { return !view().isShowcaseForAContactLoading(); })) << firstPhaseFails;
    // A failure in the first phase ends the load without asking again, hence one request; a
    // failure in the second comes after both were sent.
    EXPECT_EQ(fake_backend::requests("zephelext_getProfileShowcaseForContact").size(), firstPhaseFails ? 1u : 2u);
  }
}

TEST_F(ContactsModuleTest, AccountsByAddressComeAsAJsonArray) {
  QSignalSpy fetched(&view(), &profile_contacts::View::profileShowcaseAccountsByAddressFetched);
  fake_backend::script("zephelext_getProfileShowcaseAccountsByAddress", "[]");
  view().fetchProfileShowcaseAccountsByAddress("0xa1");
  ASSERT_TRUE(runEventsUntil([&] { return fetched.count() == 1; }));
  // Finding no account still raises the signal, with an empty array, so QML is not left waiting
  // for an answer.
  EXPECT_EQ(fetched.at(0).at(0).toString(), "[]");
  fake_backend::script("zephelext_getProfileShowcaseAccountsByAddress",
                       R"([{"contactId":"0xk","address":"0xa1","name":"Main","colorId":"blue","emoji":"","order":1}])");
  view().fetchProfileShowcaseAccountsByAddress("0xa1");
  ASSERT_TRUE(runEventsUntil([&] { return fetched.count() == 2; }));
  // The accounts come out exactly as they went in, with the same order of keys and the empty emoji
  // kept.
  EXPECT_EQ(fetched.at(1).at(0).toString(),
            R"([{"contactId":"0xk","address":"0xa1","name":"Main","colorId":"blue","emoji":"","order":1}])");
}

// QML sees the view's signals, slots and properties in this order.
TEST_F(ContactsModuleTest, TheViewsMembersKeepTheirOrder) {
  // Read from the class and not from an object, so no view is needed for this check.
  const QMetaObject& meta = profile_contacts::View::staticMetaObject;
  std::vector<std::string> signalNames, slotNames, properties;
  // Starting at the offset skips what the view inherits, such as QObject's destroyed and
  // deleteLater.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    // Whatever is not a signal is counted as a slot, invokable methods included. Qt lists a method
    // with default arguments once more for each shorter form, so adding a default would also
    // change these lists.
    const QMetaMethod method = meta.method(i);
    (method.methodType() == QMetaMethod::Signal ? signalNames : slotNames).push_back(method.name().toStdString());
  }
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) properties.push_back(meta.property(i).name());
  // Whole lists are compared, so a member that is added, renamed or moved fails here until its
  // name is entered at the same place.
  EXPECT_EQ(signalNames, (std::vector<std::string>{"contactsModelChanged", "contactInfoRequestFinished", "trustStatusRemoved",
                                                   "contactRemoved", "showcaseCollectiblesModelChanged",
                                                   "showcaseForAContactLoadingChanged",
                                                   "profileShowcaseAccountsByAddressFetched", "contactOperationFailed"}));
  EXPECT_EQ(slotNames, (std::vector<std::string>{
                           "getContactsModel", "sendContactRequest", "switchToOrCreateOneToOneChat", "acceptContactRequest",
                           "dismissContactRequest", "getLatestContactRequestForContactAsJson", "changeContactNickname",
                           "unblockContact", "blockContact", "removeContact", "markAsTrusted", "markUntrustworthy",
                           "removeTrustStatus", "shareUserUrlWithData", "shareUserUrlWithChatKey", "shareUserUrlWithENS",
                           "populateContactDetails", "requestContactInfo", "onContactInfoRequestFinished",
                           "getShowcaseContactCommunitiesModel", "getShowcaseContactAccountsModel",
                           "getShowcaseContactCollectiblesModel", "getShowcaseContactAssetsModel",
                           "getShowcaseContactSocialLinksModel", "getShowcaseCollectiblesModel",
                           "isShowcaseForAContactLoading", "fetchProfileShowcaseAccountsByAddress",
                           "requestProfileShowcase", "clearShowcaseModels"}));
  EXPECT_EQ(properties, (std::vector<std::string>{"contactsModel", "showcaseContactCommunitiesModel",
                                                  "showcaseContactAccountsModel", "showcaseContactCollectiblesModel",
                                                  "showcaseContactAssetsModel", "showcaseContactSocialLinksModel",
                                                  "showcaseCollectiblesModel", "showcaseForAContactLoading"}));
}

}  // namespace
