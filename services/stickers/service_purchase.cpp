// Pack purchases: the transaction service sends the purchase; this service only
// follows its events (and, after a restart, finds a pending purchase's transaction
// again) and moves the pack's status.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "records/wallet/transaction_event_args.h"
#include "services/transaction/service.h"
#include "services/wallet_common/transaction_dto.h"
#include "services/stickers/service.h"
#include "services/stickers/stickers_events.h"

namespace stickers {

namespace {

constexpr vlog::Logger kLog("stickers-service");
constexpr const char* kBuyTransactionType = "BuyStickerPack";
// Outcomes of transactions no pack has claimed: every transaction's final status
// passes here, so only the latest few are kept.
constexpr std::size_t kHeldOutcomesCap = 32;

}  // namespace

void Service::onTransactionSent(const records::wallet::TransactionArgs& args) {
  const auto& details = args.sendDetails;
  if (details.sendType != records::wallet::SendType::StickersBuy) return;
  const std::string hash = args.sentTransaction ? args.sentTransaction->hash : std::string();
  const std::string error = details.errorResponse ? details.errorResponse->details : std::string();
  // Only a transaction that went out makes the pack pending: after a failed send the
  // user can still buy it, and an empty hash would tie the pack to no transaction.
  if (auto* pack = m_marketStickerPacks.find(details.packId)) {
    if (error.empty() && !hash.empty()) {
      pack->status = StickerPackStatus::Pending;
      pack->txHash = hash;
    }
  } else {
    kLog.warn("Sticker purchase of a pack not on the market", {{"packId", details.packId}});
  }
  m_events->emitEvent(kStickerTransactionSent, StickerBuyResultArgs{details.fromChain, details.packId, hash, error});
  settleHeldOutcomes();
}

// A purchase sent before a restart reaches this run as a Pending pack without its
// transaction: the backend keeps the transaction among the pending ones, with the pack's
// id as its additional data. Taking its hash back lets the outcome, when it comes, find
// the pack in this run instead of at the next start.
void Service::restorePendingPurchases() {
  if (!m_transactionService) return;
  bool unknown = false;
  for (const auto& pack : m_marketStickerPacks.packs())
    unknown = unknown || (pack.status == StickerPackStatus::Pending && pack.txHash.empty());
  if (!unknown) return;
  for (const auto& tx :
       m_transactionService->pendingTransactionsOfType(wallet_common::PendingTransactionType::BuyStickerPack)) {
    if (!tx || tx->hash.empty()) continue;
    auto* pack = m_marketStickerPacks.find(tx->additionalData);
    if (pack && pack->status == StickerPackStatus::Pending && pack->txHash.empty()) pack->txHash = tx->hash;
  }
}

// The pack whose purchase the transaction is: the Pending pack that carries its hash,
// else, for a purchase that names its pack, that pack while it is Pending without a
// known hash (a purchase from before a restart whose transaction the pending list no
// longer held when the market came in); that pack then takes the hash.
std::optional<std::size_t> Service::pendingPurchaseOf(const std::string& hash, const std::string& packId) {
  auto& packs = m_marketStickerPacks.packs();
  for (std::size_t i = 0; i < packs.size(); ++i)
    // A pack already bought or installed keeps its state when an old hash turns up again.
    if (packs[i].txHash == hash && packs[i].status == StickerPackStatus::Pending) return i;
  if (packId.empty()) return std::nullopt;
  for (std::size_t i = 0; i < packs.size(); ++i)
    if (m_marketStickerPacks.idAt(i) == packId && packs[i].status == StickerPackStatus::Pending &&
        packs[i].txHash.empty()) {
      packs[i].txHash = hash;
      return i;
    }
  return std::nullopt;
}

void Service::settlePurchase(std::size_t index, const std::string& hash, const std::string& status) {
  auto& pack = m_marketStickerPacks.packs()[index];
  const StickerTransactionArgs result{hash, m_marketStickerPacks.idAt(index), kBuyTransactionType};
  if (status == "Success") {
    pack.status = StickerPackStatus::Purchased;
    m_events->emitEvent(kStickerTransactionConfirmed, result);
  } else if (status == "Failed") {
    pack.status = StickerPackStatus::Available;
    m_events->emitEvent(kStickerTransactionReverted, result);
  } else {
    kLog.error("Error updating sticker pack status", {{"message", "unknown status: " + status}});
  }
}

void Service::onTransactionStatusChanged(const records::wallet::TransactionArgs& args) {
  if (!args.sentTransaction || args.status == "Pending") return;
  const std::string& hash = args.sentTransaction->hash;
  if (hash.empty()) return;
  const bool purchase = args.sendDetails.sendType == records::wallet::SendType::StickersBuy;
  const std::string packId = purchase ? args.sendDetails.packId : std::string();
  if (const auto index = pendingPurchaseOf(hash, packId)) {
    settlePurchase(*index, hash, args.status);
    return;
  }
  // No pack waits for this transaction yet: its outcome can come before the market
  // load that brings the pack (or its hash) has been taken in. It is kept and settled
  // once a pack carries the hash or the named pack comes in Pending.
  if (args.status != "Success" && args.status != "Failed") return;
  if (m_heldOutcomes.size() >= kHeldOutcomesCap) m_heldOutcomes.erase(m_heldOutcomes.begin());
  m_heldOutcomes.push_back({hash, packId, args.status});
}

// Settling emits events, and a handler may hold a new outcome meanwhile: the walk
// starts again after each settled one rather than keep a place in a changed list.
void Service::settleHeldOutcomes() {
  for (bool settled = true; settled;) {
    settled = false;
    for (std::size_t i = 0; i < m_heldOutcomes.size(); ++i) {
      const auto index = pendingPurchaseOf(m_heldOutcomes[i].hash, m_heldOutcomes[i].packId);
      if (!index) continue;
      const HeldPurchaseOutcome outcome = std::move(m_heldOutcomes[i]);
      m_heldOutcomes.erase(m_heldOutcomes.begin() + static_cast<std::ptrdiff_t>(i));
      settlePurchase(*index, outcome.hash, outcome.status);
      settled = true;
      break;
    }
  }
}

}  // namespace stickers
