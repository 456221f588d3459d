// The buying crypto module of the wallet section (QML: walletSectionBuySellCrypto):
// the on-ramp providers the ramp service announces and the purchase links it gives.
#pragma once

#include <memory>

#include "modules/wallet_section/shown_view.h"
#include "modules/wallet_section/buy_sell/io_interface.h"

class EventEmitter;
class EventSubscriptions;
namespace ramp { class Service; }
namespace wallet_section { class AccessInterface; }

namespace wallet_buy_sell {

class ProvidersModel;
class View;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<ramp::Service> rampService);
  ~Module() override;

  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void fetchProviders() override;
  void fetchProviderUrl(const QString& uuid, const QString& providerID, bool isRecurrent,
                        const QString& destinationAccountAddress, std::int64_t chainID, const QString& symbol) override;
  void updateRampProviders(const std::vector<ramp::CryptoRampDto>& providers) override;
  void onRampProviderUrlReady(const std::string& uuid, const std::string& url) override;
  void viewDidLoad() override;

  View* view() const { return m_view.get(); }
  ProvidersModel& model() const { return *m_model; }

 private:
  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ramp::Service> m_rampService;
  std::unique_ptr<ProvidersModel> m_model;
  wallet_section::ShownView<View> m_view;
  bool m_moduleLoaded = false;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_buy_sell
