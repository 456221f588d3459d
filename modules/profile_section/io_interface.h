// What the profile section offers its submodules and the section's view: the loaded
// reports each submodule sends once its view has loaded, and the submodules' views
// for QML. The base bodies raise "No implementation available: <operation>".
#pragma once

#include <QVariant>

namespace profile_section {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();
  virtual void load();
  virtual bool isLoaded() const;
  virtual void viewDidLoad();

  virtual void profileModuleDidLoad();
  virtual QVariant getProfileModule() const;
  virtual void contactsModuleDidLoad();
  virtual QVariant getContactsModule() const;
  virtual void privacyModuleDidLoad();
  virtual QVariant getPrivacyModule() const;
  virtual void aboutModuleDidLoad();
  virtual void advancedModuleDidLoad();
  virtual QVariant getAdvancedModule() const;
  virtual void devicesModuleDidLoad();
  virtual QVariant getDevicesModule() const;
  virtual void syncModuleDidLoad();
  virtual QVariant getSyncModule() const;
  virtual void orvaneNetworkModuleDidLoad();
  virtual QVariant getOrvaneNetworkModule() const;
  virtual void notificationsModuleDidLoad();
  virtual QVariant getNotificationsModule() const;
  virtual void ensUsernamesModuleDidLoad();
  virtual QVariant getEnsUsernamesModule() const;
  virtual QVariant getCommunitiesModule() const;
  virtual void communitiesModuleDidLoad();
  virtual void quilletNewModuleDidLoad();
  virtual QVariant getQuilletNewModule() const;
  virtual void walletModuleDidLoad();
  virtual QVariant getWalletModule() const;
};

}  // namespace profile_section
