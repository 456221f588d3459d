#include "modules/profile_section/sub_module_factory.h"

#include <utility>

#include "modules/profile_section/communities/module.h"
#include "modules/profile_section/contacts_view.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/notifications_view.h"
#include "modules/profile_section/privacy/module.h"
#include "modules/profile_section/profile/module.h"

namespace profile_section {

void StandInSubModule::load() {
  m_loaded = true;
  (m_section.*m_report)();
}

SubModuleFactory::Maker standIn(Report report) {
  return [report](AccessInterface& section, const Services&) -> std::unique_ptr<SubModule> {
    return std::make_unique<StandInSubModule>(section, report);
  };
}

ViewSubModule::ViewSubModule(AccessInterface& section, Report report, std::unique_ptr<QObject> view)
    : m_section(section),
      m_report(report),
      m_view(std::move(view)),
      m_viewVariant(QVariant::fromValue(m_view.get())) {}

ViewSubModule::~ViewSubModule() = default;

void ViewSubModule::load() {
  m_loaded = true;
  (m_section.*m_report)();
}

void ViewSubModule::destroy() {
  m_viewVariant = QVariant();
  m_view.reset();
}

SubModuleFactory::Maker viewSubModule(Report report, ViewMaker makeView) {
  return [report, makeView = std::move(makeView)](AccessInterface& section,
                                                  const Services& services) -> std::unique_ptr<SubModule> {
    return std::make_unique<ViewSubModule>(section, report, makeView(services));
  };
}

SubModuleFactory defaultSubModules() {
  using A = AccessInterface;
  SubModuleFactory f;
  f.profile = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<profile::Module>(section, s.events, s.profile, s.settings);
  };
  f.contacts = viewSubModule(&A::contactsModuleDidLoad, [](const Services& s) -> std::unique_ptr<QObject> {
    return std::make_unique<ContactsView>(s.contacts, s.events);
  });
  f.privacy = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<privacy::Module>(section, s.events, s.settings, s.privacy, s.general, s.accounts);
  };
  f.about = standIn(&A::aboutModuleDidLoad);
  f.advanced = standIn(&A::advancedModuleDidLoad);
  f.devices = standIn(&A::devicesModuleDidLoad);
  f.sync = standIn(&A::syncModuleDidLoad);
  f.orvaneNetwork = standIn(&A::orvaneNetworkModuleDidLoad);
  f.notifications = viewSubModule(&A::notificationsModuleDidLoad, [](const Services& s) -> std::unique_ptr<QObject> {
    return std::make_unique<NotificationsView>(NotificationsServices{s.events, s.settings, s.chat, s.contacts, s.community});
  });
  f.ensUsernames = standIn(&A::ensUsernamesModuleDidLoad);
  f.communities = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<communities::Module>(section, s.community);
  };
  f.quilletNew = standIn(&A::quilletNewModuleDidLoad);
  f.wallet = standIn(&A::walletModuleDidLoad);
  return f;
}

}  // namespace profile_section
