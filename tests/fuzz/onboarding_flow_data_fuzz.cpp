// The data JSON of an onboarding flow or a login, as QML hands it over: the first
// byte picks the flow (or, above 15, the login method), the rest is the data. Any
// text is answered without an escaping error, and no answer quotes a secret the data
// carried (password, phrase, PIN, key).
//
// The secrets the check looks for are not the input's own: the fuzzer learns the
// program's error texts from its comparisons and would make a "secret" of a piece of
// one. Each input that reads as an object runs a second time with every secret member
// replaced by random text drawn outside the input, and no answer may hold that text.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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

using Tree = nlohmann::ordered_json;

constexpr const char* kSecretMembers[] = {"password", "seedphrase", "quilletPin", "mnemonic",
                                          "pin",      "dek",        "pairingPassword"};
// The card's recovery phrase, inside the card's payload.
constexpr const char* kPayloadSecretMembers[] = {"seedPhrase"};

std::string freshSecret() {
  static std::mt19937_64 random{std::random_device{}()};
  char text[48];
  std::snprintf(text, sizeof text, "planted-%016" PRIx64 "%016" PRIx64, random(), random());
  return text;
}

// Replaces each of `names` that holds a text in `object` by a fresh secret.
void plant(Tree& object, const auto& names, std::vector<std::string>& secrets) {
  for (const char* name : names) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string()) continue;
    secrets.push_back(freshSecret());
    *it = secrets.back();
  }
}

// Everything the module answered for one data text: the returned text and every login
// error the view reported.
std::vector<std::string> answersOf(Harness& h, int pick, const std::string& text) {
  fake_backend::reset();
  std::vector<std::string> answers;
  QObject::connect(h.module->view(), &onboarding::View::accountLoginError,
                   [&answers](const QString& error, bool) { answers.push_back(error.toStdString()); });
  if (pick <= 15) {
    answers.push_back(h.module->finishOnboardingFlow(pick - 1, text));
  } else {
    h.module->loginRequested("0x" + std::string(64, 'a'), pick - 16, text);
  }
  QObject::disconnect(h.module->view(), &onboarding::View::accountLoginError, nullptr, nullptr);
  return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Harness& h = harness();
  const int pick = data[0] % 20;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  (void)answersOf(h, pick, text);

  Tree planted = records::treeOrDiscarded(text);
  if (!planted.is_object()) return 0;
  std::vector<std::string> secrets;
  plant(planted, kSecretMembers, secrets);
  const auto payload = planted.find("quilletPayload");
  if (payload != planted.end() && payload->is_object()) plant(*payload, kPayloadSecretMembers, secrets);
  if (secrets.empty()) return 0;
  for (const std::string& answer : answersOf(h, pick, records::dumpText(planted)))
    for (const std::string& secret : secrets)
      if (answer.find(secret) != std::string::npos) fuzz::broken("an answer quotes a secret of the data", answer);
  return 0;
}
