#include "modules/wallet_section/buy_sell/module.h"

#include <utility>

#include "core/events/event_subscriptions.h"
#include "modules/wallet_section/buy_sell/providers_model.h"
#include "modules/wallet_section/buy_sell/view.h"
#include "modules/wallet_section/io_interface.h"
#include "services/ramp/service.h"

namespace wallet_buy_sell {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<ramp::Service> rampService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_rampService(std::move(rampService)),
      m_model(std::make_unique<ProvidersModel>()),
      m_view(*this, m_model.get()) {}

Module::~Module() { destroy(); }

void Module::destroy() {
  m_subscriptions.reset();
  m_view.release();
}

void Module::load() {
  using ramp::CryptoRampProvidersArgs;
  using ramp::CryptoRampUrlArgs;
  m_view.show("walletSectionBuySellCrypto");
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on<CryptoRampProvidersArgs>(
      ramp::kCryptoRampProvidersReadyEvent,
      [this](const CryptoRampProvidersArgs& args) { updateRampProviders(args.providers); });
  m_subscriptions->on<CryptoRampUrlArgs>(ramp::kCryptoRampUrlReadyEvent, [this](const CryptoRampUrlArgs& args) {
    onRampProviderUrlReady(args.uuid, args.url);
  });
  m_view->load();
}

void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_delegate.buySellCryptoModuleDidLoad();
}

void Module::updateRampProviders(const std::vector<ramp::CryptoRampDto>& providers) {
  std::vector<ProviderRow> rows;
  for (const auto& p : providers)
    rows.push_back({qs(p.id), qs(p.name), qs(p.description), qs(p.fees), qs(p.logoUrl), qs(p.hostname),
                    p.supportsSinglePurchase, p.supportsRecurrentPurchase});
  m_model->setItems(rows);
  emit m_view->modelChanged();
}

void Module::onRampProviderUrlReady(const std::string& uuid, const std::string& url) {
  emit m_view->providerUrlReady(qs(uuid), qs(url));
}

}  // namespace wallet_buy_sell
