/*
 * Maps the fields of shared token records to QML roles; the rows come from the getTokens callable
 * handed to the base class, and nothing is stored here.
 */
#include "qml_bridge/tokens_model.h"

namespace bridge {

namespace {

using records::wallet::TokenItemObj;

// The id lies inside the nested community data, out of reach of a plain member of TokenItemObj, so
// this role needs its own getter.
QVariant communityIdValue(const TokenItemObj& token) { return toQmlValue(token.communityData().id); }

const RoleTable<TokenItemObj>& tokenRoles() {
  using M = TokensModel;
  static const RoleTable<TokenItemObj> table{
      role<M::Key, &TokenItemObj::key>("key"),
      role<M::GroupKey, &TokenItemObj::groupKey>("groupKey"),
      role<M::CrossChainId, &TokenItemObj::crossChainId>("crossChainId"),
      role<M::Name, &TokenItemObj::name>("name"),
      role<M::Symbol, &TokenItemObj::symbol>("symbol"),
      role<M::ChainId, &TokenItemObj::chainId>("chainId"),
      role<M::Address, &TokenItemObj::address>("address"),
      role<M::Decimals, &TokenItemObj::decimals>("decimals"),
      role<M::Image, &TokenItemObj::logoUri>("image"),
      role<M::CustomToken, &TokenItemObj::customToken>("customToken"),
      role<M::CommunityId>("communityId", &communityIdValue),
      role<M::Type, &TokenItemObj::type>("type"),
  };
  return table;
}

}  // namespace

TokensModel::TokensModel(ItemSource getTokens, QObject* parent)
    : ItemSourceModel(std::move(getTokens), tokenRoles(), parent) {}

qlonglong TokensModel::getCount() const {
  // Takes the size from the current items at each call, so no cached count can fall behind the
  // source.
  BRIDGE_SLOT { return qlonglong(currentItems().size()); };
}

}  // namespace bridge
