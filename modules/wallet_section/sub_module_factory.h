// How the wallet section makes its twelve sub-modules besides the overview. Each
// maker gets the section (the sub-module's delegate) and the services; the defaults
// are stand-ins that load at once and report their did-load, so the section loads
// and completes before every sub-module is built. A real sub-module replaces its
// maker here.
#pragma once

#include <functional>
#include <memory>

#include "modules/wallet_section/services.h"
#include "modules/wallet_section/sub_module.h"

namespace wallet_section {

class AccessInterface;

struct SubModuleFactory {
  using Maker = std::function<std::unique_ptr<SubModule>(AccessInterface& section, const Services& services)>;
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

// A sub-module that only loads: its load marks it loaded and then reports through
// `report` (none for the modules the section does not await).
class StandInSubModule : public SubModule {
 public:
  using Report = void (AccessInterface::*)();
  StandInSubModule(AccessInterface& section, Report report) : m_section(section), m_report(report) {}
  void load() override;
  bool isLoaded() const override { return m_loaded; }

 private:
  AccessInterface& m_section;
  Report m_report;
  bool m_loaded = false;
};

SubModuleFactory::Maker standIn(StandInSubModule::Report report);

}  // namespace wallet_section
