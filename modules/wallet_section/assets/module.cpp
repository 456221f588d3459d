#include "modules/wallet_section/assets/module.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "core/events/event_subscriptions.h"
#include "modules/wallet_section/assets/view.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/services.h"
#include "qml_bridge/grouped_account_assets_model.h"
#include "services/token/service.h"
#include "services/token/token_events.h"
#include "services/wallet_account/service.h"

namespace wallet_section::assets {

namespace {

// One text object per distinct text of a rebuild: the thousands of balances of a wallet
// share a few accounts and addresses, and Qt's texts share their data when copied.
class SharedTexts {
 public:
  // The reference stays good while the object lives, as an unordered_map does not move its
  // elements when it grows.
  const QString& of(const std::string& text) {
    auto found = m_texts.find(text);
    if (found == m_texts.end()) found = m_texts.emplace(text, QString::fromStdString(text)).first;
    return found->second;
  }

 private:
  std::unordered_map<std::string, QString> m_texts;
};

std::shared_ptr<bridge::BalanceItem> balanceItem(const wallet_account::AccountTokenBalance& balance,
                                                 SharedTexts& texts) {
  auto item = std::make_shared<bridge::BalanceItem>();
  item->account = texts.of(balance.account);
  item->groupKey = texts.of(balance.groupKey);
  // The token key is converted directly, so it takes no entry in the shared texts.
  item->tokenKey = QString::fromStdString(balance.tokenKey);
  item->chainId = balance.chainId;
  item->tokenAddress = texts.of(balance.tokenAddress);
  item->balance = balance.balance;
  item->loading = balance.loading;
  return item;
}

}  // namespace

DataSource serviceDataSource(std::shared_ptr<wallet_account::Service> walletAccountService,
                             std::shared_ptr<token::Service> tokenService) {
  DataSource source;
  // The return type must be spelled out: a lambda without it would return a copy of the groups,
  // and the reference the record hands on would then refer to a temporary.
  source.getGroupedAccountAssets = [walletAccountService]() -> const wallet_account::TokenBalanceGroups& {
    return walletAccountService->groupedTokenBalances();
  };
  source.hasBalanceCache = [walletAccountService] { return walletAccountService->hasBalanceCache(); };
  // The token service may be null, which reads as no market values; the wallet account service is
  // called unchecked and must be there.
  source.hasMarketValuesCache = [tokenService] { return tokenService && tokenService->getHasMarketValuesCache(); };
  return source;
}

Module::Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events, DataSource dataSource)
    : m_delegate(delegate), m_events(std::move(events)), m_dataSource(std::move(dataSource)) {
  m_view.make(*this);
}

Module::~Module() {
  // Member destruction would come too late for this: the view is released in this body, before any
  // member goes, so the handlers have to be dropped by hand first.
  m_subscriptions.reset();
  m_view.release();
}

// Handlers are connected before the view loads, because m_view->load() calls viewDidLoad() and so
// reports to the section within this call. No rows are built here; they come with a call of
// rebuild(), such as the one on the first rebuilt event.
void Module::load() {
  m_view.show("walletSectionAssets");
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(wallet_account::kTokensRebuiltEvent, [this](const Args&) { rebuild(); });
  m_subscriptions->on(token::kTokensMarketValuesUpdated, [this](const Args&) { updateCacheFlags(); });
  m_view->load();
}

void Module::viewDidLoad() {
  // Set before the report, so a section that asks isLoaded() while handling it gets true.
  m_loaded = true;
  m_delegate.assetsModuleDidLoad();
}

void Module::rebuild() {
  std::vector<std::shared_ptr<bridge::GroupedAccountAssetItem>> groups;
  if (m_dataSource.getGroupedAccountAssets) {
    const wallet_account::TokenBalanceGroups& source = m_dataSource.getGroupedAccountAssets();
    groups.reserve(source.size());
    SharedTexts texts;
    for (const auto& group : source) {
      // Null groups and null balances are skipped, so the reserved sizes are upper bounds.
      if (!group) continue;
      auto item = std::make_shared<bridge::GroupedAccountAssetItem>();
      item->key = QString::fromStdString(group->key);
      item->balances.reserve(group->balances.size());
      for (const auto& balance : group->balances)
        if (balance) item->balances.push_back(balanceItem(*balance, texts));
      groups.push_back(std::move(item));
    }
  }
  // Runs for an empty list too, which is how rows of groups no longer held go away. The flags
  // follow the rows, so QML hearing that balances exist already finds them in the model.
  m_view->model().update(std::move(groups));
  updateCacheFlags();
}

void Module::updateCacheFlags() {
  // An unset callable counts as false; calling an empty std::function would throw.
  m_view->setHasBalanceCache(m_dataSource.hasBalanceCache && m_dataSource.hasBalanceCache());
  m_view->setHasMarketValuesCache(m_dataSource.hasMarketValuesCache && m_dataSource.hasMarketValuesCache());
}

}  // namespace wallet_section::assets

// The module on the wallet account and token services, or the stand-in for a section
// handed neither.
wallet_section::SubModuleMaker wallet_section::assetsSubModule() {
  using assets::Module;
  using assets::serviceDataSource;
  return [](AccessInterface& section, const Services& services) -> std::unique_ptr<SubModule> {
    // The token service is not required: without it the module still lists balances, and its
    // market values flag stays false.
    if (!services.walletAccount || !services.events)
      return std::make_unique<StandInSubModule>(section, &AccessInterface::assetsModuleDidLoad);
    return std::make_unique<Module>(section, services.events,
                                    serviceDataSource(services.walletAccount, services.token));
  };
}
