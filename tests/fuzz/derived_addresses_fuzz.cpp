// The derived-address answers of the wallet account service's tasks, as the
// add-account popup receives them: any text is announced, never raised; a list of
// derived addresses is announced whole, one entry per element of the list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <QString>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "services/wallet_account/service.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"derived-wide-list", R"({"derivedAddresses":)" +
                                fuzz::wideArray(fuzz::kWideCount, R"({"address":"0x1","path":"m/44'/60'/0'/0/1"})") +
                                R"(,"error":""})"},
      {"derived-deep-value", R"({"derivedAddresses":[{"address":)" + fuzz::deepArray() + "}]}"},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static auto events = std::make_shared<EventEmitter>();
  static auto service =
      std::make_shared<wallet_account::Service>(events, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  static std::size_t announced = 0;
  static std::size_t entries = 0;
  static const bool subscribed = [] {
    events->on(wallet_account::kDerivedAddressesFetchedEvent, [](const wallet_account::DerivedAddressesArgs& args) {
      ++announced;
      entries = args.derivedAddresses.size();
    });
    return true;
  }();
  (void)subscribed;
  const std::size_t before = announced;
  service->onDerivedAddressesFetched(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  if (announced != before + 1) std::abort();
  // An answer the program's reader takes, an object with a list, announces every element
  // of it; one it refuses (not JSON, too deep) announces none.
  std::size_t expected = 0;
  try {
    const auto tree = records::treeFromText(text);
    if (tree.is_object() && tree.contains("derivedAddresses") && tree["derivedAddresses"].is_array())
      expected = tree["derivedAddresses"].size();
  } catch (const std::exception&) {
  }
  if (entries != expected) std::abort();
  return 0;
}
