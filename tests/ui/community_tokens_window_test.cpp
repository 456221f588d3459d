// The Tokens page of a community the user owns, in the logged-in window on the local
// backend: reached from the section's header (a plain member's section has no such
// button), its operations each asking for their fee, a request that cannot go on
// answered under its operation as plain text, and the window's notes of a received
// token, a received owner token (declined here) and a lost ownership. Any QML warning
// fails the test.
#include <gtest/gtest.h>

#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QStandardItemModel>
#include <QTest>

#include "modules/communities/module.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/communities/tokens/module.h"
#include "modules/communities/tokens/view.h"
#include "modules/communities/view.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/community_tokens/community_token_events.h"
#include "services/community_tokens/service.h"
#include "services/transaction/service.h"
#include "tests/ui/community_window.h"
#include "tests/ui/password_profile.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::runAction;

const QString kHerons = "0x03" + QString(64, '6');
const QString kLarks = "0x03" + QString(64, '7');

json communityRecord(const QString& id, const char* name, int memberRole) {
  return {{"id", id.toStdString()},
          {"name", name},
          {"memberRole", memberRole},
          {"chats", {{"general", {{"id", "general"}, {"name", "general"}, {"categoryId", ""}, {"position", 0}}}}}};
}

class CommunityTokensWindow : public ui_test::CommunityWindow {
 protected:
  void beforeStart() override {
    // A profile made as the onboarding makes one, with its default wallet account, which
    // pays and signs.
    m_keyUid = ui_test::createPasswordProfile(m_dir, "tokens-page-password");
    ASSERT_FALSE(m_keyUid.empty());
    runAction("community", {{"community", communityRecord(kHerons, "Herons <b>", 1)}});
    runAction("community", {{"community", communityRecord(kLarks, "Larks", 0)}});
    reopen();
  }
  void beforeWindow() override {
    m_transactions->init();
    m_portal = std::make_unique<communities::Module>(
        m_events, *m_module,
        communities::Module::Services{m_community, m_chat, m_pool, m_tokens, nullptr, m_transactions});
    m_portal->load();
  }
  void addContextProperties(QQmlContext& root) override {
    root.setContextProperty("communitiesModule", QVariant::fromValue(static_cast<QObject*>(&m_portal->view())));
    // The wallet's networks as the page lists them: the two the backend always has.
    m_networks.setItemRoleNames({{Qt::UserRole + 1, "chainId"}, {Qt::UserRole + 2, "chainName"}});
    for (const auto& [chainId, name] : {std::pair{11155111, "Sepolia"}, std::pair{1, "Mainnet"}}) {
      auto* row = new QStandardItem();
      row->setData(chainId, Qt::UserRole + 1);
      row->setData(QString::fromLatin1(name), Qt::UserRole + 2);
      m_networks.appendRow(row);
    }
    m_networksModule.insert("flatNetworks", QVariant::fromValue(static_cast<QObject*>(&m_networks)));
    root.setContextProperty("networksModule", &m_networksModule);
    root.setContextProperty("communityTokensModule",
                            QVariant::fromValue(static_cast<QObject*>(&m_portal->tokensModule().view())));
  }
  void TearDown() override {
    m_window.reset();
    m_portal.reset();
    m_tokens->destroy();
    m_transactions->destroy();
    LoggedInWindow::TearDown();
  }
  QString text(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  // The Tokens page of the section, once open.
  QQuickItem* openTokensPage(const QString& id) {
    if (!openSection(id) || !runEventsUntil([&] { return drawn("communityTokensButton"); })) return nullptr;
    if (!settled(item("communityTokensButton"))) return nullptr;
    click(item("communityTokensButton"));
    return waitFor("communityTokensPage");
  }

  std::shared_ptr<transaction::Service> m_transactions =
      std::make_shared<transaction::Service>(m_events, m_pool, nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<community_tokens::Service> m_tokens = std::make_shared<community_tokens::Service>(
      m_events, m_pool, nullptr, m_transactions, nullptr, nullptr, nullptr, nullptr, m_community, nullptr);
  std::unique_ptr<communities::Module> m_portal;
  QStandardItemModel m_networks;
  QQmlPropertyMap m_networksModule;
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
  shoot("community_tokens_page.png");

  // Escape leaves the page for the channel.
  page->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("communityTokensPage"); }));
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
  shoot("community_tokens_banners.png");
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

}  // namespace
