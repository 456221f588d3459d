// The ENS usernames module of the profile section: the page on which the user sees
// the profile's ENS usernames, checks a new name, connects a name they own, removes
// one, picks the preferred name and follows the names' transactions. It owns its
// view (with the list model) and its controller; the section that creates it calls
// load once and publishes viewVariant.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "modules/profile_section/ens_usernames/io_interface.h"

class EventEmitter;
namespace ens { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }

namespace ens_usernames {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  Module(Delegate& delegate, std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService,
         std::shared_ptr<ens::Service> ensService, std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<network::Service> networkService, std::shared_ptr<token::Service> tokenService);
  ~Module() override;

  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void ensUsernameAvailabilityChecked(const QString& availabilityStatus, const QString& ownerAddress,
                                      const QString& ensUsername) override;
  void onDetailsForEnsUsername(std::int64_t chainId, const QString& ensUsername, const QString& address,
                               const QString& pubkey, bool isVeltrix, std::int64_t expirationTime) override;
  void ensTransactionSent(const QString& trxType, std::int64_t chainId, const QString& ensUsername,
                          const QString& txHash, const QString& err) override;
  void ensTransactionConfirmed(const QString& trxType, const QString& ensUsername, const QString& txHash) override;
  void ensTransactionReverted(const QString& trxType, const QString& ensUsername, const QString& txHash) override;
  void viewDidLoad() override;
  void checkEnsUsernameAvailability(const QString& desiredEnsUsername, bool veltrixDomain) override;
  // The sent names whose transaction has no outcome yet.
  std::int64_t numOfPendingEnsUsernames() override;
  void fetchDetailsForEnsUsername(std::int64_t chainId, const QString& ensUsername) override;
  bool removeEnsUsername(std::int64_t chainId, const QString& ensUsername) override;
  void connectOwnedUsername(const QString& ensUsername) override;
  // The first wallet account's address; "" when the profile has none.
  QString getWalletDefaultAddress() override;
  QString getCurrentCurrency() override;
  QString getFiatValue(const QString& cryptoBalance, const QString& tokenKey) override;
  QString getCryptoValue(const QString& fiatAmount, const QString& tokenKey) override;
  void setPrefferedEnsUsername(const QString& ensUsername) override;
  QString ensnameResolverAddress(const QString& ensUsername) override;
  void ensRegisteredAddressFetched(const QString& address, const QString& error) override;

  void removeUsernameFromModel(std::int64_t chainId, const QString& ensUsername);

  View& view() const { return *m_view; }
  const QVariant& viewVariant() const { return m_viewVariant; }

 private:
  std::int64_t appChain() const;

  Delegate& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
  // The name whose details were asked last, on its chain: only its answer is shown.
  std::int64_t m_detailsChainId = 0;
  QString m_detailsName;
};

}  // namespace ens_usernames
