// The whole program with a keypair for the simulated card: the card's phrase imported
// as a keypair of the profile and, unless the walk moves it through the card screens,
// marked as moved onto the card, funded from the default account, all through the
// backend; then the card put into the reader. Walks that sign with the card's PIN start
// from here.
#pragma once

// The simulated card before Qt, whose keyword macros its member names would meet.
#include "platform/card/card_scenario.h"
#include "platform/card/simulated_card.h"

#include <nlohmann/json.hpp>

#include <string>

#include "core/rpc/rpc_core.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"
#include "core/utils/keccak.h"
#include "core/utils/signature.h"
#include "tests/ui/program_window.h"

namespace ui_test {

// How a walk wants the card's keypair: its account first among the accounts, so that
// it is the wallet's default one; marked as moved onto the card through the backend,
// or left in the app for the walk to move through the card screens.
struct CardKeypairPlacing {
  bool payFirst = false;
  bool markedOnCard = true;
};

inline const std::string kCardPhrase = "legal winner thank year wave sausage worth useful legal winner thank yellow";

class CardKeypairWindow : public ProgramWindow {
 protected:
  using json = nlohmann::ordered_json;

  void TearDown() override {
    ProgramWindow::TearDown();
    quillet::SimulatedCard::instance().useScenario(std::nullopt);
  }

  static std::string hex(const Keccak256Digest& digest) {
    static const char* digits = "0123456789abcdef";
    std::string out = "0x";
    for (const auto byte : digest) {
      out += digits[byte >> 4];
      out += digits[byte & 15];
    }
    return out;
  }

  // The card's phrase imported as a keypair of the profile, placed as asked, and 0.5 ETH
  // from the default account to its account, all through the backend. Then the program
  // again, which reads the keypairs at login.
  void putKeypairOnCard(CardKeypairPlacing placing = {}) {
    const std::string password = hashPassword(kPassword.toStdString());
    callPrivateRPC("accounts_addKeypairViaSeedPhrase",
                   json::array({kCardPhrase, password, "Card keys", "",
                                {{"name", "On card"}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", ""}, {"colorId", "army"}}}));
    std::string keyUid;
    for (const json& keypair : callPrivateRPC("accounts_getKeypairs", json::array()).result)
      if (keypair.value("name", std::string()) == "Card keys") {
        keyUid = keypair["key-uid"];
        m_card = QString::fromStdString(keypair["accounts"][0]["address"].get<std::string>());
      }
    ASSERT_FALSE(m_card.isEmpty());
    m_keyUid = QString::fromStdString(keyUid);
    if (placing.markedOnCard)
      callPrivateRPC("accounts_migrateNonProfileKeypairToColdWallet", json::array({keyUid, password, "Card"}));

    m_own = QString::fromStdString(
        callPrivateRPC("settings_getSettings", json::array()).result.value("address", std::string()));
    sendToCard("fund", "0x6f05b59d3b20000", "eth-native");
    if (placing.payFirst) moveCardAccountFirst();
    stop();
    start();
    logIn();
  }
  // An amount (hexadecimal, the token's smallest unit) of the token from the default
  // account to the card's, through the backend's router under the route id `uuid`.
  void sendToCard(const std::string& uuid, const std::string& amountHex, const std::string& tokenKey) {
    const std::string password = hashPassword(kPassword.toStdString());
    const std::string from = m_own.toStdString();
    callPrivateRPC("wallet_getSuggestedRoutesAsync",
                   json::array({{{"uuid", uuid}, {"addrFrom", from}, {"addrTo", m_card.toStdString()},
                                 {"fromChainID", 1}, {"toChainID", 1}, {"amountIn", amountHex},
                                 {"tokenKey", tokenKey}, {"sendType", 0}}}));
    callPrivateRPC("wallet_buildTransactionsFromRoute", json::array({uuid}));
    const std::string hash = builtHash(uuid);
    const std::string signature = callPrivateRPC("wallet_signMessage", json::array({hash, from, password})).result;
    const SignatureParts parts = splitSignature(signature);
    callPrivateRPC("wallet_sendRouterTransactionsWithSignatures",
                   json::array({{{"uuid", uuid}, {"signatures", {{hash, {{"r", parts.r}, {"s", parts.s}, {"v", parts.v}}}}}}}));
  }
  // The hash the backend built the route's transaction to be signed by, as its route keeps it.
  static std::string builtHash(const std::string& uuid) {
    const json route = local_backend::Backend::instance().runLocked([&](local_backend::MethodContext& c) {
      json record;
      c.profile().db().run("SELECT record FROM routes WHERE uuid = ?", {uuid},
                           [&](const local_backend::SqliteDb::Row& row) { record = json::parse(row.text(0)); });
      return record;
    });
    return route.is_object() && route.contains("hashes") && !route["hashes"].empty() ? route["hashes"][0].get<std::string>()
                                                                                      : std::string();
  }
  void insertCard() {
    quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromText(
        R"({"card":{"present":true,"instanceUID":"00ff00ff00ff00ff00ff00ff00ff00ff","phrase":")" + kCardPhrase +
        R"(","pin":"123456","puk":"123456789012","pinAttempts":3,"pukAttempts":5,"name":"Card"},"delayMs":0})"));
  }

  QString m_card;
  QString m_own;
  QString m_keyUid;

 private:
  void moveCardAccountFirst() {
    std::int64_t cardPosition = -1;
    std::int64_t firstPosition = -1;
    for (const json& account : callPrivateRPC("accounts_getAccounts", json::array()).result) {
      if (account.value("chat", false)) continue;
      const std::int64_t position = account.value("position", std::int64_t{0});
      if (QString::fromStdString(account.value("address", std::string())).compare(m_card, Qt::CaseInsensitive) == 0)
        cardPosition = position;
      else if (firstPosition < 0 || position < firstPosition)
        firstPosition = position;
    }
    ASSERT_GE(cardPosition, 0);
    ASSERT_GE(firstPosition, 0);
    callPrivateRPC("accounts_moveWalletAccount", json::array({cardPosition, firstPosition}));
  }
};

}  // namespace ui_test
