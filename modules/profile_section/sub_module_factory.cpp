#include "modules/profile_section/sub_module_factory.h"

#include <utility>

#include "modules/profile_section/communities/module.h"
#include "modules/profile_section/contacts/delegate.h"
#include "modules/profile_section/contacts/module.h"
#include "modules/profile_section/ens_usernames/io_interface.h"
#include "modules/profile_section/ens_usernames/module.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/notifications_view.h"
#include "modules/profile_section/privacy/module.h"
#include "modules/profile_section/profile/module.h"
#include "modules/profile_section/quillet/module.h"

namespace profile_section {

namespace {

// The ENS usernames page, whose module reports its load to a delegate of its own.
class EnsUsernamesSubModule : public SubModule, public ens_usernames::Delegate {
 public:
  EnsUsernamesSubModule(AccessInterface& section, const Services& s)
      : m_section(section),
        m_module(std::make_unique<ens_usernames::Module>(*this, s.events, s.settings, s.ens, s.walletAccount, s.network,
                                                         s.token)) {}
  void load() override {
    if (m_module) m_module->load();
  }
  bool isLoaded() const override { return m_module && m_module->isLoaded(); }
  void destroy() override { m_module.reset(); }
  QVariant getModuleAsVariant() const override { return m_module ? m_module->viewVariant() : QVariant(); }
  void ensUsernamesModuleDidLoad() override { m_section.ensUsernamesModuleDidLoad(); }

 private:
  AccessInterface& m_section;
  std::unique_ptr<ens_usernames::Module> m_module;
};

// The contacts page, whose module reports its load to a delegate of its own.
class ContactsSubModule : public SubModule, public profile_contacts::Delegate {
 public:
  ContactsSubModule(AccessInterface& section, const Services& s)
      : m_section(section),
        m_module(std::make_unique<profile_contacts::Module>(this, s.events, s.contacts, s.chat, s.network)) {}
  void load() override { m_module->load(); }
  bool isLoaded() const override { return m_module->isLoaded(); }
  void destroy() override { m_module->destroy(); }
  QVariant getModuleAsVariant() const override { return m_module->getModuleAsVariant(); }
  void contactsModuleDidLoad() override { m_section.contactsModuleDidLoad(); }

 private:
  AccessInterface& m_section;
  std::unique_ptr<profile_contacts::Module> m_module;
};

}  // namespace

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
  // Without its service a page is a stand-in.
  f.contacts = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    if (!s.contacts) return standIn(&A::contactsModuleDidLoad)(section, s);
    return std::make_unique<ContactsSubModule>(section, s);
  };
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
  f.ensUsernames = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    if (!s.ens) return standIn(&A::ensUsernamesModuleDidLoad)(section, s);
    return std::make_unique<EnsUsernamesSubModule>(section, s);
  };
  f.communities = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<communities::Module>(section, s.community);
  };
  f.quilletNew = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<profile_quillet::Module>(section, s.walletAccount);
  };
  f.wallet = standIn(&A::walletModuleDidLoad);
  return f;
}

}  // namespace profile_section
