// The per-network rows of the send screen (one NetworkRouteItem each), with the
// operations the send module runs on them: replacing the rows, a balance per chain,
// enabling one chain's route and clearing the path data.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/wallet_section/send/network_route_item.h"
#include "qml_bridge/bridge_list_model.h"

namespace send {

class NetworkRouteModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  enum Role { ChainId = bridge::kFirstRole, IsRouteEnabled, IsRoutePreferred, HasGas, TokenBalance, AmountIn, AmountOut, ToNetworks };

  explicit NetworkRouteModel(QObject* parent = nullptr);
  ~NetworkRouteModel() override;

  const std::vector<std::shared_ptr<NetworkRouteItem>>& items() const { return m_items; }
  // A model reset around the replacement, then countChanged.
  void setItems(std::vector<std::shared_ptr<NetworkRouteItem>> items);
  // The first row of the chain takes the balance unless it holds an equal one.
  void updateTokenBalanceForChain(std::int64_t chainId, std::shared_ptr<wallet_common::CurrencyAmount> balance);
  // The chain of the first enabled row; 0 when none is.
  std::int64_t getRouteEnabledNetworkChainId() const;
  // Amounts and destinations emptied, gas assumed; the route flags set again.
  void resetRoutes();
  // The same without touching the route flags.
  void resetPathData();
  // A path leaving `chainId`: the chain's rows take its amount in, add its destination
  // and whether the chain has gas, each row signalled once with what changed.
  void takePathFrom(std::int64_t chainId, const std::string& amountIn, std::int64_t toNetwork, bool hasGas);
  // A path arriving on `chainId`: its amount out is added to the chain's rows.
  void takePathTo(std::int64_t chainId, const std::string& amountOut);
  // Each row preferred and enabled exactly when the test holds for it; changed rows
  // are signalled with their changed roles.
  void setPreferredRows(const std::function<bool(const NetworkRouteItem&)>& preferred);
  // Every row that is not preferred enabled or disabled; preferred rows stay as they
  // are. Changed rows are signalled with their route flag.
  void setUnpreferredRowsEnabled(bool enabled);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
  // Exactly the rows of the chain enabled afterwards; each changed row signalled.
  void setRouteEnabledChain(qlonglong chainId);

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  void reset(bool routeFlags);

  std::vector<std::shared_ptr<NetworkRouteItem>> m_items;
};

}  // namespace send
