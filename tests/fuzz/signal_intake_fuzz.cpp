// The signal intake over every type of the signal table. Each text goes through
// the intake as the signals manager takes it (the early skip on the first type text,
// then the envelope's type's decoder, which must end as reading the whole text does),
// and then through the decoder of every type in
// the table, so that one input reaches every decoder. Any text ends decoded,
// skipped, invalid or undecodable: a crash, a leak, undefined behaviour or a
// programming error (which nothing here catches) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/log/log_outputs.h"
#include "records/signals/signal_intake.h"
#include "records/signals/signal_reading.h"
#include "records/signals/signal_table.h"

namespace {

bool quietLogs() {
  // Dropped signals log a line each; the outputs are closed so that the fuzzer
  // measures decoding.
  vlog::exchangeConsoleLevel(vlog::Level::Fatal);
  vlog::exchangeFileLevel(vlog::Level::Fatal);
  return true;
}

// The table with its decoders set anew, which read every text whole.
SignalTable wholeReadingTable() {
  SignalTable table = defaultSignalTable();
  for (std::size_t i = 0; i < SignalTable::kTypes; ++i) {
    const auto type = static_cast<SignalType>(i);
    table.set(type, table.decoder(type));
  }
  return table;
}

// The intake as the signals manager takes a text: the early skip on the first type
// text, then the envelope's type's decoder alone. A decoder that goes on after the type member
// ends as the reading of the whole text does.
void takeIn(std::string_view text) {
  static const bool quiet = quietLogs();
  (void)quiet;
  static const SignalTable whole = wholeReadingTable();
  SignalIntake intake = decodeSignalText(defaultSignalTable(), text);
  const SignalIntake read = decodeSignalText(whole, text);
  if (intake.outcome != read.outcome || intake.error != read.error || intake.line != read.line ||
      intake.column != read.column || intake.typeText != read.typeText)
    __builtin_trap();
  if (intake.outcome == SignalIntake::Outcome::Decoded && !intake.record) __builtin_trap();
  // The type text refers into the input or the intake's own copy: read after the
  // intake is made, it is still the text the early skip looked at for a skipped
  // signal, and the envelope's type for the others (a dangling view is a finding).
  if (intake.outcome == SignalIntake::Outcome::Skipped) {
    if (intake.typeText != signal_records::scannedTypeText(text)) __builtin_trap();
  } else if (intake.outcome != SignalIntake::Outcome::Invalid && intake.typeText != signal_records::envelopeTypeOf(text)) {
    __builtin_trap();
  }
}

}  // namespace

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

// Deep and wide values inside real envelopes, beyond what a length-capped fuzzer
// builds: a 100,000-deep event and members, 100,000 members and 10,000 messages. Each
// names its envelope's type, so it goes through the intake alone, not through the
// decoder of every other type as well.
std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  auto signal = [](std::string_view type, const std::string& event) {
    return std::string(R"({"type":")") + std::string(type) + R"(","event":)" + event + "}";
  };
  const std::string deep = fuzz::deepArray();
  const std::string deepObject = fuzz::deepObject();
  const std::string wide = fuzz::wideObject();
  return {
      {"wallet-deep-event", signal("wallet", deep), takeIn},
      {"wallet-deep-member", signal("wallet", R"({"type":"t","accounts":[],"x":)" + deepObject + "}"), takeIn},
      {"wallet-deep-array-member", signal("wallet", R"({"type":"t","accounts":[],"x":)" + deep + "}"), takeIn},
      {"wallet-wide-event", signal("wallet", R"({"type":"t","accounts":[],)" + wide.substr(1)), takeIn},
      {"wallet-deep-status",
       signal("wallet", R"({"type":"pending-transaction-status-changed","accounts":[],"message":")" +
                            fuzz::repeated("[", fuzz::kHugeCount) + "\"}"), takeIn},
      {"routes-deep-route", signal("wallet.suggested.routes", R"({"Uuid":"u","Route":)" + deep + "}"), takeIn},
      {"routes-wide-prices", signal("wallet.suggested.routes", R"({"Uuid":"u","UpdatedPrices":)" + wide + "}"), takeIn},
      {"routes-wide-path", signal("wallet.suggested.routes", R"({"Uuid":"u","Route":[)" + wide + "]}"), takeIn},
      {"router-deep-details", signal("wallet.router.sending-transactions-started", deepObject), takeIn},
      {"messages-deep", signal("messages.new", R"({"messages":[{"id":"m","parsedText":)" + deep + "}]}"), takeIn},
      {"messages-wide-list",
       signal("messages.new", R"({"messages":)" + fuzz::wideArray(fuzz::kWideCount, R"({"id":"m"})") + "}"), takeIn},
      {"messages-wide-deleted", signal("messages.new", R"({"deletedMessages":)" + wide + "}"), takeIn},
      {"health-wide", signal("networks.blockchainHealthChanged", wide), takeIn},
      {"envelope-wide", "{\"type\":\"node.ready\"," + wide.substr(1), takeIn},
      {"envelope-deep-first", R"({"event":)" + deep + R"(,"type":"discovery.started"})", takeIn},
      {"settings-deep-value", signal("backedup.settings", R"({"backedUpSettings":{"name":"n","value":)" + deep + "}}"), takeIn},
  };
}
#endif


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  takeIn(text);
  const SignalTable& table = defaultSignalTable();

  for (std::size_t i = 0; i < SignalTable::kTypes; ++i) {
    const auto type = static_cast<SignalType>(i);
    SignalDecoder decoder = table.decoder(type);
    if (!decoder) continue;
    try {
      if (!decoder(type, text)) __builtin_trap();
    } catch (const VeltrixError&) {
    } catch (const nlohmann::json::exception&) {
    }
  }
  return 0;
}
