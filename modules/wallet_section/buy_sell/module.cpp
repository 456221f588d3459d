#include "modules/wallet_section/buy_sell/module.h"

#include <utility>

#include <QUrl>

#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "modules/wallet_section/buy_sell/providers_model.h"
#include "modules/wallet_section/buy_sell/supported_assets_model.h"
#include "modules/wallet_section/buy_sell/view.h"
#include "modules/wallet_section/io_interface.h"
#include "services/ramp/ramp_events.h"
#include "services/ramp/service.h"

namespace wallet_buy_sell {

namespace {
constexpr vlog::Logger kLog("wallet-section-module");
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
  using ramp::CryptoRampArgs;
  using ramp::CryptoRampUrlArgs;
  m_view.show("walletSectionBuySellCrypto");
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(ramp::kCryptoRampProvidersReady,
                      [this](const CryptoRampArgs& args) { updateRampProviders(args.data); });
  m_subscriptions->on(ramp::kCryptoRampUrlReady,
                      [this](const CryptoRampUrlArgs& args) { onRampProviderUrlReady(args.uuid, args.url); });
  m_view->load();
}

void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_delegate.buySellCryptoModuleDidLoad();
}

void Module::fetchProviders() {
  m_rampService->fetchCryptoRampProviders();
  m_view->setIsFetching(true);
}

// Only what QML gave is sent: an empty address or symbol and a chain id below 1 stay out.
void Module::fetchProviderUrl(const QString& uuid, const QString& providerID, bool isRecurrent,
                              const QString& destinationAccountAddress, std::int64_t chainID, const QString& symbol) {
  ramp::CryptoRampParametersDto parameters;
  parameters.isRecurrent = isRecurrent;
  if (!destinationAccountAddress.isEmpty()) parameters.destAddress = destinationAccountAddress.toStdString();
  if (chainID > 0) parameters.chainID = chainID;
  if (!symbol.isEmpty()) parameters.symbol = symbol.toStdString();
  m_rampService->fetchCryptoRampUrl(uuid.toStdString(), providerID.toStdString(), parameters);
}

void Module::updateRampProviders(const std::vector<ramp::CryptoRampDto>& providers) {
  std::vector<ProviderRow> rows;
  for (const auto& p : providers) {
    std::vector<SupportedAssetRow> assets;
    for (const auto& token : p.supportedTokens)
      assets.push_back({QString::number(token.chainId) + qs(token.address), qlonglong(token.chainId), qs(token.address)});
    // A nested model QML may still hold goes with the next turn of the event loop.
    std::shared_ptr<SupportedAssetsModel> assetsModel(new SupportedAssetsModel, [](SupportedAssetsModel* model) {
      model->deleteLater();
    });
    assetsModel->setItems(assets);
    rows.push_back({qs(p.id), qs(p.name), qs(p.description), qs(p.fees), qs(p.logoUrl), qs(p.hostname),
                    p.supportsSinglePurchase, p.supportsRecurrentPurchase, std::move(assetsModel),
                    p.urlsNeedParameters});
  }
  m_model->setItems(rows);
  emit m_view->modelChanged();
  m_view->setIsFetching(false);
}

// Only an absolute https link with a host reaches QML, which opens it in the browser;
// anything else (another scheme, a relative or host-less link) is logged and given as
// the empty text.
void Module::onRampProviderUrlReady(const std::string& uuid, const std::string& url) {
  const QUrl link(qs(url), QUrl::StrictMode);
  const bool safe = link.isValid() && link.scheme() == QStringLiteral("https") && !link.host().isEmpty();
  if (!safe) kLog.warn("provider url refused: not an https link", {{"uuid", uuid}});
  emit m_view->providerUrlReady(qs(uuid), safe ? link.toString(QUrl::FullyEncoded) : QString());
}

}  // namespace wallet_buy_sell
