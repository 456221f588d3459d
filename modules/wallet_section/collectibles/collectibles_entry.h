// One collectible as QML sees it: its id, the backend's record of it when there is
// one, and its network's display data, as read-only properties with fixed
// fall-backs; its traits and holders as two small list models. Taking over a newer
// record emits the change signal of each value that differs.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/bridge_object.h"
#include "records/collectibles/collectible_dto.h"

namespace network { class NetworkItem; }

namespace wallet_collectibles {

class TraitModel;
class OwnershipModel;

// The network display data of a collectible; all empty for an unknown chain.
struct CollectibleExtraData {
  std::string networkShortName;
  std::string networkColor;
  std::string networkIconUrl;
};

CollectibleExtraData extraDataFromNetwork(const network::NetworkItem* network);

class CollectiblesEntry : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(qlonglong chainId READ getChainID CONSTANT FINAL)
  Q_PROPERTY(QString contractAddress READ getContractAddress CONSTANT FINAL)
  Q_PROPERTY(QString tokenId READ getTokenIDAsString CONSTANT FINAL)
  Q_PROPERTY(QString name READ getName NOTIFY nameChanged FINAL)
  Q_PROPERTY(QString imageUrl READ getImageURL NOTIFY imageURLChanged FINAL)
  Q_PROPERTY(QString thumbnailUrl READ getThumbnailURL NOTIFY thumbnailURLChanged FINAL)
  Q_PROPERTY(QString mediaUrl READ getMediaURL NOTIFY mediaURLChanged FINAL)
  Q_PROPERTY(QString mediaType READ getMediaType NOTIFY mediaTypeChanged FINAL)
  Q_PROPERTY(QString backgroundColor READ getBackgroundColor NOTIFY backgroundColorChanged FINAL)
  Q_PROPERTY(QString description READ getDescription NOTIFY descriptionChanged FINAL)
  Q_PROPERTY(QString collectionSlug READ getCollectionSlug NOTIFY collectionSlugChanged FINAL)
  Q_PROPERTY(QString collectionName READ getCollectionName NOTIFY collectionNameChanged FINAL)
  Q_PROPERTY(QString collectionImageUrl READ getCollectionImageURL NOTIFY collectionImageURLChanged FINAL)
  Q_PROPERTY(QVariant traits READ getTraits NOTIFY traitsChanged FINAL)
  Q_PROPERTY(QVariant ownership READ getOwnershipModelAsVariant NOTIFY ownershipChanged FINAL)
  Q_PROPERTY(QString communityId READ getCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QString communityName READ getCommunityName NOTIFY communityNameChanged FINAL)
  Q_PROPERTY(QString communityColor READ getCommunityColor NOTIFY communityColorChanged FINAL)
  Q_PROPERTY(qlonglong communityPrivilegesLevel READ getCommunityPrivilegesLevel NOTIFY
                 communityPrivilegesLevelChanged FINAL)
  Q_PROPERTY(QString communityImage READ getCommunityImage NOTIFY communityImageChanged FINAL)
  Q_PROPERTY(QString networkShortName READ getNetworkShortName CONSTANT FINAL)
  Q_PROPERTY(QString networkColor READ getNetworkColor CONSTANT FINAL)
  Q_PROPERTY(QString networkIconUrl READ getNetworkIconURL CONSTANT FINAL)
  Q_PROPERTY(qlonglong tokenType READ getTokenType NOTIFY tokenTypeChanged FINAL)
  Q_PROPERTY(bool soulbound READ getSoulbound NOTIFY soulboundChanged FINAL)
  Q_PROPERTY(QString website READ getWebsite NOTIFY websiteChanged FINAL)
  Q_PROPERTY(QString twitterHandle READ getTwitterHandle NOTIFY twitterHandleChanged FINAL)
  Q_PROPERTY(bool isMetadataValid READ getIsMetaDataValid NOTIFY isMetadataValidChanged FINAL)

 public:
  CollectiblesEntry(std::shared_ptr<collectibles::CollectibleDto> record, const CollectibleExtraData& extra,
                    QObject* parent = nullptr);
  CollectiblesEntry(std::shared_ptr<collectibles::CollectibleUniqueID> id, const CollectibleExtraData& extra,
                    QObject* parent = nullptr);
  ~CollectiblesEntry() override;
  // The placeholder of a details view with nothing chosen: chain 0, no address, token 0.
  static std::unique_ptr<CollectiblesEntry> empty(QObject* parent = nullptr);

  // Takes over a newer record of the same collectible (false, and nothing changes, for
  // another one), emitting the change signal of each value that differs.
  bool updateCollectible(const std::shared_ptr<collectibles::CollectibleDto>& record);
  // Writes the socials into the shared record's collection data when the contract is
  // this entry's and the record has collection data.
  void updateCollectionSocials(const collectibles::ContractID& contract, const collectibles::CollectionSocials& socials);

  const collectibles::CollectibleUniqueID& id() const { return *m_id; }
  const std::string& uid() const { return m_uid; }
  const std::string& collectionUid() const { return m_collectionUid; }
  const std::shared_ptr<collectibles::CollectibleDto>& record() const { return m_record; }
  QString getAnimationURL() const;
  QString getAnimationMediaType() const;
  QString getCommunityNameRaw() const;
  std::vector<std::shared_ptr<collectibles::CollectibleOwnershipDto>> getOwnership() const;
  // The traits as one text, to tell a change of any trait or of their order.
  std::string getTraitsText() const;
  TraitModel& traitModel() const { return *m_traits; }
  OwnershipModel& ownershipModel() const { return *m_ownership; }

 signals:
  void nameChanged();
  void imageURLChanged();
  void thumbnailURLChanged();
  void mediaURLChanged();
  void mediaTypeChanged();
  void backgroundColorChanged();
  void descriptionChanged();
  void collectionSlugChanged();
  void collectionNameChanged();
  void collectionImageURLChanged();
  void traitsChanged();
  void ownershipChanged();
  void communityIdChanged();
  void communityNameChanged();
  void communityColorChanged();
  void communityPrivilegesLevelChanged();
  void communityImageChanged();
  void tokenTypeChanged();
  void soulboundChanged();
  void websiteChanged();
  void twitterHandleChanged();
  void isMetadataValidChanged();

 public slots:
  qlonglong getChainID() const;
  QString getContractAddress() const;
  QString getTokenIDAsString() const;
  QString getName() const;
  QString getImageURL() const;
  QString getThumbnailURL() const;
  QString getMediaURL() const;
  QString getMediaType() const;
  QString getBackgroundColor() const;
  QString getDescription() const;
  QString getCollectionSlug() const;
  QString getCollectionName() const;
  QString getCollectionImageURL() const;
  QVariant getTraits() const;
  QVariant getOwnershipModelAsVariant() const;
  QString getCommunityId() const;
  QString getCommunityName() const;
  QString getCommunityColor() const;
  qlonglong getCommunityPrivilegesLevel() const;
  QString getCommunityImage() const;
  QString getNetworkShortName() const;
  QString getNetworkColor() const;
  QString getNetworkIconURL() const;
  qlonglong getTokenType() const;
  bool getSoulbound() const;
  QString getWebsite() const;
  QString getTwitterHandle() const;
  bool getIsMetaDataValid() const;

 private:
  void storeRecord(std::shared_ptr<collectibles::CollectibleDto> record);
  const collectibles::CollectibleDataDto* data() const;
  const collectibles::CollectionDataDto* collection() const;
  const collectibles::CollectibleCommunityDataDto* community() const;

  std::shared_ptr<collectibles::CollectibleUniqueID> m_id;
  std::shared_ptr<collectibles::CollectibleDto> m_record;
  CollectibleExtraData m_extra;
  TraitModel* m_traits;
  OwnershipModel* m_ownership;
  std::string m_uid;
  std::string m_collectionUid;
  int m_tokenType = 0;
};

}  // namespace wallet_collectibles
