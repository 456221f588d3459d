// Changing environment variables in a test while the program's threads read them.
//
// setenv moves the environment block when it adds a name, and a getenv on another
// thread at that moment can follow a freed pointer: the local backend reads its
// VELTRIX_STANDIN_* settings on its peer thread and on every call, whichever thread
// makes it. Giving a name that is already there a new value only swaps one pointer,
// which a reader sees whole (glibc keeps the old text alive). So every name a test
// changes is in the environment before any thread starts, and stays there: for the
// program an empty value means the same as none, and TZ=":/etc/localtime" the same as
// no TZ, so a test clears a name by giving it that value instead of removing it.
//
// Header only, so that the test programs that do not link the test support library
// (the local backend's own) use it too; including it puts the names in place before
// main.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace test_env {

struct Name {
  const char* name;
  const char* cleared;  // the value that means "not set"
};

inline constexpr Name kChangedNames[] = {
    {"VELTRIX_STANDIN_JOURNAL", ""}, {"VELTRIX_STANDIN_SCRIPT", ""}, {"VELTRIX_STANDIN_RELAY", ""},
    {"VELTRIX_STANDIN_SPEED", ""},   {"VELTRIX_WEB_HOST", ""},       {"VELTRIX_SUPPORT_BOT_CHAT_KEY", ""},
    {"VELTRIX_STANDIN_GIF_BASE_URL", ""},
    {"TZ", ":/etc/localtime"},
};

inline const Name& changedName(const char* name) {
  for (const Name& known : kChangedNames)
    if (std::strcmp(known.name, name) == 0) return known;
  std::fprintf(stderr, "test_env: %s is not one of the names a test may change; add it to kChangedNames\n", name);
  std::abort();
}

// Puts every name in the environment that is not there yet. Runs before main (below),
// before any thread; calling it again does nothing.
inline bool putChangedNames() {
  for (const Name& known : kChangedNames)
    if (!std::getenv(known.name)) ::setenv(known.name, known.cleared, 1);
  return true;
}
inline const bool kChangedNamesPut = putChangedNames();

inline void set(const char* name, const std::string& value) {
  changedName(name);
  if (!std::getenv(name)) {
    std::fprintf(stderr, "test_env: %s was taken out of the environment; setting it now would move the block\n", name);
    std::abort();
  }
  ::setenv(name, value.c_str(), 1);
}

inline void clear(const char* name) { set(name, changedName(name).cleared); }

// The variable's value for the length of a scope, then the earlier one.
class Scoped {
 public:
  Scoped(const char* name, const std::string& value) : m_name(name) {
    changedName(name);
    const char* old = std::getenv(name);
    m_old = old ? old : changedName(name).cleared;
    set(name, value);
  }
  ~Scoped() { set(m_name, m_old); }
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

 private:
  const char* m_name;
  std::string m_old;
};

// Each test starts with the values the run started with: a test that gives a name a
// value of its own (a person's speed for the simulated peers, say) and stops early on a
// failed assertion, or clears it where it found another value, leaves nothing to the
// tests after it in the same process. Registered by the test entries.
class RestoreAfterEachTest : public ::testing::EmptyTestEventListener {
 public:
  RestoreAfterEachTest() {
    for (const Name& known : kChangedNames) {
      const char* value = std::getenv(known.name);
      m_values.emplace_back(value ? value : known.cleared);
    }
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::size_t index = 0;
    for (const Name& known : kChangedNames) {
      const std::string& value = m_values[index++];
      const char* now = std::getenv(known.name);
      if (!now || value != now) set(known.name, value);
    }
  }

 private:
  std::vector<std::string> m_values;
};

}  // namespace test_env
