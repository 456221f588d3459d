// The currency format service: how amounts of every currency and token are shown (the
// symbol, the decimals shown, whether trailing zeroes are dropped). It loads the
// backend's cached formats and then every format fetched anew at start-up, fetches
// them again on the backend's "wallet-currency-tick-update-format", and derives a
// format for any key it was not told about. Fetched formats replace kept ones; cached
// ones only fill gaps, so the order in which the two start-up answers arrive does not
// matter. It also turns raw token amounts into floats with the token's decimals.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <unordered_map>

#include "core/events/event_subscriptions.h"
#include "core/utils/uint256.h"
#include "qml_bridge/bridge_object.h"
#include "records/wallet/currency_format_dto.h"

class EventEmitter;
class ThreadPool;
namespace settings { class Service; }
namespace token { class Service; }

namespace currency {

using records::wallet::CurrencyFormatDto;

// The format of a key without a stored one: 8 decimals (0 for the empty key),
// trailing zeroes dropped.
CurrencyFormatDto defaultCurrencyFormat(const std::string& key, const std::string& symbol);

class Service : public bridge::BridgeObject {
  Q_OBJECT
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<token::Service> tokenService, std::shared_ptr<settings::Service> settingsService);
  ~Service() override;

  // Follows the wallet signal, then starts the cached and the fetch-all tasks.
  void init();
  // The application controller's tear-down step: no signal is followed any more.
  void destroy();

  // The stored format of the key (exact match), else one derived from the token the
  // key names (a group key, then a token key), else from the key itself. Never fails.
  CurrencyFormatDto getCurrencyFormat(const std::string& key);
  // The amount in the token's smallest unit divided by 10^decimals, over all 256 bits;
  // a key that names no token counts as 0 decimals.
  double amountToFloat(const std::string& tokenKey, const UInt256& amount);
  // The same for a token of known decimals (none below 1).
  static double amountToFloat(const UInt256& amount, std::int64_t decimals);

  const std::unordered_map<std::string, CurrencyFormatDto>& currencyFormats() const { return m_currencyFormats; }

 public slots:
  // {"formats": <formats object> or ""}: entries fill keys without a format.
  void onCachedCurrencyFormatsLoaded(const QString& response);
  // {"formats": <formats object> or ""}: every entry is stored.
  void onAllCurrencyFormatsFetched(const QString& response);

 private:
  enum class Merge { FillGaps, Replace };
  void takeFormats(const QString& response, Merge merge);
  void startFetchAll();

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::unordered_map<std::string, CurrencyFormatDto> m_currencyFormats;
  EventSubscriptions m_subscriptions;
};

}  // namespace currency
