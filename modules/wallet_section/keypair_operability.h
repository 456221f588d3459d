// The operability of a keypair from its accounts' (the records' own rule).
#pragma once

#include "records/accounts/keypair_operability.h"

namespace wallet_section {

using records::accounts::keypairOperability;

}  // namespace wallet_section
