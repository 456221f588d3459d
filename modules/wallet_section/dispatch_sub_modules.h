// The wallet section's send, second send, collectibles, saved addresses, followed
// addresses and buying crypto sub-modules as the section drives them (sub_module.h).
// A section made without a service one of them needs (the main module's own tests)
// gets the stand-in in its place.
#pragma once

#include "modules/wallet_section/sub_module_factory.h"

namespace wallet_section {

SubModuleFactory::Maker sendSubModule();
SubModuleFactory::Maker sendNewSubModule();
SubModuleFactory::Maker allCollectiblesSubModule();
SubModuleFactory::Maker savedAddressesSubModule();
SubModuleFactory::Maker followingAddressesSubModule();
SubModuleFactory::Maker buySellCryptoSubModule();

}  // namespace wallet_section
