// The wallet's token selector as QML sees it (walletSectionTokenSelector): a picker first
// says which kind of list it builds (prepareModel), then takes a freshly made list
// (getPreparedModel), reads its id (lastPreparedModelId) and gives it back by that id
// when it closes (releaseModel).
#pragma once

#include <QHash>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace bridge {

class WalletTokenSelectorModule;

namespace token_selector {

class View : public BridgeObject {
  Q_OBJECT
  // Read once, right after getPreparedModel: it announces no change.
  Q_PROPERTY(qlonglong lastPreparedModelId READ getLastPreparedModelId)
 public:
  // The module outlives the view.
  explicit View(WalletTokenSelectorModule* module, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();

 public slots:
  void prepareModel(qlonglong kind);
  // A new list of the prepared kind (kind 0 when none was prepared).
  QVariant getPreparedModel();
  qlonglong getLastPreparedModelId() const;
  void releaseModel(qlonglong id);

 private:
  WalletTokenSelectorModule* m_module;
  QHash<qint64, QVariant> m_preparedModels;
  qint64 m_preparedKind = 0;
  qint64 m_lastPreparedModelId = -1;
};

}  // namespace token_selector
}  // namespace bridge
