// The grouped assets view (QML: walletSectionAssets): one row per token group the wallet
// holds, each with its balances per account and chain as a nested model, and two flags
// that tell data that has not arrived yet from an empty wallet: whether balances were
// built at least once, and whether market values and prices both arrived.
#pragma once

#include <QVariant>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace bridge::grouped_account_assets { class Model; }

namespace wallet_section::assets {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant groupedAccountAssetsModel READ getGroupedAccountAssetsModel NOTIFY groupedAccountAssetsModelChanged FINAL)
  Q_PROPERTY(QVariant hasBalanceCache READ getHasBalanceCache NOTIFY hasBalanceCacheChanged FINAL)
  Q_PROPERTY(QVariant hasMarketValuesCache READ getHasMarketValuesCache NOTIFY hasMarketValuesCacheChanged FINAL)

 public:
  // The delegate (the module) outlives the view.
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  bridge::grouped_account_assets::Model& model() const { return *m_model; }
  // Tells the module that the view has loaded.
  void load();
  // Each flag is stored and announced only when it changed.
  void setHasBalanceCache(bool value);
  void setHasMarketValuesCache(bool value);

 signals:
  // The model is the same for the view's whole life: nothing emits this.
  void groupedAccountAssetsModelChanged();
  void hasBalanceCacheChanged();
  void hasMarketValuesCacheChanged();

 public slots:
  QVariant getGroupedAccountAssetsModel() const;
  QVariant getHasBalanceCache() const;
  QVariant getHasMarketValuesCache() const;

 private:
  Module& m_delegate;
  std::unique_ptr<bridge::grouped_account_assets::Model> m_model;
  bool m_hasBalanceCache = false;
  bool m_hasMarketValuesCache = false;
};

}  // namespace wallet_section::assets
