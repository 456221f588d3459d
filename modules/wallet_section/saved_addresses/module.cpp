#include "modules/wallet_section/saved_addresses/module.h"

#include <utility>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "core/utils/ascii_case.h"
#include "modules/wallet_section/io_interface.h"
#include "qml_bridge/saved_addresses_model.h"
#include "records/saved_addresses/saved_address_dto.h"
#include "services/saved_address/service.h"

namespace wallet_saved_addresses {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<saved_address::Service> savedAddressService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_savedAddressService(std::move(savedAddressService)),
      m_model(std::make_unique<bridge::SavedAddressesModel>()),
      m_view(*this, m_model.get()) {}

Module::~Module() { destroy(); }

void Module::destroy() {
  m_subscriptions.reset();
  m_view.release();
}

void Module::load() {
  using saved_address::SavedAddressArgs;
  m_view.show("walletSectionSavedAddresses");
  loadSavedAddresses();
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on("walletAccount/networkEnabledUpdated", [this](const Args&) { loadSavedAddresses(); });
  m_subscriptions->on(saved_address::kSavedAddressesUpdatedEvent, [this](const Args&) { loadSavedAddresses(); });
  m_subscriptions->on<SavedAddressArgs>(saved_address::kSavedAddressUpdatedEvent,
                                        [this](const SavedAddressArgs& args) { savedAddressUpdated(args); });
  m_subscriptions->on<SavedAddressArgs>(saved_address::kSavedAddressDeletedEvent,
                                        [this](const SavedAddressArgs& args) { savedAddressDeleted(args); });
  // The view holds no load of its own: it has loaded once it exists.
  viewDidLoad();
}

void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_delegate.savedAddressesModuleDidLoad();
}

void Module::loadSavedAddresses() {
  std::vector<bridge::SavedAddressItem> items;
  for (const auto& saved : m_savedAddressService->getSavedAddresses()) {
    if (!saved) continue;
    bridge::SavedAddressItem item;
    item.name = qs(saved->name);
    item.address = qs(saved->address);
    item.mixedcaseAddress = qs(saved->mixedcaseAddress);
    item.ens = qs(saved->ens);
    item.colorId = qs(saved->colorId);
    item.isTest = saved->isTest;
    items.push_back(std::move(item));
  }
  m_model->setItems(items);
}

void Module::deleteSavedAddress(const QString& address) {
  const std::string text = address.toStdString();
  bool isTest = m_savedAddressService->testNetworksEnabled();
  for (const auto& row : m_model->items())
    if (equalsIgnoringAsciiCase(row.address.toStdString(), text)) {
      isTest = row.isTest;
      break;
    }
  m_savedAddressService->deleteSavedAddress(text, isTest);
}

void Module::savedAddressUpdated(const saved_address::SavedAddressArgs& args) {
  if (args.isTestAddress != m_savedAddressService->testNetworksEnabled()) return;
  loadSavedAddresses();
  emit m_view->savedAddressAddedOrUpdated(true, qs(args.name), qs(args.address), qs(args.errorMsg));
}

void Module::savedAddressDeleted(const saved_address::SavedAddressArgs& args) {
  if (args.isTestAddress != m_savedAddressService->testNetworksEnabled()) return;
  loadSavedAddresses();
  emit m_view->savedAddressDeleted(qs(args.name), qs(args.address), qs(args.errorMsg));
}

}  // namespace wallet_saved_addresses
