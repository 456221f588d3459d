// What the simulated card reader holds, read from the scenario file named by
// VELTRIX_QUILLET_SIM: {"reader":true,"card":{"present":true,"instanceUID":…,
// "initialized":true,"phrase":…,"pin":…,"puk":…,"pinAttempts":3,"pukAttempts":5,
// "slots":4,"name":…},"delayMs":200,"fail":{"<Action>":"<message>"}}.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace quillet {

struct CardScenario {
  bool reader = true;
  bool present = false;
  std::string instanceUid;
  bool initialized = true;
  std::string phrase;
  std::string pin;
  std::string puk;
  int pinAttempts = 3;
  int pukAttempts = 5;
  int slots = 4;
  std::string name;
  int delayMs = 200;
  std::map<std::string, std::string> fail;  // action → error message

  // Nothing for a file that cannot be read or is not a scenario object.
  static std::optional<CardScenario> fromFile(const std::string& path);
};

}  // namespace quillet
