/*
 * Joins the QML-facing view to two controllers: one answers for accounts, chains, preferences and
 * grouping, the other holds the paged model and its fetch filter. load() wires the event handler
 * and the model's signals first, then starts the controller and the view, whose load calls
 * straight back into viewDidLoad to set the first filter. From then on a change of the model's
 * rows travels through the view's slot back here and refeeds the live selectors. destroy() takes
 * the parts down in a fixed order and also runs from the destructor.
 */
#include "modules/wallet_section/collectibles/module.h"

#include <utility>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "modules/wallet_section/collectibles/collectibles_controller.h"
#include "modules/wallet_section/collectibles/controller.h"
#include "modules/wallet_section/collectibles/paged_model.h"
#include "modules/wallet_section/collectibles/preferences_updated_args.h"
#include "modules/wallet_section/collectibles/selector_source.h"
#include "modules/wallet_section/collectibles/view.h"
#include "modules/wallet_section/io_interface.h"
#include "qml_bridge/collectibles_selector_model.h"
#include "qml_bridge/nested_model_table.h"

namespace wallet_collectibles {

namespace {

constexpr vlog::Logger kLog("");

}  // namespace

// The shared pointers needed twice are copied for m_controller and moved only into
// m_collectiblesController. Members are initialised in declaration order, so swapping these two in
// the header would hand m_controller emptied pointers.
Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<collectible::Service> collectibleService,
               std::shared_ptr<network::Service> networkService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<settings::Service> settingsService)
    : m_delegate(delegate),
      m_events(events),
      m_view(*this),
      m_controller(std::make_unique<Controller>(*this, events, std::move(collectibleService), networkService,
                                                std::move(walletAccountService), std::move(settingsService))),
      m_collectiblesController(std::make_unique<CollectiblesController>(kRequestId, std::move(networkService),
                                                                        std::move(events), FetchCriteria{})) {}

Module::~Module() { destroy(); }

void Module::destroy() {
  // The event handler captures this and emits through m_view, so it has to go before the view
  // does.
  m_subscriptions.reset();
  m_selectorModels.clear();
  m_controller.reset();
  m_view.release();
  // Null when destroy() was called before the destructor calls it again.
  if (m_collectiblesController) m_collectiblesController->stopTimer();
  m_collectiblesController.reset();
}

void Module::load() {
  m_view.show("walletSectionAllCollectibles");
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  // updateCollectiblePreferences does not signal the view itself: it emits this event, and the
  // handler here turns it into the QML signal, for a failed save as well.
  m_subscriptions->on<CollectiblePreferencesUpdatedArgs>(
      kCollectiblePreferencesUpdatedEvent, [this](const CollectiblePreferencesUpdatedArgs& args) {
        emit m_view->collectiblePreferencesUpdated(QVariant(args.success));
      });
  CollectiblesPagedModel& model = m_collectiblesController->model();
  // These connections are matched by name at run time, so renaming a signal or the slot still
  // compiles but stops the selectors from following the model.
  QObject::connect(&model, SIGNAL(countChanged()), m_view.get(), SLOT(onCollectiblesUniverseChanged()));
  QObject::connect(&model, SIGNAL(itemsDataUpdated()), m_view.get(), SLOT(onCollectiblesUniverseChanged()));
  // init() comes before the view's load, which synchronously reaches viewDidLoad and asks
  // m_controller for addresses and chains.
  m_controller->init();
  m_view->load();
}

// The first filter of the wallet's accounts and chains starts the first fetch.
void Module::viewDidLoad() {
  refreshWalletAccounts();
  // Set before the delegate is told, so that isLoaded() already answers true if the delegate asks
  // during the call.
  m_moduleLoaded = true;
  m_delegate.allCollectiblesModuleDidLoad();
}

QVariant Module::getAllCollectiblesModel() const {
  return QVariant::fromValue(static_cast<QObject*>(&m_collectiblesController->model()));
}

void Module::refreshWalletAccounts() {
  m_collectiblesController->setFilterAddressesAndChains(m_controller->walletAddresses(),
                                                        m_controller->currentChainIds());
}

QString Module::getCollectiblePreferencesJson() {
  return QString::fromStdString(m_controller->collectiblePreferencesJson());
}

bool Module::getCollectibleGroupByCommunity() const { return m_controller->groupByCommunity(); }

bool Module::getCollectibleGroupByCollection() const { return m_controller->groupByCollection(); }

void Module::updateCollectiblePreferences(const QString& preferencesJson) {
  CollectiblePreferencesUpdatedArgs args;
  args.success = m_controller->updateCollectiblePreferences(preferencesJson.toStdString());
  m_events->emitEvent(kCollectiblePreferencesUpdatedEvent, args);
}

// A toggle tells QML whether it took: true once the new value is saved.
bool Module::toggleCollectibleGroupByCommunity() {
  if (!m_controller->toggleGroupByCommunity()) {
    kLog.error("Failed to toggle collectibleGroupByCommunity");
    return false;
  }
  // Emitted only after a successful toggle, so QML reads the property again when there is a new
  // value to read.
  emit m_view->collectibleGroupByCommunityChanged();
  return true;
}

bool Module::toggleCollectibleGroupByCollection() {
  if (!m_controller->toggleGroupByCollection()) {
    kLog.error("Failed to toggle collectibleGroupByCollection");
    return false;
  }
  emit m_view->collectibleGroupByCollectionChanged();
  return true;
}

void Module::setSelectedAccount(const std::string& address) {
  m_collectiblesController->setSelectedAccount(address);
}

// The map keeps the selector alive once the local pointer is gone; the raw pointer returned is
// good only until its id is released or the module is destroyed. The first call returns id 0 and
// the next id 1, even if 0 was released in between.
CreatedSelector Module::createCollectiblesSelectorModel() {
  auto selector = bridge::makeNestedModel<bridge::CollectiblesSelectorModel>();
  const qlonglong id = m_nextSelectorModelId++;
  m_selectorModels[id] = selector;
  selector->setSourceData(selectorSourceItems(m_collectiblesController->model().items()),
                          selectorNetworks(m_controller->networkService()));
  return {id, selector.get()};
}

void Module::releaseCollectiblesSelectorModel(qlonglong id) { m_selectorModels.erase(id); }

void Module::refreshCollectiblesSelectorModels() {
  // The model may emit countChanged several times in one merge, so the source lists are not built
  // when no selector would take them.
  if (m_selectorModels.empty()) return;
  const auto items = selectorSourceItems(m_collectiblesController->model().items());
  const auto networks = selectorNetworks(m_controller->networkService());
  for (const auto& [id, selector] : m_selectorModels) selector->setSourceData(items, networks);
}

}  // namespace wallet_collectibles
