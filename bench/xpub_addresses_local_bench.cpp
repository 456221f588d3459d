// 20 addresses of a keypair derived on the road the add-account popup takes for a
// keypair whose extended public key the wallet holds (on the main thread: the accounts
// service's request, the backend's export, the answer read back into records), beside
// the key kit's bare derivation of the same 20 paths below the same key in the same run.
// Target: the road within 1.5x of the bare derivation (what it adds: writing and
// reading the JSON texts, reading the key from its text, the records).
#include <memory>
#include <string>
#include <vector>

#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/keykit/extended_key.h"
#include "platform/keykit/key_ring.h"
#include "records/accounts/generated_account_dto.h"
#include "services/accounts/service.h"

namespace {

constexpr int kAddresses = 20;
const std::string kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

struct Fixture {
  Fixture() {
    auto ring = keykit::KeyRing::fromPhrase(kPhrase);
    xpub = ring->extendedKey("m/44'/60'/0'")->xpub();
    for (int i = 0; i < kAddresses; ++i) relativePaths.push_back("0/" + std::to_string(i));
  }

  void road() {
    const auto derived = accounts->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(xpub, relativePaths);
    roadAddresses = derived.derivations.size();
  }

  void bare() {
    const auto parent = keykit::ExtendedKey::fromXpub(xpub);
    std::size_t count = 0;
    for (const auto& path : relativePaths)
      if (keykit::deriveFromXpub(*parent, path)) ++count;
    bareAddresses = count;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<accounts::Service> accounts = std::make_shared<accounts::Service>(events, pool);
  std::string xpub;
  std::vector<std::string> relativePaths;
  // What the last call of each gave.
  std::size_t roadAddresses = 0;
  std::size_t bareAddresses = 0;
};

void verdicts() {
  Fixture fixture;
  const auto medians = bench::interleavedMedians(
      {bench::repeatedInProcessorTime([&] { fixture.road(); }), bench::repeatedInProcessorTime([&] { fixture.bare(); })}, 21);
  const std::string target =
      "20 addresses derived on the xpub road (main thread) within 1.5x of the key kit's bare derivation";
  // A road that derives nothing is quick and wrong: it fails whatever its time.
  if (fixture.roadAddresses != fixture.bareAddresses) {
    bench::verdict(target, false, "the road gave " + std::to_string(fixture.roadAddresses) + " addresses, the bare derivation " +
                                      std::to_string(fixture.bareAddresses));
  } else {
    bench::ratioVerdict(target, "road", medians[0], "bare", medians[1], 1.5);
  }
  fixture.pool->shutdown();
}

}  // namespace

int main(int argc, char** argv) { return bench::runWithVerdicts(argc, argv, verdicts); }
