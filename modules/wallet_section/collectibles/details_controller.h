// The collectible details controller of the wallet section (QML:
// walletSection.collectibleDetailsController): the one collectible a details page
// shows. Asking for one shows an entry built from its id at once, asks the backend
// for its details and its collection's socials, and replaces the entry when the
// details of that same collectible arrive; newer data and socials keep it current.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "qml_bridge/bridge_object.h"
#include "records/collectibles/collectible_unique_id.h"

class EventEmitter;
namespace network { class Service; }

namespace wallet_collectibles {

class CollectiblesEntry;
class EventsHandler;
struct CollectibleExtraData;

class DetailsController : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant detailedEntry READ getDetailedEntry NOTIFY detailedEntryChanged FINAL)
  Q_PROPERTY(bool isDetailedEntryLoading READ getIsDetailedEntryLoading NOTIFY isDetailedEntryLoadingChanged FINAL)

 public:
  static constexpr std::int32_t kRequestId = 0;
  static constexpr int kDataType = 2;

  DetailsController(std::shared_ptr<network::Service> networkService, std::shared_ptr<EventEmitter> events,
                    QObject* parent = nullptr);
  ~DetailsController() override;

  CollectiblesEntry& detailedEntry() const { return *m_detailedEntry; }
  // Stops taking wallet events (the section's delete).
  void disconnect();

 signals:
  void detailedEntryChanged();
  void isDetailedEntryLoadingChanged();

 public slots:
  QVariant getDetailedEntry() const;
  bool getIsDetailedEntryLoading() const;
  void getDetailedCollectible(qlonglong chainId, const QString& contractAddress, const QString& tokenId);
  void resetDetailedCollectible();

 private:
  void setLoading(bool loading);
  void replaceEntry(CollectiblesEntry* entry);
  CollectibleExtraData extraDataFor(std::int64_t chainId) const;
  void onDetailsDone(const nlohmann::ordered_json& message);
  // False when the reply leaves the request outstanding.
  bool applyDetails(const nlohmann::ordered_json& message);
  void onDataUpdated(const nlohmann::ordered_json& message);
  void onSocialsDone(const nlohmann::ordered_json& message);

  std::shared_ptr<network::Service> m_networkService;
  bool m_isDetailedEntryLoading = false;
  // A child of the controller, so that one whose deferred deletion never ran goes with it.
  CollectiblesEntry* m_detailedEntry;
  // The collectible last asked for, until its details arrive.
  std::optional<collectibles::CollectibleUniqueID> m_requested;
  std::unique_ptr<EventsHandler> m_eventsHandler;
};

}  // namespace wallet_collectibles
