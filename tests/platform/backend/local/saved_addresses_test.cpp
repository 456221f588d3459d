// The local backend's saved addresses: saved, renamed in place, kept across a
// reopening, counted against the room left, deleted; each change told as
// "messages.new" with the entry.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

// Mixed case on purpose: the entry read back is compared with this very text, so a change of case
// in storage would fail.
const std::string kAlice = "0x5A7E000000000000000000000000000000000002";

class LocalSavedAddresses : public MessagingProfile {
 protected:
  LocalSavedAddresses() : MessagingProfile("veltrix-saved-addresses", "0x" + std::string(64, '5')) {}
  // Entries made here share one address, so only isTest decides whether a second one replaces the
  // first or stands beside it.
  static json entry(const std::string& name, bool isTest = false) {
    return {{"name", name}, {"address", kAlice}, {"mixedcaseAddress", kAlice}, {"ens", ""},
            {"colorId", "PRIMARY"}, {"isTest", isTest}, {"removed", false}, {"createdAt", 1700000000}};
  }
  // The saved addresses of the latest "messages.new".
  json toldEntries() {
    // Other "messages.new" events may carry no saved addresses, so those are passed over. If none
    // comes in time the result is null, whose size is 0, and the size checks fail on it.
    const json told = waitFor("messages.new", [](const json& e) { return e.contains("savedAddresses"); });
    return told.is_object() ? told["savedAddresses"] : json();
  }
};

TEST_F(LocalSavedAddresses, SavedRenamedKeptAndDeleted) {
  EXPECT_EQ(result("zephelext_getSavedAddresses", json::array()), json::array());
  EXPECT_EQ(result("zephelext_remainingCapacityForSavedAddresses", json::array({false})), 20);

  EXPECT_EQ(result("zephelext_upsertSavedAddress", json::array({entry("Alice")})), json());
  json told = toldEntries();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0]["name"], "Alice");
  EXPECT_EQ(told[0]["removed"], false);

  // Saving the same address again renames it in place; a test-network entry is another.
  clearSignals();
  EXPECT_EQ(result("zephelext_upsertSavedAddress", json::array({entry("Alice B.")})), json());
  EXPECT_EQ(toldEntries()[0]["name"], "Alice B.");
  EXPECT_EQ(result("zephelext_upsertSavedAddress", json::array({entry("Test Alice", true)})), json());
  const json saved = result("zephelext_getSavedAddresses", json::array());
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0], (json{{"name", "Alice B."}, {"address", kAlice}, {"mixedcaseAddress", kAlice}, {"ens", ""},
                            {"colorId", "PRIMARY"}, {"isTest", false}, {"createdAt", 1700000000}, {"removed", false}}));
  // Two saves of the same address took one place, 20 - 1 = 19. The test entry took its place from
  // the other kind's room.
  EXPECT_EQ(result("zephelext_remainingCapacityForSavedAddresses", json::array({false})), 19);
  EXPECT_EQ(result("zephelext_remainingCapacityForSavedAddresses", json::array({true})), 19);

  reopen();
  EXPECT_EQ(result("zephelext_getSavedAddresses", json::array()).size(), 2u);

  // Deleting takes out that kind's entry only, and tells it removed.
  clearSignals();
  // The flag is needed beside the address, since both kinds hold an entry for this address.
  EXPECT_EQ(result("zephelext_deleteSavedAddress", json::array({kAlice, false})), json());
  told = toldEntries();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0]["removed"], true);
  // The event carries the removed entry with its last name, not just its address.
  EXPECT_EQ(told[0]["name"], "Alice B.");
  const json left = result("zephelext_getSavedAddresses", json::array());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]["isTest"], true);

  // Bad parameters get JSON-RPC's invalid-params code, unlike the full list in the next test,
  // which gets -32000.
  EXPECT_EQ(call("zephelext_upsertSavedAddress", json::array({{{"name", "x"}, {"address", "0xab"}}}))["error"]["code"],
            -32602);
}

TEST_F(LocalSavedAddresses, TwentyFitEachKind) {
  for (int i = 0; i < 20; ++i) {
    json e = entry("n" + std::to_string(i));
    const std::string digits = std::to_string(i);
    // Pads the number to 40 digits, so 7 becomes 39 zeros and "7", and 12 becomes 38 zeros and
    // "12". Each address is then new. The mixedcaseAddress stays the same in all twenty, so it is
    // the address that tells entries apart.
    e["address"] = "0x" + std::string(40 - digits.size(), '0') + digits;
    EXPECT_EQ(result("zephelext_upsertSavedAddress", json::array({e})), json()) << i;
  }
  EXPECT_EQ(result("zephelext_remainingCapacityForSavedAddresses", json::array({false})), 0);
  // This address is not among the twenty, so the save would add a 21st entry and not rename one.
  EXPECT_EQ(call("zephelext_upsertSavedAddress", json::array({entry("one too many")}))["error"]["code"], -32000);
  // The same address still fits as a test entry, because each kind has its own room.
  EXPECT_EQ(result("zephelext_upsertSavedAddress", json::array({entry("test", true)})), json());
}

}  // namespace
