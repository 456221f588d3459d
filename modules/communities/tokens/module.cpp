/*
 * Carries community token events to the QML view and requests to the community tokens service.
 * Events come in through the Controller's subscriptions, have their texts converted to QString and
 * leave as signals of the view or as a JSON text set on it. The owner token details take two steps
 * that share m_tempCommunityDto: asyncGetOwnerTokenDetails stores the community's record, and
 * onOwnerTokenOwnerAddress later looks up the token's symbol in it. load() has to run before any
 * event arrives, since it starts the subscriptions.
 */
#include "modules/communities/tokens/module.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "modules/communities/tokens/controller.h"
#include "modules/communities/tokens/view.h"
#include "records/communities/community_dto.h"
#include "services/global/qml_engine.h"
#include "services/network/network_items.h"
#include "services/community_tokens/service.h"
#include "services/network/service.h"
#include "services/wallet_common/currency_amount.h"

namespace communities::tokens {

namespace {

// The module's own lines carry no topic.
const vlog::Logger kLog{""};

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The variant holds a bare QObject pointer and does not own the view. m_tempCommunityDto starts as
// an empty record, not null, because onOwnerTokenOwnerAddress dereferences it without a test, even
// if no details were requested before.
Module::Module(std::shared_ptr<EventEmitter> events, Services services)
    : m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(services))),
      m_tempCommunityDto(std::make_shared<const records::communities::CommunityDto>()) {}

// The handlers go first, then the view they write to; the engine that showed the view
// is gone by now.
Module::~Module() {
  m_controller.reset();
  // Cleared while m_view still exists, so the variant does not outlast the object it points to.
  m_viewVariant = QVariant();
}

void Module::load() {
  // The view is published to QML before the subscriptions start, so the name is there before the
  // first event can emit a signal.
  global::setContextProperty("communityTokensModule", m_viewVariant);
  m_controller->init();
}

void Module::onOwnerTokenReceived(const std::string& communityId, const std::string& communityName,
                                  std::int64_t chainId, const std::string& contractAddress) {
  emit m_view->ownerTokenReceived(qs(communityId), qs(communityName), chainId, qs(contractAddress));
}

void Module::onCommunityTokenReceived(const std::string& name, const std::string& symbol, const std::string& image,
                                      const std::string& communityId, const std::string& communityName,
                                      const std::string& balance, std::int64_t chainId, const std::string& txHash,
                                      bool isFirst, std::int64_t tokenType, const std::string& accountName,
                                      const std::string& accountAddress) {
  emit m_view->communityTokenReceived(qs(name), qs(symbol), qs(image), qs(communityId), qs(communityName),
                                      qs(balance), chainId, qs(txHash), isFirst, tokenType, qs(accountName),
                                      qs(accountAddress));
}

void Module::onLostOwnership(const std::string& communityId) {
  // The event carries only the id, so the name is looked up here. An unknown community still emits
  // the signal, with an empty name.
  const auto community = m_controller->getCommunityById(communityId);
  emit m_view->ownershipNodeLost(qs(communityId), qs(community ? community->name : std::string()));
}

// The answer is taken only for the contract last asked about: an earlier request's
// late answer would show the holder of another community's token.
void Module::onOwnerTokenOwnerAddress(std::int64_t chainId, const std::string& contractAddress,
                                      const std::string& address, const std::string& addressName) {
  community_tokens::Service* service = m_controller->communityTokensService();
  // Without a service the answer is dropped as well, with the same warning.
  if (!service || !service->answersOwnerTokenDetails(chainId, contractAddress)) {
    kLog.warn("owner token holder answer for a contract not asked about",
              {{"chainId", chainId}, {"contractAddress", contractAddress}});
    return;
  }
  // Stays empty when there is no network service or it does not know the chain; the details are
  // still shown.
  std::string chainName;
  if (network::Service* networks = m_controller->networkService()) {
    if (const auto network = networks->getNetworkByChainId(chainId)) chainName = network->chainName().toStdString();
  }
  // The symbol comes from the metadata whose address on this chain equals the contract's exactly,
  // letter case included. With entries {1: "0xaa"} and {10: "0xbb"}, an answer for chain 10 and
  // "0xbb" skips the first, which has no address on chain 10, and takes the second. No match
  // leaves the symbol empty.
  std::string symbol;
  for (const auto& metadata : m_tempCommunityDto->communityTokensMetadata) {
    const auto found = metadata.contractAddresses.find(chainId);
    // Metadata without an address on this chain is another token.
    if (found == metadata.contractAddresses.end() || found->second != contractAddress) continue;
    symbol = metadata.symbol;
    break;
  }
  nlohmann::ordered_json details{{"symbol", symbol},       {"chainName", chainName},
                                 {"accountName", addressName}, {"accountAddress", address},
                                 {"chainId", chainId},     {"contractAddress", contractAddress}};
  // Replaces the details as one text, so the view does not mix fields of two answers.
  m_view->setOwnerTokenDetails(qs(details.dump()));
}

// Like the two forwards below, does nothing when there is no community tokens service.
void Module::removeCommunityToken(const std::string& communityId, std::int64_t chainId, const std::string& address) {
  if (auto* service = m_controller->communityTokensService()) service->removeCommunityToken(communityId, chainId, address);
}

void Module::refreshCommunityToken(std::int64_t chainId, const std::string& address) {
  if (auto* service = m_controller->communityTokensService()) service->refreshCommunityToken(chainId, address);
}

void Module::declineOwnership(const std::string& communityId) {
  if (auto* service = m_controller->communityTokensService()) service->declineOwnership(communityId);
}

void Module::asyncGetOwnerTokenDetails(const std::string& communityId) {
  community_tokens::Service* service = m_controller->communityTokensService();
  if (!service) return;
  // The record is kept for the holder's answer, which comes later as an event and carries no
  // symbol. Each request replaces the previous record, so the lookup uses the community last asked
  // about; without a service the old record stays.
  m_tempCommunityDto = std::make_shared<const records::communities::CommunityDto>(
      service->asyncGetOwnerTokenDetails(communityId));
}

}  // namespace communities::tokens
