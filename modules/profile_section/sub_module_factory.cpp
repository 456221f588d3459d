#include "modules/profile_section/sub_module_factory.h"

#include <utility>

#include "modules/profile_section/about/module.h"
#include "modules/profile_section/advanced/module.h"
#include "modules/profile_section/communities/module.h"
#include "modules/profile_section/contacts/delegate.h"
#include "modules/profile_section/contacts/module.h"
#include "modules/profile_section/devices/module.h"
#include "modules/profile_section/ens_usernames/io_interface.h"
#include "modules/profile_section/ens_usernames/module.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/network/module.h"
#include "modules/profile_section/notifications/module.h"
#include "modules/profile_section/privacy/module.h"
#include "modules/profile_section/profile/module.h"
#include "modules/profile_section/quillet/module.h"
#include "modules/profile_section/sync/module.h"
#include "modules/profile_section/wallet/module.h"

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

SubModuleFactory defaultSubModules() {
  using A = AccessInterface;
  SubModuleFactory f;
  f.profile = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<profile::Module>(section, s.events, s.profile, s.settings, s.walletAccount);
  };
  // Without its service a page is a stand-in.
  f.contacts = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    if (!s.contacts) return standIn(&A::contactsModuleDidLoad)(section, s);
    return std::make_unique<ContactsSubModule>(section, s);
  };
  f.privacy = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<privacy::Module>(section, s.events, s.settings, s.privacy, s.general, s.accounts);
  };
  f.about = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<about::Module>(section, s.events, s.about);
  };
  f.advanced = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<advanced::Module>(section, s.events, s.settings, s.nodeConfiguration, s.advanced);
  };
  f.devices = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<profile_devices::Module>(section, s.events, s.settings, s.devices);
  };
  f.sync = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<sync::Module>(section, s.events, s.settings, s.general, s.devices);
  };
  f.orvaneNetwork = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<orvane_network::Module>(section, s.general);
  };
  f.notifications = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<notifications::Module>(section, s.events, s.settings, s.chat, s.contacts, s.community);
  };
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
  f.wallet = [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    return std::make_unique<wallet::Module>(section, s.events, s.accounts, s.walletAccount, s.settings, s.network,
                                            s.devices);
  };
  return f;
}

}  // namespace profile_section
