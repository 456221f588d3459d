// The keypair import module as its owner, its View, its controller and its states
// reach it, in interface order. Every operation's base body raises ValueError
// "No implementation available" naming it.
#pragma once

#include <QString>
#include <QVariant>

#include <string>
#include <vector>

#include "modules/shared_models/key_pair_item.h"

namespace wallet_account { struct DerivedAddressDto; }

namespace keypair_import {

// How the popup opens: its first step and what the load prepares.
enum class ImportOption : int {
  SelectKeypair = 1,
  SelectImportMethod = 2,
  ImportSeedPhrase = 3,
  ImportPrivateKey = 4,
  ImportQr = 5,
  ExportKeypair = 6,
};

// What the module calls on whoever opened it (the wallet section, the profile's wallet
// settings).
class Owner {
 public:
  virtual ~Owner() = default;
  // The popup may be shown.
  virtual void onKeypairImportModuleLoaded() = 0;
  // The popup closes; the owner forgets the module and deletes it once the caller has
  // returned.
  virtual void destroyKeypairImportPopup() = 0;
};

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();  // delete
  virtual void load(const QString& keyUid, ImportOption option);
  virtual void closeKeypairImportPopup();
  virtual QVariant getModuleAsVariant() const;
  virtual void onBackActionClicked();
  virtual void onPrimaryActionClicked();
  virtual void onSecondaryActionClicked();
  virtual void onCancelActionClicked();
  virtual void onAuthenticationRequest();
  virtual void onUserAuthenticated(const QString& password);
  virtual void changePrivateKey(const QString& privateKey);
  virtual void changeSeedPhrase(const QString& seedPhrase);
  virtual bool validSeedPhrase(const QString& seedPhrase);
  virtual void onAddressDetailsFetched(const std::vector<wallet_account::DerivedAddressDto>& records,
                                       const std::string& error);
  virtual const shared_models::KeyPairItem& getSelectedKeypair() const;
  virtual void clearSelectedKeypair();
  virtual void setConnectionString(const QString& connectionString);
  virtual void setSelectedKeyPairByKeyUid(const QString& keyUid);
  virtual void generateConnectionStringForExporting();
  virtual QString validateConnectionString(const QString& connectionString) const;
};

}  // namespace keypair_import
