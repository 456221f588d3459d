// A keychain held in memory for tests: what it keeps is in the map the test gives it;
// one made unavailable keeps, reads and holds nothing.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/keychain/keychain.h"

namespace keychain_test {

class MemoryKeychain : public keychain::Keychain {
 public:
  explicit MemoryKeychain(bool available, std::map<std::string, std::string>* kept)
      : m_available(available), m_kept(*kept) {}
  bool available() override { return m_available; }
  bool store(const std::string& keyUid, const std::string& secret) override {
    if (!m_available) return false;
    m_kept[keyUid] = secret;
    return true;
  }
  std::optional<std::string> read(const std::string& keyUid) override {
    const auto it = m_kept.find(keyUid);
    if (!m_available || it == m_kept.end()) return std::nullopt;
    return it->second;
  }
  bool holds(const std::string& keyUid) override { return m_available && m_kept.count(keyUid); }
  bool remove(const std::string& keyUid) override {
    m_kept.erase(keyUid);
    return m_available;
  }

 private:
  bool m_available;
  std::map<std::string, std::string>& m_kept;
};

}  // namespace keychain_test
