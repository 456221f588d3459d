// The wallet overview module: feeds the header of the wallet page (QML:
// walletSectionOverview) for what the section's filter selects, one account or all
// of them, with their balance on the filtered chains. The wallet section makes,
// loads and tells it of every filter change; it follows no event of its own.
#pragma once

#include <QVariant>

#include <memory>

#include "modules/wallet_section/overview/io_interface.h"
#include "modules/wallet_section/shown_view.h"

class EventEmitter;
namespace token { class Service; }
namespace wallet_account { class Service; }
namespace wallet_section { class AccessInterface; class Controller; }

namespace wallet_overview {

class View;

class Module : public AccessInterface {
 public:
  // The section's controller gives the wallet account service, the currency and
  // its formats; the token service says whether market data is still loading.
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         const wallet_section::Controller& controller, std::shared_ptr<token::Service> tokenService);
  ~Module() override;

  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void viewDidLoad() override;
  void filterChanged(const std::vector<std::string>& addresses, const std::vector<std::int64_t>& chainIds) override;
  void setIsAllAccounts(bool isAllAccounts) override { m_isAllAccounts = isAllAccounts; }
  bool getIsAllAccounts() const override { return m_isAllAccounts; }

  View& view() const { return *m_view; }

 private:
  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  const wallet_section::Controller& m_controller;
  std::shared_ptr<token::Service> m_tokenService;
  wallet_section::ShownView<View> m_view;
  bool m_moduleLoaded = false;
  bool m_isAllAccounts = false;
};

}  // namespace wallet_overview
