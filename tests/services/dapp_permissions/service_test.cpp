// The dapp permissions service on the fake backend: the permission texts, the records
// read once (again after a failed read, skipping a record without permissions), unknown
// permissions refused, grants written through as whole sets, and withdrawals and
// disconnections that change memory only once the backend has taken them.
#include "services/dapp_permissions/service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend/fake/fake_backend.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using dapp_permissions::DappPermission;
using json = nlohmann::ordered_json;

// Fixture whose three scripted backend calls succeed with nothing stored, so a test scripts only
// what it changes. GoogleTest builds a new fixture object for each test, so each one starts with a
// service that has not read its records yet; the first call that needs them triggers the read.
class DappPermissionsTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    // The fake's scripts and recorded requests sit behind free functions, not in the fixture, so
    // they are reset at both ends of a test. The reset has to come before the scripts below.
    fake_backend::reset();
    fake_backend::script("permissions_getDappPermissions", "[]");
    fake_backend::script("permissions_addDappPermissions", "null");
    fake_backend::script("permissions_deleteDappPermissionsByNameAndAddress", "null");
  }
  void TearDown() override {
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // Returns the "params" of each recorded request to the method, oldest first. The list grows over
  // the whole test, so sizes and indexes count from its start, and refused requests are in it too.
  // The ordered JSON type keeps members in wire order, which lets dump() be compared as exact
  // text. For a grant, params is an array holding one record, hence the [0] after the request
  // index.
  static std::vector<json> sent(const char* method) {
    std::vector<json> params;
    for (const auto& request : fake_backend::requests(method)) params.push_back(json::parse(request)["params"]);
    return params;
  }
  dapp_permissions::Service service;
};

// The first letter must match in case, later letters may be in either case, and underscores are
// ignored: "w_e_b3" reads as web3 while "Web3" does not. A hyphen does count, so "contact_code"
// misses "contact-code". The text "unknown" is itself valid and gives Unknown without a warning,
// which is why the table tracks the warning apart from the result.
TEST_F(DappPermissionsTest, PermissionTexts) {
  const struct {
    const char* text;
    DappPermission expected;
    bool warned;
  } cases[] = {
      {"web3", DappPermission::Web3, false},          {"wEB3", DappPermission::Web3, false},
      {"w_e_b3", DappPermission::Web3, false},        {"Web3", DappPermission::Unknown, true},
      {"contact-code", DappPermission::ContactCode, false}, {"contact_code", DappPermission::Unknown, true},
      {"unknown", DappPermission::Unknown, false},    {"", DappPermission::Unknown, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Captured lines pile up over the loop, so a warning shows only as growth against the count
    // taken before the call.
    const auto before = consoleLinesWith("Unknown permission requested").size();
    EXPECT_EQ(dapp_permissions::parseDappPermission(c.text), c.expected);
    EXPECT_EQ(consoleLinesWith("Unknown permission requested").size() > before, c.warned);
  }
  // A value without a text of its own gives an empty string.
  EXPECT_EQ(dapp_permissions::permissionText(static_cast<DappPermission>(7)), "");
}

TEST_F(DappPermissionsTest, TheRecordsAreReadOnceAndAgainAfterAFailedRead) {
  // Replaces the empty list from SetUp. The failed read gives an empty result but is not
  // remembered as done, so the next getDapps asks the backend again.
  fake_backend::scriptError("permissions_getDappPermissions", -32000, "not logged in");
  EXPECT_TRUE(service.getDapps().empty());
  EXPECT_FALSE(consoleLinesWith("error fetching permissions: ").empty());
  // A record without "permissions" is skipped; the others load.
  fake_backend::script("permissions_getDappPermissions",
                       R"([{"dapp":"b","address":"0x2"},7,)"
                       R"({"dapp":"a.invalid","address":"0x1","permissions":["web3","odd",5,null]},)"
                       R"({"dapp":"a.invalid","address":"","permissions":["web3"]},)"
                       R"({"address":"0x3","permissions":{}},)"
                       R"({"dapp":"c","address":"0x4","permissions":["contact-code"]},)"
                       R"({"dapp":"c","address":"0x4","permissions":["web3"]}])");
  const auto dapps = service.getDapps();
  // Seven elements leave three entries: a.invalid at 0x1, the record without a dapp name, kept
  // under an empty name with no permissions, and c at 0x4, whose two records share one entry. The
  // record for b, the bare 7 and the one with an empty address drop out.
  ASSERT_EQ(dapps.size(), 3u);
  EXPECT_FALSE(consoleLinesWith("skipping a dapp permissions record without permissions").empty());
  EXPECT_TRUE(service.hasPermission("a.invalid", "0x1", DappPermission::Web3));
  for (const auto& entry : dapps)
    EXPECT_FALSE(entry.permissions.contains(DappPermission::Unknown)) << "an unknown text is left out";
  EXPECT_FALSE(service.hasPermission("a.invalid", "0x1", DappPermission::Unknown));
  EXPECT_FALSE(service.hasPermission("a.invalid", "", DappPermission::Web3)) << "no address, not kept";
  EXPECT_FALSE(service.hasPermission("", "0x3", DappPermission::Web3));
  EXPECT_TRUE(service.hasPermission("c", "0x4", DappPermission::Web3)) << "the later record wins";
  EXPECT_FALSE(service.hasPermission("c", "0x4", DappPermission::ContactCode));
  service.getDapps();
  // One failed read and one good one; neither the hasPermission calls nor the last getDapps asked
  // again.
  EXPECT_EQ(fake_backend::requests("permissions_getDappPermissions").size(), 2u);

  // A second service has to read for itself, while the fake's request count carries on from 2. A
  // null answer counts as a finished read, so two calls add just one request.
  dapp_permissions::Service fresh;
  fake_backend::script("permissions_getDappPermissions", "null");
  EXPECT_TRUE(fresh.getDapps().empty());
  fresh.getDapps();
  EXPECT_EQ(fake_backend::requests("permissions_getDappPermissions").size(), 3u) << "no records is a read";
}

// Pairs, not joined texts: "ab" with "c" and "a" with "bc" are two entries.
TEST_F(DappPermissionsTest, EntriesAreKeptPerDappAndAddress) {
  service.addPermission("ab", "c", DappPermission::Web3);
  // Checked before the second grant: a key joined to "abc" would already find the first entry
  // here.
  EXPECT_FALSE(service.hasPermission("a", "bc", DappPermission::Web3));
  service.addPermission("a", "bc", DappPermission::ContactCode);
  EXPECT_EQ(service.getDapps().size(), 2u);
  EXPECT_TRUE(service.hasPermission("ab", "c", DappPermission::Web3));
}

// Entries come back in the order the records and then the grants made them, not
// sorted; each entry's permissions in the order they were granted, also on the wire.
TEST_F(DappPermissionsTest, EntriesAndTheirPermissionsKeepTheOrderTheyCameIn) {
  fake_backend::script("permissions_getDappPermissions",
                       R"([{"dapp":"z.invalid","address":"0x9","permissions":["contact-code","web3"]},)"
                       R"({"dapp":"a.invalid","address":"0x1","permissions":["web3"]},)"
                       R"({"dapp":"z.invalid","address":"0x2","permissions":["web3"]}])");
  service.getDapps();
  service.addPermission("m.invalid", "0x5", DappPermission::ContactCode);
  service.addPermission("m.invalid", "0x5", DappPermission::Web3);
  service.addPermission("a.invalid", "0x1", DappPermission::ContactCode);
  // a.invalid already holds web3 from its record. The grant is still sent, as the fourth request,
  // but web3 stays in front of contact-code.
  service.addPermission("a.invalid", "0x1", DappPermission::Web3);

  using Permissions = std::vector<DappPermission>;
  const auto dapps = service.getDapps();
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& entry : dapps) pairs.emplace_back(entry.name, entry.address);
  // The two z.invalid entries are not grouped by name: a.invalid stays between them, and
  // m.invalid, first seen in a grant, comes last.
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{
                       {"z.invalid", "0x9"}, {"a.invalid", "0x1"}, {"z.invalid", "0x2"}, {"m.invalid", "0x5"}}));
  ASSERT_EQ(dapps.size(), 4u);
  EXPECT_EQ(Permissions(dapps[0].permissions.begin(), dapps[0].permissions.end()),
            (Permissions{DappPermission::ContactCode, DappPermission::Web3}));
  EXPECT_EQ(Permissions(dapps[1].permissions.begin(), dapps[1].permissions.end()),
            (Permissions{DappPermission::Web3, DappPermission::ContactCode}));
  EXPECT_EQ(Permissions(dapps[3].permissions.begin(), dapps[3].permissions.end()),
            (Permissions{DappPermission::ContactCode, DappPermission::Web3}));
  auto adds = sent("permissions_addDappPermissions");
  ASSERT_EQ(adds.size(), 4u);
  EXPECT_EQ(adds[1][0]["permissions"].dump(), R"(["contact-code","web3"])");
  EXPECT_EQ(adds[3][0]["permissions"].dump(), R"(["web3","contact-code"])") << "a grant again keeps its place";

  // Withdrawn and granted again, a permission goes last.
  EXPECT_EQ(service.removePermission("z.invalid", "0x9", DappPermission::ContactCode), "");
  service.addPermission("z.invalid", "0x9", DappPermission::ContactCode);
  adds = sent("permissions_addDappPermissions");
  EXPECT_EQ(adds[adds.size() - 2][0]["permissions"].dump(), R"(["web3"])");
  EXPECT_EQ(adds.back()[0]["permissions"].dump(), R"(["web3","contact-code"])");
  // A disconnected entry leaves the others in their order.
  EXPECT_EQ(service.disconnectAddress("a.invalid", "0x1"), "");
  pairs.clear();
  for (const auto& entry : service.getDapps()) pairs.emplace_back(entry.name, entry.address);
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{
                       {"z.invalid", "0x9"}, {"z.invalid", "0x2"}, {"m.invalid", "0x5"}}));
}

TEST_F(DappPermissionsTest, GrantsAndWithdrawalsSendTheWholeSet) {
  // An empty optional reports a grant that was refused or that failed at the backend.
  EXPECT_FALSE(service.addPermission("a", "0x1", DappPermission::Unknown).has_value());
  EXPECT_TRUE(service.getDapps().empty()) << "an unknown permission is neither kept";
  EXPECT_TRUE(sent("permissions_addDappPermissions").empty()) << "nor sent";
  ASSERT_TRUE(service.addPermission("a", "0x1", DappPermission::Web3).has_value());
  ASSERT_TRUE(service.addPermission("a", "0x1", DappPermission::Web3).has_value());
  const auto both = service.addPermission("a", "0x1", DappPermission::ContactCode);
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(both->permissions.size(), 2u);
  auto adds = sent("permissions_addDappPermissions");
  ASSERT_EQ(adds.size(), 3u);
  EXPECT_EQ(adds[1].dump(), R"([{"dapp":"a","address":"0x1","permissions":["web3"]}])") << "the unchanged set again";
  EXPECT_EQ(adds[2][0]["permissions"].size(), 2u);

  // The address 0x2 has no entry. Withdrawing what is not held counts as success, and an empty
  // string means success throughout.
  EXPECT_EQ(service.removePermission("a", "0x2", DappPermission::Web3), "");
  EXPECT_EQ(sent("permissions_addDappPermissions").size(), 3u) << "nothing held, nothing sent";
  // A withdrawal the backend refuses changes nothing and says why.
  fake_backend::scriptError("permissions_addDappPermissions", -32000, "locked");
  // The returned text carries the backend's own message, so a caller can show the reason.
  EXPECT_NE(service.removePermission("a", "0x1", DappPermission::Web3).find("locked"), std::string::npos);
  EXPECT_TRUE(service.hasPermission("a", "0x1", DappPermission::Web3));
  fake_backend::script("permissions_addDappPermissions", "null");
  EXPECT_EQ(service.removePermission("a", "0x1", DappPermission::Web3), "");
  adds = sent("permissions_addDappPermissions");
  EXPECT_EQ(adds.back().dump(), R"([{"dapp":"a","address":"0x1","permissions":["contact-code"]}])");
  EXPECT_FALSE(service.hasPermission("a", "0x1", DappPermission::Web3));
  // The last one goes: the backend's record is deleted, and only then the entry.
  fake_backend::scriptError("permissions_deleteDappPermissionsByNameAndAddress", -32000, "locked");
  // With no permission left to send, the withdrawal goes through the delete call instead of an add
  // with an empty set.
  EXPECT_FALSE(service.removePermission("a", "0x1", DappPermission::ContactCode).empty());
  EXPECT_TRUE(service.hasPermission("a", "0x1", DappPermission::ContactCode)) << "a refused deletion keeps the entry";
  EXPECT_FALSE(service.disconnectAddress("a", "0x1").empty());
  EXPECT_EQ(service.getDapps().size(), 1u);
  fake_backend::script("permissions_deleteDappPermissionsByNameAndAddress", "null");
  EXPECT_EQ(service.disconnectAddress("a", "0x1"), "");
  EXPECT_TRUE(service.getDapps().empty());

  fake_backend::scriptError("permissions_addDappPermissions", -32000, "locked");
  // Grants differ from withdrawals here: memory takes the permission even when the backend refuses
  // it. An empty optional therefore does not mean that the permission is not held.
  EXPECT_FALSE(service.addPermission("b", "0x1", DappPermission::Web3).has_value());
  EXPECT_TRUE(service.hasPermission("b", "0x1", DappPermission::Web3)) << "memory keeps the grant";
}

TEST_F(DappPermissionsTest, DisconnectingADappDeletesAddressByAddress) {
  for (const char* address : {"0x1", "0x2", "0x3"}) service.addPermission("a", address, DappPermission::Web3);
  service.addPermission("b", "0x1", DappPermission::Web3);
  // The single answer serves the first deletion and the error the ones after it, so 0x1 goes, 0x2
  // is refused and 0x3 is never tried.
  fake_backend::scriptOnce("permissions_deleteDappPermissionsByNameAndAddress", "null");
  fake_backend::scriptError("permissions_deleteDappPermissionsByNameAndAddress", -32000, "locked");
  EXPECT_FALSE(service.disconnect("a").empty());
  EXPECT_EQ(sent("permissions_deleteDappPermissionsByNameAndAddress").size(), 2u) << "the walk stops at the refusal";
  // Four entries less the one deleted: a at 0x2 and 0x3, and b at 0x1.
  EXPECT_EQ(service.getDapps().size(), 3u) << "the address deleted is gone, the others stay";
  EXPECT_FALSE(service.hasPermission("a", "0x1", DappPermission::Web3));
  fake_backend::script("permissions_deleteDappPermissionsByNameAndAddress", "null");
  EXPECT_EQ(service.disconnect("a"), "");
  // Two requests from the first attempt plus one each for 0x2 and 0x3. The second call walks only
  // the entries still in memory, so 0x1 is not deleted twice.
  EXPECT_EQ(sent("permissions_deleteDappPermissionsByNameAndAddress").size(), 4u);
  const auto left = service.getDapps();
  ASSERT_EQ(left.size(), 1u);
  // b shares the address 0x1 with a deleted entry and stays, since disconnect goes by the dapp's
  // name.
  EXPECT_EQ(left[0].name, "b");
}

}  // namespace
