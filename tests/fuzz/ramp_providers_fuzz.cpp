// The on-ramp providers' replies and the purchase parameters: any text, and any JSON
// placed where the providers task puts the backend's list, reads to providers or fails
// with a reader error or an invalid argument, nothing else; parameters read from any
// object write the same object when read and written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/json/reader_error.h"
#include "services/ramp/crypto_ramp_dto.h"

namespace {

void readProviders(std::string_view text) {
  try {
    ramp::readCryptoRampProviders(text);
  } catch (const records::ReaderError&) {
  } catch (const std::invalid_argument&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  readProviders(text);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  readProviders(records::dumpText(nlohmann::ordered_json{{"result", tree}}));
  const auto written = ramp::cryptoRampParametersToJson(ramp::cryptoRampParametersFromJson(tree));
  if (ramp::cryptoRampParametersToJson(ramp::cryptoRampParametersFromJson(written)) != written) std::abort();
  return 0;
}
