/*
 * Holds the community tokens as rows and applies updates that arrive one field at a time. An
 * update names its token by chain id and address; rowOf turns that pair into a row, and a pair
 * without a row leaves the model as it was. Field updates notify just the roles concerned, and
 * mostly only when the value really changed, so views do not redraw for repeated news. Each row
 * may also hold a nested model of the token's owners, created when the first owners arrive and
 * kept in step with the remotely destructed addresses.
 */
#include "qml_bridge/token_model.h"

#include "core/utils/token_keys.h"
#include "qml_bridge/set_if_changed.h"
#include "qml_bridge/token_owners_model.h"
#include "records/community_tokens/community_collectible_owner.h"

namespace bridge {

namespace {

using Item = CommunityTokenItem;

QString text(const std::string& value) { return QString::fromStdString(value); }
// Amounts of up to 256 bits go to QML as decimal text, since a JavaScript number is exact only up
// to 2^53.
QString decimal(const UInt256& value) { return QString::fromStdString(value.toDecimal()); }

const RoleTable<Item>& tokenRoles() {
  using M = TokenModel;
  static const RoleTable<Item> table{
      role<M::ContractUniqueKey>("contractUniqueKey", +[](const Item& i) {
        return QVariant(text(contractUniqueKey(i.tokenDto.chainId, i.tokenDto.address)));
      }),
      role<M::TokenType>("tokenType", +[](const Item& i) { return toQmlValue(i.tokenDto.tokenType); }),
      role<M::TokenAddress>("tokenAddress", +[](const Item& i) { return QVariant(text(i.tokenDto.address)); }),
      role<M::Name>("name", +[](const Item& i) { return QVariant(text(i.tokenDto.name)); }),
      role<M::Symbol>("symbol", +[](const Item& i) { return QVariant(text(i.tokenDto.symbol)); }),
      role<M::Description>("description", +[](const Item& i) { return QVariant(text(i.tokenDto.description)); }),
      role<M::Supply>("supply", +[](const Item& i) { return QVariant(decimal(i.shownSupply())); }),
      role<M::InfiniteSupply>("infiniteSupply", +[](const Item& i) { return QVariant(i.tokenDto.infiniteSupply); }),
      role<M::Transferable>("transferable", +[](const Item& i) { return QVariant(i.tokenDto.transferable); }),
      role<M::RemoteSelfDestruct>(
          "remoteSelfDestruct", +[](const Item& i) { return QVariant(i.tokenDto.remoteSelfDestruct); }),
      role<M::ChainId>("chainId", +[](const Item& i) { return toQmlValue(i.tokenDto.chainId); }),
      role<M::DeployState>("deployState", +[](const Item& i) { return toQmlValue(i.tokenDto.deployState); }),
      role<M::Image>("image", +[](const Item& i) { return QVariant(text(i.tokenDto.image)); }),
      role<M::ChainName, &Item::chainName>("chainName"),
      role<M::ChainIcon, &Item::chainIcon>("chainIcon"),
      role<M::TokenOwnersModelRole>("tokenOwnersModel", +[](const Item& i) { return toQmlValue(i.tokenOwnersModel); }),
      role<M::TokenHoldersLoading, &Item::tokenHoldersLoading>("tokenHoldersLoading"),
      role<M::AccountName, &Item::accountName>("accountName"),
      role<M::AccountAddress>("accountAddress", +[](const Item& i) { return QVariant(text(i.tokenDto.deployer)); }),
      role<M::RemainingSupply>("remainingSupply", +[](const Item& i) { return QVariant(decimal(i.remainingSupply)); }),
      role<M::Decimals>("decimals", +[](const Item& i) { return toQmlValue(i.tokenDto.decimals); }),
      role<M::BurnState, &Item::burnState>("burnState"),
      role<M::RemotelyDestructState>("remotelyDestructState", +[](const Item& i) {
        // Derived at each read, not stored: 2 while the list of destructed addresses is empty, 1
        // as soon as it holds one. Whatever changes that list must therefore notify this role.
        return toQmlValue(i.remoteDestructedAddresses.isEmpty() ? 2 : 1);
      }),
      role<M::PrivilegesLevel>(
          "privilegesLevel", +[](const Item& i) { return toQmlValue(i.tokenDto.privilegesLevel); }),
      role<M::MultiplierIndex>("multiplierIndex", +[](const Item& i) {
        // Depends on the token type alone: 18 for ERC20, 0 for any other type. The decimals role
        // is separate.
        return toQmlValue(i.tokenDto.tokenType == community_tokens::TokenType::ERC20 ? 18 : 0);
      }),
  };
  return table;
}

}  // namespace

TokenModel::TokenModel(QObject* parent) : RowsModel(tokenRoles(), parent) {}

qlonglong TokenModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

// Linear search for the first row with this pair, or -1. The address is compared as exact text, so
// a different letter case does not match.
int TokenModel::rowOf(std::int64_t chainId, const QString& address) const {
  const std::string wanted = address.toStdString();
  for (qsizetype row = 0; row < m_items.size(); ++row) {
    const auto& dto = m_items[row].tokenDto;
    if (dto.chainId == chainId && dto.address == wanted) return int(row);
  }
  return -1;
}

void TokenModel::setItems(const std::vector<CommunityTokenItem>& items) {
  resetItems(items);
  emit countChanged();
}

// The pair is not checked against the rows already there; if it occurs twice, lookups reach the
// earlier row.
void TokenModel::appendItem(const CommunityTokenItem& item) {
  const int row = int(m_items.size());
  notifyBeginInsert(row, row);
  m_items.append(item);
  notifyEndInsert();
  emit countChanged();
}

void TokenModel::removeItemWithChainIdAndAddress(std::int64_t chainId, const QString& address) {
  const int row = rowOf(chainId, address);
  // An unknown token ends here, before any notification, so countChanged stands for a real
  // removal.
  if (row < 0) return;
  notifyBeginRemove(row, row);
  m_items.erase(row);
  notifyEndRemove();
  emit countChanged();
}

// Shared path of the single-field updates: find the row, let `field` pick the member by reference,
// store the value and notify one role if it differed. Callers put a plus before their lambda to
// turn it into a function pointer, because Field cannot be deduced from a lambda itself.
template <class Field, class Value>
void TokenModel::updateField(std::int64_t chainId, const QString& address, Field& (*field)(CommunityTokenItem&),
                             const Value& value, int role) {
  const int row = rowOf(chainId, address);
  if (row < 0) return;
  Field& stored = field(m_items[row]);
  if (setIfChanged(stored, value)) notifyDataChanged(row, row, {role});
}

void TokenModel::setTokenHoldersLoading(std::int64_t chainId, const QString& address, bool flag) {
  updateField(chainId, address, +[](Item& i) -> bool& { return i.tokenHoldersLoading; }, flag, TokenHoldersLoading);
}

void TokenModel::updateDeployState(std::int64_t chainId, const QString& address, std::uint8_t deployState) {
  updateField(chainId, address, +[](Item& i) -> std::uint8_t& { return i.tokenDto.deployState; }, deployState,
              DeployState);
}

// The address is half of the pair that finds the row. Once this has run, later updates for the
// token must pass newAddress; the old one no longer finds it.
void TokenModel::updateTokenAddress(std::int64_t chainId, const QString& address, const QString& newAddress) {
  updateField(chainId, address, +[](Item& i) -> std::string& { return i.tokenDto.address; },
              newAddress.toStdString(), TokenAddress);
}

void TokenModel::updateBurnState(std::int64_t chainId, const QString& address, std::uint8_t burnState) {
  updateField(chainId, address, +[](Item& i) -> std::uint8_t& { return i.burnState; }, burnState, BurnState);
}

void TokenModel::updateRemainingSupply(std::int64_t chainId, const QString& address, const UInt256& remainingSupply) {
  updateField(chainId, address, +[](Item& i) -> UInt256& { return i.remainingSupply; }, remainingSupply,
              RemainingSupply);
}

void TokenModel::updateSupply(std::int64_t chainId, const QString& address, const UInt256& supply,
                              const UInt256& destructedAmount) {
  const int row = rowOf(chainId, address);
  if (row < 0) return;
  Item& item = m_items[row];
  // The supply role shows a figure worked out by shownSupply(), so it is taken before and after
  // both fields are stored. If the two results are equal, the new fields stay but views are not
  // told.
  const UInt256 before = item.shownSupply();
  item.tokenDto.supply = supply;
  item.destructedAmount = destructedAmount;
  if (item.shownSupply() != before) notifyDataChanged(row, row, {Supply});
}

void TokenModel::updateRemoteDestructedAddresses(std::int64_t chainId, const QString& address,
                                                 const QStringList& addresses) {
  const int row = rowOf(chainId, address);
  if (row < 0) return;
  Item& item = m_items[row];
  // The comparison respects order: the same addresses in another order count as a change.
  if (item.remoteDestructedAddresses == addresses) return;
  item.remoteDestructedAddresses = addresses;
  // The owners model has rows of its own and must be told separately. If there is none yet,
  // nothing is lost: setCommunityTokenOwners reads the stored addresses when it builds the
  // holders.
  if (item.tokenOwnersModel) item.tokenOwnersModel->updateRemotelyDestructState(addresses);
  notifyDataChanged(row, row, {RemotelyDestructState, TokenOwnersModelRole});
}

// Replaces the token's list of holders and ends its loading state. Each holder is built with the
// row's current destructed addresses, so the order in which owners and addresses arrive does not
// matter.
void TokenModel::setCommunityTokenOwners(std::int64_t chainId, const QString& address,
                                         const std::vector<community_tokens::CommunityCollectibleOwner>& owners,
                                         records::communities::MemberRole communityMemberRole,
                                         const UserIdentity& user) {
  const int row = rowOf(chainId, address);
  if (row < 0) return;
  Item& item = m_items[row];
  // When the user's role is Owner and the token has privileges level 0, each holder gets the
  // user's own key and name instead of those delivered. Image and collectible data still come from
  // the delivered owner.
  const bool ownersAreTheUser =
      communityMemberRole == records::communities::MemberRole::Owner && item.tokenDto.privilegesLevel == 0;
  std::vector<TokenOwnersItem> holders;
  holders.reserve(owners.size());
  for (const auto& owner : owners) {
    holders.push_back(initTokenOwnersItem(ownersAreTheUser ? user.pubKey : text(owner.contactId),
                                          ownersAreTheUser ? user.shownName : text(owner.name),
                                          text(owner.imageSource), owner.collectibleOwner,
                                          item.remoteDestructedAddresses));
  }
  // Created once and refilled afterwards, so a view that already holds this owners model keeps a
  // valid object and sees the new rows.
  if (!item.tokenOwnersModel) item.tokenOwnersModel = std::make_shared<TokenOwnersModel>();
  item.tokenOwnersModel->setItems(holders);
  // The loading role joins the notification only if the flag was set, and both roles go out in one
  // signal.
  QList<int> roles{TokenOwnersModelRole};
  if (item.tokenHoldersLoading) {
    item.tokenHoldersLoading = false;
    roles.append(TokenHoldersLoading);
  }
  notifyDataChanged(row, row, roles);
}

// Returns a copy of the first row with privileges level 0, or a default item when there is none.
// Changing the copy's plain fields does not touch the row, but its owners model is the same shared
// object.
CommunityTokenItem TokenModel::getOwnerToken() const {
  for (const Item& item : m_items)
    if (item.tokenDto.privilegesLevel == 0) return item;
  return CommunityTokenItem{};
}

}  // namespace bridge
