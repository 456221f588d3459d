// The followed addresses module of the wallet section (QML:
// walletSectionFollowingAddresses): a page of the addresses a wallet address follows,
// asked of the following-address service and shown again whenever it has fetched one.
#pragma once

#include <memory>

#include "modules/wallet_section/shown_view.h"
#include "modules/wallet_section/followed_addresses/io_interface.h"

class EventEmitter;
class EventSubscriptions;
namespace following_address { class Service; }
namespace wallet_section { class AccessInterface; }

namespace wallet_followed_addresses {

class FollowingAddressesModel;
class View;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<following_address::Service> followingAddressService);
  ~Module() override;

  void destroy() override;
  // A failure on the way is logged, not passed on: the section loads without it.
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void viewDidLoad() override;
  void loadFollowingAddresses(const std::string& userAddress) override;
  void fetchFollowingAddresses(const QString& userAddress, const QString& search, std::int64_t limit,
                               std::int64_t offset) override;
  std::int64_t getTotalFollowingCount() const override;

  View* view() const { return m_view.get(); }
  FollowingAddressesModel& model() const { return *m_model; }

 private:
  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<following_address::Service> m_followingAddressService;
  std::unique_ptr<FollowingAddressesModel> m_model;
  wallet_section::ShownView<View> m_view;
  bool m_moduleLoaded = false;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_followed_addresses
