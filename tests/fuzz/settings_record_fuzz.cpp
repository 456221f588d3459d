// The backend settings record: any text loads (to the defaults when it is no
// object), every text it holds is well-formed UTF-8, and every raw value it keeps is
// standard JSON text that the reader takes again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "record_checks.h"
#include "records/settings/settings_dto.h"

namespace {

using records::settings::SettingsDto;

void checkRaw(const records::settings::RawJson& raw) {
  if (!raw) return;
  fuzz::requireStandardJson(*raw);
  try {
    (void)records::treeFromText(*raw);
  } catch (const records::ReaderError&) {
    fuzz::broken("a raw value does not read again", *raw);
  }
}

void checkSettings(const SettingsDto& settings) {
  for (const std::string* text :
       {&settings.address, &settings.backupPath, &settings.currency, &settings.dappsAddress,
        &settings.eip1581Address, &settings.installationId, &settings.displayName, &settings.bio,
        &settings.preferredName, &settings.keyUid, &settings.mnemonic, &settings.name, &settings.photoPath,
        &settings.publicKey, &settings.walletRootAddress, &settings.fleet, &settings.currentUserStatus.text,
        &settings.pinnedMailservers.veltrixProd})
    fuzz::requireUtf8(*text);
  for (const std::string& username : settings.usernames) fuzz::requireUtf8(username);
  checkRaw(settings.nodeConfig);
  checkRaw(settings.recentGifs);
  checkRaw(settings.favoriteGifs);
}

}  // namespace

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  auto settings = [](std::string_view member, const std::string& value) {
    return std::string(R"({"name":"Ann","public-key":"0x04",")") + std::string(member) + "\":" + value + "}";
  };
  return {
      {"node-config-deep-array", settings("node-config", fuzz::deepArray())},
      {"node-config-deep-object", settings("node-config", fuzz::deepObject())},
      {"node-config-wide-object", settings("node-config", fuzz::wideObject())},
      {"recent-gifs-wide-array", settings("gifs/recent-gifs", fuzz::wideArray(fuzz::kHugeCount, R"({"a":"\ud800"})"))},
      {"usernames-wide-array", settings("usernames", fuzz::wideArray(fuzz::kHugeCount, R"("\udc00")"))},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkSettings(records::settings::toSettingsDto(text));
  // The same record from a tree, as the settings service hands it over, and one
  // changed setting from the tree's members.
  nlohmann::ordered_json tree;
  try {
    tree = records::treeFromText(text);
  } catch (const records::ReaderError&) {
    return 0;
  }
  checkSettings(records::settings::toSettingsDto(tree));
  const auto field = records::settings::toSettingsFieldDto(tree);
  fuzz::requireUtf8(field.name);
  checkRaw(field.value);
  return 0;
}
