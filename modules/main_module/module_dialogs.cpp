// The main module's shared dialogs: the authentication, signing and card management
// modules the interface opens and closes.
#include "modules/main_module/module.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>
#include <utility>

#include "core/config/feature_flags.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/foundation/app_quitting.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/chat_key_checks.h"
#include "modules/authentication/module.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/chat_section_port.h"
#include "modules/main_module/controller.h"
#include "modules/main_module/deep_link.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/transaction_toast.h"
#include "modules/main_module/view.h"
#include "modules/profile_section/module.h"
#include "modules/quillet_management/module.h"
#include "modules/quillet_management/view.h"
#include "modules/signing/module.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "records/accounts/keychain_args.h"
#include "records/messages/link_preview.h"
#include "records/wallet/transaction_event_args.h"
#include "records/wallet/wallet_event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/general/service.h"
#include "services/global/global_events.h"
#include "services/global/key_conversions.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/wallet_account/service.h"

#include "modules/main_module/module_helpers.h"

namespace main_module {

using namespace module_detail;

// --- shared dialogs -----------------------------------------------------------------

namespace {

// One getter body for the three dialogs. With no module held, before a prepare or after a destroy,
// the result is an invalid QVariant, which QML sees as undefined. Inside the template, Module
// names the parameter and not the main module's class.
template <class Module>
QVariant variantOf(const std::unique_ptr<Module>& module) {
  return module ? module->getModuleAsVariant() : QVariant();
}

}  // namespace

// May be called repeatedly: a module that already exists is kept with its state, and the change
// signal is sent all the same.
void Module::prepareAuthenticationModule() {
  if (!m_authenticationModule)
    m_authenticationModule = std::make_unique<authentication::Module>(
        m_events, m_services.accounts, m_services.walletAccount, m_services.quillet);
  // Sent after the pointer is set, so a reader that answers the signal by calling the getter
  // receives the new module. The module is created even when there is no view to tell.
  if (m_view) emit m_view->authenticationModuleChanged();
}

// Closing a dialog that is not open does no harm: both pointer steps have nothing to do and the
// signal still goes out.
void Module::destroyAuthenticationModule() {
  // The module's own destroy runs while the pointer still holds it; the reset after it frees the
  // object.
  if (m_authenticationModule) m_authenticationModule->destroy();
  m_authenticationModule.reset();
  // Comes after the reset so that a getter called in response returns an invalid variant and not
  // the module that was just freed.
  if (m_view) emit m_view->authenticationModuleChanged();
}

// The main module keeps ownership; the variant stands for the module as long as it is prepared.
QVariant Module::getAuthenticationModule() const { return variantOf(m_authenticationModule); }

// Follows the same create-once pattern as the authentication dialog, with the transaction service
// handed over as well.
void Module::prepareSigningModule() {
  if (!m_signingModule)
    m_signingModule = std::make_unique<signing::Module>(m_events, m_services.accounts, m_services.walletAccount,
                                                        m_services.transaction, m_services.quillet);
  if (m_view) emit m_view->signingModuleChanged();
}

// Keeps the order of the authentication dialog: destroy, release, then signal.
void Module::destroySigningModule() {
  if (m_signingModule) m_signingModule->destroy();
  m_signingModule.reset();
  if (m_view) emit m_view->signingModuleChanged();
}

// Invalid until prepareSigningModule has run, and again after destroySigningModule.
QVariant Module::getSigningModule() const { return variantOf(m_signingModule); }

// The card dialogs get every service: a profile is open.
void Module::prepareQuilletManagementModule() {
  // A second prepare keeps the running module, so a card flow in progress is not replaced by a
  // fresh one.
  if (!m_quilletManagementModule) {
    // The owner value tells the card module that it was opened from the main module.
    m_quilletManagementModule = std::make_unique<quillet_management::Module>(
        quillet_management::Owner::MainModule, m_events, m_services.quillet, m_services.accounts,
        m_services.walletAccount, m_services.privacy);
  }
  if (m_view) emit m_view->quilletManagementModuleChanged();
}

// After this the next prepare builds a new module, so nothing held in the old one carries over.
void Module::destroyQuilletManagementModule() {
  if (m_quilletManagementModule) m_quilletManagementModule->destroy();
  m_quilletManagementModule.reset();
  if (m_view) emit m_view->quilletManagementModuleChanged();
}

// Read again by the interface after each change signal, whose prepare and destroy calls decide
// what it returns.
QVariant Module::getQuilletManagementModule() const { return variantOf(m_quilletManagementModule); }

}  // namespace main_module
