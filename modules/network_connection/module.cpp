#include "modules/network_connection/module.h"

#include <QString>

#include <utility>

#include "modules/main_module/io_interface.h"
#include "modules/network_connection/controller.h"
#include "modules/network_connection/network_connection_item.h"
#include "modules/network_connection/view.h"
#include "services/global/qml_engine.h"

namespace network_connection_module {

Module::Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<network_connection::Service> networkConnectionService)
    : m_delegate(delegate),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(networkConnectionService))) {
  global::setContextProperty("networkConnectionModule", m_viewVariant);
}

Module::~Module() { m_controller->release(); }

void Module::destroy() {
  m_controller->release();
  m_viewVariant = QVariant();
  m_view.reset();
}

void Module::load() {
  onUnsupportedCollectibleChainsLoaded(m_controller->getUnsupportedCollectibleChainIds());
  m_controller->init();
  if (m_view) m_view->load();
}

void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_delegate.networkConnectionModuleDidLoad();
}

void Module::networkConnectionStatusUpdate(const QString& website, bool completelyDown, qlonglong connectionState,
                                           const QString& chainIds, qlonglong lastCheckedAt) {
  if (!m_view) return;
  NetworkConnectionItem* item = nullptr;
  if (website == QLatin1String("blockchains"))
    item = &m_view->blockchainItem();
  else if (website == QLatin1String("collectibles"))
    item = &m_view->collectiblesItem();
  else if (website == QLatin1String("market"))
    item = &m_view->marketValuesItem();
  if (item) item->updateValues(completelyDown, connectionState, chainIds, lastCheckedAt);
  emit m_view->networkConnectionStatusUpdate(website, completelyDown, connectionState, chainIds,
                                             static_cast<double>(lastCheckedAt));
}

void Module::refreshBlockchainValues() { m_controller->blockchainsRetry(); }
void Module::refreshMarketValues() { m_controller->marketRetry(); }
void Module::refreshCollectiblesValues() { m_controller->collectiblesRetry(); }

void Module::onUnsupportedCollectibleChainsLoaded(const std::vector<std::int64_t>& chainIds) {
  QString json = QStringLiteral("[");
  for (std::size_t i = 0; i < chainIds.size(); ++i) {
    if (i) json += QLatin1Char(',');
    json += QString::number(chainIds[i]);
  }
  json += QLatin1Char(']');
  if (m_view) m_view->setUnsupportedCollectibleChainsJson(json);
}

}  // namespace network_connection_module
