/*
 * Starts the sticker tasks, takes their results back in slots, and merges those results into two
 * tables: market packs and installed packs. A load or install call fills a task argument that
 * names the answering slot, hands it to the thread pool, and the slot later updates a table and
 * emits an event. If such a task cannot be started, its failure event is emitted at once, so
 * whoever waits gets an end either way. The short backend calls run in place and log an RPC
 * failure instead of passing it on. Purchase tracking shares the market table: init() subscribes
 * its two handlers, and each market load ends by matching pending purchases with outcomes that
 * came early.
 */
#include "services/stickers/service.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/thread_pool.h"
#include "records/chat/chat_events.h"
#include "records/messages/tree_values.h"
#include "records/stickers/sticker_readers.h"
#include "records/stickers/sticker_task_args.h"
#include "records/wallet/transaction_event_args.h"
#include "services/chat/service.h"
#include "services/network/network_items.h"
#include "services/network/service.h"
#include "services/stickers/sticker_tasks.h"
#include "services/stickers/stickers_events.h"

namespace stickers {

namespace {

using nlohmann::ordered_json;
using namespace records::stickers;

constexpr vlog::Logger kLog("stickers-service");

// The reply text of a task: its "error" member, when present and not null, fails
// the read with its text.
ordered_json replyTree(const QString& response) {
  ordered_json reply = records::treeFromText(response.toStdString());
  if (const auto* error = records::tree::memberOf(reply, "error"); error && !error->is_null()) {
    // A string error is taken with get rather than dump, which would wrap the text in JSON quotes.
    if (error->is_string()) throw VeltrixError(error->get<std::string>());
    // An error object gives its message, and one without a string message is thrown as JSON text.
    // For example {"error":{"code":5,"message":"no pack"}} throws "no pack", while
    // {"error":{"code":5}} throws {"code":5}.
    if (const auto* message = records::tree::memberOf(*error, "message"); message && message->is_string())
      throw VeltrixError(message->get<std::string>());
    throw VeltrixError(error->dump());
  }
  return reply;
}

}  // namespace

// Only stores the collaborators; no event is followed until init(). Members are set up in the
// order the class declares them, and m_subscriptions comes after m_events there, so on destruction
// the subscriptions go first.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<transaction::Service> transactionService,
                 std::shared_ptr<network::Service> networkService, std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<token::Service> tokenService)
    : m_threadpool(std::move(threadpool)),
      m_events(std::move(events)),
      m_settingsService(std::move(settingsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_transactionService(std::move(transactionService)),
      m_networkService(std::move(networkService)),
      m_chatService(std::move(chatService)),
      m_tokenService(std::move(tokenService)) {}

// Defined here because the header only forward-declares EventSubscriptions, and the unique_ptr
// member needs the complete type to delete it.
Service::~Service() = default;

void Service::init() {
  // A second call while subscribed does nothing; without this check each transaction event would
  // be handled twice. Without an emitter there is nothing to follow.
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(records::wallet::kTransactionSentEvent,
                      [this](const records::wallet::TransactionArgs& args) { onTransactionSent(args); });
  m_subscriptions->on(records::wallet::kTransactionStatusChangedEvent,
                      [this](const records::wallet::TransactionArgs& args) { onTransactionStatusChanged(args); });
}

// The handlers capture this, so their holder is dropped at tear-down. A later init() finds the
// pointer empty and subscribes anew.
void Service::destroy() { m_subscriptions.reset(); }

// Answers 0 when there is no network service or it resolves no network; callers pass that 0 on as
// it is.
std::int64_t Service::appChainId() const {
  const auto network = m_networkService ? m_networkService->resolveAppNetwork() : nullptr;
  return network ? network->chainId() : 0;
}

std::optional<StickerPackDto> Service::marketPack(const std::string& packId) const {
  // The table offers find() only as a non-const method. The cast is used for reading alone, and
  // the pack is returned as a copy, so a caller cannot change the stored one or be left with a
  // pointer that a later put() makes stale.
  auto& table = const_cast<StickerPackTable&>(m_marketStickerPacks);
  if (const auto* pack = table.find(packId)) return *pack;
  return std::nullopt;
}

void Service::obtainMarketStickerPacks() {
  try {
    // The answering slot is named by text, so renaming setMarketStickerPacks means changing this
    // string too. The same holds for the other tasks started in this class.
    auto arg = taskArgFor<ObtainMarketStickerPacksTaskArg>(this, getMarketStickerPacks, "setMarketStickerPacks");
    arg.chainId = appChainId();
    m_threadpool->start(arg);
  } catch (const std::exception& error) {
    // Nobody would end the load otherwise: the picker waits for one of the two events.
    kLog.error("Error loading the sticker market", {{"msg", std::string(error.what())}});
    m_events->emitEvent(kAllStickerPacksLoadFailed, Args{});
  }
}

void Service::installStickerPack(const std::string& packId) {
  try {
    auto arg = taskArgFor<InstallStickerPackTaskArg>(this, installStickerPackTask, "onStickerPackInstalled");
    arg.packId = packId;
    arg.chainId = appChainId();
    m_threadpool->start(arg);
  } catch (const std::exception& error) {
    kLog.error("Error installing sticker pack", {{"packId", packId}, {"msg", std::string(error.what())}});
    // The same event that onStickerPackInstalled emits for a pack that did not get installed, so a
    // listener sees one kind of failure whether the task never started or ran and failed.
    m_events->emitEvent(kStickerPackInstallFailed, StickerPackInstalledArgs{packId});
  }
}

// Unlike the loads, this catches nothing: an error while building or starting the task reaches the
// caller, and the sticker is then not added to the recent ones.
void Service::sendSticker(const std::string& chatId, const std::string& replyTo, const StickerDto& sticker,
                          const std::string& preferredUsername) {
  auto arg = taskArgFor<AsyncSendStickerTaskArg>(this, asyncSendStickerTask, "onAsyncSendStickerDone");
  arg.chatId = chatId;
  arg.replyTo = replyTo;
  arg.stickerHash = sticker.hash;
  arg.stickerPackId = sticker.packId;
  arg.preferredUsername = preferredUsername;
  m_threadpool->start(arg);
  // The sticker counts as recent once the task is handed over, not once the message is sent. An
  // RPC failure in this step is only logged, so it does not make a started send look failed.
  addStickerToRecent(sticker);
}

void Service::loadRecentStickers() {
  try {
    // Emitted before the task starts, so that listeners hear of the start ahead of the Done or
    // Failed event that ends it.
    m_events->emitEvent(kLoadRecentStickersStarted, Args{});
    m_threadpool->start(
        taskArgFor<AsyncGetRecentStickersTaskArg>(this, asyncGetRecentStickersTask, "onAsyncGetRecentStickersDone"));
  } catch (const std::exception& error) {
    kLog.error("Error loading recent stickers", {{"msg", std::string(error.what())}});
    m_events->emitEvent(kLoadRecentStickersFailed, Args{});
  }
}

void Service::loadInstalledStickerPacks() {
  try {
    m_events->emitEvent(kLoadInstalledStickerPacksStarted, Args{});
    m_threadpool->start(taskArgFor<AsyncGetInstalledStickerPacksTaskArg>(this, asyncGetInstalledStickerPacksTask,
                                                                         "onAsyncGetInstalledStickerPacksDone"));
    // Counted only after start() has returned: a load that could not be started gets no answer,
    // and nothing would lower the count for it again.
    ++m_unansweredInstalledLoads;
  } catch (const std::exception& error) {
    kLog.error("Error loading installed sticker packs", {{"msg", std::string(error.what())}});
    m_events->emitEvent(kLoadInstalledStickerPacksFailed, Args{});
  }
}

void Service::uninstallStickerPack(const std::string& packId) {
  try {
    callPrivateRPC("stickers_uninstall", ordered_json::array({packId}));
  } catch (const RpcException& error) {
    kLog.error("Error removing installed sticker", {{"message", std::string(error.what())}});
    // The backend still has the pack, so the table must keep it and no change may be noted.
    return;
  }
  m_installedStickerPacks.remove(packId);
  noteInstalledChange(packId, false);
}

// A load still out may have read the installed packs before this change.
void Service::noteInstalledChange(const std::string& packId, bool installed) {
  // The assignment overwrites, so installing and then uninstalling a pack during one load leaves
  // only false. With no load out nothing is noted, since the next load is asked after the change.
  if (m_unansweredInstalledLoads > 0) m_installedChangesSinceLoads[packId] = installed;
}

void Service::addStickerToRecent(const StickerDto& sticker) {
  try {
    // The parameters go by position: the pack id first, then the sticker's hash.
    callPrivateRPC("stickers_addRecent", ordered_json::array({sticker.packId, sticker.hash}));
  } catch (const RpcException& error) {
    kLog.error("Error adding recent sticker", {{"message", std::string(error.what())}});
  }
}

// An empty string stands both for a failed call and for a reply that is not text.
std::string Service::getStickerMarketAddress() {
  try {
    const auto reply = callPrivateRPC("stickers_stickerMarketAddress", ordered_json::array({appChainId()}));
    return reply.result.is_string() ? reply.result.get<std::string>() : std::string();
  } catch (const RpcException& error) {
    kLog.error("Error obtaining sticker market address", {{"message", std::string(error.what())}});
    return {};
  }
}

std::int64_t Service::getNumInstalledStickerPacks() {
  try {
    const auto reply = callPrivateRPC("stickers_installed", ordered_json::array());
    // The count comes from the backend's reply, not from m_installedStickerPacks, which may not be
    // loaded yet. The type check matters because size() of a JSON string or number is 1, which
    // would read as one installed pack.
    return reply.result.is_array() || reply.result.is_object() ? static_cast<std::int64_t>(reply.result.size()) : 0;
  } catch (const RpcException& error) {
    kLog.error("Error getting installed stickers number", {{"message", std::string(error.what())}});
    return 0;
  }
}

// The steps after the packs are stored depend on their order. Pending packs are added first, so
// that restorePendingPurchases can find them and give them their hashes; only then can
// settleHeldOutcomes match by hash. A pack X that comes in Pending without a hash takes hash h
// from the pending transaction, and a held "Success" for h then makes it Purchased before the
// final event goes out.
void Service::setMarketStickerPacks(const QString& strickersJSON) {
  BRIDGE_SLOT {
    // The text is the id the market task's result is held under.
    MarketStickerPacksResult result;
    if (const auto held = takeTaskResult<MarketStickerPacksObject>(strickersJSON)) {
      result = std::move(held->result);
    } else {
      kLog.error("The sticker market's result is missing", {{"id", strickersJSON.toStdString()}});
      // Setting the error sends a missing result down the same path as a failed task, so the load
      // still ends with an event.
      result.error = "the sticker market's result is missing";
    }
    if (!result.error.empty()) {
      m_events->emitEvent(kAllStickerPacksLoadFailed, Args{});
      return;
    }
    for (auto& pack : result.packs) {
      // A pack already in the table stays as it is, because its status and txHash may have been
      // changed by a purchase or an installation in this run. A repeated id within one result is
      // passed over too, and neither is announced again.
      if (m_marketStickerPacks.contains(pack.id)) continue;
      // The id and the two flags are read before the pack is moved into the table; afterwards its
      // fields can no longer be relied on.
      const std::string id = pack.id;
      const bool bought = pack.status == StickerPackStatus::Purchased;
      // A purchase still waiting (one sent before a restart, say) keeps the pack from
      // being offered for buying a second time.
      const bool pending = pack.status == StickerPackStatus::Pending;
      const auto& stored = m_marketStickerPacks.put(id, std::move(pack));
      m_events->emitEvent(kStickerPackLoaded, StickerPackLoadedArgs{stored, false, bought, pending});
    }
    addPendingPacks();
    restorePendingPurchases();
    settleHeldOutcomes();
    m_events->emitEvent(kAllStickerPacksLoaded, Args{});
  };
}

// The pending list only adds packs the market did not bring; a failed call or a
// broken pack leaves the market's packs loaded.
void Service::addPendingPacks() {
  ordered_json pending;
  try {
    pending = callPrivateRPC("stickers_pending", ordered_json::array()).result;
  } catch (const std::exception& error) {
    kLog.warn("Error loading pending sticker packs", {{"message", std::string(error.what())}});
    return;
  }
  if (!pending.is_object()) return;
  for (const auto& [id, node] : pending.items()) {
    if (m_marketStickerPacks.contains(id)) continue;
    try {
      // The node is converted before put() runs, so an unreadable pack throws without leaving an
      // entry behind.
      const auto& stored = m_marketStickerPacks.put(id, toStickerPackDto(node));
      m_events->emitEvent(kStickerPackLoaded, StickerPackLoadedArgs{stored, false, false, true});
    } catch (const ValueError& error) {
      kLog.warn("Skipping unreadable pending sticker pack", {{"packId", id}, {"message", std::string(error.what())}});
    }
  }
}

void Service::onAsyncGetRecentStickersDone(const QString& response) {
  BRIDGE_SLOT {
    StickersArgs args;
    try {
      const auto reply = replyTree(response);
      // A missing result, or one that is not an array, gives an empty list and still ends in the
      // Done event. One sticker that cannot be read fails the whole list, unlike the pack loads,
      // which skip single entries.
      if (const auto* result = records::tree::memberOf(reply, "result"); result && result->is_array())
        for (const auto& node : *result) args.stickers.push_back(toStickerDto(node));
    } catch (const std::exception& error) {
      kLog.error("error loading recent stickers: ",
                 {{"procName", "onAsyncGetRecentStickersDone"}, {"errMsg", std::string(error.what())}});
      m_events->emitEvent(kLoadRecentStickersFailed, Args{});
      return;
    }
    m_events->emitEvent(kLoadRecentStickersDone, args);
  };
}

// Rebuilds the installed table from the answer, corrected by the changes made here meanwhile. Say
// the table holds A and B, a load is out, and then A is uninstalled and C, a market pack,
// installed: the changes are A false and C true. An answer that still lists A and B has A skipped,
// B read and C appended, so the table ends as B, C.
void Service::onAsyncGetInstalledStickerPacksDone(const QString& response) {
  BRIDGE_SLOT {
    if (m_unansweredInstalledLoads > 0) --m_unansweredInstalledLoads;
    // The installations and uninstallations made since the earliest load still out stand
    // over this answer, which may have been read before them; once every load is in,
    // the next answer is newer than all of them.
    const auto changes = m_unansweredInstalledLoads == 0 ? std::exchange(m_installedChangesSinceLoads, {})
                                                         : m_installedChangesSinceLoads;
    ordered_json reply;
    try {
      reply = replyTree(response);
    } catch (const std::exception& error) {
      kLog.error("error loading installed sticker packs: ",
                 {{"procName", "onAsyncGetInstalledStickerPacksDone"}, {"errMsg", std::string(error.what())}});
      m_events->emitEvent(kLoadInstalledStickerPacksFailed, Args{});
      return;
    }
    if (const auto* result = records::tree::memberOf(reply, "result"); result && result->is_object()) {
      // The answer is the whole installed list: a pack uninstalled since an earlier load,
      // here or on another device, is not in it and leaves the table.
      StickerPackTable listed;
      for (const auto& [id, node] : result->items()) {
        const auto change = changes.find(id);
        if (change != changes.end() && !change->second) continue;
        // Points into the old table, which stays untouched until the loop is done; that is why the
        // new list is built apart and moved in at the end.
        const StickerPackDto* known = m_installedStickerPacks.find(id);
        // For a pack installed during the load, the local copy wins over the answer's entry. If
        // the table has no copy, because the market had not brought the pack, the entry is read
        // from the answer like any other.
        if (change != changes.end() && known) {
          listed.put(id, *known);
          continue;
        }
        // One broken pack must not hide the other installed ones; one read before keeps
        // that entry.
        try {
          listed.put(id, toStickerPackDto(node));
        } catch (const ValueError& error) {
          kLog.warn("Skipping unreadable installed sticker pack",
                    {{"packId", id}, {"message", std::string(error.what())}});
          if (known) listed.put(id, *known);
        }
      }
      // Adds the packs installed meanwhile that the answer does not list yet. One without a local
      // copy cannot be added, as only its id is known here.
      for (const auto& [id, installed] : changes)
        if (installed && !listed.contains(id))
          if (const StickerPackDto* known = m_installedStickerPacks.find(id)) listed.put(id, *known);
      m_installedStickerPacks = std::move(listed);
    }
    m_events->emitEvent(kLoadInstalledStickerPacksDone, StickerPacksArgs{m_installedStickerPacks.packs()});
  };
}

void Service::onStickerPackInstalled(const QString& installedPackJson) {
  BRIDGE_SLOT {
    StickerPackInstallResult result;
    try {
      result = records::fromJson<StickerPackInstallResult>(installedPackJson.toStdString());
    } catch (const std::exception& error) {
      kLog.error("Unreadable sticker install result", {{"message", std::string(error.what())}});
      return;
    }
    if (!result.installed) {
      kLog.error("Sticker pack did not get installed", {{"packId", result.packId}});
      m_events->emitEvent(kStickerPackInstallFailed, StickerPackInstalledArgs{result.packId});
      return;
    }
    if (auto* pack = m_marketStickerPacks.find(result.packId)) {
      // The status is set before the copy is made, so that the market's and the installed table's
      // entries both say Installed.
      pack->status = StickerPackStatus::Installed;
      m_installedStickerPacks.put(result.packId, *pack);
    }
    noteInstalledChange(result.packId, true);
    m_events->emitEvent(kStickerPackInstalled, StickerPackInstalledArgs{result.packId});
  };
}

void Service::onAsyncSendStickerDone(const QString& rpcResponseJson) {
  BRIDGE_SLOT {
    ordered_json result;
    try {
      // The tree is declared outside the try so that the handler below can still take the chat id
      // from it when a later step throws.
      result = records::treeFromText(rpcResponseJson.toStdString());
      const std::string error = records::tree::textOf(result, "error");
      // Thrown only to reach the handler below: a backend error, a missing response and a reply
      // the chat service fails on all end in the same log line and kMessageSendingFailed event.
      if (!error.empty()) throw VeltrixError(error);
      const auto* response = records::tree::memberOf(result, "response");
      if (!response) throw VeltrixError("key not found: response");
      // The response is turned back into text because readRpcResponse takes a reply as text, not
      // as a tree.
      const auto reply = records::rpc::readRpcResponse(response->dump());
      if (m_chatService) m_chatService->processMessengerResponse(reply);
    } catch (const std::exception& error) {
      kLog.error("Error sending sticker", {{"msg", std::string(error.what())}});
      records::chat::MessageSendingFailureArgs failed;
      failed.chatId = records::tree::textOf(result, "chatId");
      failed.error = error.what();
      m_events->emitEvent(records::chat::kMessageSendingFailed, failed);
    }
  };
}

}  // namespace stickers
