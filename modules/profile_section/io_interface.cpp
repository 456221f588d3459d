/*
 * Gives every operation of the section's interface a body that throws with the operation's name.
 * Since nothing is pure virtual, an implementation may override just the part it needs, but a
 * forgotten override still compiles and shows up only when the operation is called. The section's
 * own Module overrides all of them.
 */
#include "modules/profile_section/io_interface.h"

#include "core/errors.h"

namespace profile_section {

// The one operation reported under another name than its method: the message says "delete", so
// search for that when tracing it.
void AccessInterface::destroy() { throwNoImplementation("delete"); }
void AccessInterface::load() { throwNoImplementation("load"); }
// There is no return statement here or in the getters below, which holds only because
// throwNoImplementation does not come back. If it ever returned, running off the end of a function
// with a result would be undefined behaviour.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::profileModuleDidLoad() { throwNoImplementation("profileModuleDidLoad"); }
QVariant AccessInterface::getProfileModule() const { throwNoImplementation("getProfileModule"); }
void AccessInterface::contactsModuleDidLoad() { throwNoImplementation("contactsModuleDidLoad"); }
QVariant AccessInterface::getContactsModule() const { throwNoImplementation("getContactsModule"); }
void AccessInterface::privacyModuleDidLoad() { throwNoImplementation("privacyModuleDidLoad"); }
QVariant AccessInterface::getPrivacyModule() const { throwNoImplementation("getPrivacyModule"); }
// The about page only reports that it has loaded; unlike the other submodules it has no getter
// here.
void AccessInterface::aboutModuleDidLoad() { throwNoImplementation("aboutModuleDidLoad"); }
void AccessInterface::advancedModuleDidLoad() { throwNoImplementation("advancedModuleDidLoad"); }
QVariant AccessInterface::getAdvancedModule() const { throwNoImplementation("getAdvancedModule"); }
void AccessInterface::devicesModuleDidLoad() { throwNoImplementation("devicesModuleDidLoad"); }
QVariant AccessInterface::getDevicesModule() const { throwNoImplementation("getDevicesModule"); }
void AccessInterface::syncModuleDidLoad() { throwNoImplementation("syncModuleDidLoad"); }
QVariant AccessInterface::getSyncModule() const { throwNoImplementation("getSyncModule"); }
void AccessInterface::orvaneNetworkModuleDidLoad() { throwNoImplementation("orvaneNetworkModuleDidLoad"); }
QVariant AccessInterface::getOrvaneNetworkModule() const { throwNoImplementation("getOrvaneNetworkModule"); }
void AccessInterface::notificationsModuleDidLoad() { throwNoImplementation("notificationsModuleDidLoad"); }
QVariant AccessInterface::getNotificationsModule() const { throwNoImplementation("getNotificationsModule"); }
void AccessInterface::ensUsernamesModuleDidLoad() { throwNoImplementation("ensUsernamesModuleDidLoad"); }
QVariant AccessInterface::getEnsUsernamesModule() const { throwNoImplementation("getEnsUsernamesModule"); }
QVariant AccessInterface::getCommunitiesModule() const { throwNoImplementation("getCommunitiesModule"); }
void AccessInterface::communitiesModuleDidLoad() { throwNoImplementation("communitiesModuleDidLoad"); }
void AccessInterface::quilletNewModuleDidLoad() { throwNoImplementation("quilletNewModuleDidLoad"); }
QVariant AccessInterface::getQuilletNewModule() const { throwNoImplementation("getQuilletNewModule"); }
void AccessInterface::walletModuleDidLoad() { throwNoImplementation("walletModuleDidLoad"); }
QVariant AccessInterface::getWalletModule() const { throwNoImplementation("getWalletModule"); }

}  // namespace profile_section
