/*
 * Holds the network rows of the send screen and tells attached views which roles of which row
 * changed. The send module edits rows through the setters and path methods, while views read them
 * through dataImpl and one shared role table. Path data builds up over several calls, so
 * resetPathData or resetRoutes has to run before the first takePathFrom and takePathTo of a new
 * result. Rows are dereferenced without a test, so the list must hold no null item.
 */
#include "modules/wallet_section/send/network_route_model.h"

#include <utility>

#include "core/utils/uint256.h"
#include "qml_bridge/role_table.h"
#include "services/wallet_common/currency_amount.h"

namespace send {

namespace {

// QML reads a QString as text, which a std::string inside a QVariant would not give it; the bytes
// are taken as UTF-8.
QString text(const std::string& value) { return QString::fromStdString(value); }

// Each role with its NetworkRouteModel::Role value, in that order.
const bridge::RoleTable<NetworkRouteItem>& networkRouteRoles() {
  using namespace bridge;
  using I = NetworkRouteItem;
  using M = NetworkRouteModel;
  // Built once, on first use, and shared by every instance. Numbers and flags are bound by member
  // pointer, while the balance and the texts need a function that makes the variant. The row's
  // layer has no role, so views cannot read it.
  static const RoleTable<NetworkRouteItem> table{
      role<M::ChainId, &I::chainId>("chainId"),
      role<M::IsRouteEnabled, &I::isRouteEnabled>("isRouteEnabled"),
      role<M::IsRoutePreferred, &I::isRoutePreferred>("isRoutePreferred"),
      role<M::HasGas, &I::hasGas>("hasGas"),
      role<M::TokenBalance, I>("tokenBalance",
              +[](const I& item) {
                // The variant carries a bare pointer and no share of ownership: the balance lives
                // only as long as a shared_ptr, such as the row's, holds it.
                return item.tokenBalance ? QVariant::fromValue(static_cast<QObject*>(item.tokenBalance.get()))
                                         : QVariant();
              }),
      role<M::AmountIn, I>("amountIn", +[](const I& item) { return QVariant(text(item.amountIn)); }),
      role<M::AmountOut, I>("amountOut", +[](const I& item) { return QVariant(text(item.amountOut)); }),
      role<M::ToNetworks, I>("toNetworks", +[](const I& item) { return QVariant(text(item.toNetworksText())); }),
  };
  return table;
}

}  // namespace

NetworkRouteModel::NetworkRouteModel(QObject* parent) : bridge::BridgeListModel(parent) {}
NetworkRouteModel::~NetworkRouteModel() = default;

void NetworkRouteModel::setItems(std::vector<std::shared_ptr<NetworkRouteItem>> items) {
  // Qt wants the begin notice before the rows change and the end notice after, or views would keep
  // indexes into the old list. countChanged comes last so that its handlers read the new size.
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
  emit countChanged();
}

void NetworkRouteModel::updateTokenBalanceForChain(std::int64_t chainId,
                                                   std::shared_ptr<wallet_common::CurrencyAmount> balance) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    auto& item = *m_items[row];
    if (item.chainId != chainId) continue;
    // An equal balance ends the search without a signal, even if a later row has the same chain.
    // Once the balance is moved into a row the parameter is empty, which is why the loop must not
    // go on after that either.
    if (wallet_common::CurrencyAmount::equals(item.tokenBalance, balance)) return;
    item.tokenBalance = std::move(balance);
    notifyDataChanged(static_cast<int>(row), static_cast<int>(row), {TokenBalance});
    return;
  }
}

std::int64_t NetworkRouteModel::getRouteEnabledNetworkChainId() const {
  for (const auto& item : m_items)
    if (item->isRouteEnabled) return item->chainId;
  return 0;
}

// Puts each row back to its state before any path, collecting the changed roles so that a row
// signals at most once and an untouched row not at all. With routeFlags false the user's enabled
// and preferred choices survive.
void NetworkRouteModel::reset(bool routeFlags) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    auto& item = *m_items[row];
    QList<int> roles;
    if (!item.amountIn.empty()) {
      item.amountIn.clear();
      roles.push_back(AmountIn);
    }
    if (!item.amountOut.empty()) {
      item.amountOut.clear();
      roles.push_back(AmountOut);
    }
    if (!item.toNetworks.empty()) {
      item.toNetworks.clear();
      roles.push_back(ToNetworks);
    }
    if (!item.hasGas) {
      item.hasGas = true;
      roles.push_back(HasGas);
    }
    if (routeFlags && !item.isRouteEnabled) {
      item.isRouteEnabled = true;
      roles.push_back(IsRouteEnabled);
    }
    if (routeFlags && !item.isRoutePreferred) {
      item.isRoutePreferred = true;
      roles.push_back(IsRoutePreferred);
    }
    if (!roles.isEmpty()) notifyDataChanged(static_cast<int>(row), static_cast<int>(row), roles);
  }
}

void NetworkRouteModel::setPreferredRows(const std::function<bool(const NetworkRouteItem&)>& preferred) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    auto& item = *m_items[row];
    // Asked once per row, before either flag of that row changes, and the one answer drives both.
    // A row already enabled but not preferred that passes signals the preferred role alone.
    const bool is = preferred(item);
    QList<int> roles;
    if (item.isRoutePreferred != is) {
      item.isRoutePreferred = is;
      roles.push_back(IsRoutePreferred);
    }
    if (item.isRouteEnabled != is) {
      item.isRouteEnabled = is;
      roles.push_back(IsRouteEnabled);
    }
    if (!roles.isEmpty()) notifyDataChanged(static_cast<int>(row), static_cast<int>(row), roles);
  }
}

void NetworkRouteModel::setUnpreferredRowsEnabled(bool enabled) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    auto& item = *m_items[row];
    // The preferred flags decide which rows are left alone, so the order of calls matters: a later
    // setPreferredRows overwrites the enabled flag of every row again.
    if (item.isRoutePreferred || item.isRouteEnabled == enabled) continue;
    item.isRouteEnabled = enabled;
    notifyDataChanged(static_cast<int>(row), static_cast<int>(row), {IsRouteEnabled});
  }
}

void NetworkRouteModel::takePathFrom(std::int64_t chainId, const std::string& amountIn, std::int64_t toNetwork,
                                     bool hasGas) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    auto& item = *m_items[row];
    if (item.chainId != chainId) continue;
    QList<int> roles;
    if (item.amountIn != amountIn) {
      item.amountIn = amountIn;
      roles.push_back(AmountIn);
    }
    // Appended without a search for duplicates, so two paths to chain 10 read "10:10". The list
    // therefore changes on every call, and its role is signalled unconditionally.
    item.toNetworks.push_back(toNetwork);
    roles.push_back(ToNetworks);
    if (item.hasGas != hasGas) {
      item.hasGas = hasGas;
      roles.push_back(HasGas);
    }
    notifyDataChanged(static_cast<int>(row), static_cast<int>(row), roles);
  }
}

void NetworkRouteModel::takePathTo(std::int64_t chainId, const std::string& amountOut) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    auto& item = *m_items[row];
    if (item.chainId != chainId) continue;
    // The first amount is stored as it came; later ones are added as 256-bit integers, since token
    // amounts can exceed 64 bits. "100" followed by "250" gives "350", and adding "0" leaves the
    // text equal and raises no signal.
    const std::string sum = item.amountOut.empty()
                                ? amountOut
                                : (parseUInt256OrZero(item.amountOut) + parseUInt256OrZero(amountOut)).toDecimal();
    if (sum == item.amountOut) continue;
    item.amountOut = sum;
    notifyDataChanged(static_cast<int>(row), static_cast<int>(row), {AmountOut});
  }
}

void NetworkRouteModel::resetRoutes() { reset(true); }
void NetworkRouteModel::resetPathData() { reset(false); }

qlonglong NetworkRouteModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

void NetworkRouteModel::setRouteEnabledChain(qlonglong chainId) {
  BRIDGE_SLOT {
    for (std::size_t row = 0; row < m_items.size(); ++row) {
      auto& item = *m_items[row];
      // A chain that no row has disables every row, after which getRouteEnabledNetworkChainId
      // returns 0.
      const bool enabled = item.chainId == chainId;
      if (item.isRouteEnabled == enabled) continue;
      item.isRouteEnabled = enabled;
      notifyDataChanged(static_cast<int>(row), static_cast<int>(row), {IsRouteEnabled});
    }
  };
}

int NetworkRouteModel::rowCountImpl() const { return static_cast<int>(m_items.size()); }

// The row indexes the vector directly, so it must lie between 0 and rowCountImpl() - 1.
QVariant NetworkRouteModel::dataImpl(int row, int role) const {
  return networkRouteRoles().value(*m_items[static_cast<std::size_t>(row)], role);
}

QHash<int, QByteArray> NetworkRouteModel::roleNamesImpl() const { return networkRouteRoles().roleNames(); }

}  // namespace send
