// The program's Secret Service client against a stand-in keychain on a private session
// bus: one secret per profile under the program's attributes, replaced when kept again,
// deleted alone; a keychain that is absent or wants a prompt keeps and gives nothing.
#include "platform/keychain/secret_service_keychain.h"

#include <gtest/gtest.h>

#include "secret_service_fixture.h"

namespace {

using keychain::SecretServiceKeychain;
using keychain_test::SecretServiceBus;

const std::string kAda = "0x" + std::string(64, 'a');
const std::string kBob = "0x" + std::string(64, 'b');

TEST(SecretServiceKeychainTest, KeepsReadsAndDeletesOneSecretPerProfile) {
  SecretServiceBus bus;
  ASSERT_TRUE(bus.start()) << "dbus-daemon (scripts/setup.sh installs it)";
  SecretServiceKeychain keychain;
  EXPECT_TRUE(keychain.available());
  // Bytes of any kind travel unchanged: a "dek:" key and a password with a zero and UTF-8 in it.
  const std::string adaSecret = "dek:0f1e2d3c";
  const std::string bobSecret = std::string("p\0ss w\xc3\xb6rd", 11);
  ASSERT_TRUE(keychain.store(kAda, adaSecret));
  ASSERT_TRUE(keychain.store(kBob, bobSecret));
  EXPECT_EQ(keychain.read(kAda), adaSecret);
  EXPECT_EQ(keychain.read(kBob), bobSecret);
  EXPECT_TRUE(keychain.holds(kAda));
  {
    QMutexLocker lock(&bus.service.mutex);
    ASSERT_EQ(bus.service.items.size(), 2u);
    const keychain_test::KeptItem& first = bus.service.items.begin()->second;
    EXPECT_EQ(first.attributes, (keychain::BusAttributes{{"application", "veltrix-desktop"},
                                                          {"veltrix-key-uid", QString::fromStdString(kAda)}}));
    EXPECT_FALSE(first.label.isEmpty());
    for (const QString& algorithm : bus.service.algorithms) EXPECT_EQ(algorithm, "plain");
  }

  ASSERT_TRUE(keychain.remove(kAda));
  EXPECT_FALSE(keychain.holds(kAda));
  EXPECT_EQ(keychain.read(kAda), std::nullopt);
  EXPECT_EQ(keychain.read(kBob), bobSecret);
  // Deleting what is not kept is no failure.
  EXPECT_TRUE(keychain.remove(kAda));
}

TEST(SecretServiceKeychainTest, KeepingAgainReplacesTheSecret) {
  SecretServiceBus bus;
  ASSERT_TRUE(bus.start());
  SecretServiceKeychain keychain;
  ASSERT_TRUE(keychain.store(kAda, "old password"));
  ASSERT_TRUE(keychain.store(kAda, "new password"));
  EXPECT_EQ(keychain.read(kAda), "new password");
  QMutexLocker lock(&bus.service.mutex);
  EXPECT_EQ(bus.service.items.size(), 1u);
}

TEST(SecretServiceKeychainTest, ALockedItemIsUnlockedWhenTheKeychainNeedsNoPrompt) {
  SecretServiceBus bus;
  ASSERT_TRUE(bus.start());
  SecretServiceKeychain keychain;
  ASSERT_TRUE(keychain.store(kAda, "secret"));
  {
    QMutexLocker lock(&bus.service.mutex);
    bus.service.items.begin()->second.locked = true;
  }
  EXPECT_TRUE(keychain.holds(kAda));
  EXPECT_EQ(keychain.read(kAda), "secret");
}

// What the keychain cannot do is reported as not done: nothing is kept, nothing is
// read, and the program goes on.
struct Unusable {
  const char* name;
  bool withService;
  bool collectionLocked;
  bool unlockWantsPrompt;
  bool available;
};

class SecretServiceUnusableTest : public ::testing::TestWithParam<Unusable> {};

TEST_P(SecretServiceUnusableTest, KeepsAndGivesNothing) {
  const Unusable& c = GetParam();
  SecretServiceBus bus;
  ASSERT_TRUE(bus.start(c.withService));
  SecretServiceKeychain keychain;
  EXPECT_EQ(keychain.available(), c.available);
  if (c.unlockWantsPrompt) {
    // Kept while usable, then locked behind a prompt.
    ASSERT_TRUE(keychain.store(kAda, "secret"));
    QMutexLocker lock(&bus.service.mutex);
    bus.service.items.begin()->second.locked = true;
    bus.service.unlockWantsPrompt = true;
  } else {
    QMutexLocker lock(&bus.service.mutex);
    bus.service.collectionLocked = c.collectionLocked;
  }
  if (!c.unlockWantsPrompt) {
    EXPECT_FALSE(keychain.store(kAda, "secret"));
    EXPECT_FALSE(keychain.holds(kAda));
  }
  EXPECT_EQ(keychain.read(kAda), std::nullopt);
  QMutexLocker lock(&bus.service.mutex);
  EXPECT_EQ(bus.service.items.size(), c.unlockWantsPrompt ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecretServiceUnusableTest,
                         ::testing::Values(Unusable{"NoServiceOnTheBus", false, false, false, false},
                                           Unusable{"CollectionLocked", true, true, false, true},
                                           Unusable{"ItemBehindAPrompt", true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SecretServiceNoBusTest, WithoutASessionBusNothingIsAvailable) {
  const QByteArray previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/veltrix-keychain-test-bus");
  {
    SecretServiceKeychain keychain;
    EXPECT_FALSE(keychain.available());
    EXPECT_FALSE(keychain.store(kAda, "secret"));
    EXPECT_EQ(keychain.read(kAda), std::nullopt);
    EXPECT_FALSE(keychain.holds(kAda));
    EXPECT_FALSE(keychain.remove(kAda));
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", previous);
}

}  // namespace
