// A setting the backend changed on its own: the first byte picks one of the keys the
// settings service follows (or one it does not), the rest is the value as the signal
// carries it. Every value is applied without an escaping error, the link-preview mode
// always ends in 1..3, and every stored text stays well-formed UTF-8.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>


#include "core/events/event_emitter.h"
#include "core/log/log_outputs.h"
#include "record_checks.h"
#include "tests/support/temp_data_folder.h"
#include "records/settings/settings_dto.h"
#include "services/settings/service.h"

namespace {

constexpr std::array<const char*, 14> kKeys = {
    "display-name", "bio", "currency", "preferred-name", "mnemonic", "profile-migration-needed",
    "auto-apply-keypair-migrations", "auto-refresh-tokens-enabled", "url-unfurling-mode",
    "messages-from-contacts-only", "show-community-asset-when-sending-tokens?", "display-assets-below-balance?",
    "display-assets-below-balance-threshold", "fleet"};

struct Harness {
  Harness() {
    folder.start();
    vlog::exchangeConsoleLevel(vlog::Level::Fatal);
    for (const char* key : kKeys) events->on(std::string(key) + "Updated", [](const Args&) {});
  }
  TempDataFolder folder;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  settings::Service service{events};
};

Harness& harness() {
  static Harness* h = new Harness;
  return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Harness& h = harness();
  records::settings::SettingsFieldDto setting;
  setting.name = kKeys[data[0] % kKeys.size()];
  setting.value = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  h.service.onSettingChanged(setting);
  const records::settings::SettingsDto& stored = h.service.settings();
  const int mode = static_cast<int>(stored.urlUnfurlingMode);
  if (mode < 1 || mode > 3) fuzz::broken("the link-preview mode left 1..3", *setting.value);
  for (const std::string* text : {&stored.displayName, &stored.bio, &stored.currency, &stored.preferredName})
    fuzz::requireUtf8(*text);
  if (!stored.mnemonic.empty()) fuzz::broken("a changed phrase was kept", *setting.value);
  return 0;
}
