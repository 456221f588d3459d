// The stickers service: the one owner of sticker-pack state. It keeps the market's
// packs (with those whose purchase is pending) and the installed packs, runs the slow
// sticker calls as background tasks whose results arrive in its slots, follows the
// wallet's transaction events for pack purchases, and announces every result on the
// event bus.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "qml_bridge/bridge_object.h"
#include "records/stickers/sticker_pack_dto.h"
#include "services/stickers/sticker_pack_table.h"

class EventEmitter;
class EventSubscriptions;
class ThreadPool;
namespace chat { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace transaction { class Service; }
namespace wallet_account { class Service; }
namespace records::wallet { struct TransactionArgs; }

namespace stickers {

// The outcome of a purchase's transaction that came while no pack carried its hash.
struct HeldPurchaseOutcome {
  std::string hash;
  std::string packId;  // the pack the purchase names, when the event names one
  std::string status;
};

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<transaction::Service> transactionService,
          std::shared_ptr<network::Service> networkService, std::shared_ptr<chat::Service> chatService,
          std::shared_ptr<token::Service> tokenService);
  ~Service() override;

  // Follows the transaction events for pack purchases.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // Each returns at once; the result is announced on the bus.
  void obtainMarketStickerPacks();
  void installStickerPack(const std::string& packId);
  void sendSticker(const std::string& chatId, const std::string& replyTo,
                   const records::stickers::StickerDto& sticker, const std::string& preferredUsername);
  void loadRecentStickers();
  void loadInstalledStickerPacks();

  // Synchronous backend calls; a failure is logged and answered neutrally. A pack the
  // backend uninstalled leaves the installed packs.
  void uninstallStickerPack(const std::string& packId);
  void addStickerToRecent(const records::stickers::StickerDto& sticker);
  std::string getStickerMarketAddress();
  std::int64_t getNumInstalledStickerPacks();

  // The market pack under the id, if the market or the pending list brought it.
  std::optional<records::stickers::StickerPackDto> marketPack(const std::string& packId) const;

 public slots:
  void setMarketStickerPacks(const QString& strickersJSON);
  void onAsyncGetRecentStickersDone(const QString& response);
  void onAsyncGetInstalledStickerPacksDone(const QString& response);
  void onStickerPackInstalled(const QString& installedPackJson);
  void onAsyncSendStickerDone(const QString& rpcResponseJson);

 private:
  std::int64_t appChainId() const;
  void onTransactionSent(const records::wallet::TransactionArgs& args);
  void onTransactionStatusChanged(const records::wallet::TransactionArgs& args);
  void addPendingPacks();
  void restorePendingPurchases();
  std::optional<std::size_t> pendingPurchaseOf(const std::string& hash, const std::string& packId);
  void settlePurchase(std::size_t index, const std::string& hash, const std::string& status);
  void settleHeldOutcomes();
  void noteInstalledChange(const std::string& packId, bool installed);

  std::shared_ptr<ThreadPool> m_threadpool;
  StickerPackTable m_marketStickerPacks;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<transaction::Service> m_transactionService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<token::Service> m_tokenService;
  StickerPackTable m_installedStickerPacks;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
  std::vector<HeldPurchaseOutcome> m_heldOutcomes;
  // Loads of the installed packs asked and not yet answered, and the packs installed
  // (true) or uninstalled (false) here meanwhile, each by its last change: an answer
  // may have been read before such a change, which then stands over it.
  int m_unansweredInstalledLoads = 0;
  std::unordered_map<std::string, bool> m_installedChangesSinceLoads;
};

}  // namespace stickers
