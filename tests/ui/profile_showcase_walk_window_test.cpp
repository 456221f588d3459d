// The profile showcase walked in the whole program on the local backend: the wallet's
// account is shown to everyone and a link is added (an address that is not a web
// address is refused), saved, and both read back after a restart; removing the link
// and saving again takes it out. A collectible the wallet owns and an asset it holds,
// shown to everyone, are kept over a restart and over a later save. An asset of the
// user's own community, minted to the user's account, is listed by its contract on its
// chain and saved under that key. Any QML warning or error fails the test.
#include <QQuickItem>
#include <QTest>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "app/app_controller/app_controller.h"
#include "app/foundation/app_foundation.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/keccak.h"
#include "modules/main_module/services.h"
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/community_token_events.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/transaction/service.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/transaction_args.h"
#include "records/communities/community_dto.h"
#include "tests/ui/layout_problems.h"
#include "tests/ui/community_window.h"
#include "tests/ui/program_window.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::until;

class ProfileShowcaseWalk : public ui_test::ProgramWindow {
 protected:
  void openShowcase() {
    click(waitFor("sectionButton_profileSettings"));
    ASSERT_NE(waitFor("settingsPageEntry_profile"), nullptr) << "entry";
    click(waitFor("settingsPageEntry_profile"));
    ASSERT_NE(waitFor("showcaseTab"), nullptr) << "tab";
    click(waitFor("showcaseTab"));
    ASSERT_NE(waitFor("showcaseSettings"), nullptr);
  }
  static json stored() { return callPrivateRPC("zephelext_getProfileShowcasePreferences", json::array()).result; }
  static std::string defaultAddress() {
    const json accounts = callPrivateRPC("accounts_getAccounts", json::array()).result;
    for (const auto& account : accounts)
      if (account.value("wallet", false)) return account.value("address", "");
    return "";
  }
  // The first shown choice box of a list whose rows are named `prefix` + key; the key
  // goes to `key`.
  QQuickItem* firstChoice(const QString& prefix, QString* key) {
    QQuickItem* found = nullptr;
    until([&] {
      QQuickWindow* w = window();
      found = w ? firstChoiceBelow(w->contentItem(), prefix, key) : nullptr;
      return found != nullptr;
    });
    return found;
  }
  static QQuickItem* firstChoiceBelow(QQuickItem* parent, const QString& prefix, QString* key) {
    for (QQuickItem* child : parent->childItems()) {
      const QString name = child->objectName();
      if (name.startsWith(prefix) && !name.endsWith("Box") && child->isVisible()) {
        if (QQuickItem* box = ui_test::findItem(child, name + "Box")) {
          *key = name.mid(prefix.size());
          return box;
        }
      }
      if (QQuickItem* below = firstChoiceBelow(child, prefix, key)) return below;
    }
    return nullptr;
  }
  void showToEveryone(QQuickItem* box) {
    QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 3));
    ASSERT_TRUE(until([&] { return box->property("currentValue").toLongLong() == 3; }));
  }
  // Once the saved showcase has loaded, which Save waits for.
  void save() {
    QQuickItem* button = waitFor("saveShowcaseButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(until([&] { return button->isEnabled(); })) << "the saved showcase never loaded";
    reach("saveShowcaseButton");
    ASSERT_TRUE(showsText("showcaseSaveStatus", "Saved"));
  }

  // The program's community tokens service does what the Tokens page asks of it: each
  // operation's fee is asked for, then it is signed by the profile's password and sent.
  void followTokenOperations() {
    m_subscriptions = std::make_unique<EventSubscriptions>(m_foundation->events);
    EventSubscriptions& events = *m_subscriptions;
    events.on(transaction::kSuggestedRoutesReadyEvent,
              [this](const transaction::RoutesReadyArgs& args) { m_routes.push_back(args.uuid + " " + args.errCode); });
    events.on(community_tokens::kSigningRequestedEvent, [this](const community_tokens::SigningRequestedArgs& args) {
      const auto signed_ = m_controller->services().transaction->signMessage(
          args.address, hashPassword(ui_test::kPassword.toStdString()), args.txHash);
      m_signature = signed_.first;
    });
    events.on(community_tokens::kOwnerTokenDeployStatusEvent,
              [this](const community_tokens::OwnerTokenDeployedStatusArgs& args) { m_ownerState = int(args.deployState); });
    events.on(community_tokens::kTokenDeployStatusEvent,
              [this](const community_tokens::CommunityTokenDeployedStatusArgs& args) {
                m_tokenState = int(args.deployState);
                m_contract = args.contractAddress;
              });
    events.on(community_tokens::kAirdropStatusEvent,
              [this](const community_tokens::AirdropArgs& args) { m_airdropStatus = int(args.status); });
  }
  void signAndSend(const std::string& uuid) {
    ASSERT_TRUE(until([&] { return !m_routes.empty() && m_routes.back().rfind(uuid + " ", 0) == 0; }, 30000)) << uuid;
    ASSERT_EQ(m_routes.back(), uuid + " ");
    m_signature.clear();
    community_tokens::Service& tokens = *m_controller->services().communityTokens;
    tokens.authenticateAndTransfer();
    ASSERT_TRUE(until([&] { return !m_signature.empty(); })) << uuid;
    tokens.onSigningResult(m_signature);
  }
  // A community of the user's own, made from the bar as the user makes one; its id.
  std::string createCommunity() {
    click(waitFor("openCreateCommunity"));
    typeInto("communityNameField", "Birds");
    typeInto("communityDescriptionField", "All about birds");
    click(waitFor("createCommunityButton"));
    std::string id;
    until([&] {
      for (const auto& community : m_controller->services().community->getAllCommunities())
        if (community && community->name == "Birds") id = community->id;
      return !id.empty();
    }, 30000);
    return id;
  }

  // Closes the banners the operations raised, which lie over the page's top.
  void closeBanners() {
    for (int i = 0; i < 20 && until([&] { return shown("bannerClose"); }, 2000); ++i) click(item("bannerClose"));
    ASSERT_FALSE(shown("bannerClose"));
  }

  // Held only while the operations run: the program's bus goes with each stop.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
  std::vector<std::string> m_routes;
  std::string m_signature;
  std::optional<int> m_ownerState;
  std::optional<int> m_tokenState;
  std::string m_contract;
  std::optional<int> m_airdropStatus;
};

TEST_F(ProfileShowcaseWalk, AnAccountAndALinkAreShownAndReadBackAfterARestart) {
  start();
  createProfile();
  const QString address = QString::fromStdString(defaultAddress());
  ASSERT_FALSE(address.isEmpty());
  openShowcase();
  if (HasFatalFailure()) return;

  QQuickItem* account = waitFor("showcaseAccount_" + address + "Box");
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->property("currentValue").toLongLong(), 0) << "not shown yet";
  // The list's choices: no one, verified contacts, contacts, everyone.
  QMetaObject::invokeMethod(account, "activated", Q_ARG(int, 3));
  ASSERT_TRUE(until([&] { return account->property("currentValue").toLongLong() == 3; }));

  typeInto("showcaseLinkText", "Blog");
  typeInto("showcaseLinkUrl", "javascript:alert(1)");
  EXPECT_FALSE(waitFor("addShowcaseLink")->isEnabled()) << "only web addresses are taken";
  typeInto("showcaseLinkUrl", "https://blog.invalid/ada");
  ASSERT_TRUE(until([&] { return waitFor("addShowcaseLink")->isEnabled(); }));
  reach("addShowcaseLink");
  ASSERT_NE(waitFor("showcaseLink_0"), nullptr);
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor("saveShowcaseButton")));
  shot("showcase_link_added");
  // In a window of 1024 or 720 px the fields and "Add link" stand whole inside the page.
  for (const QSize size : {QSize(1024, 720), QSize(720, 720)}) {
    SCOPED_TRACE(size.width());
    window()->resize(size);
    ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - size.width()) < 1; }));
    QQuickItem* page = waitFor("showcaseSettings");
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), page));
    shot(("showcase_link_added_" + std::to_string(size.width())).c_str());
    EXPECT_EQ(ui_test::layoutProblems(waitFor("settingsScroll"), QRectF(QPointF(0, 0), QSizeF(size))).join('\n').toStdString(),
              "");
  }
  save();
  if (HasFatalFailure()) return;

  const json kept = stored();
  ASSERT_EQ(kept["accounts"].size(), 1u) << kept.dump();
  EXPECT_EQ(kept["accounts"][0].value("address", ""), address.toStdString());
  EXPECT_EQ(kept["accounts"][0].value("showcaseVisibility", -1), 3);
  ASSERT_EQ(kept["socialLinks"].size(), 1u) << kept.dump();
  EXPECT_EQ(kept["socialLinks"][0].value("url", ""), "https://blog.invalid/ada");
  EXPECT_EQ(kept["socialLinks"][0].value("text", ""), "Blog");

  stop();
  start();
  logIn();
  openShowcase();
  if (HasFatalFailure()) return;
  account = waitFor("showcaseAccount_" + address + "Box");
  ASSERT_NE(account, nullptr);
  ASSERT_TRUE(until([&] { return account->property("currentValue").toLongLong() == 3; }));
  ASSERT_NE(waitFor("removeShowcaseLink_0"), nullptr);
  reach("removeShowcaseLink_0");
  ASSERT_TRUE(until([&] { return item("showcaseLink_0") == nullptr; }));
  save();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(stored()["socialLinks"].empty()) << stored().dump();
  EXPECT_EQ(stored()["accounts"].size(), 1u);
}

}  // namespace

namespace {

TEST_F(ProfileShowcaseWalk, ACollectibleAndAnAssetShownToEveryoneAreKeptOverARestart) {
  start();
  createProfile();
  openShowcase();
  if (HasFatalFailure()) return;

  QString collectible;
  QString asset;
  QQuickItem* collectibleBox = firstChoice("showcaseCollectible_", &collectible);
  ASSERT_NE(collectibleBox, nullptr) << "the wallet's collectibles are listed";
  QQuickItem* assetBox = firstChoice("showcaseAsset_", &asset);
  ASSERT_NE(assetBox, nullptr) << "the wallet's assets are listed";
  EXPECT_EQ(collectibleBox->property("currentValue").toLongLong(), 0) << "not shown yet";
  showToEveryone(collectibleBox);
  if (HasFatalFailure()) return;
  showToEveryone(assetBox);
  if (HasFatalFailure()) return;
  // The lists grew as the wallet's models filled: the page is laid out again before
  // the button below them is reached.
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor("saveShowcaseButton")));
  save();
  if (HasFatalFailure()) return;

  const QStringList parts = collectible.split('+');
  ASSERT_EQ(parts.size(), 3) << collectible.toStdString();
  const auto keptAsSaved = [&](const json& kept) {
    const auto collectibles = kept.find("collectibles");
    const auto tokens = kept.find("verifiedTokens");
    ASSERT_TRUE(collectibles != kept.end() && collectibles->size() == 1u) << kept.dump();
    const json& c = (*collectibles)[0];
    EXPECT_EQ(c.value("chainId", std::int64_t(-1)), parts[0].toLongLong());
    EXPECT_EQ(c.value("contractAddress", ""), parts[1].toStdString());
    EXPECT_EQ(c.value("tokenId", ""), parts[2].toStdString());
    EXPECT_EQ(c.value("showcaseVisibility", -1), 3);
    ASSERT_TRUE(tokens != kept.end() && tokens->size() == 1u) << kept.dump();
    EXPECT_EQ((*tokens)[0].value("symbol", ""), asset.toStdString());
    EXPECT_EQ((*tokens)[0].value("showcaseVisibility", -1), 3);
  };
  keptAsSaved(stored());
  if (HasFatalFailure()) return;

  stop();
  start();
  logIn();
  openShowcase();
  if (HasFatalFailure()) return;
  collectibleBox = waitFor("showcaseCollectible_" + collectible + "Box");
  ASSERT_NE(collectibleBox, nullptr);
  ASSERT_TRUE(until([&] { return collectibleBox->property("currentValue").toLongLong() == 3; }));
  assetBox = waitFor("showcaseAsset_" + asset + "Box");
  ASSERT_NE(assetBox, nullptr);
  ASSERT_TRUE(until([&] { return assetBox->property("currentValue").toLongLong() == 3; }));
  shot("showcase_collectibles_assets");
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor("saveShowcaseButton")));
  // With the assets listed the page scrolls at 1024x720, and its rows stay whole beside
  // the scroll bar.
  window()->resize(1024, 720);
  ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - 1024) < 1; }));
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor("showcaseSettings")));
  shot("showcase_collectibles_assets_1024");
  EXPECT_EQ(ui_test::layoutProblems(waitFor("settingsScroll"), QRectF(0, 0, 1024, 720)).join('\n').toStdString(), "");
  // A save that changes nothing keeps them as they were.
  save();
  if (HasFatalFailure()) return;
  keptAsSaved(stored());
}

// The owner's community deploys its owner tokens, then an asset, and mints three of it
// to the user's own account: the wallet then holds it, and the showcase lists it once,
// under its contract on chain 1, named with its community; shown to contacts, it is
// saved under that key.
TEST_F(ProfileShowcaseWalk, AnOwnMintedCommunityAssetIsListedByItsContractAndSaved) {
  start();
  createProfile();
  const std::string account = defaultAddress();
  ASSERT_FALSE(account.empty());
  const std::string community = createCommunity();
  ASSERT_FALSE(community.empty());
  followTokenOperations();
  community_tokens::Service& tokens = *m_controller->services().communityTokens;
  tokens.computeDeployTokenOwnerFee("owner", community, account, "", "", "", "", "", "", 1, "", "0x04");
  signAndSend("owner");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(until([&] { return m_ownerState == 2; }, 30000));
  // The deployment's outcome comes before the community update that names the two
  // contracts in its permissions, which an asset's fee needs.
  ASSERT_TRUE(until([&] { return tokens.getOwnerAndMasterTokenAddresses(community, 1).isDeployed; }, 30000));
  tokens.computeDeployAssetsFee("coin", community, account, "Seed", "SEED", "Bird seed", "1000", false, 1, "");
  signAndSend("coin");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(until([&] { return m_tokenState == 2; }, 30000));
  const std::string contract = m_contract;
  ASSERT_FALSE(contract.empty());
  tokens.computeAirdropFee("drop", community, R"([{"contractUniqueKey":"1_)" + contract + R"(","amount":"3"}])",
                           R"([")" + account + R"("])", account);
  signAndSend("drop");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(until([&] { return m_airdropStatus.has_value(); }, 30000));
  m_subscriptions.reset();
  closeBanners();
  if (HasFatalFailure()) return;

  openShowcase();
  if (HasFatalFailure()) return;
  const QString key = "1+" + QString::fromStdString(contract);
  QQuickItem* box = waitFor("showcaseAsset_" + key + "Box", 30000);
  ASSERT_NE(box, nullptr) << "the minted asset is listed under its contract";
  // Held on one chain only, its row names no chain.
  EXPECT_EQ(text("showcaseAsset_" + key), "Seed  SEED  Birds");
  EXPECT_EQ(item("showcaseAsset_SEED"), nullptr) << "a community token is not listed by its symbol";
  EXPECT_EQ(box->property("currentValue").toLongLong(), 0) << "not shown yet";
  QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 2));
  ASSERT_TRUE(until([&] { return box->property("currentValue").toLongLong() == 2; }));
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor("saveShowcaseButton")));
  shot("showcase_community_asset");
  save();
  if (HasFatalFailure()) return;
  const json kept = stored();
  EXPECT_EQ(kept.value("unverifiedTokens", json()).dump(),
            json::array({json{{"contractAddress", contract}, {"chainId", 1}, {"showcaseVisibility", 2}, {"order", 0}}})
                .dump());
  EXPECT_EQ(kept.value("verifiedTokens", json()).dump(), "[]");

  // After a restart the page reads the saved choice back.
  stop();
  start();
  logIn();
  openShowcase();
  if (HasFatalFailure()) return;
  box = waitFor("showcaseAsset_" + key + "Box", 30000);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(until([&] { return box->property("currentValue").toLongLong() == 2; }));
}

}  // namespace
