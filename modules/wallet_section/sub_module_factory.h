// How the wallet section makes its twelve sub-modules besides the overview. Each
// maker gets the section (the sub-module's delegate) and the services; a test hands
// its own makers (stand-ins that load at once and report their did-load, so the
// section loads and completes before every sub-module is built).
#pragma once

#include "modules/wallet_section/sub_module.h"

namespace wallet_section {

struct SubModuleFactory {
  using Maker = SubModuleMaker;
  Maker accounts;
  Maker allTokens;
  Maker tokenSelector;
  Maker allCollectibles;
  Maker assets;
  Maker assetsView;
  Maker send;
  Maker sendNew;
  Maker savedAddresses;
  Maker followingAddresses;
  Maker buySellCrypto;
  Maker networks;
};

// The makers the program uses.
SubModuleFactory defaultSubModules();

}  // namespace wallet_section
