// What the wallet section, the collectibles view and the module's controller ask of
// the all collectibles module, in interface order. Every operation's base body raises
// ValueError "No implementation available" naming it.
#pragma once

#include <QString>
#include <QVariant>

#include <string>
#include <vector>

#include "modules/wallet_section/loadable_module.h"

namespace bridge {
class CollectiblesSelectorModel;
struct CollectiblesSelectorNetwork;
struct CollectiblesSelectorSourceItem;
}

namespace wallet_collectibles {

// A selector the module has just made, under the id it keeps it by.
struct CreatedSelector {
  qlonglong id = -1;
  bridge::CollectiblesSelectorModel* model = nullptr;
};

class AccessInterface : public wallet_section::LoadableModule {
 public:
  virtual QVariant getAllCollectiblesModel() const;
  virtual void refreshNetworks();
  virtual void refreshWalletAccounts();
  virtual void updateCollectiblePreferences(const QString& preferencesJson);
  // A JSON text, "[]" after any failure.
  virtual QString getCollectiblePreferencesJson();
  virtual void viewDidLoad();
  virtual bool getCollectibleGroupByCommunity() const;
  // True when the new value was saved.
  virtual bool toggleCollectibleGroupByCommunity();
  virtual bool getCollectibleGroupByCollection() const;
  virtual bool toggleCollectibleGroupByCollection();
  // Empty: every account of the filter.
  virtual void setSelectedAccount(const std::string& address);
  virtual CreatedSelector createCollectiblesSelectorModel();
  // An id the module does not hold changes nothing.
  virtual void releaseCollectiblesSelectorModel(qlonglong id);
  virtual void refreshCollectiblesSelectorModels();
};

}  // namespace wallet_collectibles
