// The card management module of the main window over the card service on the fake
// card, the accounts and wallet account services on the fake backend (the wallet
// fixture's keypairs), and what the view emitted.
#pragma once

#include <QMetaMethod>
#include <QSignalSpy>

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/quillet_management/module.h"
#include "modules/quillet_management/view.h"
#include "core/config/derived_config.h"
#include "records/quillet/quillet_args.h"
#include "records/quillet/quillet_records.h"
#include "services/wallet_account/token_balances.h"
#include "services/accounts/service.h"
#include "services/quillet/card_library.h"
#include "services/quillet/service.h"
#include "tests/services/quillet/fake_card_fixture.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace card_module_test {

using wallet_account_test::Json;

// The three phrases are the ones keyUidOfPhrase() knows, and kNewKeyUid is the uid it gives for
// kNewPhrase. The card's key uid is the one reportCard() uses unless told otherwise.
inline const std::string kCardKeyUid = "0xcardkey";
inline const std::string kCardUid = "c0ffee00c0ffee00c0ffee00c0ffee00";
inline const std::string kSeedPhrase = "words of the seed keypair";
inline const std::string kProfilePhrase = "words of the profile keypair";
inline const std::string kNewPhrase = "words of a keypair new to the app";
inline const std::string kNewKeyUid = "0xnewkeypair";

// The flow-ending signals of a view (its first 27), each with a spy.
class ResultSignals {
 public:
  // Finds the signals through the meta-object, so a new one in the view is watched without a
  // change here. Starting at methodOffset() leaves out those inherited from QObject, such as
  // destroyed.
  explicit ResultSignals(QObject* view) {
    const QMetaObject* meta = view->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.methodType() != QMetaMethod::Signal) continue;
      const std::string name = method.name().toStdString();
      // Property signals are skipped by this ending, so a signal that ends a flow must not have a
      // name ending in "Changed": it would not be counted.
      if (name.ends_with("Changed")) continue;
      m_spies.emplace(name, std::make_unique<QSignalSpy>(view, method));
    }
  }
  // "name" or "name: argument" for every emission so far, by signal name.
  std::vector<std::string> emitted() const {
    // Calls of one signal stay in the order they came, but the order between two signals is lost.
    // Only the first argument is shown.
    std::vector<std::string> out;
    for (const auto& [name, spy] : m_spies)
      for (const auto& call : *spy)
        out.push_back(call.isEmpty() ? name : name + ": " + call.at(0).toString().toStdString());
    return out;
  }
  // Counts emissions and not distinct signals: two successes of the same flow make 2.
  std::size_t count() const {
    std::size_t n = 0;
    for (const auto& [name, spy] : m_spies) n += spy->count();
    return n;
  }
  void clear() {
    for (auto& [name, spy] : m_spies) spy->clear();
  }

 private:
  // QSignalSpy is a QObject and can be neither copied nor moved, hence the pointers.
  std::map<std::string, std::unique_ptr<QSignalSpy>> m_spies;
};

// Both card answers carry "result" and "error", with the unused one null; exportResult() leaves
// "error" out.
inline std::string cardError(const std::string& message) {
  return Json{{"jsonrpc", "2.0"}, {"id", 0}, {"result", nullptr}, {"error", {{"code", -32000}, {"message", message}}}}
      .dump();
}
inline std::string cardResult(const Json& result) {
  return Json{{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}, {"error", nullptr}}.dump();
}

// A backend export's JSON-RPC style answer.
inline std::string exportResult(const Json& result) { return Json{{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}}.dump(); }

// Adds the card side to the wallet fixture. A test calls makeModule() first, then usually
// reportCard(), starts a flow on view(), and reads the request with requestOf() and the ending
// from results.
class CardModuleTest : public wallet_account_test::WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    fake_card::reset();
    // The hook is shared by the whole process, so the function it replaces is kept and put back in
    // TearDown().
    m_previousCall = quillet::setQuilletCallRpc(&fake_card::call);
    service = std::make_shared<wallet_account::Service>(events, pool, settings, accounts, nullptr, networks, nullptr);
    // The profile's data is encrypted under its own key: a conversion blocks no backend call.
    fake_backend::scriptExport("GetProfileEncryptionInfo", R"({"migrated":true})");
    // kSeedPhrase gives {"keyUID": kSeedUid}; a phrase keyUidOfPhrase() does not know gives
    // {"error": "invalid mnemonic"}.
    fake_backend::onExport("ValidateMnemonic", [](const std::vector<std::string>& args) -> fake_backend::Reply {
      const auto uid = keyUidOfPhrase(args.at(0));
      return uid.empty() ? Json{{"error", "invalid mnemonic"}}.dump() : Json{{"keyUID", uid}}.dump();
    });
    fake_backend::scriptExport("DeriveExtendedPublicKeyAtPath", exportResult("xpub-of-the-phrase"));
    // Each relative path derives to an address and key that name it.
    fake_backend::onExport("DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths",
                           [](const std::vector<std::string>& args) -> fake_backend::Reply {
                             Json derived = Json::object();
                             const Json request = Json::parse(args.at(0));
                             // The path "m/0" gets the address "0xof-m/0" and the public key
                             // "0x04of-m/0", so a test can tell from an address which path it came
                             // from.
                             for (const auto& path : request["paths"])
                               derived[path.get<std::string>()] = {{"publicKey", "0x04of-" + path.get<std::string>()},
                                                                   {"address", "0xof-" + path.get<std::string>()}};
                             return exportResult(derived);
                           });
    fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths",
                               R"({"derived":{"m/43'/60'/1581'/1'/0":{"publicKey":"0x04encryption"}}})");
  }

  // The fixture's phrases: the seed keypair's and the profile's; any other is invalid.
  static std::string keyUidOfPhrase(const std::string& phrase) {
    if (phrase == kSeedPhrase) return wallet_account_test::kSeedUid;
    if (phrase == kProfilePhrase) return wallet_account_test::kProfileUid;
    // This phrase passes validation as well, with a uid of its own.
    if (phrase == kNewPhrase) return kNewKeyUid;
    return {};
  }
  void TearDown() override {
    if (HasFailure()) for (const auto& line : consoleLines()) std::cerr << line << "\n";
    if (HasFailure()) for (const auto& call : fake_backend::calls()) std::cerr << call.name << " " << (call.args.empty() ? "" : call.args[0]) << "\n";
    // The module goes before the card service it was given, and the fake stays hooked in until the
    // fixture has let go of that service.
    module.reset();
    fake_card::reset();
    quilletService.reset();
    quillet::setQuilletCallRpc(m_previousCall);
    WalletAccountTest::TearDown();
  }

  // The module as the main window (every service) or the onboarding (no wallet) makes it.
  void makeModule(quillet_management::Owner owner = quillet_management::Owner::MainModule) {
    const bool main = owner == quillet_management::Owner::MainModule;
    module = std::make_unique<quillet_management::Module>(owner, events, quilletService, accounts,
                                                          main ? service : nullptr, nullptr);
    // Made after the module: a spy records from its creation on, so signals sent inside the
    // constructor are not in results.
    results = std::make_unique<ResultSignals>(module->view());
  }
  // Valid only after makeModule() and until the module is destroyed.
  quillet_management::View& view() const { return *module->view(); }

  // The card in the reader reports itself: ready, 3 PIN and 5 PUK attempts, 4 slots,
  // holding the keypair given.
  void reportCard(const std::string& name = "Card", std::int64_t pinAttempts = 3,
                  const std::string& keyUid = kCardKeyUid) {
    // Sent straight as the event and not through the card service, so it reaches a module that is
    // already listening; call makeModule() first.
    records::quillet::QuilletStatusArgs args;
    args.status.state = 16;
    args.status.quilletInfo.instanceUID = kCardUid;
    args.status.quilletInfo.keyUID = keyUid;
    args.status.quilletInfo.availableSlots = 4;
    args.status.quilletStatus.remainingAttemptsPIN = pinAttempts;
    args.status.quilletStatus.remainingAttemptsPUK = 5;
    args.status.quilletStatus.keyInitialized = true;
    args.status.metadata.name = name;
    args.status.metadata.wallets = {{"m/44'/60'/0'/0/0", "0xa1", "0x04a1"}};
    events->emitEvent(records::quillet::kQuilletStateUpdatedEvent, args);
  }

  // The params of the card's request for the action, once it has come.
  static Json requestOf(const std::string& action) {
    // Stays null if the wait gives up, so a caller can tell a missing request from an empty one,
    // which is {}. With several requests for the action the last one wins.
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
  static std::vector<std::string> requestedActions() {
    std::vector<std::string> out;
    // Cuts the 8 characters of "quillet.", so "quillet.Recover" becomes "Recover".
    for (const auto& text : fake_card::requests()) out.push_back(Json::parse(text)["method"].get<std::string>().substr(8));
    return out;
  }
  // Takes the params by value and adds the four keys that the flows' requests share. The log path
  // is sent even though logging is off.
  static Json withFixedKeys(Json params, const std::string& pairingPassword) {
    const auto& folders = startup::folders();
    params["storageFilePath"] = folders.quilletPairingsPath;
    params["pairingPassword"] = pairingPassword;
    params["logEnabled"] = false;
    params["logFilePath"] = config::joinPath(folders.logsFolder, "quillet.log");
    return params;
  }
  // Returns as soon as n emissions are in, and more may have come; compare emitted() to rule out
  // extra ones.
  bool waitForResults(std::size_t n = 1) const {
    return runEventsUntil([&] { return results->count() >= n; });
  }

  // Built with the fixture object, before SetUp() runs, from the events and pool of the base
  // class.
  std::shared_ptr<accounts::Service> accounts = std::make_shared<accounts::Service>(events, pool);
  std::shared_ptr<quillet::Service> quilletService = std::make_shared<quillet::Service>(events, pool);
  std::unique_ptr<quillet_management::Module> module;
  std::unique_ptr<ResultSignals> results;
  quillet::QuilletCallRpcFn m_previousCall = nullptr;
};

}  // namespace card_module_test
