// The wallet account service on the local backend, after the restore of a profile
// from a standard phrase: "Account 1" at the phrase's first standard address, its
// balances asked for and announced, a transfer that Echo is asked for built into its
// total, and a transaction message sent from it shown as the user's in the chat
// content.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/keccak.h"
#include "modules/chat_section/chat_content/content_services.h"
#include "modules/chat_section/chat_content/message_items.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/veltrix_backend.h"
#include "qml_bridge/message_list_item.h"
#include "records/messages/message_dto.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/signals/signals_manager.h"
#include "services/currency/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/restored_profile.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// The phrase's account at m/44'/60'/0'/0/0, as every standard wallet derives it.
const std::string kAccount0 = "0x9858effd232b4033e47d90003d41ec34ecaeda94";

using restored_profile::take;

class WalletRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("veltrix-wallet-road-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    restored_profile::restore(m_dir);
    if (HasFatalFailure()) return;
    const json settings = callPrivateRPC("settings_getSettings", json::array()).result;
    global::getUserProfile()->setFixedData("Ann", QString::fromStdString(settings.value("key-uid", std::string())),
                                           QString::fromStdString(settings.value("public-key", std::string())), false,
                                           false);
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    settingsService->setSettings(std::move(dto));
  }
  void TearDown() override {
    wallet->destroy();
    tokens->destroy();
    pool->shutdown();
    take(Logout());
    startup::releaseProcessState();
    fs::remove_all(m_dir);
  }

  fs::path m_dir;
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<settings::Service> settingsService = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> network = std::make_shared<network::Service>(events, settingsService);
  std::shared_ptr<token::Service> tokens = std::make_shared<token::Service>(events, pool, network, settingsService);
  std::shared_ptr<currency::Service> currency = std::make_shared<currency::Service>(events, pool, tokens, settingsService);
  std::shared_ptr<wallet_account::Service> wallet = std::make_shared<wallet_account::Service>(
      events, pool, settingsService, nullptr, tokens, network, currency);
};

TEST_F(WalletRoad, TheDefaultAccountAndItsBalancesAfterLogin) {
  std::vector<std::string> rebuiltAccounts;
  bool rebuilt = false;
  events->on(wallet_account::kTokensRebuiltEvent, [&](const Args& args) {
    rebuiltAccounts = argsAs<wallet_account::TokensRebuiltArgs>(args).accounts;
    rebuilt = true;
  });
  network->init();
  tokens->init();
  wallet->init();
  const auto accounts = wallet->getWalletAccounts();
  ASSERT_EQ(accounts.size(), 1u);  // the chat account is not a wallet account
  EXPECT_EQ(accounts[0]->name, "Account 1");
  EXPECT_EQ(accounts[0]->address, kAccount0);
  EXPECT_EQ(accounts[0]->path, "m/44'/60'/0'/0/0");
  EXPECT_FALSE(wallet->isQuilletAccount(accounts[0]));
  ASSERT_TRUE(runEventsUntil([&] { return rebuilt; }));
  EXPECT_EQ(rebuiltAccounts, std::vector<std::string>{kAccount0});
  EXPECT_FALSE(accounts[0]->assetsLoading);
  // 1.5 ETH on chain 1 and 0.25 on chain 10 at 2000 USD, and 250 USDX, once the prices are in.
  ASSERT_TRUE(runEventsUntil([&] { return wallet->getTotalCurrencyBalance({kAccount0}, {1, 10}) == 3750.0; }))
      << wallet->getTotalCurrencyBalance({kAccount0}, {1, 10});
  EXPECT_DOUBLE_EQ(wallet->getTotalCurrencyBalance({kAccount0}, {1}), 3250.0);
}

// "/incomingTransfer 0.5 ETH" to Echo: the backend's tick rebuilds the balances, and
// the default account holds 2 ETH on chain 1 (4000), 0.25 on chain 10 (500) and 250 USDX.
TEST_F(WalletRoad, ATransferEchoSendsIsInTheTotalAfterTheTick) {
  installBackendCallbacks();
  SignalsManager manager{events};
  setSignalReceivers(&manager, nullptr);
  network->init();
  tokens->init();
  wallet->init();
  ASSERT_TRUE(runEventsUntil([&] { return wallet->getTotalCurrencyBalance({kAccount0}, {1, 10}) == 3750.0; }));
  const std::string echo = local_backend::ChatStore::peerKey("Echo");
  callPrivateRPC("chat_createOneToOneChat", json::array({"", echo, ""}));
  callPrivateRPC("zephelext_sendChatMessage",
                 json::array({{{"chatId", echo}, {"text", "/incomingTransfer 0.5 ETH"}, {"contentType", 1}}}));
  EXPECT_TRUE(runEventsUntil([&] { return wallet->getTotalCurrencyBalance({kAccount0}, {1, 10}) == 4750.0; }))
      << wallet->getTotalCurrencyBalance({kAccount0}, {1, 10});
  clearSignalReceivers();
}

TEST_F(WalletRoad, ATransactionFromTheUsersOwnAccountIsTheUsers) {
  network->init();
  wallet->init();
  auto contacts = std::make_shared<contacts::Service>(events, pool, network, settingsService);
  auto chat = std::make_shared<chat::Service>(events, pool, contacts);
  auto messages = std::make_shared<message::Service>(events, pool, chat, contacts, nullptr, nullptr, nullptr);
  auto live = std::make_shared<chat_content::LiveContentServices>(chat, contacts, messages, nullptr, nullptr, wallet);
  EXPECT_EQ(live->walletAddresses(), std::vector<std::string>{kAccount0});

  chat_content::MessageItems items(live, "", "chat");
  records::messages::MessageDto tx;
  tx.id = "0xt1";
  tx.chatId = "chat";
  tx.from = "0x04" + std::string(128, 'b');  // a peer's key: only the wallet makes it the user's
  tx.contentType = ContentType::Transaction;
  tx.commandParameters.from = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";  // the checksummed form
  EXPECT_TRUE(items.buildItem(tx, false)->amISender);
  tx.commandParameters.from = "0x" + std::string(40, '1');
  EXPECT_FALSE(items.buildItem(tx, false)->amISender);
  contacts->destroy();
  chat->destroy();
}

}  // namespace
