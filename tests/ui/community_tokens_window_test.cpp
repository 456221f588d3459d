// The Tokens page of a community the user owns, in the logged-in window on the local
// backend: reached from the section's header (a plain member's section has no such
// button), its operations each asking for their fee, a request that cannot go on
// answered under its operation as plain text, and the window's notes of a received
// token, a received owner token (declined here) and a lost ownership; and the owner's
// walk: the owner and master tokens deployed, then a collectible, two of it airdropped
// to the paying account (which the window announces), one burnt and one destroyed at
// its holder, each signed by password and told by its toast, the supply, what is left
// to mint and the holders following. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QHash>
#include <QQuickItem>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "modules/communities/module.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/services.h"
#include "modules/communities/tokens/module.h"
#include "modules/communities/tokens/view.h"
#include "modules/communities/view.h"
#include "modules/communities/wallet_accounts_view.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "qml_bridge/token_permissions_model.h"
#include "qml_bridge/wallet_networks_view.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/community_tokens/community_token_events.h"
#include "services/community_tokens/service.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/token/token_events.h"
#include "services/wallet_account/service.h"
#include "services/transaction/service.h"
#include "tests/ui/community_window.h"
#include "tests/ui/password_profile.h"
#include "tests/ui/standin_journal.h"
#include "tests/support/environment.h"

namespace {

// The wallet's networks view as the tokens page reads it: its list of networks, nothing else.
struct ListedNetworks : bridge::WalletNetworksDelegate {
  QStandardItemModel* list = nullptr;
  QVariant areTestNetworksEnabled() override { return false; }
  void toggleTestNetworksEnabled() override {}
  QVariant flatNetworks() override { return QVariant::fromValue(static_cast<QObject*>(list)); }
  QVariant rpcProviders() override { return {}; }
  QVariant enabledChainIds() override { return {}; }
  void toggleNetwork(qlonglong) override {}
  void enableNetwork(qlonglong) override {}
  QString getBlockExplorerTxURL(qlonglong) override { return {}; }
  void setNetworkActive(qlonglong, bool) override {}
  void updateNetworkEndPointValues(qlonglong, const QString&, const QString&) override {}
  void fetchChainIdForUrl(const QString&, bool) override {}
};

using json = nlohmann::ordered_json;
using ui_test::runAction;

// A community's id is its public key, a point of the curve: the token URI of its
// deployments is made from the key in its other compression.
const QString kHerons = "0x03" + QString(64, '8');
const QString kLarks = "0x03" + QString(64, '7');

const QString kPassword = "tokens-page-password";
// The chain the page deploys on, as the backend's network list names it.
const QString kChainName = "Sepolia";

// An owner's community is one this profile is the control node of.
json communityRecord(const QString& id, const char* name, int memberRole) {
  return {{"id", id.toStdString()},
          {"name", name},
          {"memberRole", memberRole},
          {"isControlNode", memberRole == 1},
          {"chats", {{"general", {{"id", "general"}, {"name", "general"}, {"categoryId", ""}, {"position", 0}}}}}};
}

class CommunityTokensWindow : public ui_test::CommunityWindow {
 protected:
  // The community the profile owns, as the backend stores it.
  virtual json heronsRecord() const { return communityRecord(kHerons, "Herons <b>", 1); }
  void beforeStart() override {
    // A profile made as the onboarding makes one, with its default wallet account, which
    // pays and signs.
    m_keyUid = ui_test::createPasswordProfile(m_dir, kPassword.toStdString());
    ASSERT_FALSE(m_keyUid.empty());
    runAction("community", {{"community", heronsRecord()}});
    runAction("community", {{"community", communityRecord(kLarks, "Larks", 0)}});
  }
  void beforeWindow() override {
    records::settings::SettingsDto settings;
    settings.currency = "usd";
    m_settings->setSettings(std::move(settings));
    m_network->init();
    m_tokenService->init();
    m_wallet->init();
    m_transactions->init();
    m_tokens->init();
    m_portal = std::make_unique<communities::Module>(
        m_events, *m_module,
        communities::Module::Services{m_community, m_chat, m_pool, m_tokens, m_network, m_transactions,
                                      m_tokenService});
    m_portal->load();
  }
  // The window's signing module signs by password over the transaction service; the
  // main module follows the token outcomes (supplies, holders, toasts) as the program's does.
  void addServices(main_module::Services& services) override {
    services.transaction = m_transactions;
    services.communityTokens = m_tokens;
    services.walletAccount = m_wallet;
    services.token = m_tokenService;
    services.network = m_network;
  }
  void addContextProperties(QQmlContext& root) override {
    root.setContextProperty("communitiesModule", QVariant::fromValue(static_cast<QObject*>(&m_portal->view())));
    root.setContextProperty("communityWalletAccounts",
                            QVariant::fromValue(static_cast<QObject*>(&m_portal->walletAccountsView())));
    // The wallet's networks as the page lists them: the two the backend always has.
    m_networks.setItemRoleNames(
        {{Qt::UserRole + 1, "chainId"}, {Qt::UserRole + 2, "chainName"}, {Qt::UserRole + 3, "nativeCurrencySymbol"}});
    for (const auto& [chainId, name] : {std::pair{11155111, "Sepolia"}, std::pair{1, "Mainnet"}}) {
      auto* row = new QStandardItem();
      row->setData(chainId, Qt::UserRole + 1);
      row->setData(QString::fromLatin1(name), Qt::UserRole + 2);
      row->setData(QStringLiteral("ETH"), Qt::UserRole + 3);
      m_networks.appendRow(row);
    }
    m_listedNetworks.list = &m_networks;
    root.setContextProperty("networksModule", &m_networksView);
    root.setContextProperty("communityTokensModule",
                            QVariant::fromValue(static_cast<QObject*>(&m_portal->tokensModule().view())));
  }
  void TearDown() override {
    m_window.reset();
    m_portal.reset();
    m_tokens->destroy();
    m_transactions->destroy();
    m_tokenService->destroy();
    LoggedInWindow::TearDown();
  }
  QString text(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  // Presses a button of the page from the keyboard: the operations below the fold are
  // reached as a keyboard user reaches them, without scrolling.
  void press(QQuickItem* button) {
    ASSERT_NE(button, nullptr);
    button->forceActiveFocus();
    ASSERT_TRUE(runEventsUntil([&] { return button->hasActiveFocus(); }));
    QTest::keyClick(m_window.get(), Qt::Key_Space);
  }
  // Asks for the operation's fee and waits for it.
  void reviewFee(const QString& op) {
    QQuickItem* review = waitFor(op + "ReviewButton");
    ASSERT_NE(review, nullptr) << op.toStdString();
    ASSERT_TRUE(runEventsUntil([&] { return review->isEnabled(); })) << op.toStdString();
    press(review);
    ASSERT_TRUE(runEventsUntil([&] { return (drawn(op + "FeeText") && text(op + "FeeText").startsWith("Fee: ")) || drawn(op + "ErrorText"); }))
        << op.toStdString();
    ASSERT_FALSE(drawn(op + "ErrorText")) << text(op + "ErrorText").toStdString();
  }
  // Signs the operation in review with the profile's password in the prompt it opens.
  void signWithPassword(const QString& op) {
    QQuickItem* sign = waitFor(op + "SignButton");
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return sign->isEnabled(); })) << op.toStdString();
    press(sign);
    ASSERT_TRUE(runEventsUntil([&] { return drawn("signingSecretField") || drawn(op + "ErrorText"); }))
        << op.toStdString();
    ASSERT_FALSE(drawn(op + "ErrorText")) << text(op + "ErrorText").toStdString();
    typeInto("signingSecretField", kPassword);
    click(waitFor("signingConfirmButton"));
    ASSERT_TRUE(runEventsUntil([&] { return !drawn("signingSecretField"); })) << op.toStdString();
    ASSERT_TRUE(runEventsUntil([&] { return drawn(op + "StatusText") || drawn(op + "ErrorText"); }));
    ASSERT_FALSE(drawn(op + "ErrorText")) << text(op + "ErrorText").toStdString();
  }
  // The title and subtitle of every banner the window shows from now on, as
  // "title | subtitle", kept however briefly the banner stays.
  void recordBanners() {
    main_module::EphemeralNotificationModel& model = m_module->view()->viewEphemeralNotificationModel();
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [this, &model](const QModelIndex&, int first, int last) {
      const auto& items = model.items();
      for (int row = first; row <= last && row < int(items.size()); ++row) {
        const QString text = items[row].title + " | " + items[row].subTitle;
        m_banners << text;
        QStringList beside;
        for (int other = 0; other < int(items.size()); ++other)
          if (other < first || other > last) beside << items[other].title + " | " + items[other].subTitle;
        m_shownBeside.insert(text, beside);
      }
    });
  }
  bool bannerShown(const QString& text) {
    return runEventsUntil([&] { return m_banners.contains(text); });
  }
  // The toast of an operation under way, then its done form in its place: when the
  // done form came, the window no longer showed the one under way (however long a
  // banner stays), nor does it now.
  void expectDoneReplacesPending(const QString& pending, const QString& done) {
    EXPECT_TRUE(bannerShown(pending)) << m_banners.join("\n").toStdString();
    ASSERT_TRUE(bannerShown(done)) << m_banners.join("\n").toStdString();
    EXPECT_FALSE(m_shownBeside.value(done).contains(pending))
        << pending.toStdString() << " still showed beside " << done.toStdString();
    const auto& items = m_module->view()->viewEphemeralNotificationModel().items();
    for (const auto& banner : items) EXPECT_NE(banner.title + " | " + banner.subTitle, pending);
  }
  // Whether the item lies wholly inside the page's scrolled viewport.
  bool inViewport(QQuickItem* target) {
    QQuickItem* scroll = item("communityTokensScroll");
    if (!target || !scroll) return false;
    const QRectF box = target->mapRectToItem(scroll, QRectF(0, 0, target->width(), target->height()));
    return box.top() >= 0 && box.bottom() <= scroll->height();
  }
  // Waits for the banner whose title is `title`, shown as plain text, its subtitle
  // starting with `subTitle`.
  void expectReceivedBanner(const QString& title, const QString& subTitle) {
    main_module::EphemeralNotificationModel& shown = m_module->view()->viewEphemeralNotificationModel();
    QString timestamp;
    ASSERT_TRUE(runEventsUntil([&] {
      for (const auto& note : shown.items())
        if (note.title == title) timestamp = note.timestamp;
      return !timestamp.isEmpty();
    })) << title.toStdString();
    QQuickItem* banner = waitFor("banner_" + timestamp);
    ASSERT_NE(banner, nullptr);
    QQuickItem* titleText = below(banner, "bannerTitle");
    ASSERT_NE(titleText, nullptr);
    EXPECT_EQ(titleText->property("text").toString(), title);
    EXPECT_EQ(titleText->property("textFormat").toInt(), int(Qt::PlainText));
    QQuickItem* subTitleText = below(banner, "bannerSubTitle");
    ASSERT_NE(subTitleText, nullptr);
    EXPECT_TRUE(subTitleText->property("text").toString().startsWith(subTitle))
        << subTitleText->property("text").toString().toStdString();
  }
  // Waits for the token's row to say it is deployed.
  bool deployedRow(const QString& symbol) {
    return runEventsUntil([&] { return text("communityTokenRow_" + symbol).endsWith(", deployed"); });
  }

  // The Tokens page of the section, once open.
  QQuickItem* openTokensPage(const QString& id) {
    if (!openSection(id) || !runEventsUntil([&] { return drawn("communityTokensButton"); })) return nullptr;
    if (!settled(item("communityTokensButton"))) return nullptr;
    click(item("communityTokensButton"));
    return waitFor("communityTokensPage");
  }

  // The wallet's services a fee is told in: its native token and the fiat currency.
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<network::Service> m_network = std::make_shared<network::Service>(m_events, m_settings);
  std::shared_ptr<token::Service> m_tokenService =
      std::make_shared<token::Service>(m_events, m_pool, m_network, m_settings);
  std::shared_ptr<currency::Service> m_currency =
      std::make_shared<currency::Service>(m_events, m_pool, m_tokenService, m_settings);
  std::shared_ptr<transaction::Service> m_transactions =
      std::make_shared<transaction::Service>(m_events, m_pool, m_currency, m_network, m_settings, m_tokenService);
  // The wallet's accounts name the one a received token went to.
  std::shared_ptr<wallet_account::Service> m_wallet = std::make_shared<wallet_account::Service>(
      m_events, m_pool, m_settings, nullptr, m_tokenService, m_network, m_currency);
  std::shared_ptr<community_tokens::Service> m_tokens = std::make_shared<community_tokens::Service>(
      m_events, m_pool, m_network, m_transactions, m_tokenService, m_settings, m_wallet, nullptr, m_community,
      m_currency);
  std::unique_ptr<communities::Module> m_portal;
  QStringList m_banners;
  // Per banner shown, the banners the window showed beside it when it came.
  QHash<QString, QStringList> m_shownBeside;
  QStandardItemModel m_networks;
  ListedNetworks m_listedNetworks;
  bridge::WalletNetworksView m_networksView{m_listedNetworks};
};

TEST_F(CommunityTokensWindow, TheOwnersTokensPageAsksForFeesAndSaysWhyOneCannotGoOn) {
  // A plain member has no Tokens page.
  ASSERT_NE(openSection(kLarks), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return drawn("communityMembersButton"); }));
  EXPECT_FALSE(drawn("communityTokensButton"));

  QQuickItem* page = openTokensPage(kHerons);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(text("communityTokensTitle"), "Tokens of Herons <b>") << "the community's name is plain text";
  // The profile's default account pays and signs.
  QQuickItem* accounts = waitFor("communityTokensAccountBox");
  ASSERT_NE(accounts, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return accounts->property("count").toInt() >= 1; }));

  // A token needs the owner and master tokens first: the page says so under it.
  typeInto("tokenNameField", "Heron Pass");
  typeInto("tokenSymbolField", "HPASS");
  typeInto("tokenSupplyField", "10");
  QQuickItem* review = waitFor("deployReviewButton");
  ASSERT_NE(review, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return review->isEnabled(); }));
  click(review);
  ASSERT_TRUE(runEventsUntil([&] { return drawn("deployErrorText"); }));
  EXPECT_EQ(text("deployErrorText"), "Owner token and master token not deployed");
  EXPECT_FALSE(item("deploySignButton")->isEnabled());

  // The owner and master tokens ask for their fee; the page waits for it or its reason.
  QQuickItem* owner = waitFor("ownerTokensReviewButton");
  ASSERT_NE(owner, nullptr);
  ASSERT_TRUE(owner->isEnabled());
  click(owner);
  ASSERT_TRUE(runEventsUntil([&] { return drawn("ownerTokensFeeText") || drawn("ownerTokensErrorText"); }));
  EXPECT_FALSE(drawn("deployErrorText")) << "only the operation in review shows its state";
  shot("community_tokens_page");

  // Escape leaves the page for the channel.
  page->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("communityTokensPage"); }));
}

TEST_F(CommunityTokensWindow, TheOwnerDeploysAirdropsToHimselfBurnsAndDestructs) {
  recordBanners();
  QQuickItem* page = openTokensPage(kHerons);
  ASSERT_NE(page, nullptr);
  QQuickItem* accounts = waitFor("communityTokensAccountBox");
  ASSERT_NE(accounts, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return accounts->property("count").toInt() >= 1; }));
  const QString me = page->property("fromAddress").toString();
  ASSERT_FALSE(me.isEmpty());

  // A card below the fold, reached by Tab, scrolls into view.
  QQuickItem* holderField = waitFor("destructHolderField");
  ASSERT_NE(holderField, nullptr);
  ASSERT_TRUE(settled(holderField));
  ASSERT_FALSE(inViewport(holderField)) << "the remote destruct card starts below the fold";
  QQuickItem* close = waitFor("closeCommunityTokens");
  close->forceActiveFocus();
  ASSERT_TRUE(runEventsUntil([&] { return close->hasActiveFocus(); }));
  for (int presses = 0; presses < 60 && !holderField->hasActiveFocus(); ++presses) {
    QTest::keyClick(m_window.get(), Qt::Key_Tab);
    runEventsFor(10);
  }
  ASSERT_TRUE(holderField->hasActiveFocus());
  EXPECT_TRUE(runEventsUntil([&] { return inViewport(holderField); }));
  shot("community_tokens_tabbed");

  // The owner and token master tokens: fee, password, then both listed as deployed.
  reviewFee("ownerTokens");
  signWithPassword("ownerTokens");
  // The toast tells the deployment, not a transfer of nothing to the zero address.
  EXPECT_TRUE(bannerShown("Deploying Owner-Herons <b> and TMaster-Herons <b> | In Herons <b>")) << m_banners.join("\n").toStdString();
  ASSERT_TRUE(deployedRow("OWNHER")) << text("communityTokenRow_OWNHER").toStdString();
  ASSERT_TRUE(deployedRow("TMHER")) << text("communityTokenRow_TMHER").toStdString();
  // The chain's confirmation moves the toast to its done form, in its place.
  expectDoneReplacesPending("Deploying Owner-Herons <b> and TMaster-Herons <b> | In Herons <b>",
                            "Owner-Herons <b> and TMaster-Herons <b> deployed | In Herons <b>");
  // Each row names the chain its contract lives on.
  EXPECT_TRUE(text("communityTokenRow_OWNHER").startsWith("Owner-Herons <b> (OWNHER), " + kChainName + ", supply"))
      << text("communityTokenRow_OWNHER").toStdString();
  QQuickItem* owner = item("ownerTokensReviewButton");
  ASSERT_TRUE(runEventsUntil([&] { return !owner->isEnabled(); })) << "they are deployed once";
  shot("community_tokens_deployed");

  // Then a collectible of ten.
  typeInto("tokenNameField", "Heron Pass");
  typeInto("tokenSymbolField", "HPASS");
  typeInto("tokenSupplyField", "10");
  reviewFee("deploy");
  signWithPassword("deploy");
  ASSERT_TRUE(deployedRow("HPASS")) << text("communityTokenRow_HPASS").toStdString();
  EXPECT_TRUE(text("communityTokenRow_HPASS").contains("supply 10, 10 left to mint"))
      << text("communityTokenRow_HPASS").toStdString();
  expectDoneReplacesPending("Deploying Heron Pass | In Herons <b>", "Heron Pass deployed | In Herons <b>");
  EXPECT_TRUE(text("communityTokenRow_HPASS").startsWith("Heron Pass (HPASS), " + kChainName + ", supply"))
      << text("communityTokenRow_HPASS").toStdString();

  // Two of it to the account that pays, minted once the chain confirms.
  auto airdropped = std::make_shared<std::optional<community_tokens::ContractTransactionState>>();
  m_events->on(community_tokens::kAirdropStatusEvent,
               [airdropped](const community_tokens::AirdropArgs& args) { *airdropped = args.status; });
  QQuickItem* airdropToken = waitFor("airdropTokenBox");
  ASSERT_NE(airdropToken, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return airdropToken->property("count").toInt() == 1; }));
  EXPECT_EQ(airdropToken->property("currentText").toString(), "Heron Pass (HPASS)");
  typeInto("airdropAmountField", "2");
  press(waitFor("airdropToMeButton"));
  reviewFee("airdrop");
  signWithPassword("airdrop");
  ASSERT_TRUE(runEventsUntil([&] { return *airdropped == community_tokens::ContractTransactionState::Completed; }));
  expectDoneReplacesPending("Airdropping Heron Pass | In Herons <b>", "Heron Pass airdropped | In Herons <b>");
  // The account the tokens went to is the profile's own: the window says so in a banner.
  expectReceivedBanner("You received 2.0 HPASS", "From Herons <b>, in ");
  const QString holder = "communityTokenHolder_HPASS_" + me.toLower();
  ASSERT_TRUE(runEventsUntil([&] { return text(holder).endsWith(": 2"); })) << text(holder).toStdString();
  EXPECT_TRUE(runEventsUntil([&] { return text("communityTokenRow_HPASS").contains("supply 10, 8 left to mint"); }))
      << text("communityTokenRow_HPASS").toStdString();

  // And one burnt, which the chain confirms.
  auto burnt = std::make_shared<std::optional<community_tokens::ContractTransactionState>>();
  m_events->on(community_tokens::kTokenBurnStatusEvent,
               [burnt](const community_tokens::RemoteDestructArgs& args) { *burnt = args.status; });
  QQuickItem* burnToken = waitFor("burnTokenBox");
  ASSERT_NE(burnToken, nullptr);
  EXPECT_EQ(burnToken->property("currentText").toString(), "Heron Pass (HPASS)");
  typeInto("burnAmountField", "1");
  reviewFee("burn");
  signWithPassword("burn");
  ASSERT_TRUE(runEventsUntil([&] { return *burnt == community_tokens::ContractTransactionState::Completed; }));
  EXPECT_FALSE(drawn("burnErrorText"));
  expectDoneReplacesPending("Burning Heron Pass | In Herons <b>", "Heron Pass burnt | In Herons <b>");
  // One fewer to mint: the supply is nine, seven of them left.
  EXPECT_TRUE(runEventsUntil([&] { return text("communityTokenRow_HPASS").contains("supply 9, 7 left to mint"); }))
      << text("communityTokenRow_HPASS").toStdString();

  // One of the two pieces destroyed at the account that holds them.
  auto destructed = std::make_shared<std::optional<community_tokens::ContractTransactionState>>();
  m_events->on(community_tokens::kTokenRemoteDestructStatusEvent,
               [destructed](const community_tokens::RemoteDestructArgs& args) { *destructed = args.status; });
  QQuickItem* destructToken = waitFor("destructTokenBox");
  ASSERT_NE(destructToken, nullptr);
  EXPECT_EQ(destructToken->property("currentText").toString(), "Heron Pass (HPASS)");
  typeInto("destructHolderField", me);
  typeInto("destructAmountField", "1");
  reviewFee("destruct");
  signWithPassword("destruct");
  ASSERT_TRUE(runEventsUntil([&] { return *destructed == community_tokens::ContractTransactionState::Completed; }));
  EXPECT_FALSE(drawn("destructErrorText"));
  expectDoneReplacesPending("Destroying Heron Pass remotely | In Herons <b>",
                            "Heron Pass destroyed remotely | In Herons <b>");
  EXPECT_TRUE(runEventsUntil([&] { return text(holder).endsWith(": 1"); })) << text(holder).toStdString();
  // The destroyed piece leaves the supply; what is left to mint stays.
  EXPECT_TRUE(runEventsUntil([&] { return text("communityTokenRow_HPASS").contains("supply 8, 7 left to mint"); }))
      << text("communityTokenRow_HPASS").toStdString();
  for (const QString& banner : m_banners) EXPECT_FALSE(banner.contains("0x0000")) << banner.toStdString();
  // The list of the community's tokens at the foot of the page, for the picture.
  auto* flick = item("communityTokensScroll")->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(flick, nullptr);
  flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->height());
  shot("community_tokens_destructed");
}

TEST_F(CommunityTokensWindow, ReceivedTokensAndOwnershipChangesShowInTheWindow) {
  ASSERT_NE(openSection(kHerons), nullptr);
  community_tokens::CommunityTokenReceivedArgs received;
  received.name = "Heron Pass";
  received.symbol = "HPASS";
  received.communityId = kHerons.toStdString();
  received.communityName = "Herons";
  received.amount = 2.0;
  received.tokenType = 2;
  received.accountName = "Main";
  m_events->emitEvent(community_tokens::kTokenReceivedEvent, received);
  main_module::EphemeralNotificationModel& shown = m_module->view()->viewEphemeralNotificationModel();
  ASSERT_TRUE(runEventsUntil([&] { return !shown.items().empty(); }));
  EXPECT_EQ(shown.items().back().title, "You received 2.0 HPASS");
  EXPECT_EQ(shown.items().back().subTitle, "From Herons, in Main");
  ASSERT_NE(waitFor("banner_" + shown.items().back().timestamp), nullptr);

  community_tokens::OwnerTokenReceivedArgs ownerToken;
  ownerToken.communityId = kLarks.toStdString();
  ownerToken.communityName = "Larks <i>";
  ownerToken.chainId = 1;
  m_events->emitEvent(community_tokens::kOwnerTokenReceivedEvent, ownerToken);
  ASSERT_NE(waitFor("communityTokenBanner_owner"), nullptr);
  EXPECT_EQ(text("communityTokenBannerText"),
            "You received the owner token of Larks <i>. Finalise to become its owner, or decline.");
  shot("community_tokens_banners");
  click(waitFor("declineOwnershipButton"));
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("communityTokenBanner_owner"); }));

  records::communities::CommunityIdArgs lost;
  lost.communityId = kHerons.toStdString();
  m_events->emitEvent(records::communities::kCommunityLostOwnership, lost);
  QQuickItem* note = waitFor("communityTokenBanner_lost");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(text("communityTokenBannerText"), "You are no longer the owner of Herons <b>.");
  note->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("communityTokenBanner_lost"); }));
}

// The owner's community publishes a collectible and an asset of its own: the portal's
// token lists hold them, and the permission editor and the airdrop offer them from there.
class CommunityTokenListsWindow : public CommunityTokensWindow {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_journalDir.isValid());
    m_journal = m_journalDir.filePath("journal.jsonl").toStdString();
    test_env::set("VELTRIX_STANDIN_JOURNAL", m_journal.c_str());
    CommunityTokensWindow::SetUp();
  }
  void TearDown() override {
    CommunityTokensWindow::TearDown();
    test_env::clear("VELTRIX_STANDIN_JOURNAL");
  }
  json heronsRecord() const override {
    json record = communityRecord(kHerons, "Herons <b>", 1);
    record["communityTokensMetadata"] = {
        {{"name", "Heron Pass"}, {"symbol", "HPASS"}, {"tokenType", 2}, {"contract_addresses", {{"11155111", kPass}}}},
        {{"name", "Heron Seed"}, {"symbol", "SEED"}, {"tokenType", 1}, {"contract_addresses", {{"11155111", kSeed}}}}};
    return record;
  }
  // The index of the chooser's entry of that text; -1 when it has none.
  static int indexOf(QQuickItem* box, const QString& label) {
    int found = -1;
    QMetaObject::invokeMethod(box, "find", Q_RETURN_ARG(int, found), Q_ARG(QString, label));
    return found;
  }
  static constexpr const char* kPass = "0x00000000000000000000000000000000000a11ce";
  static constexpr const char* kSeed = "0x0000000000000000000000000000000000005eed";
  QTemporaryDir m_journalDir;
  std::string m_journal;
};

TEST_F(CommunityTokenListsWindow, APermissionAndAnAirdropNameATokenOfThePortalsLists) {
  // The lists: each published token once, in the list of its kind.
  QObject* portal = &m_portal->view();
  auto* assets = portal->property("tokenList").value<QAbstractItemModel*>();
  auto* collectibles = portal->property("collectiblesModel").value<QAbstractItemModel*>();
  ASSERT_NE(assets, nullptr);
  ASSERT_NE(collectibles, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return collectibles->rowCount() == 1 && assets->rowCount() >= 1; }));

  // The permission editor of the owner's section offers both, from those lists.
  ASSERT_NE(openSection(kHerons), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return drawn("communityPermissionsButton"); }));
  click(item("communityPermissionsButton"));
  ASSERT_NE(waitFor("tokenPermissionsView"), nullptr);
  QQuickItem* tokenBox = waitFor("newPermissionTokenBox");
  ASSERT_NE(tokenBox, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return indexOf(tokenBox, "Heron Pass (HPASS)") >= 0 && indexOf(tokenBox, "Heron Seed (SEED)") >= 0; }))
      << tokenBox->property("count").toInt();
  // Hold one Heron Pass to become a member: chosen from the keyboard once the wallet's
  // part of the lists is in.
  ASSERT_TRUE(runEventsUntil([&] { return !portal->property("tokenListLoading").toBool(); }));
  tokenBox->forceActiveFocus();
  ASSERT_TRUE(runEventsUntil([&] { return tokenBox->hasActiveFocus(); }));
  for (int presses = 0; presses < 200 && tokenBox->property("currentText").toString() != "Heron Pass (HPASS)"; ++presses) {
    const int pass = indexOf(tokenBox, "Heron Pass (HPASS)");
    QTest::keyClick(m_window.get(), tokenBox->property("currentIndex").toInt() < pass ? Qt::Key_Down : Qt::Key_Up);
  }
  ASSERT_EQ(tokenBox->property("currentText").toString(), "Heron Pass (HPASS)");
  // A rebuild of the lists under the chooser keeps the choice.
  const int before = tokenBox->property("currentIndex").toInt();
  m_events->emitEvent(token::kTokensListUpdated, Args());
  ASSERT_TRUE(runEventsUntil([&] { return tokenBox->property("currentText").toString() == "Heron Pass (HPASS)"; }));
  EXPECT_EQ(tokenBox->property("currentIndex").toInt(), before);
  typeInto("newPermissionAmountField", "1");
  shot("community_tokens_permission_editor");
  QQuickItem* add = waitFor("saveNewPermissionButton");
  ASSERT_TRUE(runEventsUntil([&] { return add->isEnabled(); }));
  click(add);
  ASSERT_TRUE(runEventsUntil([&] { return !ui_test::journalParams(m_journal, "zephelext_createCommunityTokenPermission").empty(); }));
  const json request = ui_test::journalParams(m_journal, "zephelext_createCommunityTokenPermission").front().at(0);
  EXPECT_EQ(request.value("communityId", ""), kHerons.toStdString());
  EXPECT_EQ(request.value("type", -1), 2) << "become a member";
  ASSERT_EQ(request["tokenCriteria"].size(), 1u) << request.dump();
  const json& criterion = request["tokenCriteria"][0];
  EXPECT_EQ(criterion["contract_addresses"].dump(), json({{"11155111", kPass}}).dump()) << criterion.dump();
  EXPECT_EQ(criterion.value("type", -1), 2);
  EXPECT_EQ(criterion.value("amount", ""), "1");
  ASSERT_TRUE(runEventsUntil([&] { return text("newPermissionNote") == "Permission saved"; })) << text("newPermissionNote").toStdString();

  // View and post in #general, from the keyboard: a channel grant is not added before a
  // channel is ticked, and the ticked channel goes with the request.
  QQuickItem* grantBox = waitFor("newPermissionGrantBox");
  ASSERT_NE(grantBox, nullptr);
  grantBox->forceActiveFocus();
  ASSERT_TRUE(runEventsUntil([&] { return grantBox->hasActiveFocus(); }));
  for (int presses = 0; presses < 8 && grantBox->property("currentText").toString() != "View and post"; ++presses)
    QTest::keyClick(m_window.get(), Qt::Key_Down);
  ASSERT_EQ(grantBox->property("currentText").toString(), "View and post");
  const QString general = kHerons + "general";
  QQuickItem* channel = waitFor("newPermissionChannel_" + general);
  ASSERT_NE(channel, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return drawn("newPermissionChannel_" + general); }));
  EXPECT_EQ(channel->property("text").toString(), "#general");
  shot("community_tokens_permission_channels");
  EXPECT_FALSE(add->isEnabled()) << "no channel ticked";
  press(channel);
  ASSERT_TRUE(runEventsUntil([&] { return channel->property("checked").toBool(); }));
  ASSERT_TRUE(runEventsUntil([&] { return add->isEnabled(); }));
  press(add);
  ASSERT_TRUE(runEventsUntil([&] { return ui_test::journalParams(m_journal, "zephelext_createCommunityTokenPermission").size() == 2; }));
  const json post = ui_test::journalParams(m_journal, "zephelext_createCommunityTokenPermission").back().at(0);
  EXPECT_EQ(post.value("type", -1), 4) << "view and post";
  EXPECT_EQ(post["chat_ids"].dump(), json::array({general.toStdString()}).dump()) << post.dump();
  // Read back: the backend keeps it and sends the community, and the list shows it with
  // its channel and the community token's name.
  bridge::TokenPermissionsModel& permissions = communitySection(kHerons)->view()->tokenPermissionsModel();
  QString postId;
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& row : permissions.items())
      if (row.permissionType == 4) postId = row.id;
    return !postId.isEmpty() && drawn("permissionGrant_" + postId);
  })) << permissions.items().size();
  EXPECT_EQ(permissions.items().size(), 2u);
  EXPECT_EQ(text("permissionGrant_" + postId), "View and post");
  EXPECT_EQ(text("permissionChannels_" + postId), "In: #general");
  EXPECT_EQ(text("permissionCriterion_" + postId + "_0"), "• 1 × Heron Pass");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !item("tokenPermissionsView"); }));

  // The airdrop offers the community's own tokens of the lists.
  ASSERT_TRUE(runEventsUntil([&] { return drawn("communityTokensButton"); }));
  click(item("communityTokensButton"));
  QQuickItem* airdropToken = waitFor("airdropTokenBox");
  ASSERT_NE(airdropToken, nullptr);
  EXPECT_TRUE(runEventsUntil([&] { return airdropToken->property("count").toInt() == 2; }))
      << airdropToken->property("count").toInt();
  EXPECT_GE(indexOf(airdropToken, "Heron Pass (HPASS)"), 0);
  EXPECT_GE(indexOf(airdropToken, "Heron Seed (SEED)"), 0);
}

}  // namespace
