// The network connection module: shows QML, as the root context property
// "networkConnectionModule", the connection state of the wallet's three data
// sources that the network connection service keeps, passes each change on, and
// turns the interface's refresh requests into the service's retries. The main module
// makes it, loads it and deletes it with its own destroy.
#pragma once

#include <QVariant>

#include <memory>

#include "modules/network_connection/io_interface.h"

class EventEmitter;
namespace main_module { class AccessInterface; }
namespace network_connection { class Service; }

namespace network_connection_module {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  // Publishes the view at once.
  Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<network_connection::Service> networkConnectionService);
  ~Module() override;

  // No more updates reach the view, which goes with the module.
  void destroy() override;
  // The chains without collectibles, then the service's updates; the view reports
  // the module loaded to the main module.
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void viewDidLoad() override;
  // The item of the website takes the values; the view announces every update, also
  // one that changed nothing or names no source.
  void networkConnectionStatusUpdate(const QString& website, bool completelyDown, qlonglong connectionState,
                                     const QString& chainIds, qlonglong lastCheckedAt) override;
  void refreshBlockchainValues() override;
  void refreshMarketValues() override;
  void refreshCollectiblesValues() override;
  // Written as a compact JSON array of integers, e.g. [10,42161].
  void onUnsupportedCollectibleChainsLoaded(const std::vector<std::int64_t>& chainIds) override;

  View& view() const { return *m_view; }

 private:
  main_module::AccessInterface& m_delegate;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
};

}  // namespace network_connection_module
