// The card dialogs' modules over the fake backend and the fake card: the wallet
// account service knows a profile keypair, a seed keypair and a keypair held on the
// card; the card service sends to the in-process card library; the logged-in profile
// is "0xprofile".
#pragma once

#include <QSignalSpy>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "records/quillet/quillet_args.h"
#include "services/accounts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/quillet/card_library.h"
#include "services/quillet/service.h"
#include "services/transaction/service.h"
#include "tests/services/quillet/fake_card_fixture.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"
#include "tests/support/eventually.h"

namespace card_dialog_test {

using Json = nlohmann::ordered_json;

class CardDialogTest : public wallet_account_test::WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    fake_card::reset();
    m_previousCall = quillet::setQuilletCallRpc(&fake_card::call);
    setProfile(false);
  }
  void TearDown() override {
    fake_card::reset();
    quillet::setQuilletCallRpc(m_previousCall);
    global::destroyUserProfile();
    WalletAccountTest::TearDown();
  }

  static void setProfile(bool onCard) {
    global::getUserProfile()->setFixedData("Ada", QString::fromStdString(wallet_account_test::kProfileUid), "0x04ada",
                                           onCard, true);
  }

  // The params of the one card request of that action, waited for.
  static Json cardParams(const std::string& action) {
    Json found;
    runEventsUntil([&] {
      for (const auto& text : fake_card::requests()) {
        const Json request = Json::parse(text);
        if (request["method"] == "quillet." + action) found = request["params"][0];
      }
      return !found.is_null();
    });
    return found;
  }
  static std::vector<std::string> memberNames(const Json& object) {
    std::vector<std::string> names;
    for (const auto& item : object.items()) names.push_back(item.key());
    return names;
  }

  // The card library's status report of a card in the reader, through the card service
  // as the library sends it.
  void reportCard(const char* state, int pinAttempts, const char* quilletUid = "card-1") {
    const Json signal{{"type", "status-changed"},
                      {"event",
                       {{"state", state},
                        {"quilletInfo",
                         {{"initialized", true}, {"instanceUID", quilletUid}, {"version", "3.1"},
                          {"availableSlots", 4}, {"keyUID", "0xkey"}}},
                        {"quilletStatus",
                         {{"remainingAttemptsPIN", pinAttempts}, {"remainingAttemptsPUK", 5},
                          {"keyInitialized", true}, {"path", ""}}},
                        {"metadata", {{"name", "Card"}, {"wallets", Json::array()}}}}}};
    quilletService->receiveQuilletSignalV2(QString::fromStdString(signal.dump()));
  }

  std::shared_ptr<accounts::Service> accountsService = std::make_shared<accounts::Service>(events, pool);
  std::shared_ptr<transaction::Service> transactionService =
      std::make_shared<transaction::Service>(events, pool, nullptr, networks, settings, nullptr);
  std::shared_ptr<quillet::Service> quilletService = std::make_shared<quillet::Service>(events, pool);
  quillet::QuilletCallRpcFn m_previousCall = nullptr;
};

}  // namespace card_dialog_test
