// The keypair import popup's module: for a keypair whose keys this device lacks it
// takes the keypair's recovery phrase or private key, or imports its keystore from
// another device by connection string; it also exports this device's keystores by
// connection string. It drives the popup's steps through its View's wrapper and logs
// under its owner's topic. A close asks the owner, which forgets the module and deletes
// it only after the running handler has returned; the close flag ends that handler.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <string>
#include <string_view>

#include "core/log/log.h"
#include "modules/keypair_import/io_interface.h"
#include "modules/popup_state/state_action.h"

class EventEmitter;
namespace accounts { class Service; }
namespace devices { class Service; }
namespace wallet_account { class Service; }

namespace keypair_import {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  // `ownerTopic` is the owner's log topic, a text that lives for good.
  Module(Owner& owner, std::shared_ptr<EventEmitter> events, std::shared_ptr<accounts::Service> accountsService,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<devices::Service> devicesService, std::string_view ownerTopic);
  ~Module() override;

  // Releases the View and ends the subscription; the typed secrets and the password go
  // with them. Running it twice is harmless.
  void destroy() override;
  // Shows the first step of the option (telling the owner once it can be shown); a
  // keypair it needs and does not know closes the popup instead.
  void load(const QString& keyUid, ImportOption option) override;
  void closeKeypairImportPopup() override;
  QVariant getModuleAsVariant() const override;
  void onBackActionClicked() override;
  void onPrimaryActionClicked() override;
  void onSecondaryActionClicked() override;
  void onCancelActionClicked() override;
  void onAuthenticationRequest() override;
  // Does the job of the current step with the password: an export's connection string,
  // an import by connection string, or the keypair's own phrase or key; a job done
  // closes the popup, a refused one keeps it open.
  void onUserAuthenticated(const QString& password) override;
  void changePrivateKey(const QString& privateKey) override;
  void changeSeedPhrase(const QString& seedPhrase) override;
  bool validSeedPhrase(const QString& seedPhrase) override;
  void onAddressDetailsFetched(const std::vector<wallet_account::DerivedAddressDto>& records,
                               const std::string& error) override;
  const shared_models::KeyPairItem& getSelectedKeypair() const override;
  void clearSelectedKeypair() override;
  void setConnectionString(const QString& connectionString) override;
  void setSelectedKeyPairByKeyUid(const QString& keyUid) override;
  void generateConnectionStringForExporting() override;
  QString validateConnectionString(const QString& connectionString) const override;

  View* view() const { return m_view.get(); }
  Controller& controller() { return *m_controller; }
  bool closed() const { return m_closed.isSet(); }

 private:
  void runAction(popup_state::Action action);
  void selectKeypair(const shared_models::KeyPairItem& item);
  // The keypairs a transfer covers: the selected one, else every one that may go.
  std::vector<std::string> transferKeyUids() const;
  std::string importError(const std::string& password);

  Owner& m_owner;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  vlog::Logger m_log;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  // The password given with an export's authentication, for a later export from QML.
  std::string m_exportPassword;
  popup_state::CloseFlag m_closed;
};

}  // namespace keypair_import
