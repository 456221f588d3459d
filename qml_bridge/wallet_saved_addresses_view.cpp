/*
 * Passes QML's saved address calls to the module and, apart from the view, asks over RPC how many
 * addresses may still be saved. The view holds only the module reference and the model wrapped in
 * a QVariant. Lookups return their result directly, while adding and deleting return nothing to
 * the caller. A module that overrides only some operations still compiles, and the others throw
 * when called.
 */
#include "qml_bridge/wallet_saved_addresses_view.h"

#include <nlohmann/json.hpp>

#include "core/utils/exception_type.h"
#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace bridge {

namespace {

const vlog::Logger kLog{"saved-address-service"};

// [[noreturn]] lets the defaults that have a result type end in this call without a return
// statement.
[[noreturn]] void noImplementation() { throw ValueError("No implementation available"); }

}  // namespace

void SavedAddressesModuleAccess::createOrUpdateSavedAddress(const QString&, const QString&, const QString&,
                                                            const QString&) {
  noImplementation();
}
void SavedAddressesModuleAccess::deleteSavedAddress(const QString&) { noImplementation(); }
bool SavedAddressesModuleAccess::savedAddressNameExists(const QString&) { noImplementation(); }
QString SavedAddressesModuleAccess::getSavedAddressAsJson(const QString&) { noImplementation(); }
std::int64_t SavedAddressesModuleAccess::remainingCapacityForSavedAddresses() { noImplementation(); }
QVariantMap SavedAddressesModuleAccess::savedNames() { noImplementation(); }

std::int64_t fetchRemainingCapacityForSavedAddresses(bool testNetworksEnabled) {
  try {
    const records::rpc::RpcResponse response =
        callPrivateRPC("zephelext_remainingCapacityForSavedAddresses", nlohmann::ordered_json::array({testNetworksEnabled}));
    // Thrown inside the try, so that an error reply takes the same logging path as a failed call.
    if (response.error) throw RpcException(response.error->message);
    // A JSON 12 passes here; 12.0 or "12" does not and falls through to 0.
    if (response.result.is_number_integer()) return response.result.get<std::int64_t>();
    return 0;
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", "remainingCapacityForSavedAddresses"},
                           {"errName", exceptionTypeName(error)},
                           {"errDesription", error.what()}});
    // 0 is also a genuine answer, so a caller can't tell a full list from a failure.
    return 0;
  }
}

// The variant is built once and holds the bare pointer: the view doesn't own the model, which must
// stay alive while QML can read it.
WalletSavedAddressesView::WalletSavedAddressesView(SavedAddressesModuleAccess& module, QObject* model,
                                                   QObject* parent)
    : BridgeObject(parent), m_module(module), m_modelVariant(QVariant::fromValue(model)) {}

QVariant WalletSavedAddressesView::getModelVariant() {
  BRIDGE_SLOT -> QVariant { return m_modelVariant; };
}

void WalletSavedAddressesView::createOrUpdateSavedAddress(const QString& name, const QString& address,
                                                          const QString& ens, const QString& colorId) {
  BRIDGE_SLOT { m_module.createOrUpdateSavedAddress(name, address, ens, colorId); };
}

void WalletSavedAddressesView::deleteSavedAddress(const QString& address) {
  BRIDGE_SLOT { m_module.deleteSavedAddress(address); };
}

bool WalletSavedAddressesView::savedAddressNameExists(const QString& name) {
  BRIDGE_SLOT { return m_module.savedAddressNameExists(name); };
}

QString WalletSavedAddressesView::getSavedAddressAsJson(const QString& address) {
  BRIDGE_SLOT -> QString { return m_module.getSavedAddressAsJson(address); };
}

qlonglong WalletSavedAddressesView::remainingCapacityForSavedAddresses() {
  // std::int64_t may be long where qlonglong is long long, so the cast gives the slot's own type.
  BRIDGE_SLOT { return qlonglong(m_module.remainingCapacityForSavedAddresses()); };
}

QVariantMap WalletSavedAddressesView::getSavedNames() {
  BRIDGE_SLOT -> QVariantMap { return m_module.savedNames(); };
}

}  // namespace bridge
