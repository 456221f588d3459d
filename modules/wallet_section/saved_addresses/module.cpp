#include "modules/wallet_section/saved_addresses/module.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/event_subscriptions.h"
#include "core/utils/ascii_case.h"
#include "modules/wallet_section/io_interface.h"
#include "qml_bridge/saved_addresses_model.h"
#include "records/saved_addresses/saved_address_dto.h"
#include "records/wallet/network_events.h"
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
  using records::saved_addresses::SavedAddressArgs;
  m_view.show("walletSectionSavedAddresses");
  loadSavedAddresses();
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(records::wallet::kNetworkEnabledUpdated, [this](const Args&) { loadSavedAddresses(); });
  m_subscriptions->on(records::saved_addresses::kSavedAddressesUpdated, [this](const Args&) { loadSavedAddresses(); });
  m_subscriptions->on(records::saved_addresses::kSavedAddressUpdated,
                      [this](const SavedAddressArgs& args) { savedAddressUpdated(args); });
  m_subscriptions->on(records::saved_addresses::kSavedAddressDeleted,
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
  if (m_view.get()) emit m_view->savedNamesChanged();
}

void Module::createOrUpdateSavedAddress(const QString& name, const QString& address, const QString& ens,
                                        const QString& colorId) {
  m_savedAddressService->createOrUpdateSavedAddress(name.toStdString(), address.toStdString(), ens.toStdString(),
                                                    colorId.toStdString());
}

void Module::deleteSavedAddress(const QString& address) {
  m_savedAddressService->deleteSavedAddress(address.toStdString());
}

void Module::savedAddressUpdated(const records::saved_addresses::SavedAddressArgs& args) {
  if (args.isTestAddress != m_savedAddressService->areTestNetworksEnabled()) return;
  const bridge::SavedAddressItem before = m_model->getItemByAddress(qs(args.address), args.isTestAddress);
  loadSavedAddresses();
  emit m_view->savedAddressAddedOrUpdated(before.isEmpty(), qs(args.name), qs(args.address), qs(args.errorMsg));
}

void Module::savedAddressDeleted(const records::saved_addresses::SavedAddressArgs& args) {
  if (args.isTestAddress != m_savedAddressService->areTestNetworksEnabled()) return;
  const bridge::SavedAddressItem before = m_model->getItemByAddress(qs(args.address), args.isTestAddress);
  loadSavedAddresses();
  emit m_view->savedAddressDeleted(before.name, qs(args.address), qs(args.errorMsg));
}

bool Module::savedAddressNameExists(const QString& name) {
  const bool test = m_savedAddressService->areTestNetworksEnabled();
  for (const auto& item : m_model->items())
    if (item.isTest == test && item.name == name) return true;
  return false;
}

QString Module::getSavedAddressAsJson(const QString& address) {
  const auto saved = m_savedAddressService->getSavedAddress(address.toStdString());
  if (!saved) return QStringLiteral("null");
  const nlohmann::ordered_json object{{"name", saved->name},
                                      {"address", saved->address},
                                      {"ens", saved->ens},
                                      {"colorId", saved->colorId},
                                      {"isTest", saved->isTest}};
  return qs(object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

QVariantMap Module::savedNames() {
  QVariantMap names;
  const bool test = m_savedAddressService->areTestNetworksEnabled();
  for (const auto& saved : m_savedAddressService->getSavedAddresses())
    if (saved && saved->isTest == test) names.insert(qs(asciiLower(saved->address)), qs(saved->name));
  return names;
}

std::int64_t Module::remainingCapacityForSavedAddresses() {
  return m_savedAddressService->remainingCapacityForSavedAddresses();
}

}  // namespace wallet_saved_addresses
