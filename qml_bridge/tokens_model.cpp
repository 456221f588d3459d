#include "qml_bridge/tokens_model.h"

namespace bridge {

namespace {

using records::wallet::TokenItemObj;

QVariant communityIdValue(const TokenItemObj& token) { return toQmlValue(token.communityData.id); }

const RoleTable<TokenItemObj>& tokenRoles() {
  static const RoleTable<TokenItemObj> table{
      role<&TokenItemObj::key>("key"),
      role<&TokenItemObj::groupKey>("groupKey"),
      role<&TokenItemObj::crossChainId>("crossChainId"),
      role<&TokenItemObj::name>("name"),
      role<&TokenItemObj::symbol>("symbol"),
      role<&TokenItemObj::chainId>("chainId"),
      role<&TokenItemObj::address>("address"),
      role<&TokenItemObj::decimals>("decimals"),
      role<&TokenItemObj::logoUri>("image"),
      role<&TokenItemObj::customToken>("customToken"),
      role("communityId", &communityIdValue),
      role<&TokenItemObj::type>("type"),
  };
  return table;
}

}  // namespace

TokensModel::TokensModel(ItemSource getTokens, QObject* parent)
    : ItemSourceModel(std::move(getTokens), tokenRoles(), parent) {}

qlonglong TokensModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(currentItems().size()); };
}

}  // namespace bridge
