// The kept logins over a keychain held in memory: what is kept is what the login from
// the keychain sends (a card profile's as its card's PIN, a "dek:" credential as the
// data-encryption key, any other as the password); nothing is kept, read or offered where no keychain answers.
#include "services/keychain_credential/kept_logins.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "qml_bridge/guard_check.h"
#include "qml_bridge/qml_types/kept_login.h"
#include "tests/services/keychain_credential/memory_keychain.h"
#include "tests/services/signal_count.h"

namespace {

using keychain_credential::KeptLogins;
using keychain_test::MemoryKeychain;

// One call of the login handler. The ordered JSON keeps the keys as they were sent, so its dump
// can be compared as text.
struct Sent {
  QString keyUid;
  std::int64_t method;
  nlohmann::ordered_json data;
};

// One row: what is kept for 0xada, whether that is a card profile, and the method and JSON the
// handler must then receive. Passwords and "dek:" keys both go out as method 1 and differ only in
// the JSON key; a PIN goes out as method 2.
struct Credential {
  const char* name;
  const char* kept;
  bool cardProfile;
  std::int64_t expectedMethod;
  const char* expectedData;
};

class KeptLoginsCredentialTest : public ::testing::TestWithParam<Credential> {};

TEST_P(KeptLoginsCredentialTest, TheLoginFromTheKeychainSendsWhatWasKept) {
  // Declared before the logins because the keychain holds a reference to this map: locals are
  // destroyed in reverse order, so the map outlives it.
  std::map<std::string, std::string> kept;
  KeptLogins logins(std::make_unique<MemoryKeychain>(true, &kept));
  std::vector<Sent> sent;
  logins.setLoginHandler([&](const QString& keyUid, std::int64_t method, const QString& dataJson) {
    sent.push_back({keyUid, method, nlohmann::ordered_json::parse(dataJson.toStdString())});
  });
  const bool card = GetParam().cardProfile;
  // Answers true for 0xada alone, so a lookup with another key UID would send the PIN row as a
  // password.
  logins.setCardProfileCheck([card](const std::string& keyUid) { return card && keyUid == "0xada"; });
  SignalCount changed(&logins, &KeptLogins::keptChanged);
  EXPECT_FALSE(logins.isKept("0xada"));
  ASSERT_TRUE(logins.keep("0xada", GetParam().kept));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(logins.isKept("0xada"));
  EXPECT_FALSE(logins.isKept("0xbob"));
  ASSERT_TRUE(logins.logIn("0xada"));
  // Stops the test here if the handler was not called, before sent[0] is read.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].keyUid, "0xada");
  EXPECT_EQ(sent[0].method, GetParam().expectedMethod);
  EXPECT_EQ(sent[0].data.dump(), GetParam().expectedData);
}

// "dek:" counts only at the start, so "a dek:00ff" stays a password, and a card profile comes
// before the prefix: "dek:1234" is sent whole as the PIN. The raw string is split around \xc3\xb6
// because escapes are not processed inside one. Row names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptLoginsCredentialTest,
    ::testing::Values(Credential{"Password", "my pass word", false, 1, R"({"password":"my pass word"})"},
                      Credential{"DataEncryptionKey", "dek:00ff", false, 1, R"({"dek":"00ff"})"},
                      Credential{"PasswordWithDekInside", "a dek:00ff", false, 1, R"({"password":"a dek:00ff"})"},
                      Credential{"QuotesAndUnicode", "p\"w\xc3\xb6", false, 1, R"({"password":"p\"w)" "\xc3\xb6" R"("})"},
                      Credential{"CardPin", "123456", true, 2, R"({"pin":"123456"})"},
                      Credential{"CardPinLookingLikeADek", "dek:1234", true, 2, R"({"pin":"dek:1234"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeptLoginsTest, ForgettingDeletesAndTheLoginIsNoLongerOffered) {
  std::map<std::string, std::string> kept;
  KeptLogins logins(std::make_unique<MemoryKeychain>(true, &kept));
  int sent = 0;
  logins.setLoginHandler([&](const QString&, std::int64_t, const QString&) { ++sent; });
  ASSERT_TRUE(logins.keep("0xada", "pw"));
  ASSERT_TRUE(logins.keep("0xbob", "pw2"));
  // Attached after both keeps, so the count of 1 below belongs to forget() alone.
  SignalCount changed(&logins, &KeptLogins::keptChanged);
  EXPECT_TRUE(logins.forget("0xada"));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(logins.isKept("0xada"));
  EXPECT_TRUE(logins.isKept("0xbob"));
  EXPECT_FALSE(logins.logIn("0xada"));
  // The refused logIn() must not reach the handler, not even with an empty credential.
  EXPECT_EQ(sent, 0);
}

// What the login screen reads of the selected profile follows each keep and delete, of
// that profile only, and a change of the profile asked about.
TEST(KeptLoginsTest, OneProfilesKeptLoginFollowsKeepingAndDeleting) {
  std::map<std::string, std::string> kept;
  KeptLogins logins(std::make_unique<MemoryKeychain>(true, &kept));
  qml_types::KeptLogin watched;
  // Connected before the setters run: setting the logins and the key UID leaves the answer false,
  // so neither may signal. The count follows changes of the answer, not calls.
  SignalCount keptChanged(&watched, &qml_types::KeptLogin::keptChanged);
  watched.setLogins(&logins);
  watched.setKeyUid("0xada");
  EXPECT_FALSE(watched.isKept());
  EXPECT_EQ(keptChanged.count(), 0);

  ASSERT_TRUE(logins.keep("0xbob", "pw2"));
  EXPECT_FALSE(watched.isKept());
  EXPECT_EQ(keptChanged.count(), 0) << "another profile's login changes nothing here";
  ASSERT_TRUE(logins.keep("0xada", "pw"));
  EXPECT_TRUE(watched.isKept());
  EXPECT_EQ(keptChanged.count(), 1);
  ASSERT_TRUE(logins.forget("0xada"));
  EXPECT_FALSE(watched.isKept());
  EXPECT_EQ(keptChanged.count(), 2);

  // 0xbob was kept earlier, so the switch alone turns the answer from false to true and signals
  // once.
  watched.setKeyUid("0xbob");
  EXPECT_TRUE(watched.isKept());
  EXPECT_EQ(keptChanged.count(), 3);
  // Null logins are allowed and read as nothing kept; the answer falls from true to false, which
  // is the fourth signal.
  watched.setLogins(nullptr);
  EXPECT_FALSE(watched.isKept());
  EXPECT_EQ(keptChanged.count(), 4);
}

TEST(KeptLoginsTest, WithoutAKeychainNothingIsKeptOrOffered) {
  std::map<std::string, std::string> kept;
  KeptLogins logins(std::make_unique<MemoryKeychain>(false, &kept));
  int sent = 0;
  logins.setLoginHandler([&](const QString&, std::int64_t, const QString&) { ++sent; });
  SignalCount changed(&logins, &KeptLogins::keptChanged);
  EXPECT_FALSE(logins.isAvailable());
  EXPECT_FALSE(logins.keep("0xada", "pw"));
  EXPECT_FALSE(logins.isKept("0xada"));
  EXPECT_FALSE(logins.logIn("0xada"));
  EXPECT_EQ(logins.read("0xada"), std::nullopt);
  // The map is looked at directly, so a secret written in spite of the false result would show.
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(changed.count(), 0);
  // An empty key UID or credential keeps nothing either.
  KeptLogins usable(std::make_unique<MemoryKeychain>(true, &kept));
  // This keychain is available and its store() takes empty strings, so the refusal has to come
  // from KeptLogins itself.
  EXPECT_FALSE(usable.keep("", "pw"));
  EXPECT_FALSE(usable.keep("0xada", ""));
  EXPECT_TRUE(kept.empty());
}

TEST(KeptLoginsTest, EverySlotRunsUnderTheBoundaryGuard) {
  std::map<std::string, std::string> kept;
  KeptLogins logins(std::make_unique<MemoryKeychain>(true, &kept));
  // Compared with an empty list rather than by size, so a failure prints the entries that lack the
  // guard.
  EXPECT_EQ(bridge::unguardedEntries(logins), QStringList());
}

}  // namespace
