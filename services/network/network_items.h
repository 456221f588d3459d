// A network of the wallet and each of its RPC providers as QML sees them: read-only
// objects built by the network service from the backend's records, each fetch
// making new ones. Holders share them; an item never changes after it was built.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "qml_bridge/bridge_object.h"
#include "records/wallet/network_dto.h"

namespace network {

class RpcProviderItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(qlonglong id READ id CONSTANT FINAL)
  Q_PROPERTY(qlonglong chainId READ chainId CONSTANT FINAL)
  Q_PROPERTY(QString name READ name CONSTANT FINAL)
  Q_PROPERTY(QString url READ url CONSTANT FINAL)
  Q_PROPERTY(bool isRpsLimiterEnabled READ isRpsLimiterEnabled CONSTANT FINAL)
  Q_PROPERTY(QString providerType READ getProviderType CONSTANT FINAL)
  Q_PROPERTY(bool isEnabled READ isEnabled CONSTANT FINAL)
  Q_PROPERTY(QString authType READ getAuthType CONSTANT FINAL)
  Q_PROPERTY(QString authLogin READ authLogin CONSTANT FINAL)
  Q_PROPERTY(QString authPassword READ authPassword CONSTANT FINAL)
  Q_PROPERTY(QString authToken READ authToken CONSTANT FINAL)
 public:
  explicit RpcProviderItem(const records::wallet::RpcProviderDto& dto);
  ~RpcProviderItem() override;

  const records::wallet::RpcProviderDto& dto() const { return m_dto; }

 public slots:
  qlonglong id() const;
  qlonglong chainId() const;
  QString name() const;
  QString url() const;
  bool isRpsLimiterEnabled() const;
  QString getProviderType() const;
  bool isEnabled() const;
  QString getAuthType() const;
  QString authLogin() const;
  QString authPassword() const;
  QString authToken() const;

 private:
  const records::wallet::RpcProviderDto m_dto;
};

class NetworkItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(qlonglong chainId READ chainId CONSTANT FINAL)
  Q_PROPERTY(qlonglong layer READ layer CONSTANT FINAL)
  Q_PROPERTY(QString chainName READ chainName CONSTANT FINAL)
  Q_PROPERTY(QString iconUrl READ iconUrl CONSTANT FINAL)
  Q_PROPERTY(QString shortName READ shortName CONSTANT FINAL)
  Q_PROPERTY(QString chainColor READ chainColor CONSTANT FINAL)
  Q_PROPERTY(QString blockExplorerURL READ blockExplorerURL CONSTANT FINAL)
  Q_PROPERTY(QString nativeCurrencySymbol READ nativeCurrencySymbol CONSTANT FINAL)
  Q_PROPERTY(QString nativeCurrencyName READ nativeCurrencyName CONSTANT FINAL)
  Q_PROPERTY(qlonglong nativeCurrencyDecimals READ nativeCurrencyDecimals CONSTANT FINAL)
  Q_PROPERTY(bool isTest READ isTest CONSTANT FINAL)
  Q_PROPERTY(bool isEnabled READ isEnabled CONSTANT FINAL)
  Q_PROPERTY(qlonglong relatedChainId READ relatedChainId CONSTANT FINAL)
  Q_PROPERTY(bool isActive READ isActive CONSTANT FINAL)
  Q_PROPERTY(bool communitiesSupported READ communitiesSupported CONSTANT FINAL)
 public:
  // The providers become items of their own, in the record's order.
  explicit NetworkItem(const records::wallet::NetworkDto& dto);
  ~NetworkItem() override;

  // What QML does not see: the providers and the fee model of the chain.
  const std::vector<std::shared_ptr<RpcProviderItem>>& rpcProviders() const { return m_rpcProviders; }
  bool isDeactivatable() const { return m_dto.isDeactivatable; }
  bool eip1559Enabled() const { return m_dto.eip1559Enabled; }
  bool noBaseFee() const { return m_dto.noBaseFee; }
  bool noPriorityFee() const { return m_dto.noPriorityFee; }
  // The record the item was built from (its providers included).
  const records::wallet::NetworkDto& dto() const { return m_dto; }

 public slots:
  qlonglong chainId() const;
  qlonglong layer() const;
  QString chainName() const;
  QString iconUrl() const;
  QString shortName() const;
  QString chainColor() const;
  QString blockExplorerURL() const;
  QString nativeCurrencySymbol() const;
  QString nativeCurrencyName() const;
  qlonglong nativeCurrencyDecimals() const;
  bool isTest() const;
  bool isEnabled() const;
  qlonglong relatedChainId() const;
  bool isActive() const;
  bool communitiesSupported() const;

 private:
  const records::wallet::NetworkDto m_dto;
  std::vector<std::shared_ptr<RpcProviderItem>> m_rpcProviders;
};

}  // namespace network
