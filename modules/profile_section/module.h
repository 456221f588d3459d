// The profile section: the main window's settings section. It makes its thirteen
// submodules through the factory (the profile, contacts, privacy, notifications and
// communities pages and the system pages), publishes its view as the root context
// property "profileSectionModule", loads every submodule and tells the main module
// `profileSectionDidLoad` each time a report finds all thirteen loaded.
#pragma once

#include <QVariant>

#include <array>
#include <memory>

#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/services.h"
#include "modules/profile_section/sub_module_factory.h"

namespace main_module { class AccessInterface; }

namespace profile_section {

class View;

class Module : public AccessInterface {
 public:
  Module(main_module::AccessInterface& delegate, Services services,
         const SubModuleFactory& factory = defaultSubModules());
  ~Module() override;

  // Deletes every submodule, then the view; the section answers nothing afterwards
  // and running it twice is harmless.
  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }

  void profileModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getProfileModule() const override { return variantOf(m_profileModule); }
  void contactsModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getContactsModule() const override { return variantOf(m_contactsModule); }
  void privacyModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getPrivacyModule() const override { return variantOf(m_privacyModule); }
  void aboutModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void advancedModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getAdvancedModule() const override { return variantOf(m_advancedModule); }
  void devicesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getDevicesModule() const override { return variantOf(m_devicesModule); }
  void syncModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getSyncModule() const override { return variantOf(m_syncModule); }
  void orvaneNetworkModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getOrvaneNetworkModule() const override { return variantOf(m_orvaneNetworkModule); }
  void notificationsModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getNotificationsModule() const override { return variantOf(m_notificationsModule); }
  void ensUsernamesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getEnsUsernamesModule() const override { return variantOf(m_ensUsernamesModule); }
  QVariant getCommunitiesModule() const override { return variantOf(m_communitiesModule); }
  void communitiesModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void quilletNewModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getQuilletNewModule() const override { return variantOf(m_quilletNewModule); }
  void walletModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  QVariant getWalletModule() const override { return variantOf(m_walletModule); }

  View* view() const { return m_view.get(); }
  QVariant viewVariant() const { return m_viewVariant; }

 private:
  static QVariant variantOf(const std::unique_ptr<SubModule>& module) {
    return module ? module->getModuleAsVariant() : QVariant();
  }
  // The submodules in field order: profile, contacts, privacy, about, advanced,
  // devices, sync, network, notifications, ENS usernames, communities, card, wallet.
  std::array<SubModule*, 13> submodules() const;
  void checkAllSubmodulesLoaded();

  main_module::AccessInterface& m_delegate;
  Services m_services;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  bool m_moduleLoaded = false;
  std::unique_ptr<SubModule> m_profileModule;
  std::unique_ptr<SubModule> m_contactsModule;
  std::unique_ptr<SubModule> m_privacyModule;
  std::unique_ptr<SubModule> m_aboutModule;
  std::unique_ptr<SubModule> m_advancedModule;
  std::unique_ptr<SubModule> m_devicesModule;
  std::unique_ptr<SubModule> m_syncModule;
  std::unique_ptr<SubModule> m_orvaneNetworkModule;
  std::unique_ptr<SubModule> m_notificationsModule;
  std::unique_ptr<SubModule> m_ensUsernamesModule;
  std::unique_ptr<SubModule> m_communitiesModule;
  std::unique_ptr<SubModule> m_quilletNewModule;
  std::unique_ptr<SubModule> m_walletModule;
};

}  // namespace profile_section
