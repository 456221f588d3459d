// What the card library sends: a signal text through the card service, and a login
// reply. Any text is handled without an escaping error; a status's state and the
// screens' number stay in their ranges, a key UID carries its prefix, and a login
// answer is either an error or keys, never both.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <QString>

#include "core/events/event_emitter.h"
#include "core/log/log_outputs.h"
#include "record_checks.h"
#include "records/quillet/channel_state_args.h"
#include "records/quillet/quillet_records.h"
#include "services/quillet/service.h"

namespace {

namespace rq = records::quillet;

struct Harness {
  Harness() {
    vlog::exchangeConsoleLevel(vlog::Level::Fatal);
    events->on(rq::kQuilletStateUpdatedEvent, [](const Args& args) { check(argsAs<rq::QuilletStatusArgs>(args).status); });
    events->on(rq::kQuilletLoginFinishedEvent, [](const Args& args) {
      const auto& login = argsAs<rq::QuilletLoginKeysArgs>(args);
      if (!login.error.empty() && !login.keys.whisperKey.privateKey.empty())
        fuzz::broken("a refused login carries keys", login.error);
      fuzz::requireUtf8(login.error);
    });
    events->on(rq::kChannelStateUpdatedEvent, [](const Args&) {});
  }
  static void check(const rq::QuilletStatusDto& status) {
    if (status.state > 18 || status.uiState > 14) fuzz::broken("a card state out of range", status.quilletInfo.keyUID);
    if (!status.quilletInfo.keyUID.empty() && !status.quilletInfo.keyUID.starts_with("0x"))
      fuzz::broken("a key UID without its prefix", status.quilletInfo.keyUID);
    for (const auto& wallet : status.metadata.wallets) {
      if (!wallet.publicKey.empty() && !wallet.publicKey.starts_with("0x"))
        fuzz::broken("a wallet key without its prefix", wallet.publicKey);
      fuzz::requireUtf8(wallet.path);
    }
    fuzz::requireUtf8(status.metadata.name);
  }
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  quillet::Service service{events, nullptr};
};

Harness& harness() {
  static Harness* h = new Harness;
  return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = harness();
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  h.service.receiveQuilletSignalV2(text);
  h.service.onLoginDone(text);
  return 0;
}
