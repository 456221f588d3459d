// The data JSON of an onboarding flow or a login, as QML hands it over: the first
// byte picks the flow (or, above 15, the login method), the rest is the data. Any
// text is answered without an escaping error, and no answer quotes a secret the data
// carried (password, phrase, PIN, key).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log_outputs.h"
#include "core/tasks/thread_pool.h"
#include "modules/onboarding/delegate.h"
#include "modules/onboarding/module.h"
#include "modules/onboarding/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "record_checks.h"
#include "tests/support/temp_data_folder.h"
#include "services/accounts/service.h"
#include "services/general/service.h"

namespace {

struct NoDelegate : onboarding::Delegate {
  void onboardingDidLoad() override {}
  void load() override {}
  void activatePendingUrl() override {}
  std::string startMessenger() override { return {}; }
};

// One module for the whole run, on a data folder of its own.
struct Harness {
  Harness() {
    folder.start();
    vlog::exchangeConsoleLevel(vlog::Level::Fatal);
    module = std::make_shared<onboarding::Module>(delegate, events, general, accounts, nullptr, nullptr, nullptr);
  }
  TempDataFolder folder;
  NoDelegate delegate;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<general::Service> general = std::make_shared<general::Service>(events, pool);
  std::shared_ptr<accounts::Service> accounts = std::make_shared<accounts::Service>(events, pool);
  std::shared_ptr<onboarding::Module> module;
};

Harness& harness() {
  static Harness* h = new Harness;  // never destroyed: the pool may still hold a task at exit
  return *h;
}

// The secret members' texts, long enough that finding one in an answer is no chance.
std::vector<std::string> secretsOf(std::string_view data) {
  std::vector<std::string> secrets;
  const nlohmann::ordered_json tree = records::treeOrDiscarded(data);
  if (!tree.is_object()) return secrets;
  for (const char* name : {"password", "seedphrase", "quilletPin", "mnemonic", "pin", "dek", "pairingPassword"}) {
    const auto it = tree.find(name);
    if (it != tree.end() && it->is_string() && it->get<std::string>().size() >= 8) secrets.push_back(*it);
  }
  return secrets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Harness& h = harness();
  fake_backend::reset();
  const int pick = data[0] % 20;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string answer;
  if (pick <= 15) {
    answer = h.module->finishOnboardingFlow(pick - 1, text);
  } else {
    QObject::connect(h.module->view(), &onboarding::View::accountLoginError,
                     [&answer](const QString& error, bool) { answer = error.toStdString(); });
    h.module->loginRequested("0x" + std::string(64, 'a'), pick - 16, text);
    QObject::disconnect(h.module->view(), &onboarding::View::accountLoginError, nullptr, nullptr);
  }
  for (const std::string& secret : secretsOf(text))
    if (answer.find(secret) != std::string::npos) fuzz::broken("an answer quotes a secret of the data", answer);
  return 0;
}
