// The window follows the event bus: the chat sections are built once, when the last
// of the chats, communities and contacts has loaded (in any order); toasts, keychain
// requests, shown addresses, clicks and section switches reach the view; nothing
// arrives before the window has loaded.
#include <QSignalSpy>

#include <algorithm>
#include <array>

#include "core/events/event_emitter.h"
#include "modules/main_module/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/section_model.h"
#include "records/accounts/keychain_args.h"
#include "records/contacts/contact_event_args.h"
#include "records/notifications/notification_details.h"
#include "records/saved_addresses/saved_address_dto.h"
#include "records/signals/network_signals.h"
#include "records/wallet/transaction_event_args.h"
#include "records/wallet/wallet_event_args.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"
#include "services/network/service.h"
#include "services/node/service.h"
#include "services/saved_address/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "window_links_fixture.h"
#include "modules/main_module/main_module_events.h"
#include "records/devices/device_events.h"
#include "records/notifications/notification_events.h"
#include "records/signals/signal_events.h"
#include "records/wallet/network_events.h"
#include "services/mailservers/mailservers_events.h"
#include "services/node/node_events.h"

namespace {

using main_module_test::kUserKey;

using WindowEventsTest = main_module_test::WindowTest;

// Keeps the model's order and any duplicates, so a test can count an id and also check its place.
QStringList sectionIds(const bridge::SectionModel& model) {
  QStringList ids;
  for (const bridge::SectionItem& item : model.items()) ids << item.id;
  return ids;
}

TEST_F(WindowEventsTest, TheChatSectionsAreBuiltOnceWhenTheLastDataSetArrivesInAnyOrder) {
  std::array<const char*, 3> events{"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"};
  // next_permutation returns false after the highest order, so the loop covers all six only if it
  // starts from the lowest. The elements are compared as pointers, not as text, in both calls.
  std::sort(events.begin(), events.end());
  do {
    // The listener added below captures a counter local to this pass. On a shared bus it would
    // still be called in the next pass, after that counter is gone.
    m_events = std::make_shared<EventEmitter>();  // one bus per start
    start("qrScannerDialog", services());
    int mainLoaded = 0;
    m_events->on(main_module::kMainLoaded, [&](const Args&) { ++mainLoaded; });
    QSignalSpy sectionsLoaded(m_module->view(), &main_module::View::sectionsLoadedChanged);
    m_events->emitEvent(events[0], Args());
    m_events->emitEvent(events[1], Args());
    // Two of the three data sets are not enough: the placeholder section is still there and
    // active, and the remembered id is still the one given to start, so the placeholder has not
    // overwritten it.
    EXPECT_FALSE(model().hasItem(kUserKey));
    EXPECT_TRUE(model().hasItem("loadingSection"));
    expectActive("loadingSection", "qrScannerDialog");
    m_events->emitEvent(events[2], Args());
    // Reported again, a data set builds nothing more.
    m_events->emitEvent(events[0], Args());
    // Taken after the first data set was reported a second time, so the counts of one from here on
    // also rule out a rebuild by the repeated event.
    const QStringList ids = sectionIds(model());
    EXPECT_EQ(ids.count(kUserKey), 1) << ids.join(' ').toStdString();
    EXPECT_EQ(ids.back(), kUserKey);
    EXPECT_FALSE(model().hasItem("loadingSection"));
    EXPECT_EQ(model().getSectionNameById(kUserKey), "Messages");
    // The remembered "qrScannerDialog" is not what opens: the window settles on the messages
    // section and remembers that instead.
    expectActive(kUserKey, kUserKey);
    EXPECT_EQ(mainLoaded, 1);
    EXPECT_EQ(sectionsLoaded.count(), 1);
    EXPECT_TRUE(m_module->view()->getMainLoaded());
  } while (std::next_permutation(events.begin(), events.end()));
}

// The messages section does not exist until the chats have loaded, so the placeholder is active in
// its stead while the remembered id is kept. A section such as "browser" exists from the start and
// can be active at once.
TEST_F(WindowEventsTest, ARememberedMessagesSectionComesBackOnceTheChatsHaveLoaded) {
  start(kUserKey, services());
  expectActive("loadingSection", kUserKey);
  emitLoaded();
  expectActive(kUserKey, kUserKey);
  // A remembered fixed section stays active when the chats arrive.
  start("browser", services());
  expectActive("browser", "browser");
  emitLoaded();
  expectActive("browser", "browser");
}

TEST_F(WindowEventsTest, TheWindowHasLoadedOnceEveryChatSectionHas) {
  // Built by hand instead of through start(), because the chat section has to be registered before
  // load() runs.
  main_module::Module module(m_delegate, m_events, nullptr, services());
  auto section = std::make_unique<main_module_test::RecordingChatSection>(&m_sectionCalls);
  // Ownership moves into the module with the section. This plain pointer stays usable while the
  // module keeps it, and the test needs it to change the section's state later.
  main_module_test::RecordingChatSection* personal = section.get();
  personal->loaded = false;
  module.addChatSectionModule(kUserKey, std::move(section));
  module.load();
  EXPECT_EQ(m_delegate.postOnboarding, 0);
  // A report from another section makes no difference while the chat section is not loaded: the
  // delegate hears nothing yet.
  module.walletSectionDidLoad();
  EXPECT_EQ(m_delegate.postOnboarding, 0);
  // The flag has to be set before the report that follows. The module reaches its delegate on that
  // report, and with the flag still false it would go on waiting, as it did after the wallet's.
  personal->loaded = true;
  module.chatSectionDidLoad();
  EXPECT_EQ(m_delegate.postOnboarding, 1);
  module.viewDidLoad();  // later reports change nothing
  module.communitySectionDidLoad();
  EXPECT_EQ(m_delegate.postOnboarding, 1);
  module.destroy();
}

// The module is constructed but load() is not called. Its view already exists, so the spies can be
// attached, and the account record is filled in so that a handler subscribed too early would have
// all it needs to show a toast.
TEST_F(WindowEventsTest, NothingReachesTheWindowBeforeItHasLoaded) {
  main_module::Module module(m_delegate, m_events, nullptr, services());
  QSignalSpy toast(module.view(), &main_module::View::showToastAccountAdded);
  QSignalSpy popups(module.view(), &main_module::View::closePopupsRequested);
  records::wallet::AccountArgs account;
  account.account = std::make_shared<records::accounts::WalletAccountDto>();
  account.account->name = "Main";
  m_events->emitEvent(records::wallet::kAccountSavedEvent, account);
  m_events->emitEvent(notifications::kClosePopupsRequested, Args());
  EXPECT_EQ(toast.count() + popups.count(), 0);
}

TEST_F(WindowEventsTest, WalletAndDeviceEventsBecomeToasts) {
  startLoaded();
  main_module::View* view = m_module->view();
  QSignalSpy added(view, &main_module::View::showToastAccountAdded);
  QSignalSpy removed(view, &main_module::View::showToastAccountRemoved);
  QSignalSpy renamed(view, &main_module::View::showToastKeypairRenamed);
  QSignalSpy endpoint(view, &main_module::View::showNetworkEndpointUpdated);
  QSignalSpy keypairRemoved(view, &main_module::View::showToastKeypairRemoved);
  QSignalSpy imported(view, &main_module::View::showToastKeypairsImported);
  QSignalSpy paired(view, &main_module::View::showToastPairingFallbackCompleted);

  records::wallet::AccountArgs account;
  account.account = std::make_shared<records::accounts::WalletAccountDto>();
  account.account->name = "Main";
  m_events->emitEvent(records::wallet::kAccountSavedEvent, account);
  m_events->emitEvent(records::wallet::kAccountDeletedEvent, account);
  records::wallet::KeypairArgs rename;
  // A rename carries the new name inside the keypair and the old one in a field of its own, and
  // the toast gives old before new. The deletion below leaves the keypair unset and is named by
  // keyPairName alone.
  rename.keypair = records::accounts::KeypairDto{"0xk", "New", ""};
  rename.oldKeypairName = "Old";
  m_events->emitEvent(records::wallet::kKeypairNameChangedEvent, rename);
  records::wallet::KeypairArgs deleted;
  deleted.keyPairName = "Gone";
  m_events->emitEvent(records::wallet::kKeypairDeletedEvent, deleted);
  records::wallet::NetworkEndpointArgs network;
  network.isTest = true;
  network.networkName = "Sepolia";
  m_events->emitEvent(records::wallet::kNetworkEndPointUpdatedEvent, network);
  // A failed import has an error and no keypairs. The toast still appears, with an empty text, a
  // zero and the error.
  records::wallet::KeypairsArgs none;
  none.error = "timeout";
  m_events->emitEvent(records::wallet::kImportedKeypairsEvent, none);
  m_events->emitEvent(devices::kPairingFallbackCompleted, Args());

  // ASSERT where an argument is read next: at(0) on a spy that caught nothing would read past the
  // end of its list, so the test has to stop first.
  ASSERT_EQ(added.count(), 1);
  EXPECT_EQ(added.at(0).at(0).toString(), "Main");
  EXPECT_EQ(removed.count(), 1);
  ASSERT_EQ(renamed.count(), 1);
  EXPECT_EQ(renamed.at(0), (QVariantList{"Old", "New"}));
  ASSERT_EQ(keypairRemoved.count(), 1);
  EXPECT_EQ(keypairRemoved.at(0).at(0).toString(), "Gone");
  ASSERT_EQ(endpoint.count(), 1);
  EXPECT_EQ(endpoint.at(0), (QVariantList{"Sepolia", true}));
  ASSERT_EQ(imported.count(), 1);
  EXPECT_EQ(imported.at(0), (QVariantList{"", 0, "timeout"}));
  EXPECT_EQ(paired.count(), 1);
}

TEST_F(WindowEventsTest, TransactionReportsBecomeToastsWhenTheyHaveSomethingToShow) {
  main_module::Services s = services();
  // The saved address service must be in the services before start() hands them to the window, and
  // it has to hold Bob by the time a toast looks up the recipient.
  auto saved = std::make_shared<saved_address::Service>(nullptr, m_events, nullptr, s.settings);
  auto bob = std::make_shared<records::saved_addresses::SavedAddressDto>();
  bob->name = "Bob";
  bob->address = "0xb0b";
  saved->setSavedAddresses({bob});
  s.savedAddress = saved;
  start("", s);
  QSignalSpy toast(m_module->view(), &main_module::View::showTransactionToast);
  records::wallet::TransactionArgs started;
  started.status = "Sending";
  m_events->emitEvent(records::wallet::kSendingTransactionsStartedEvent, started);
  EXPECT_EQ(toast.count(), 0);  // a send that started well shows nothing yet
  // The same record goes out a second time with only the error added, so the error alone is what
  // makes a started send show a toast.
  started.sendDetails.errorResponse = records::wallet::ErrorResponse{"no route", "R1"};
  m_events->emitEvent(records::wallet::kSendingTransactionsStartedEvent, started);
  ASSERT_EQ(toast.count(), 1);
  EXPECT_EQ(toast.at(0).at(36).toString(), "Sending");  // the event's status, beside its error
  EXPECT_EQ(toast.at(0).at(37).toString(), "no route");
  // A new record without the error above. Both a sent transaction and a changed status show a
  // toast even when nothing failed, which brings the count from 1 to 3.
  records::wallet::TransactionArgs status;
  status.status = "Success";
  m_events->emitEvent(records::wallet::kTransactionSentEvent, status);
  m_events->emitEvent(records::wallet::kTransactionStatusChangedEvent, status);
  EXPECT_EQ(toast.count(), 3);
  EXPECT_EQ(toast.at(2).size(), 38);
  // A recipient that is no wallet account is named after the saved address, whatever
  // the letter case of the report's address.
  status.sendDetails.toAddress = "0xB0B";
  m_events->emitEvent(records::wallet::kTransactionSentEvent, status);
  ASSERT_EQ(toast.count(), 4);
  // The address is shown as the report wrote it, while the lookup of its name ignores letter case:
  // "0xB0B" finds the "0xb0b" saved for Bob.
  EXPECT_EQ(toast.at(3).at(6).toString(), "0xB0B");
  EXPECT_EQ(toast.at(3).at(7).toString(), "Bob");
}

// The toast's values carry base units and the asset's symbol or key: the window asks the
// main module for the amount in the token's units, whose decimals differ by token.
TEST_F(WindowEventsTest, TransactionAmountsShowInTheUnitsOfTheirTokenOnTheirChain) {
  main_module::Services s = services();
  auto networks = std::make_shared<network::Service>(m_events, s.settings);
  s.token = std::make_shared<token::Service>(m_events, nullptr, networks, s.settings);
  // Builds a token from the fields the amount lookup depends on. The key names one token on one
  // chain, while tokens sharing a group key are the same asset on several chains.
  const auto token = [](const char* key, const char* group, const char* symbol, std::int64_t decimals,
                        std::int64_t chainId) {
    records::wallet::TokenItemFields itemFields;
    itemFields.key = key;
    itemFields.groupKey = group;
    itemFields.symbol = symbol;
    itemFields.decimals = decimals;
    itemFields.chainId = chainId;
    auto item = std::make_shared<const records::wallet::TokenItemObj>(itemFields);
    return token::TokenItem(item);
  };
  // USDX has 6 decimals on chain 10 and 8 on chain 1, and ETH is known on chain 1 only. A lookup
  // that took no notice of the chain would give wrong amounts below.
  s.token->addTokensToGroups({token("1-0x0", "eth-native", "ETH", 18, 1), token("10-0xu", "usdx", "USDX", 6, 10),
                              token("1-0xu", "usdx", "USDX", 8, 1)});
  start("", s);
  main_module::View* view = m_module->view();
  struct Case {
    qlonglong chainId;
    const char* asset;
    const char* amount;
    const char* shown;
  };
  // The same 1500000 is 1.5 with 6 decimals and 0.015 with 8. For the key "10-0xu" the 6 decimals
  // of chain 10 apply even though chain 1 is passed: 250000000 gives 250, where 8 decimals would
  // give 2.5. The text shows the symbol in either case, not the key.
  for (const Case& c : {Case{1, "ETH", "500000000000000000", "0.5 ETH"}, Case{1, "ETH", "2000000000000000000", "2 ETH"},
                        Case{1, "ETH", "1", "0.000000000000000001 ETH"}, Case{1, "ETH", "0", "0 ETH"},
                        Case{10, "USDX", "1500000", "1.5 USDX"}, Case{1, "USDX", "1500000", "0.015 USDX"},
                        // a token key names its token whatever the chain
                        Case{1, "10-0xu", "250000000", "250 USDX"},
                        // an asset not known on that chain keeps its base units
                        Case{10, "ETH", "500000000000000000", "500000000000000000 ETH"},
                        Case{1, "ETH", "12abc", "12abc ETH"}})
    EXPECT_EQ(view->transactionAmountText(c.chainId, c.asset, c.amount).toStdString(), c.shown)
        << c.chainId << " " << c.asset << " " << c.amount;
}

TEST_F(WindowEventsTest, KeychainRequestsAndAnswersPassThroughTheWindow) {
  startLoaded();
  main_module::View* view = m_module->view();
  QSignalSpy get(view, &main_module::View::requestGetCredentialFromKeychain);
  QSignalSpy store(view, &main_module::View::requestStoreCredentialToKeychain);
  // A bare record is enough here because the request takes nothing from the event: the key sent to
  // the view comes from the window itself. Storing does need a record, for the credential's data.
  m_events->emitEvent(records::accounts::kKeychainGetCredentialEvent, Args());
  records::accounts::KeychainCredentialArgs credential;
  credential.data = "s3cret";
  m_events->emitEvent(records::accounts::kKeychainStoreCredentialEvent, credential);
  ASSERT_EQ(get.count(), 1);
  EXPECT_EQ(get.at(0).at(0).toString(), "0xkeyuid");
  ASSERT_EQ(store.count(), 1);
  EXPECT_EQ(store.at(0), (QVariantList{"0xkeyuid", "s3cret"}));

  std::vector<std::string> answers;
  m_events->on(records::accounts::kKeychainServiceSuccessEvent, [&](const Args& args) {
    answers.push_back("ok:" + argsAs<records::accounts::KeychainSuccessArgs>(args).data);
  });
  m_events->on(records::accounts::kKeychainServiceErrorEvent, [&](const Args&) { answers.push_back("error"); });
  // The view turns each answer into a bus event before the call returns, so the list can be
  // compared right after. A failed read drops its text, and a successful store reports success
  // with empty data, which gives the bare "ok:".
  view->requestGetCredentialFromKeychainResult(true, "pw");
  view->requestGetCredentialFromKeychainResult(false, "ignored");
  view->credentialStoredToKeychainResult(true);
  view->credentialStoredToKeychainResult(false);
  EXPECT_EQ(answers, (std::vector<std::string>{"ok:pw", "error", "ok:", "error"}));
}

TEST_F(WindowEventsTest, ShownAddressesAreMarkedOneByOneInOrder) {
  startLoaded();
  // One scripted answer is a success and the other an error, yet three requests are expected: a
  // failure for one address must not keep the following ones from being sent.
  fake_backend::scriptOnce("accounts_addressWasShown", "null");
  fake_backend::scriptError("accounts_addressWasShown", -32000, "db busy");
  records::wallet::WalletAddressesArgs shown;
  shown.addresses = {"0x1", "0x2", "0x3"};
  m_events->emitEvent(records::wallet::kMarkWalletAddressesAsShownEvent, shown);
  m_module->view()->addressWasShown("");  // nothing to mark
  const auto requests = fake_backend::requests("accounts_addressWasShown");
  // The loop indexes three requests, so the size must hold first. It also shows that the empty
  // address sent none, as that would have been a fourth.
  ASSERT_EQ(requests.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NE(requests[i].find("\"0x" + std::to_string(i + 1) + "\""), std::string::npos) << requests[i];
}

TEST_F(WindowEventsTest, SwitchingClicksAndSignalsReachTheirPlaces) {
  main_module::Services s = services();
  // Kept in a local variable as well as in the services, so that the test can change the
  // connection state of the very service the window reads.
  auto node = std::make_shared<node::Service>(m_events, s.settings, nullptr);
  s.node = node;
  startLoaded("", s);
  main_module::View* view = m_module->view();
  // A chat section switch opens the chat at its message.
  notifications::ActiveSectionChatArgs open;
  open.sectionId = kUserKey;
  open.chatId = "chat-1";
  open.messageId = "m-1";
  m_events->emitEvent(notifications::kMakeSectionChatActive, open);
  EXPECT_EQ(m_sectionCalls.back(), "message:chat-1/m-1");
  // A click on a contact request's desktop notification leads to the requests.
  QSignalSpy center(view, &main_module::View::openActivityCenter);
  // The chat switch above left the messages section active. Moving to the wallet first makes the
  // return by the click visible.
  m_module->setActiveSectionById("wallet");
  notifications::ClickedNotificationArgs click;
  click.details.notificationType = notifications::NotificationType::NewContactRequest;
  click.details.sectionId = kUserKey;
  m_events->emitEvent(notifications::kOsNotificationClicked, click);
  EXPECT_EQ(m_module->getActiveSectionId(), kUserKey);
  ASSERT_EQ(center.count(), 1);
  EXPECT_EQ(center.at(0).at(0).toLongLong(), 5);

  QSignalSpy mailserver(view, &main_module::View::mailserverNotWorking);
  QSignalSpy connected(view, &main_module::View::messagingNetworkConnected);
  QSignalSpy network(view, &main_module::View::appNetworkChanged);
  EXPECT_FALSE(view->isMessagingNetworkConnected());
  m_events->emitEvent(mailservers::kMailserverNotWorking, Args());
  node->setConnected(true);  // the node service tells the window
  m_events->emitEvent(records::wallet::kNetworkEnabledUpdated, Args());
  EXPECT_EQ(mailserver.count() + connected.count() + network.count(), 3);
  EXPECT_TRUE(view->isMessagingNetworkConnected()) << "the flag is the node service's";

  notifications::ToggleSectionArgs toggle;
  toggle.sectionType = std::uint8_t(bridge::SectionType::Browser);
  // The toggle inverts whatever state it finds, so the state is read beforehand and the check does
  // not depend on the section's default. The event names the section by its type, not by its id.
  const bool browser = model().getSectionItemById("browser").enabled;
  m_events->emitEvent(notifications::kToggleSection, toggle);
  EXPECT_EQ(model().getSectionItemById("browser").enabled, !browser);
}

TEST_F(WindowEventsTest, BadgesFollowTheSectionsAndTheMediaServerPort) {
  startLoaded();
  QSignalSpy available(m_module->view(), &main_module::View::notificationAvailableChanged);
  // The total goes out through an object shared by the whole process, not through the view, hence
  // a spy of its own.
  QSignalSpy count(global::getGlobalEvents(), &global::GlobalEvents::notificationsCountChanged);
  // The same report twice: availability is signalled only when it changes, so once. The second 3
  // replaces the first instead of adding to it, so the total stays 3 and not 6.
  m_module->onNotificationsUpdated(kUserKey, true, 3);
  m_module->onNotificationsUpdated(kUserKey, true, 3);
  EXPECT_TRUE(m_module->view()->notificationAvailable());
  EXPECT_EQ(available.count(), 1);
  ASSERT_EQ(count.count(), 2);  // the total goes out every time
  EXPECT_EQ(count.at(1).at(0).toLongLong(), 3);
  // A fixed section's badge is not the messages' total.
  m_module->onNotificationsUpdated("wallet", true, 4);
  // Only the latest total is read, so it does not matter whether the wallet's badge caused another
  // emission. Counting its 4 would have made the total 7.
  EXPECT_EQ(count.last().at(0).toLongLong(), 3);

  // Attached after the badge updates, so only changes caused by the media server's signal are
  // counted.
  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  auto signal = std::make_shared<signal_records::MediaServerStartedSignal>();
  signal->port = 4242;
  m_events->emitEvent(signal_records::kMediaServerStartedSignal, *signal);
  EXPECT_EQ(changed.count(), 0);  // no section shows a media-server image
}

}  // namespace
