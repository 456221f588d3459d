// The wallet-connect service and controller on the fake backend: a profile keypair
// and a keypair on a card in the wallet account store, a watch-only account, the
// controller's signals recorded, and a receiver for the estimate tasks' raw answers.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"
#include "services/wallet_connect/controller.h"
#include "services/wallet_connect/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"

namespace wallet_connect_test {

using Json = nlohmann::ordered_json;

// Sets up a wallet-connect service and controller over the fake backend, sharing one event emitter
// and one pool of two workers. The store gets two keypairs with one account each and a watch-only
// account, so tests can sign as the profile, as a card, or with an address that has no key. The
// controller's signing signals are copied into two vectors that tests read after a call. Backend
// replies are scripted by the test itself, after the reset in SetUp.
inline const std::string kProfileUid = "0xprofile-uid";
inline const std::string kCardUid = "0xcard-uid";
inline const std::string kProfileAccount = "0x1111111111111111111111111111111111111111";
inline const std::string kCardAccount = "0x2222222222222222222222222222222222222222";
inline const std::string kWatchAccount = "0x3333333333333333333333333333333333333333";
inline const std::string kHash = "0x" + std::string(64, 'a');
// r, s and v = 1c.
inline const std::string kSignature = "0x" + std::string(64, '1') + std::string(64, '2') + "1c";

// Records the raw answer texts that task bodies deliver.
class AnswerReceiver : public QObject {
  Q_OBJECT
 public:
  // Kept in order of arrival, so the last element is the newest answer.
  std::vector<std::string> answers;
 public slots:
  // Task arguments name this slot as text, so renaming it means changing those texts as well; the
  // compiler would not notice.
  void take(const QString& response) { answers.push_back(response.toStdString()); }
};

// The members stand in the order of the signal's arguments, and the recorder fills them by
// position, so reordering them would silently swap values.
struct Signing {
  std::string reason, keyUid, hash, path, address;
};
// Comparable as a whole, so a test can check topic, id and data in one expectation.
struct Answer {
  std::string topic, id, data;
  friend bool operator==(const Answer&, const Answer&) = default;
};

class WalletConnectTest : public LogCapture {
 protected:
  // Log capture starts first so that it covers the rest of the set-up, and the backend is reset
  // before anything is stored, so nothing scripted by an earlier test remains.
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    // The profile has the same key uid as the first keypair, which makes that one the user's own.
    global::getUserProfile()->setFixedData("Ada", QString::fromStdString(kProfileUid), "0x04", false, true);
    wallets->storeKeypair(keypair(kProfileUid, "", kProfileAccount, "m/44'/60'/0'/0/0"));
    // The non-empty cold wallet name marks this keypair as one on a card. Its path ends in 7, not
    // 0, so a mixed-up path shows in a recorded signing request.
    wallets->storeKeypair(keypair(kCardUid, "veltrix-quillet", kCardAccount, "m/44'/60'/0'/0/7"));
    // No key uid or path is set, as there is no key behind a watched address.
    auto watch = std::make_shared<records::accounts::WalletAccountDto>();
    watch->address = kWatchAccount;
    watch->walletType = "watch";
    wallets->storeWatchOnlyAccount(watch);
    // Without a receiver object the lambda runs directly at the emission, so the record is there
    // as soon as the emitting call returns.
    QObject::connect(controller.get(), &wallet_connect::Controller::signingRequested,
                     [this](const QString& reason, const QString& keyUid, const QString& hash, const QString& path,
                            const QString& address) {
                       signings.push_back({reason.toStdString(), keyUid.toStdString(), hash.toStdString(),
                                           path.toStdString(), address.toStdString()});
                     });
    QObject::connect(controller.get(), &wallet_connect::Controller::signingResultReceived,
                     [this](const QString& topic, const QString& id, const QString& data) {
                       answers.push_back({topic.toStdString(), id.toStdString(), data.toStdString()});
                     });
  }
  // The pool is shut down before the backend is reset, so that work still on a worker does not
  // meet a backend that is being cleared.
  void TearDown() override {
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // Builds a keypair with a single account. The key uid is written to both, since it links the
  // account to its keypair, and an empty cold wallet text stands for a keypair that is not on a
  // card.
  static std::shared_ptr<records::accounts::KeypairDto> keypair(const std::string& keyUid, const std::string& cold,
                                                                 const std::string& address, const std::string& path) {
    auto account = std::make_shared<records::accounts::WalletAccountDto>();
    account->address = address;
    account->keyUid = keyUid;
    account->path = path;
    account->walletType = "generated";
    auto pair = std::make_shared<records::accounts::KeypairDto>();
    pair->keyUid = keyUid;
    pair->name = keyUid;
    pair->keypairType = "seed";
    pair->coldWallet = cold;
    pair->accounts.push_back(account);
    return pair;
  }
  // The index counts the requests of this method only. With too few requests the result is null,
  // so a comparison fails with a readable message instead of reading past the end.
  static Json paramsOf(const std::string& method, std::size_t index = 0) {
    const auto requests = fake_backend::requests(method);
    return requests.size() > index ? Json::parse(requests[index])["params"] : Json();
  }

  // Members are built in the order they are declared, so the emitter, pool and settings must stay
  // above the services that take them, and those above the controller.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<settings::Service> settingsService = std::make_shared<settings::Service>(events);
  // The null arguments are collaborators that these tests do without; a test that needs one has to
  // supply it here.
  std::shared_ptr<wallet_account::Service> wallets =
      std::make_shared<wallet_account::Service>(events, pool, settingsService, nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<wallet_connect::Service> service =
      std::make_shared<wallet_connect::Service>(events, pool, settingsService, nullptr);
  std::unique_ptr<wallet_connect::Controller> controller =
      std::make_unique<wallet_connect::Controller>(service, wallets, events);
  std::vector<Signing> signings;
  std::vector<Answer> answers;
};

}  // namespace wallet_connect_test
