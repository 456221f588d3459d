// The all collectibles module's view (QML: walletSectionAllCollectibles): the paged
// collectibles model, the collectibles selectors QML asks for, the grouping settings and
// the user's collectible preferences.
#pragma once

#include <QString>
#include <QVariant>

#include <map>

#include "qml_bridge/bridge_object.h"

namespace wallet_collectibles {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant allCollectiblesModel READ getAllCollectiblesModel CONSTANT FINAL)
  // Read when QML asks; they change without an announcement.
  Q_PROPERTY(qlonglong lastCreatedSelectorModelId READ getLastCreatedSelectorModelId FINAL)
  Q_PROPERTY(QVariant collectiblePreferencesJson READ getCollectiblePreferencesJson FINAL)
  Q_PROPERTY(bool collectibleGroupByCommunity READ getCollectibleGroupByCommunity NOTIFY
                 collectibleGroupByCommunityChanged FINAL)
  Q_PROPERTY(bool collectibleGroupByCollection READ getCollectibleGroupByCollection NOTIFY
                 collectibleGroupByCollectionChanged FINAL)

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();

 signals:
  // result: a bool, whether the preferences were saved.
  void collectiblePreferencesUpdated(const QVariant& result);
  void collectibleGroupByCommunityChanged();
  void collectibleGroupByCollectionChanged();

 public slots:
  QVariant getAllCollectiblesModel() const;
  // A new selector; its id is lastCreatedSelectorModelId from then on.
  QVariant createCollectiblesSelectorModel();
  // -1 until the first selector; the latest one's id, also once it is released.
  qlonglong getLastCreatedSelectorModelId() const;
  void releaseCollectiblesSelectorModel(qlonglong id);
  // The collection or community set changed: the selector models follow.
  void onCollectiblesUniverseChanged();
  void updateCollectiblePreferences(const QString& collectiblePreferencesJson);
  // The preferences as JSON text.
  QVariant getCollectiblePreferencesJson();
  bool getCollectibleGroupByCommunity() const;
  bool toggleCollectibleGroupByCommunity();
  bool getCollectibleGroupByCollection() const;
  bool toggleCollectibleGroupByCollection();

 private:
  AccessInterface& m_delegate;
  std::map<qlonglong, QVariant> m_selectorModelVariants;
  qlonglong m_lastCreatedSelectorModelId = -1;
};

}  // namespace wallet_collectibles
