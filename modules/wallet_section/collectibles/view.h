// The all collectibles module's view (QML: walletSectionAllCollectibles): the paged
// collectibles model, the grouping settings and the user's collectible preferences.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace wallet_collectibles {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant allCollectiblesModel READ getAllCollectiblesModel CONSTANT FINAL)

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();

 signals:
  // result: a bool, whether the preferences were saved.
  void collectiblePreferencesUpdated(const QVariant& result);

 public slots:
  QVariant getAllCollectiblesModel() const;
  // The collection or community set changed: the selector models follow.
  void onCollectiblesUniverseChanged();
  QString getCollectiblePreferencesJson();
  bool getCollectibleGroupByCommunity() const;
  bool getCollectibleGroupByCollection() const;

 private:
  AccessInterface& m_delegate;
};

}  // namespace wallet_collectibles
