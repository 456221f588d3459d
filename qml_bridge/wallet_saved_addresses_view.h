// The view of the wallet's saved addresses submodule (QML: walletSectionSavedAddresses):
// the saved addresses model and the slots that add, edit, delete and look up entries.
// Adding and deleting answer later through savedAddressAddedOrUpdated and
// savedAddressDeleted, which the module emits.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

#include "qml_bridge/bridge_object.h"

namespace bridge {

// What the view asks of its module. A module of another kind answers every operation with
// the ValueError "No implementation available".
class SavedAddressesModuleAccess {
 public:
  virtual void createOrUpdateSavedAddress(const QString& name, const QString& address, const QString& ens,
                                          const QString& colorId);
  virtual void deleteSavedAddress(const QString& address);
  virtual bool savedAddressNameExists(const QString& name);
  virtual QString getSavedAddressAsJson(const QString& address);
  virtual std::int64_t remainingCapacityForSavedAddresses();
  // The names of the entries of the networks in use, under their addresses in lower case.
  virtual QVariantMap savedNames();

 protected:
  ~SavedAddressesModuleAccess() = default;
};

// How many more addresses may be saved for the main networks or, with the flag, for the
// test networks ("zephelext_remainingCapacityForSavedAddresses"). A failed call or an error
// reply is logged (topic "saved-address-service") and answers 0; a result that is no
// integer answers 0 without a log line. Used by the saved address service.
std::int64_t fetchRemainingCapacityForSavedAddresses(bool testNetworksEnabled);

class WalletSavedAddressesView : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModelVariant NOTIFY modelChanged)
  // The saved name of each address (lower case) of the networks in use; announced
  // whenever the entries are reloaded, also when the test networks are switched, so
  // that a binding naming an address follows.
  Q_PROPERTY(QVariantMap savedNames READ getSavedNames NOTIFY savedNamesChanged)
 public:
  // The module outlives the view; `model` is the module's SavedAddressesModel.
  WalletSavedAddressesView(SavedAddressesModuleAccess& module, QObject* model, QObject* parent = nullptr);

 signals:
  void modelChanged();
  void savedAddressAddedOrUpdated(bool added, const QString& name, const QString& address,
                                  const QString& errorMsg);
  void savedAddressDeleted(const QString& name, const QString& address, const QString& errorMsg);
  void savedNamesChanged();

 public slots:
  QVariant getModelVariant();
  void createOrUpdateSavedAddress(const QString& name, const QString& address, const QString& ens,
                                  const QString& colorId);
  void deleteSavedAddress(const QString& address);
  bool savedAddressNameExists(const QString& name);
  QString getSavedAddressAsJson(const QString& address);
  qlonglong remainingCapacityForSavedAddresses();
  QVariantMap getSavedNames();

 private:
  SavedAddressesModuleAccess& m_module;
  QVariant m_modelVariant;
};

}  // namespace bridge
