// What the ENS usernames view, its controller and the profile section ask of the ENS
// usernames module, in interface order. Every operation's base body raises ValueError
// "No implementation available" naming it.
#pragma once

#include <QString>

#include <cstdint>

namespace ens_usernames {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void load();
  virtual bool isLoaded() const;
  // `ensUsername`: the name the answer is for, as the check was asked for it.
  virtual void ensUsernameAvailabilityChecked(const QString& availabilityStatus, const QString& ownerAddress,
                                              const QString& ensUsername);
  virtual void onDetailsForEnsUsername(std::int64_t chainId, const QString& ensUsername, const QString& address,
                                       const QString& pubkey, bool isVeltrix, std::int64_t expirationTime);
  virtual void ensTransactionSent(const QString& trxType, std::int64_t chainId, const QString& ensUsername,
                                  const QString& txHash, const QString& err);
  virtual void ensTransactionConfirmed(const QString& trxType, const QString& ensUsername, const QString& txHash);
  virtual void ensTransactionReverted(const QString& trxType, const QString& ensUsername, const QString& txHash);
  virtual void viewDidLoad();
  virtual void checkEnsUsernameAvailability(const QString& desiredEnsUsername, bool veltrixDomain);
  virtual std::int64_t numOfPendingEnsUsernames();
  virtual void fetchDetailsForEnsUsername(std::int64_t chainId, const QString& ensUsername);
  virtual bool removeEnsUsername(std::int64_t chainId, const QString& ensUsername);
  virtual void connectOwnedUsername(const QString& ensUsername);
  virtual QString getWalletDefaultAddress();
  virtual QString getCurrentCurrency();
  virtual QString getFiatValue(const QString& cryptoBalance, const QString& tokenKey);
  virtual QString getCryptoValue(const QString& fiatAmount, const QString& tokenKey);
  virtual void setPrefferedEnsUsername(const QString& ensUsername);
  virtual QString ensnameResolverAddress(const QString& ensUsername);
  virtual void ensRegisteredAddressFetched(const QString& address, const QString& error);
};

// What the module tells the section that owns it.
class Delegate {
 public:
  virtual ~Delegate() = default;
  virtual void ensUsernamesModuleDidLoad() = 0;
};

}  // namespace ens_usernames
