// Text keys hashed once: a table with KeyHash and KeyEqual hashes as std::hash does, so it
// is walked in the order a table with std::hash has, and finds a key given as a HashedKey,
// a std::string, a string_view or a literal.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/utils/hashed_key.h"

namespace {

std::string publicKey(int n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(n));
  return "0x04" + std::string(120, 'b') + digits;
}

}  // namespace

TEST(HashedKey, HashesAsStdHashInEveryForm) {
  for (const std::string& text : {std::string(), std::string("a"), std::string("N\xc3\xb8va"), publicKey(7),
                                  std::string("with\0nul", 8)}) {
    const std::size_t expected = std::hash<std::string>{}(text);
    EXPECT_EQ(HashedKey(text).hash(), expected) << text;
    EXPECT_EQ(HashedKey(text).text(), text);
    EXPECT_EQ(KeyHash{}(HashedKey(text)), expected) << text;
    EXPECT_EQ(KeyHash{}(text), expected) << text;
    EXPECT_EQ(KeyHash{}(std::string_view(text)), expected) << text;
  }
  EXPECT_EQ(KeyHash{}("abc"), std::hash<std::string>{}("abc"));
}

TEST(HashedKey, ATableKeepsTheOrderOfAStdHashTableAndFindsEveryForm) {
  std::unordered_map<std::string, int> plain;
  std::unordered_map<std::string, int, KeyHash, KeyEqual> keyed;
  // Inserted out of order and with removals, so that the buckets grow and change.
  for (int n = 0; n < 2000; ++n) {
    const std::string key = publicKey((n * 7919) % 2000);
    plain.emplace(key, n);
    keyed.emplace(key, n);
    if (n % 5 == 0) {
      plain.erase(publicKey(n / 2));
      keyed.erase(publicKey(n / 2));
    }
  }
  std::vector<std::string> plainOrder;
  std::vector<std::string> keyedOrder;
  for (const auto& [key, value] : plain) plainOrder.push_back(key);
  for (const auto& [key, value] : keyed) keyedOrder.push_back(key);
  EXPECT_EQ(keyedOrder, plainOrder);

  const std::string present = publicKey(1999);
  ASSERT_TRUE(plain.contains(present));
  const int value = plain.at(present);
  EXPECT_EQ(keyed.find(HashedKey(present))->second, value);
  EXPECT_EQ(keyed.find(present)->second, value);
  EXPECT_EQ(keyed.find(std::string_view(present))->second, value);
  const std::string absent = publicKey(5000);
  EXPECT_EQ(keyed.find(HashedKey(absent)), keyed.end());
  EXPECT_EQ(keyed.find(std::string_view(absent)), keyed.end());
  EXPECT_EQ(keyed.find(present.substr(0, present.size() - 1)), keyed.end());  // a prefix is another key
  EXPECT_EQ(keyed.find("0x04"), keyed.end());
}
