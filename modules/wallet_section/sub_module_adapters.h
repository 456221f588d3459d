// The wallet section's accounts and networks sub-modules as the section drives them
// (sub_module.h): each adapter owns its module and hands on what the section tells it.
#pragma once

#include "modules/wallet_section/sub_module_factory.h"

namespace wallet_section {

SubModuleFactory::Maker accountsSubModule();
SubModuleFactory::Maker networksSubModule();

}  // namespace wallet_section
