// The system keychain as the program uses it: one secret per profile, filed under the
// profile's key UID. A keychain that cannot be reached says so through available();
// every operation then fails without touching anything. Secrets pass through here as
// bytes and are never logged.
#pragma once

#include <optional>
#include <string>

namespace keychain {

class Keychain {
 public:
  virtual ~Keychain() = default;

  // Whether a keychain answers on this system now.
  virtual bool available() = 0;
  // Keeps `secret` for the profile, replacing what was kept for it; false when the
  // keychain refused or could not be reached.
  virtual bool store(const std::string& keyUid, const std::string& secret) = 0;
  // The secret kept for the profile; nothing when none is kept or it cannot be read.
  virtual std::optional<std::string> read(const std::string& keyUid) = 0;
  // Whether a secret is kept for the profile (without reading it).
  virtual bool holds(const std::string& keyUid) = 0;
  // Deletes what is kept for the profile; true also when nothing was kept.
  virtual bool remove(const std::string& keyUid) = 0;
};

}  // namespace keychain
