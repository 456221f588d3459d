/*
 * Turns the backend's network records and their provider records into objects QML can read. Each
 * item copies its record when it is built and keeps the copy const, which is what lets the header
 * declare the properties CONSTANT: QML reads such a property without expecting a change signal.
 * Building a NetworkItem also builds one RpcProviderItem for each provider in the record. The
 * getters do no more than convert from that copy, so a changed value reaches QML only through
 * newly built items.
 */
#include "services/network/network_items.h"

#include "core/utils/enum_text.h"

namespace network {

namespace {
// Takes the bytes as UTF-8, as QString::fromStdString does; an empty text gives an empty QString.
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

RpcProviderItem::RpcProviderItem(const records::wallet::RpcProviderDto& dto) : m_dto(dto) {}
RpcProviderItem::~RpcProviderItem() = default;

qlonglong RpcProviderItem::id() const {
  BRIDGE_SLOT { return qlonglong(m_dto.id); };
}
qlonglong RpcProviderItem::chainId() const {
  BRIDGE_SLOT { return qlonglong(m_dto.chainId); };
}
QString RpcProviderItem::name() const {
  BRIDGE_SLOT { return qs(m_dto.name); };
}
QString RpcProviderItem::url() const {
  BRIDGE_SLOT { return qs(m_dto.url); };
}
bool RpcProviderItem::isRpsLimiterEnabled() const {
  BRIDGE_SLOT { return m_dto.enableRpsLimiter; };
}
// QML reads this as providerType. qs takes a std::string, so the text of the enum is made into one
// first; getAuthType does the same.
QString RpcProviderItem::getProviderType() const {
  BRIDGE_SLOT { return qs(std::string(enumText(m_dto.type))); };
}
bool RpcProviderItem::isEnabled() const {
  BRIDGE_SLOT { return m_dto.enabled; };
}
QString RpcProviderItem::getAuthType() const {
  BRIDGE_SLOT { return qs(std::string(enumText(m_dto.authType))); };
}
QString RpcProviderItem::authLogin() const {
  BRIDGE_SLOT { return qs(m_dto.authLogin); };
}
QString RpcProviderItem::authPassword() const {
  BRIDGE_SLOT { return qs(m_dto.authPassword); };
}
QString RpcProviderItem::authToken() const {
  BRIDGE_SLOT { return qs(m_dto.authToken); };
}

// The record is kept whole in m_dto, so a provider is held twice: as a plain record in
// dto().rpcProviders and as an item at the same index of rpcProviders().
NetworkItem::NetworkItem(const records::wallet::NetworkDto& dto) : m_dto(dto) {
  m_rpcProviders.reserve(dto.rpcProviders.size());
  for (const auto& provider : dto.rpcProviders) m_rpcProviders.push_back(std::make_shared<RpcProviderItem>(provider));
}
NetworkItem::~NetworkItem() = default;

qlonglong NetworkItem::chainId() const {
  BRIDGE_SLOT { return qlonglong(m_dto.chainId); };
}
qlonglong NetworkItem::layer() const {
  BRIDGE_SLOT { return qlonglong(m_dto.layer); };
}
QString NetworkItem::chainName() const {
  BRIDGE_SLOT { return qs(m_dto.chainName); };
}
QString NetworkItem::iconUrl() const {
  BRIDGE_SLOT { return qs(m_dto.iconUrl); };
}
QString NetworkItem::shortName() const {
  BRIDGE_SLOT { return qs(m_dto.shortName); };
}
QString NetworkItem::chainColor() const {
  BRIDGE_SLOT { return qs(m_dto.chainColor); };
}
QString NetworkItem::blockExplorerURL() const {
  BRIDGE_SLOT { return qs(m_dto.blockExplorerUrl); };
}
QString NetworkItem::nativeCurrencySymbol() const {
  BRIDGE_SLOT { return qs(m_dto.nativeCurrencySymbol); };
}
QString NetworkItem::nativeCurrencyName() const {
  BRIDGE_SLOT { return qs(m_dto.nativeCurrencyName); };
}
qlonglong NetworkItem::nativeCurrencyDecimals() const {
  BRIDGE_SLOT { return qlonglong(m_dto.nativeCurrencyDecimals); };
}
bool NetworkItem::isTest() const {
  BRIDGE_SLOT { return m_dto.isTest; };
}
bool NetworkItem::isEnabled() const {
  BRIDGE_SLOT { return m_dto.enabled; };
}
qlonglong NetworkItem::relatedChainId() const {
  BRIDGE_SLOT { return qlonglong(m_dto.relatedChainID); };
}
// Distinct from isEnabled: the network service counts a network as current by isActive and isTest,
// and looks at the enabled flag only in getEnabledChainIds.
bool NetworkItem::isActive() const {
  BRIDGE_SLOT { return m_dto.isActive; };
}
bool NetworkItem::communitiesSupported() const {
  BRIDGE_SLOT { return m_dto.communitiesSupported; };
}

}  // namespace network
