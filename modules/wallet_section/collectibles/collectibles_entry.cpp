/*
 * Presents one backend record as values for QML. Most getters read the record when asked and give
 * a fall-back when it or one of its parts is absent, so replacing the record is enough to change
 * what they return. storeRecord swaps the record and refills the two list models together, and
 * updateCollectible wraps it in a snapshot before and after to choose the signals. The id, its
 * texts and the network data are set at construction and stay. The record is shared, so what
 * updateCollectionSocials writes is seen by its other holders.
 */
#include "modules/wallet_section/collectibles/collectibles_entry.h"

#include <tuple>
#include <utility>

#include "modules/wallet_section/collectibles/entry_models.h"
#include "qml_bridge/boundary_guard.h"
#include "services/network/network_items.h"

namespace wallet_collectibles {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }
// An absent value gives a null QString, for which isEmpty is true, so the getters' fall-backs
// treat absent and empty alike.
QString text(const std::optional<std::string>& value) { return value ? text(*value) : QString(); }

// The token standard of a contract type: ERC20 1, ERC721 2, ERC1155 3, else Unknown 4.
int tokenTypeOf(const collectibles::CollectibleDto& record) {
  if (!record.contract_type) return 4;
  const int type = static_cast<int>(*record.contract_type);
  return type >= 1 && type <= 3 ? type : 4;
}

}  // namespace

// Copies the three texts, so an entry does not depend on how long the network item lives.
CollectibleExtraData extraDataFromNetwork(const network::NetworkItem* network) {
  if (!network) return {};
  return {network->shortName().toStdString(), network->chainColor().toStdString(), network->iconUrl().toStdString()};
}

// Neither the record nor its id may be null, as both are dereferenced. The id is taken by the
// delegated constructor before the body moves the record away.
CollectiblesEntry::CollectiblesEntry(std::shared_ptr<collectibles::CollectibleDto> record,
                                     const CollectibleExtraData& extra, QObject* parent)
    : CollectiblesEntry(record->id, extra, parent) {
  storeRecord(std::move(record));
  // Reads m_record because the parameter has been moved from.
  m_tokenType = tokenTypeOf(*m_record);
}

// m_id is declared before the two uid texts, so it is already set when they are built from it. The
// two models are children of this object, and Qt deletes them with it. Used directly, this
// constructor leaves the record null and m_tokenType at 0.
CollectiblesEntry::CollectiblesEntry(std::shared_ptr<collectibles::CollectibleUniqueID> id,
                                     const CollectibleExtraData& extra, QObject* parent)
    : BridgeObject(parent),
      m_id(std::move(id)),
      m_extra(extra),
      m_traits(new TraitModel(this)),
      m_ownership(new OwnershipModel(this)),
      m_uid(collectibles::collectibleUniqueIdToString(*m_id)),
      m_collectionUid(collectibles::contractIdToString(m_id->contractID)) {}

CollectiblesEntry::~CollectiblesEntry() = default;

std::unique_ptr<CollectiblesEntry> CollectiblesEntry::empty(QObject* parent) {
  return std::make_unique<CollectiblesEntry>(std::make_shared<collectibles::CollectibleUniqueID>(),
                                             CollectibleExtraData{}, parent);
}

// Expects a record that is not null. It emits none of the entry's own signals; that is left to
// updateCollectible.
void CollectiblesEntry::storeRecord(std::shared_ptr<collectibles::CollectibleDto> record) {
  m_record = std::move(record);
  // Read after the swap, since data() looks into m_record. An absent list is passed on as an empty
  // one, so rows of the former record do not linger.
  const auto* collectible = data();
  m_traits->setItems(collectible && collectible->traits ? *collectible->traits
                                                        : std::vector<std::shared_ptr<collectibles::CollectibleTrait>>{});
  m_ownership->setItems(m_record->ownership ? *m_record->ownership
                                            : std::vector<std::shared_ptr<collectibles::CollectibleOwnershipDto>>{});
}

bool CollectiblesEntry::updateCollectible(const std::shared_ptr<collectibles::CollectibleDto>& record) {
  if (!record || !record->id || !(*record->id == *m_id)) return false;
  // Compares what QML reads, fall-backs included, not the raw fields. Without an animation, a new
  // image URL therefore changes both imageUrl and mediaUrl; without a community name, a new
  // community id also changes communityName. Traits are compared as text because getTraits returns
  // the same model object before and after.
  const auto values = [this] {
    return std::make_tuple(getName(), getImageURL(), getThumbnailURL(), getMediaURL(), getMediaType(),
                           getBackgroundColor(), getDescription(), getCollectionSlug(), getCollectionName(),
                           getCollectionImageURL(), getTraitsText(), getCommunityId(), getCommunityName(),
                           getCommunityColor(), getCommunityPrivilegesLevel(), getCommunityImage(), m_tokenType,
                           getSoulbound());
  };
  const auto before = values();
  storeRecord(record);
  // Has to be refreshed before the second snapshot, or a changed token type would go unnoticed.
  m_tokenType = tokenTypeOf(*m_record);
  const auto after = values();
  using Signal = void (CollectiblesEntry::*)();
  // Matched to the snapshot by position: 0 is the name, 16 the token type, 17 soulbound. All the
  // signals have the same type, so the compiler does not notice a swapped pair; a new value must
  // take the same place in both lists.
  static constexpr Signal kSignals[] = {
      &CollectiblesEntry::nameChanged,           &CollectiblesEntry::imageURLChanged,
      &CollectiblesEntry::thumbnailURLChanged,   &CollectiblesEntry::mediaURLChanged,
      &CollectiblesEntry::mediaTypeChanged,      &CollectiblesEntry::backgroundColorChanged,
      &CollectiblesEntry::descriptionChanged,    &CollectiblesEntry::collectionSlugChanged,
      &CollectiblesEntry::collectionNameChanged, &CollectiblesEntry::collectionImageURLChanged,
      &CollectiblesEntry::traitsChanged,         &CollectiblesEntry::communityIdChanged,
      &CollectiblesEntry::communityNameChanged,  &CollectiblesEntry::communityColorChanged,
      &CollectiblesEntry::communityPrivilegesLevelChanged, &CollectiblesEntry::communityImageChanged,
      &CollectiblesEntry::tokenTypeChanged,      &CollectiblesEntry::soulboundChanged};
  // Walks the positions in order and emits a signal where the two snapshots differ. The new record
  // is already in place, so a slot that reads any property gets the new value.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((std::get<I>(before) != std::get<I>(after) ? (void)(this->*kSignals[I])() : void()), ...);
  }(std::make_index_sequence<std::tuple_size_v<decltype(before)>>{});
  // True means that the id matched, even when no value differed and no signal was sent.
  return true;
}

void CollectiblesEntry::updateCollectionSocials(const collectibles::ContractID& contract,
                                                const collectibles::CollectionSocials& socials) {
  if (!(contract == m_id->contractID) || !m_record || !m_record->collection_data) return;
  // The old texts are kept first because the getters read the very object written below.
  const QString website = getWebsite();
  const QString twitter = getTwitterHandle();
  auto& target = m_record->collection_data->socials;
  // Collection data may come without socials, so they are created on first use. Both fields are
  // then replaced, also by empty values.
  if (!target) target = std::make_shared<collectibles::CollectionSocials>();
  target->website = socials.website;
  target->twitter_handle = socials.twitter_handle;
  if (getTwitterHandle() != twitter) emit twitterHandleChanged();
  if (getWebsite() != website) emit websiteChanged();
}

// Null when there is no record or the record lacks this part, as with the two accessors below. The
// pointer is borrowed from m_record, so it must not be kept across storeRecord.
const collectibles::CollectibleDataDto* CollectiblesEntry::data() const {
  return m_record ? m_record->collectible_data.get() : nullptr;
}
const collectibles::CollectionDataDto* CollectiblesEntry::collection() const {
  return m_record ? m_record->collection_data.get() : nullptr;
}
const collectibles::CollectibleCommunityDataDto* CollectiblesEntry::community() const {
  return m_record ? m_record->community_data.get() : nullptr;
}

QString CollectiblesEntry::getAnimationURL() const { return data() ? text(data()->animation_url) : QString(); }
QString CollectiblesEntry::getAnimationMediaType() const {
  return data() ? text(data()->animation_media_type) : QString();
}
// Leaves out the fall-back to the id that getCommunityName adds, so an unnamed community can be
// told apart.
QString CollectiblesEntry::getCommunityNameRaw() const { return community() ? text(community()->name) : QString(); }

// Returns a new list, but its elements are the record's own shared objects.
std::vector<std::shared_ptr<collectibles::CollectibleOwnershipDto>> CollectiblesEntry::getOwnership() const {
  return m_record && m_record->ownership ? *m_record->ownership
                                         : std::vector<std::shared_ptr<collectibles::CollectibleOwnershipDto>>{};
}

// The labels keep the fields apart, so a trait with type "a" and an empty value reads differently
// from one with an empty type and value "a". No data or no traits gives an empty text.
std::string CollectiblesEntry::getTraitsText() const {
  std::string out;
  if (!data() || !data()->traits) return out;
  for (const auto& trait : *data()->traits)
    out += "CollectibleTrait(\n    trait_type:" + trait->trait_type + ",\n    value:" + trait->value +
           ",\n    display_type:" + trait->display_type + ",\n    max_value:" + trait->max_value + "\n  )";
  return out;
}

qlonglong CollectiblesEntry::getChainID() const {
  BRIDGE_SLOT { return qlonglong(m_id->contractID.chainID); };
}
QString CollectiblesEntry::getContractAddress() const {
  BRIDGE_SLOT { return text(m_id->contractID.address); };
}
// Decimal text, since token ids can be larger than any built-in integer.
QString CollectiblesEntry::getTokenIDAsString() const {
  BRIDGE_SLOT { return text(m_id->tokenID.toDecimal()); };
}
// An empty name falls back to the token id, so token 42 reads as "#42".
QString CollectiblesEntry::getName() const {
  BRIDGE_SLOT {
    if (data() && !data()->name.empty()) return text(data()->name);
    return "#" + getTokenIDAsString();
  };
}
QString CollectiblesEntry::getImageURL() const {
  BRIDGE_SLOT { return data() ? text(data()->image_url) : QString(); };
}
QString CollectiblesEntry::getThumbnailURL() const {
  BRIDGE_SLOT { return data() ? text(data()->thumbnail_url) : QString(); };
}
// An animation goes before the image, so the result can change when either of them does.
QString CollectiblesEntry::getMediaURL() const {
  BRIDGE_SLOT {
    const QString animation = getAnimationURL();
    return animation.isEmpty() ? getImageURL() : animation;
  };
}
QString CollectiblesEntry::getMediaType() const {
  BRIDGE_SLOT {
    const QString type = getAnimationMediaType();
    return type.isEmpty() ? QStringLiteral("image") : type;
  };
}
// "ff8800" becomes "#ff8800".
QString CollectiblesEntry::getBackgroundColor() const {
  BRIDGE_SLOT {
    const QString color = data() ? text(data()->background_color) : QString();
    // The backend gives the colour's hex digits alone.
    return color.isEmpty() ? QStringLiteral("transparent") : "#" + color;
  };
}
QString CollectiblesEntry::getDescription() const {
  BRIDGE_SLOT { return data() ? text(data()->description) : QString(); };
}
QString CollectiblesEntry::getCollectionSlug() const {
  BRIDGE_SLOT { return collection() ? text(collection()->slug) : QString(); };
}
// Without a collection name the contract address is shown, so the text does not depend on a record
// being there.
QString CollectiblesEntry::getCollectionName() const {
  BRIDGE_SLOT {
    if (collection() && !collection()->name.empty()) return text(collection()->name);
    return text(m_id->contractID.address);
  };
}
QString CollectiblesEntry::getCollectionImageURL() const {
  BRIDGE_SLOT { return collection() ? text(collection()->image_url) : QString(); };
}
// The same model object is returned for the entry's whole life; a new record changes its rows, not
// the pointer.
QVariant CollectiblesEntry::getTraits() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_traits)); };
}
QVariant CollectiblesEntry::getOwnershipModelAsVariant() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_ownership)); };
}
QString CollectiblesEntry::getCommunityId() const {
  BRIDGE_SLOT { return community() ? text(community()->id) : QString(); };
}
QString CollectiblesEntry::getCommunityName() const {
  BRIDGE_SLOT {
    const QString name = getCommunityNameRaw();
    return name.isEmpty() ? getCommunityId() : name;
  };
}
QString CollectiblesEntry::getCommunityColor() const {
  BRIDGE_SLOT { return community() ? text(community()->color) : QString(); };
}
qlonglong CollectiblesEntry::getCommunityPrivilegesLevel() const {
  BRIDGE_SLOT { return community() ? qlonglong(community()->privileges_level) : qlonglong(2); };
}
QString CollectiblesEntry::getCommunityImage() const {
  BRIDGE_SLOT { return community() ? text(community()->image_url) : QString(); };
}
QString CollectiblesEntry::getNetworkShortName() const {
  BRIDGE_SLOT { return text(m_extra.networkShortName); };
}
QString CollectiblesEntry::getNetworkColor() const {
  BRIDGE_SLOT { return text(m_extra.networkColor); };
}
QString CollectiblesEntry::getNetworkIconURL() const {
  BRIDGE_SLOT { return text(m_extra.networkIconUrl); };
}
// Worked out when a record is stored, not on reading: 0 means no record yet, 4 a record whose
// contract type is absent or outside 1 to 3.
qlonglong CollectiblesEntry::getTokenType() const {
  BRIDGE_SLOT { return qlonglong(m_tokenType); };
}
// Absent data and an absent flag both read as false, so false does not prove that the backend said
// so.
bool CollectiblesEntry::getSoulbound() const {
  BRIDGE_SLOT { return data() && data()->soulbound.value_or(false); };
}
QString CollectiblesEntry::getWebsite() const {
  BRIDGE_SLOT { return collection() && collection()->socials ? text(collection()->socials->website) : QString(); };
}
QString CollectiblesEntry::getTwitterHandle() const {
  BRIDGE_SLOT {
    return collection() && collection()->socials ? text(collection()->socials->twitter_handle) : QString();
  };
}
// Tells only that collectible data is present; its fields may still be empty.
bool CollectiblesEntry::getIsMetaDataValid() const {
  BRIDGE_SLOT { return m_record && m_record->collectible_data; };
}

}  // namespace wallet_collectibles
