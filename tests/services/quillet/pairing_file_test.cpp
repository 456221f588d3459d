// Whether a card is paired with this device, read from the card library's pairing
// file: the member of the card's instance UID, matched exactly or regardless of
// letter case, with a non-empty key and an index of 0 or more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/config/process_state.h"
#include "services/quillet/pairing_file.h"
#include "tests/support/temp_data_folder.h"

namespace {

TEST(QuilletPairingFile, EntriesThatCountAsAPairing) {
  const struct {
    const char* text;
    const char* uid;
    bool paired;
  } cases[] = {
      {R"({"ABCDEF":{"key":"k","index":0}})", "abcdef", true},
      {R"({"abcdef":{"key":"k","index":3,"other":1}})", "abcdef", true},
      {R"({"abcdef":{"key":"k","index":-1}})", "abcdef", false},
      {R"({"abcdef":{"key":"k","index":"1"}})", "abcdef", false},
      {R"({"abcdef":{"key":"k","index":1.5}})", "abcdef", false},
      {R"({"abcdef":{"key":"","index":1}})", "abcdef", false},
      {R"({"abcdef":{"key":5,"index":1}})", "abcdef", false},
      {R"({"abcdef":{"index":1}})", "abcdef", false},
      {R"({"abcdef":"k"})", "abcdef", false},
      {R"([{"abcdef":{"key":"k","index":0}}])", "abcdef", false},
      {R"({"abcdef":{"key":"k","index":0}})", "", false},
      {R"({"abcdefg":{"key":"k","index":0}})", "abcdef", false},
      {R"({"ÄBC":{"key":"k","index":0}})", "äbc", false},  // only ASCII letters fold
      {"", "abcdef", false},
      {"{", "abcdef", false},
      // The exact name wins over one that differs in case; among those, the first.
      {R"({"ABCDEF":{"key":"","index":0},"abcdef":{"key":"k","index":0}})", "abcdef", true},
      {R"({"ABCDEF":{"key":"k","index":0},"AbCdEf":{"key":"","index":0}})", "abcdef", true},
      {R"({"AbCdEf":{"key":"","index":0},"ABCDEF":{"key":"k","index":0}})", "abcdef", false},
  };
  for (const auto& c : cases) EXPECT_EQ(quillet::pairingTextHasEntry(c.text, c.uid), c.paired) << c.text << " " << c.uid;
}

TEST(QuilletPairingFile, TheFileInTheDataFolder) {
  TempDataFolder data;
  ASSERT_TRUE(data.start());
  const std::filesystem::path path = startup::folders().quilletPairingsPath;
  EXPECT_FALSE(quillet::hasQuilletPairing("abcdef"));  // no file
  std::filesystem::create_directories(path);
  EXPECT_FALSE(quillet::hasQuilletPairing("abcdef"));  // a folder in its place
  std::filesystem::remove(path);
  std::ofstream(path) << R"({"ABCDEF":{"key":"00ff","index":0}})";
  EXPECT_TRUE(quillet::hasQuilletPairing("abcdef"));
  EXPECT_TRUE(quillet::quilletPairingExists("ABCDEF"));
  EXPECT_FALSE(quillet::hasQuilletPairing("abcdee"));
  EXPECT_FALSE(quillet::hasQuilletPairing(""));
  std::ofstream(path, std::ios::trunc).flush();
  EXPECT_FALSE(quillet::hasQuilletPairing("abcdef"));  // empty file
}

}  // namespace
