/*
 * Keeps a map of currency formats filled by two background tasks and answers lookups from it. A
 * task body calls the backend and delivers JSON text to a slot named by string; the slot hands it
 * to takeFormats, which merges it into the map and then emits the update event. Task bodies touch
 * no service state, so the map changes in takeFormats alone. Lookups that miss the map derive a
 * format from the token service, and amountToFloat scales raw amounts independently of the map.
 */
#include "services/currency/service.h"

#include "services/currency/currency_events.h"
#include "services/currency/currency_formats.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "records/wallet/token_task_args.h"
#include "services/token/service.h"

namespace currency {

namespace {

using nlohmann::ordered_json;
using records::wallet::AsyncGetCachedCurrencyFormatsTaskArg;

const vlog::Logger kLog{""};

constexpr const char* kFormatTick = "wallet-currency-tick-update-format";
// 10^77 is the largest power of ten a 256-bit integer holds.
constexpr std::int64_t kLargestDivisorExponent = 77;

// Both task bodies: the call's result under "formats", or "" when it failed.
template <class Arg>
void loadFormats(std::string_view argText, const char* method, const char* failure) {
  // Decoded outside the try because the answer cannot be delivered without it.
  const auto arg = decodeTaskArg<Arg>(argText);
  ordered_json answer{{"formats", ""}};
  try {
    answer["formats"] = callPrivateRPC(method, ordered_json::array()).result;
  } catch (const VeltrixError& error) {
    kLog.error(failure, {{"errDesription", error.what()}});
  }
  // Runs after a caught failure too, so the receiving slot still gets an answer, with "formats"
  // left as "".
  deliverTaskResult(arg, answer);
}

void fetchAllCurrencyFormatsTask(std::string_view argText) {
  loadFormats<FetchAllCurrencyFormatsTaskArg>(argText, "wallet_fetchAllCurrencyFormats",
                                              "error fetchAllCurrencyFormatsTaskArg: ");
}

void asyncGetCachedCurrencyFormatsTask(std::string_view argText) {
  loadFormats<AsyncGetCachedCurrencyFormatsTaskArg>(argText, "wallet_getCachedCurrencyFormats",
                                                    "error asyncGetCachedCurrencyFormatsTask: ");
}

}  // namespace

CurrencyFormatDto defaultCurrencyFormat(const std::string& key, const std::string& symbol) {
  return CurrencyFormatDto{key, symbol, key.empty() ? 0 : 8, true};
}

// events is copied into m_events and moved only into m_subscriptions, which is declared last and
// therefore initialised last. Moving it earlier would leave the subscriptions with a null emitter.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<token::Service> tokenService, std::shared_ptr<settings::Service> settingsService)
    : m_events(events),
      m_threadpool(std::move(threadpool)),
      m_tokenService(std::move(tokenService)),
      m_settingsService(std::move(settingsService)),
      m_subscriptions(std::move(events)) {}

Service::~Service() = default;

void Service::init() {
  // The handler captures this, so destroy must disconnect it before the service goes away. Other
  // wallet signals are ignored.
  m_subscriptions.on(signal_records::kWalletSignal, [this](const signal_records::WalletSignal& signal) {
    if (signal.eventType == kFormatTick) startFetchAll();
  });
  // The slot is found by its name as text: renaming onCachedCurrencyFormatsLoaded must be repeated
  // here, as the compiler will not notice a mismatch. The same goes for startFetchAll.
  m_threadpool->start(taskArgFor<AsyncGetCachedCurrencyFormatsTaskArg>(this, asyncGetCachedCurrencyFormatsTask,
                                                                    "onCachedCurrencyFormatsLoaded"));
  startFetchAll();
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

void Service::startFetchAll() {
  m_threadpool->start(
      taskArgFor<FetchAllCurrencyFormatsTaskArg>(this, fetchAllCurrencyFormatsTask, "onAllCurrencyFormatsFetched"));
}

// A derived format is not stored, so a format that arrives later takes over at the next call. When
// a token is found, the result carries that token's own key and symbol, which for a group key may
// differ from the key asked for.
CurrencyFormatDto Service::getCurrencyFormat(const std::string& key) {
  if (key.empty()) return defaultCurrencyFormat("", "");
  if (const auto stored = m_currencyFormats.find(key); stored != m_currencyFormats.end()) return stored->second;
  if (m_tokenService) {
    const auto group = m_tokenService->getTokensByGroupKey(key);
    if (!group.empty() && group.front()) return defaultCurrencyFormat(std::string(group.front()->key()), std::string(group.front()->symbol()));
    if (const auto token = m_tokenService->getTokenByKey(key)) return defaultCurrencyFormat(std::string(token->key()), std::string(token->symbol()));
  }
  return defaultCurrencyFormat(key, key);
}

// Without a token service, or for a key it does not know, the amount comes back undivided: 1500000
// stays 1500000.0.
double Service::amountToFloat(const std::string& tokenKey, const UInt256& amount) {
  const auto token = m_tokenService ? m_tokenService->getTokenByKey(tokenKey) : nullptr;
  return amountToFloat(amount, token ? token->decimals : 0);
}

double Service::amountToFloat(const UInt256& amount, std::int64_t decimals) {
  // Items never carry negative decimals; one would be taken as none.
  if (decimals <= 0) return amount.toDouble();
  // Past 10^77 no 256-bit amount reaches 1: the quotient is 0 and the float division
  // keeps what the amount is worth.
  if (decimals > kLargestDivisorExponent) return amount.toDouble() / std::pow(10.0, double(decimals));
  // Whole and fractional parts are converted separately, so the integer part is not rounded
  // together with the fraction. For 1500000 with 6 decimals the divisor is 1000000, whole is 1,
  // part is 500000, and the result is 1 + 0.5 = 1.5.
  const UInt256 divisor = UInt256::pow10(unsigned(decimals));
  UInt256 whole;
  UInt256 part;
  UInt256::divMod(amount, divisor, whole, part);
  return whole.toDouble() + part.toDouble() / divisor.toDouble();
}

void Service::onCachedCurrencyFormatsLoaded(const QString& response) {
  BRIDGE_SLOT {
    try {
      takeFormats(response, Merge::FillGaps);
    } catch (const VeltrixError& error) {
      kLog.error("error onCachedCurrencyFormatsLoaded: ", {{"errDescription", error.what()}});
    }
  };
}

void Service::onAllCurrencyFormatsFetched(const QString& response) {
  BRIDGE_SLOT {
    try {
      takeFormats(response, Merge::Replace);
    } catch (const VeltrixError& error) {
      kLog.error("error onAllCurrencyFormatsFetched: ", {{"errDescription", error.what()}});
    }
  };
}

// Both slots end here and differ only in the merge mode. Keys absent from the answer keep the
// format they had; nothing is ever removed.
void Service::takeFormats(const QString& response, Merge merge) {
  std::optional<CurrencyFormatTable> fresh = readCurrencyFormats(response.toStdString());
  // "" stands for a failed call, null for no formats: nothing changes.
  if (!fresh) return;
  for (auto& [key, format] : *fresh) {
    // If a fetched format for "USD" shows 2 decimals and a late cached answer says 4, FillGaps
    // leaves the 2, while Replace would store the 4.
    if (merge == Merge::Replace)
      m_currencyFormats.insert_or_assign(key, std::move(format));
    else
      m_currencyFormats.try_emplace(key, std::move(format));
  }
  // Sent once, after the whole table is merged, so handlers that read the service see the complete
  // state. It carries no keys and is sent even if the merge changed nothing.
  m_events->emitEvent(kCurrencyFormatsUpdated, Args());
}

}  // namespace currency
