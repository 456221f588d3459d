// The followed addresses module over the following-address service on the fake
// backend: loading and its report, requests passed on unchanged, each answer shown as
// one page with its roles, the count told after every reset, and the subscription
// gone with the module.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAbstractItemModelTester>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "modules/wallet_section/followed_addresses/model.h"
#include "modules/wallet_section/followed_addresses/module.h"
#include "modules/wallet_section/followed_addresses/view.h"
#include "modules/wallet_section/io_interface.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/following_address/following_address_events.h"
#include "services/following_address/service.h"
#include "services/global/qml_engine.h"
#include "tests/qml_bridge/role_names_pin.h"

namespace {

using wallet_followed_addresses::FollowingAddressesModel;
using wallet_followed_addresses::View;
using json = nlohmann::ordered_json;

// Counts the load reports, so a test can tell one report from none or from a repeated one.
class SectionStub : public wallet_section::AccessInterface {
 public:
  void followingAddressesModuleDidLoad() override { ++reports; }
  int reports = 0;
};

// A page task's result for the user address, as the task writes it (without a request
// id, so that the service takes it whenever it comes).
QString answer(const std::string& user, const json& page, const std::string& error = "") {
  // With an empty `error` the page sits under "result" of an inner object. With an error text,
  // "followingAddresses" is an empty string instead and `page` is ignored, which is why the
  // failing call can pass a null json.
  return QString::fromStdString(
      json{{"followingAddresses", error.empty() ? json{{"jsonrpc", "2.0"}, {"result", page}} : json("")},
           {"userAddress", user},
           {"search", ""},
           {"error", error}}
          .dump());
}

class FollowedAddressesModuleTest : public ::testing::Test {
 protected:
  // The fake backend's scripts and recorded requests are shared by the process, so they are reset
  // before the total is scripted. Scripting comes before load(), so a request made while loading
  // would be answered and also recorded.
  void SetUp() override {
    fake_backend::reset();
    fake_backend::script("wallet_getFollowingStats", "12");
    module.load();
  }
  // The module goes before the engine, whose root context holds the module's view as a property.
  // One test has already destroyed the module when this runs, so destroy() has to stand a second
  // call.
  void TearDown() override {
    module.destroy();
    global::destroyEngine();
    fake_backend::reset();
  }
  // Finds the role's number by its name. QHash::key gives 0 for a name it doesn't hold, so a
  // misspelled role reads role 0 instead of failing here.
  QVariant data(int row, const char* role) const {
    const auto& model = module.model();
    return model.data(model.index(row, 0), model.roleNames().key(role));
  }

  // Declaration order matters: the module is built from the section, the events and the service,
  // so it is declared after them and destroyed before them.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<following_address::Service> service =
      std::make_shared<following_address::Service>(nullptr, events, nullptr);
  SectionStub section;
  wallet_followed_addresses::Module module{section, events, service};
};

TEST_F(FollowedAddressesModuleTest, LoadsWithoutAskingAnything) {
  EXPECT_TRUE(module.isLoaded());
  EXPECT_EQ(section.reports, 1);
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("walletSectionFollowingAddresses").value<QObject*>(),
            static_cast<QObject*>(module.view()));
  EXPECT_EQ(module.view()->property("model").value<QObject*>(), static_cast<QObject*>(&module.model()));
  EXPECT_EQ(module.model().property("count").toLongLong(), 0);
  // The backend is scripted to answer 12, so a 0 here, together with the empty request list below,
  // shows that loading doesn't fetch the total.
  EXPECT_EQ(module.view()->property("totalFollowingCount").toLongLong(), 0);
  EXPECT_TRUE(fake_backend::requests().empty());
  bridge_test::expectRoleNames(module.model(), {"address", "ensName", "tags", "name", "avatar"});
}

TEST_F(FollowedAddressesModuleTest, EachAnswerShowsOnePageWithItsRoles) {
  // Watches the model through every reset below and aborts the test program if the model's
  // signals, indexes and row counts disagree.
  QAbstractItemModelTester tester(&module.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy count(&module.model(), &FollowingAddressesModel::countChanged);
  QSignalSpy total(module.view(), &View::totalFollowingCountChanged);
  QSignalSpy updated(module.view(), &View::followingAddressesUpdated);

  module.view()->fetchFollowingAddresses("0xuser", "", 2, 0);
  EXPECT_EQ(json::parse(fake_backend::requests("wallet_getFollowingStats").at(0))["params"].dump(), R"(["0xuser"])");
  // The total is there as soon as the fetch call returns, before any page has been answered.
  EXPECT_EQ(module.view()->getTotalFollowingCount(), 12);

  // The second entry has an empty ensName and no avatar key, so it covers the fallback of the name
  // and a missing member.
  service->onFollowingAddressesFetched(answer(
      "0xuser", json::array({{{"address", "0xf1"}, {"tags", {"a", "b"}}, {"ensName", "amber.eth"}, {"avatar", "av"}},
                             {{"address", "0xf2"}, {"tags", json::array()}, {"ensName", ""}}})));
  ASSERT_EQ(module.model().rowCount(), 2);
  EXPECT_EQ(data(0, "address").toString(), "0xf1");
  EXPECT_EQ(data(0, "ensName").toString(), "amber.eth");
  EXPECT_EQ(data(0, "tags").toString(), "a,b");
  // The name is the ENS name when there is one and the address otherwise: "amber.eth" for row 0,
  // "0xf2" for row 1.
  EXPECT_EQ(data(0, "name").toString(), "amber.eth");
  EXPECT_EQ(data(0, "avatar").toString(), "av");
  EXPECT_EQ(data(1, "tags").toString(), "");
  EXPECT_EQ(data(1, "name").toString(), "0xf2");
  // A role number the model doesn't know gives an invalid QVariant, not the value of some other
  // role.
  EXPECT_FALSE(module.model().data(module.model().index(0, 0), 262).isValid());
  EXPECT_FALSE(module.model().index(2, 0).isValid());
  EXPECT_EQ(module.model().property("count").toLongLong(), 2);
  EXPECT_EQ(count.count(), 1);
  EXPECT_EQ(total.count(), 1);
  ASSERT_EQ(updated.count(), 1);
  EXPECT_EQ(updated[0][0].toString(), "0xuser");

  // The next page replaces the rows; a search still tells the total.
  module.view()->fetchFollowingAddresses("0xuser", "amber", 2, 2);
  // The search sends no second request for the total, so the number of requests stays at 1, yet
  // totalFollowingCountChanged is emitted again below.
  EXPECT_EQ(fake_backend::requests("wallet_getFollowingStats").size(), 1u);
  service->onFollowingAddressesFetched(answer("0xuser", json::array({{{"address", "0xf3"}}})));
  // One row, not three: the answer takes the place of the two earlier rows although the fetch
  // asked for offset 2.
  ASSERT_EQ(module.model().rowCount(), 1);
  EXPECT_EQ(data(0, "address").toString(), "0xf3");
  EXPECT_EQ(module.model().property("count").toLongLong(), 1);
  EXPECT_EQ(count.count(), 2);
  EXPECT_EQ(total.count(), 2);

  // A failed request shows the page stored for that user again.
  service->onFollowingAddressesFetched(answer("0xuser", json(), "Error fetching following addresses: down"));
  // The stored page is the last good answer, the single row 0xf3. The failure neither empties the
  // list nor brings back the first page.
  ASSERT_EQ(module.model().rowCount(), 1);
  EXPECT_EQ(data(0, "address").toString(), "0xf3");
  EXPECT_EQ(updated.count(), 3);
  EXPECT_EQ(updated[2][0].toString(), "0xuser");
  // The count was 1 before and is still 1, but the signal comes all the same, because it follows
  // the reset and not a difference in value.
  EXPECT_EQ(count.count(), 3);

  // An empty page empties the list, and the count follows it.
  service->onFollowingAddressesFetched(answer("0xuser", json::array()));
  EXPECT_EQ(module.model().rowCount(), 0);
  EXPECT_EQ(module.model().property("count").toLongLong(), 0);
  EXPECT_EQ(count.count(), 4);
}

// The service outlives the module here, so a handler left on the bus would still be called for an
// answer that comes after destroy(). The count going from 1 to 0 shows that the handler is removed
// by destroy() itself, not later by the destructor.
TEST_F(FollowedAddressesModuleTest, DeletingTheModuleTakesItsHandlerOffTheBus) {
  EXPECT_EQ(events->handlerCount(following_address::kFollowingAddressesUpdated), 1u);
  module.destroy();
  EXPECT_EQ(events->handlerCount(following_address::kFollowingAddressesUpdated), 0u);
  EXPECT_NO_THROW(service->onFollowingAddressesFetched(answer("0xuser", json::array())));
}

TEST(FollowedAddressesInterfaceTest, UnansweredOperationsRaiseNoImplementation) {
  wallet_followed_addresses::AccessInterface bare;
  // Caught by hand because the message is checked too: it must name the operation that was called.
  // FAIL covers a call that returns without throwing.
  try {
    bare.fetchFollowingAddresses("0x1", "", 10, 0);
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: fetchFollowingAddresses");
  }
}

}  // namespace
