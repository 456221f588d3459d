// An activity controller of the wallet section (QML: walletSection.activityController
// and the two further ones): the accounts and chains whose activity it lists, the
// networks of those chains, and the filter session the entries are read in.
#pragma once

#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
namespace currency { class Service; }
namespace network { class Service; }
namespace saved_address { class Service; }
namespace token { class Service; }

namespace wallet_activity {

class FilterStatus;

class Controller : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant status READ getStatus CONSTANT FINAL)

 public:
  Controller(std::shared_ptr<currency::Service> currencyService, std::shared_ptr<token::Service> tokenService,
             std::shared_ptr<saved_address::Service> savedAddressService,
             std::shared_ptr<network::Service> networkService, std::shared_ptr<EventEmitter> events,
             QObject* parent = nullptr);
  ~Controller() override;

  // The same lists (texts compared exactly) change nothing. Otherwise both are kept,
  // the filter marked dirty, its chains announced, the chains' networks looked up
  // (a chain without one is logged and left out) and a new filter session started.
  void setFilterAddressesAndChains(const std::vector<std::string>& addresses, const std::vector<std::int64_t>& chainIds);

  const std::vector<std::string>& addresses() const { return m_addresses; }
  const std::vector<std::int64_t>& chainIds() const { return m_chainIds; }
  // The chains of the filter that have a network, in the filter's order.
  const std::vector<std::int64_t>& knownChainIds() const { return m_knownChainIds; }
  // How many filter sessions were started.
  int filterSessions() const { return m_filterSessions; }
  FilterStatus& status() const { return *m_status; }

 public slots:
  QVariant getStatus() const;

 private:
  void newFilterSession();

  std::shared_ptr<currency::Service> m_currencyService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<saved_address::Service> m_savedAddressService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<FilterStatus> m_status;
  std::vector<std::string> m_addresses;
  std::vector<std::int64_t> m_chainIds;
  std::vector<std::int64_t> m_knownChainIds;
  int m_filterSessions = 0;
};

}  // namespace wallet_activity
