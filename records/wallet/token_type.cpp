#include "records/wallet/token_type.h"

#include <nlohmann/json.hpp>

namespace records::wallet {

nlohmann::ordered_json tokenTypeTree(TokenType type) { return std::string(enumText(type)); }

}  // namespace records::wallet
