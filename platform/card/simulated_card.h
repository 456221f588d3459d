// The simulated Quillet card reader. Without a scenario (VELTRIX_QUILLET_SIM) it is a
// reader with no card inserted: operations that need a card wait for one (none ever
// comes) until they are stopped or cancelled, or until the wait ends, and then fail
// with a well-formed error reply. With a scenario whose card is present, the card
// holds a recovery phrase and answers Login with the keys the key kit derives from
// it, checking the PIN and counting wrong attempts.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/card/card_scenario.h"
#include "platform/common/signal_pump.h"

namespace keykit {
class KeyRing;
}

namespace quillet {

class SimulatedCard {
 public:
  // How long an operation waits for a card before it reports none (scaled by the stand-in speed).
  static constexpr std::chrono::milliseconds kCardWait{30000};

  static SimulatedCard& instance();

  std::string handle(const std::string& request);
  void setSignalCallback(platform::SignalPump::Callback callback);
  platform::SignalPump& signals() { return m_signals; }
  // Replaces the card in the reader (none: no card), as a new scenario file would.
  void useScenario(std::optional<CardScenario> scenario);
  // Follows the control file "<scenarioPath>.ctl" from now on (start-up does this for
  // VELTRIX_QUILLET_SIM).
  void followControlFile(std::string scenarioPath);

 private:
  std::string waitForCard(std::int64_t id, const std::string& action, const std::string& params);
  void control(const std::string& command, const std::string& scenarioPath);
  // With the lock held: the state a card in the reader reports once connected.
  const char* insertedState() const;
  void wakeWaiters(const char* reason);
  void postStatus(const char* state);
  // With the lock held: the status signal of the card in the reader.
  void postCardStatus(const char* state);
  // With the lock held and a card present: one action on the card.
  std::string answerWithCard(std::int64_t id, const std::string& action, const std::string& params);
  std::string login(std::int64_t id, const std::string& params);
  // None when the PIN is right (the attempts are restored); else the refusal, which
  // costs an attempt and at none left blocks the PIN.
  std::optional<std::string> checkPin(std::int64_t id, const nlohmann::ordered_json& params);
  std::string withPin(std::int64_t id, const std::string& action, const nlohmann::ordered_json& params);
  std::string unblock(std::int64_t id, const nlohmann::ordered_json& params);
  std::string factoryReset(std::int64_t id);
  std::string loadPhrase(std::int64_t id, const nlohmann::ordered_json& params);
  nlohmann::ordered_json metadataResult();
  void rememberPairing(const nlohmann::ordered_json& params);
  std::optional<nlohmann::ordered_json> exportedKeys(keykit::KeyRing& ring, const nlohmann::ordered_json& params);
  void postChannelState(const char* state);

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::uint64_t m_interrupts = 0;  // raised by Stop and CancelCurrentOperation
  std::string m_interruptReason;
  bool m_announced = false;
  std::optional<CardScenario> m_scenario;
  std::string m_keyUid;  // of the card's phrase, once known
  std::vector<std::string> m_paths;  // the account paths kept in the card's metadata
  platform::SignalPump m_signals;
};

}  // namespace quillet
