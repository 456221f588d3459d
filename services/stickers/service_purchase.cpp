// Pack purchases: the transaction service sends the purchase; this service only
// follows its events (and, after a restart, finds a pending purchase's transaction
// again) and moves the pack's status.
#include <string>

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

void Service::onTransactionStatusChanged(const records::wallet::TransactionArgs& args) {
  if (!args.sentTransaction || args.status == "Pending") return;
  const std::string& hash = args.sentTransaction->hash;
  if (hash.empty()) return;
  auto& packs = m_marketStickerPacks.packs();
  for (std::size_t i = 0; i < packs.size(); ++i) {
    auto& pack = packs[i];
    // A pack already bought or installed keeps its state when an old hash turns up again.
    if (pack.txHash != hash || pack.status != StickerPackStatus::Pending) continue;
    const StickerTransactionArgs result{hash, m_marketStickerPacks.idAt(i), kBuyTransactionType};
    if (args.status == "Success") {
      pack.status = StickerPackStatus::Purchased;
      m_events->emitEvent(kStickerTransactionConfirmed, result);
    } else if (args.status == "Failed") {
      pack.status = StickerPackStatus::Available;
      m_events->emitEvent(kStickerTransactionReverted, result);
    } else {
      kLog.error("Error updating sticker pack status", {{"message", "unknown status: " + args.status}});
    }
    return;
  }
}

}  // namespace stickers
