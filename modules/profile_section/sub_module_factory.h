// How the profile section makes its thirteen submodules. Each maker gets the section
// (the submodule's delegate) and the services. Submodules not built yet are stand-ins
// that report loaded at once, so the section loads and completes before every page
// exists; a real submodule replaces its maker in defaultSubModules().
#pragma once

#include <QVariant>

#include <functional>
#include <memory>

#include "modules/profile_section/services.h"
#include "modules/profile_section/sub_module.h"

namespace profile_section {

class AccessInterface;

struct SubModuleFactory {
  using Maker = std::function<std::unique_ptr<SubModule>(AccessInterface& section, const Services& services)>;
  Maker profile;
  Maker contacts;
  Maker privacy;
  Maker about;
  Maker advanced;
  Maker devices;
  Maker sync;
  Maker orvaneNetwork;
  Maker notifications;
  Maker ensUsernames;
  Maker communities;
  Maker quilletNew;
  Maker wallet;
};

// The makers the program uses.
SubModuleFactory defaultSubModules();

// The loaded report a submodule sends to the section.
using Report = void (AccessInterface::*)();

// A submodule that only loads: its load marks it loaded and reports; it has no view.
class StandInSubModule : public SubModule {
 public:
  StandInSubModule(AccessInterface& section, Report report) : m_section(section), m_report(report) {}
  void load() override;
  bool isLoaded() const override { return m_loaded; }
  void destroy() override {}
  QVariant getModuleAsVariant() const override { return {}; }

 private:
  AccessInterface& m_section;
  Report m_report;
  bool m_loaded = false;
};

SubModuleFactory::Maker standIn(Report report);

}  // namespace profile_section
