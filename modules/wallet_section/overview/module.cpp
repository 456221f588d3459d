#include "modules/wallet_section/overview/module.h"

#include <QString>

#include <utility>

#include "modules/wallet_section/controller.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/overview/view.h"
#include "platform/keykit/key_texts.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"
#include "services/wallet_common/currency_amount.h"

namespace wallet_overview {

Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               const wallet_section::Controller& controller, std::shared_ptr<token::Service> tokenService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_controller(controller),
      m_tokenService(std::move(tokenService)),
      m_view(*this) {}

Module::~Module() {
  m_view.release();
}

void Module::load() {
  m_view.show("walletSectionOverview");
  m_view->load();
}

void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_view->setCurrencyBalance(wallet_common::newEmptyCurrencyAmount());
  m_delegate.overviewModuleDidLoad();
}

void Module::filterChanged(const std::vector<std::string>& addresses, const std::vector<std::int64_t>& chainIds) {
  wallet_account::Service* wallet = m_controller.walletAccountService();
  if (!wallet) return;
  const std::vector<wallet_account::AccountRef> accounts = wallet->getAccountsByAddresses(addresses);
  if (accounts.empty()) return;

  bool balanceLoading = m_tokenService && m_tokenService->getTokensMarketValuesLoading();
  for (const auto& account : accounts) balanceLoading = balanceLoading || account->assetsLoading;

  OverviewItem item;
  item.balanceLoading = balanceLoading;
  if (m_isAllAccounts) {
    item.isAllAccounts = true;
    item.canSend = true;
    for (const auto& account : accounts) item.colorIds.append(QString::fromStdString(account->colorId));
  } else {
    const wallet_account::AccountRef& first = accounts.front();
    item.name = QString::fromStdString(first->name);
    // A watch-only account that a paired device synced comes without its mixed-case
    // form: the header would show no address. It is made from the address then.
    item.mixedcaseAddress = QString::fromStdString(
        first->mixedcaseAddress.empty() ? keykit::checksumAddress(first->address) : first->mixedcaseAddress);
    item.ens = QString::fromStdString(first->ens);
    item.colorId = QString::fromStdString(first->colorId);
    item.emoji = QString::fromStdString(first->emoji);
    item.isWatchOnlyAccount = first->walletType == "watch";
    item.canSend = !item.isWatchOnlyAccount && (first->operable == "fully" || first->operable == "partially");
  }
  m_view->setData(item);

  if (balanceLoading) {
    m_view->setCurrencyBalance(wallet_common::newEmptyCurrencyAmount());
    return;
  }
  const double total = wallet->getTotalCurrencyBalance(addresses, chainIds);
  m_view->setCurrencyBalance(m_controller.currencyAmount(total, m_controller.currentCurrency()));
}

}  // namespace wallet_overview
