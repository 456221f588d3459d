#include "services/global/key_conversions.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "core/app_controller/exception_type.h"
#include "core/backend/backend_text.h"
#include "platform/backend/veltrix_backend.h"

namespace global {

std::string toCompressedPk(std::string_view publicKey) {
  try {
    const std::string_view hex = publicKey.starts_with("0x") ? publicKey.substr(2) : publicKey;
    const std::string reply = callBackendExport(&MultiformatSerializePublicKey, "0xe701" + std::string(hex), "z");
    // A JSON object is the export's failure, carrying its "error" member.
    const auto parsed = nlohmann::ordered_json::parse(reply, nullptr, false);
    if (parsed.is_object()) {
      const auto error = parsed.value("error", std::string());
      std::cout << "error compressPk: " << error << std::endl;
      return std::string();
    }
    return reply;
  } catch (const std::exception& error) {
    std::cout << "error: `compressPk` " << exceptionTypeName(error) << "  msg: " << error.what() << std::endl;
    return std::string();
  }
}

}  // namespace global
