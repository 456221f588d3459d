// What the card library sends: a signal text through the card service, and a reply
// to each of the twelve card operations. Any text is handled without an escaping
// error; a status's state and the screens' number stay in their ranges, a key UID
// carries its prefix, and a reply is either an error or data, never both.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <QString>

#include "core/events/event_emitter.h"
#include "core/log/log_outputs.h"
#include "record_checks.h"
#include "core/json/json_tree.h"
#include "records/quillet/channel_state_args.h"
#include "records/quillet/quillet_args.h"
#include "records/quillet/quillet_records.h"
#include "services/quillet/card_replies.h"
#include "services/quillet/service.h"

namespace {

namespace rq = records::quillet;

struct Harness {
  Harness() {
    vlog::exchangeConsoleLevel(vlog::Level::Fatal);
    events->on(rq::kQuilletStateUpdatedEvent, [](const Args& args) { check(argsAs<rq::QuilletStatusArgs>(args).status); });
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
  const nlohmann::ordered_json reply =
      records::treeOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (reply.is_discarded()) return 0;
  for (int action = int(quillet::QuilletAction::ExportPublicKey); action <= int(quillet::QuilletAction::Load); ++action) {
    if (action == int(quillet::QuilletAction::CancelCurrentOperation)) continue;
    const auto read = quillet::readCardReply(quillet::QuilletAction(action), reply, "");
    const auto* keys = dynamic_cast<const rq::QuilletKeysArgs*>(read.payload.get());
    if (keys && !keys->error.empty() && !keys->keys.whisperKey.privateKey.empty())
      fuzz::broken("a refused reply carries keys", keys->error);
    const auto* signature = dynamic_cast<const rq::QuilletSignatureArgs*>(read.payload.get());
    if (signature && !signature->error.empty() && (!signature->r.empty() || signature->v != 0))
      fuzz::broken("a refused signing carries a signature", signature->error);
    if (keys) fuzz::requireUtf8(keys->keys.masterKeyAddress);
  }
  return 0;
}
