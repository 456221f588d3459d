// What the wallet section, the all-tokens view and its controller ask of the all-tokens
// module, in interface order. Every operation's base body raises ValueError "No
// implementation available" naming it; the all-tokens module implements them all.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/token_groups_model.h"
#include "qml_bridge/token_lists_model.h"
#include "records/wallet/token_item_obj.h"

namespace wallet_common { class CurrencyAmount; }

namespace all_tokens {

using TokenRef = std::shared_ptr<const records::wallet::TokenItemObj>;

// The operations are virtual but not pure, so the compiler does not report one that an
// implementation leaves out. Marking overrides with override, as Module does, catches a signature
// that has drifted from this one; without it the base body would be called and throw.
class AccessInterface {
 public:
  // Virtual, so deleting an implementation through this type runs its own destructor. It is
  // defaulted rather than given a throwing body, because it runs for every implementation.
  virtual ~AccessInterface() = default;

  virtual void destroy();
  virtual void load();
  virtual bool isLoaded() const;
  // Takes no range: Module turns one call into five requests, for ranges 0 to 4. The next
  // operation asks for a single range.
  virtual void getHistoricalDataForToken(const QString& tokenKey, const QString& currency);
  virtual void getHistoricalDataForTokenByRange(const QString& tokenKey, const QString& currency, std::int64_t range);
  // The way back for history requests: Module passes the result on as a view signal.
  virtual void tokenHistoricalDataResolved(const QString& result);
  virtual bridge::TokenListsModelDataSource getTokenListsModelDataSource();
  virtual bridge::TokenGroupsModelDataSource getTokenGroupsModelDataSource();
  virtual bridge::TokenGroupsModelDataSource getTokenGroupsForChainModelDataSource();
  virtual bridge::TokenGroupsModelDataSource getTokenGroupsAllChainsModelDataSource();
  virtual void fetchAllChainsTokenGroups();
  virtual bridge::TokenGroupsModelDataSource getTokenGroupsForChainToModelDataSource();
  virtual bridge::TokenMarketValuesDataSource getTokenMarketValuesDataSource();
  virtual void updateTokenPreferences(const QString& tokenPreferencesJson);
  virtual QString getTokenPreferencesJson();
  virtual void viewDidLoad();
  virtual void buildGroupsForChain(std::int64_t chainId);
  virtual void buildGroupsForChainTo(std::int64_t chainId);
  // The result shares ownership of a const token, so a caller may keep it but not change it
  // through this pointer.
  virtual TokenRef getTokenByKeyOrGroupKeyFromAllTokens(const QString& key);
  virtual void filterChanged(const std::vector<std::string>& addresses);
  virtual bool getTokenGroupByCommunity();
  // The result comes from saving the setting and is not the new value; read the getter for that.
  virtual bool toggleTokenGroupByCommunity();
  virtual bool getShowCommunityAssetWhenSendingTokens();
  virtual bool toggleShowCommunityAssetWhenSendingTokens();
  virtual bool getDisplayAssetsBelowBalance();
  virtual bool toggleDisplayAssetsBelowBalance();
  virtual std::shared_ptr<wallet_common::CurrencyAmount> getDisplayAssetsBelowBalanceThreshold();
  virtual bool setDisplayAssetsBelowBalanceThreshold(std::int64_t value);
  virtual std::int64_t getLastTokensUpdate();
  virtual bool getAutoRefreshTokensLists();
  // True when the new value was saved.
  virtual bool toggleAutoRefreshTokensLists();
  // This and the next two carry a settings change towards the view, where Module emits the signal
  // of the same name.
  virtual void displayAssetsBelowBalanceChanged();
  virtual void displayAssetsBelowBalanceThresholdChanged();
  virtual void showCommunityAssetWhenSendingTokensChanged();
  virtual QStringList getMandatoryTokenGroupKeys();
  virtual bool isChainSupportedForSwapViaParaswap(std::int64_t chainId);
  virtual bool isChainSupportedForSwapViaLiFi(std::int64_t chainId);
  virtual void loadTokenLists();
};

}  // namespace all_tokens
