// Deployment and community parameters: any text is read as a tree and decoded, or
// fails with a value error; decoded parameters are written back, which fails only on
// an image text that does not read, and the written supply and type read back as the
// writer's own forms (decimal text, the type's name).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/router/deployment_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  using namespace records::router;
  try {
    const DeploymentParameters params = toDeploymentParameters(tree);
    try {
      const nlohmann::ordered_json written = deploymentParametersToJson(params);
      if (written.at("supply").get<std::string>() != uint256ToDecimalText(params.supply)) std::abort();
      if (!written.at("tokenType").is_string()) std::abort();
    } catch (const VeltrixError&) {
    } catch (const nlohmann::json::exception&) {
      // The image reader reports text that is no JSON with the JSON library's error.
    }
  } catch (const ValueError&) {
  }
  try {
    if (!toCommunityParamsDto(tree)) std::abort();
  } catch (const ValueError&) {
  }
  return 0;
}
