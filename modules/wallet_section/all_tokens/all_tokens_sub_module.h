// The all-tokens module as the wallet section drives it (sub_module.h).
#pragma once

#include "modules/wallet_section/sub_module_factory.h"

namespace all_tokens {

// The stand-in for a section that lacks the token, currency or settings service.
wallet_section::SubModuleFactory::Maker allTokensSubModule();

}  // namespace all_tokens
