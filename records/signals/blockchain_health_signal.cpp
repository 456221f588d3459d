#include "records/signals/blockchain_health_signal.h"

#include "core/utils/text_numbers.h"
#include "records/signals/payload_dtos.h"

namespace signal_records {

namespace {

// The state by the normalised enum comparison; a text outside the three, or a
// value that is no text, fails.
struct StateMember {
  static void read(JsonReader& in, ProviderHealthState& value) { value = parseEnum<ProviderHealthState>(readText(in)); }
  static void write(JsonWriter& out, ProviderHealthState value) { out.string(enumText(value)); }
};

}  // namespace

constexpr auto recordFields(Of<ProviderHealth>) {
  return table<ProviderHealth>("ProviderHealth", required("name", &ProviderHealth::name),
                               required("last_success_at", &ProviderHealth::lastSuccessAt),
                               required("last_error_at", &ProviderHealth::lastErrorAt),
                               lenient("last_error", &ProviderHealth::lastError),
                               required("status", &ProviderHealth::status, StateMember{}),
                               required("total_duration_ms", &ProviderHealth::totalDurationMs),
                               required("total_requests", &ProviderHealth::totalRequests),
                               required("total_timeout_count", &ProviderHealth::totalTimeoutCount),
                               required("total_error_count", &ProviderHealth::totalErrorCount));
}

namespace {

std::shared_ptr<ProviderHealth> readProviderHealth(JsonReader& in) {
  auto health = std::make_shared<ProviderHealth>();
  LenientRecordCodec<ProviderHealth>::readFresh(in, *health);
  return health;
}

// Calls readEntry(name, reader) for each member of a value that must be an object.
template <class F>
void forEachMember(JsonReader& in, F&& readEntry) {
  if (in.peek() != TokenKind::Object) in.failUnexpectedToken(TokenKind::Object);
  in.beginObject();
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  while (in.nextMember(cursor, name)) readEntry(name, in);
}

struct OverallMember {
  static void read(JsonReader& in, std::shared_ptr<ProviderHealth>& value) { value = readProviderHealth(in); }
  static void write(JsonWriter& out, const std::shared_ptr<ProviderHealth>&) { out.null(); }
};

// Chain ids are the member names in decimal; a later member of the same chain
// replaces the earlier entry.
struct PerChainMember {
  using Table = std::unordered_map<std::int64_t, std::shared_ptr<ProviderHealth>>;
  static void read(JsonReader& in, Table& value) {
    value.clear();
    forEachMember(in, [&](std::string_view name, JsonReader& r) {
      const std::int64_t chainId = parseInt64(name);
      value.insert_or_assign(chainId, readProviderHealth(r));
    });
  }
  static void write(JsonWriter& out, const Table&) { out.null(); }
};

struct PerProviderMember {
  using Providers = std::unordered_map<std::string, std::shared_ptr<ProviderHealth>>;
  using Table = std::unordered_map<std::int64_t, Providers>;
  static void read(JsonReader& in, Table& value) {
    value.clear();
    forEachMember(in, [&](std::string_view chainName, JsonReader& r) {
      Providers& providers = value.insert_or_assign(parseInt64(chainName), Providers{}).first->second;
      forEachMember(r, [&](std::string_view providerName, JsonReader& p) {
        std::string key(providerName);
        providers.insert_or_assign(std::move(key), readProviderHealth(p));
      });
    });
  }
  static void write(JsonWriter& out, const Table&) { out.null(); }
};

}  // namespace

constexpr auto recordFields(Of<BlockchainHealth>) {
  return table<BlockchainHealth>(
      "BlockchainHealth", required("status", &BlockchainHealth::status, OverallMember{}),
      required("statusPerChain", &BlockchainHealth::statusPerChain, PerChainMember{}),
      required("statusPerChainPerProvider", &BlockchainHealth::statusPerChainPerProvider, PerProviderMember{}));
}

std::shared_ptr<Signal> decodeBlockchainHealthChangedSignal(SignalType, std::string_view signalText) {
  auto record = std::make_shared<BlockchainHealthChangedSignal>(SignalType::NetworksBlockchainHealthChanged);
  readRequiredEvent(signalText, [&](JsonReader& in) {
    auto health = std::make_shared<BlockchainHealth>();
    readObject(in, *health);
    record->blockchainHealth = std::move(health);
  });
  return record;
}

}  // namespace signal_records
