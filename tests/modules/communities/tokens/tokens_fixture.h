// The community tokens module over the community, community tokens and transaction
// services and the fake backend; what its view emits is recorded.
#pragma once

#include <QSignalSpy>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "modules/communities/tokens/module.h"
#include "modules/communities/tokens/view.h"
#include "services/community_tokens/service.h"
#include "tests/services/community_tokens/community_key_conversion.h"
#include "services/transaction/service.h"
#include "tests/services/community/community_fixture.h"

namespace tokens_test {

using Json = nlohmann::ordered_json;

// A criterion naming one contract on chain 1.
inline Json criterionFor(const std::string& address) {
  return Json{{"contract_addresses", {{"1", address}}}, {"type", 2}, {"symbol", "T"}, {"name", "T"}, {"amount", "1"}};
}

// A community whose owner and token master permissions name the contracts (none when
// an address is empty).
inline Json communityJson(const std::string& id, const std::string& name, const std::string& ownerContract = {},
                          const std::string& masterContract = {}) {
  Json permissions = Json::object();
  if (!ownerContract.empty())
    permissions["po"] = {{"id", "po"}, {"type", 6}, {"token_criteria", Json::array({criterionFor(ownerContract)})}};
  if (!masterContract.empty())
    permissions["pm"] = {{"id", "pm"}, {"type", 5}, {"token_criteria", Json::array({criterionFor(masterContract)})}};
  return Json{{"id", id}, {"name", name}, {"tokenPermissions", permissions}};
}

class TokensModuleTest : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    community_tokens_test::scriptCommunityKeyConversion();
    transactions->init();
    tokensService->init();
    module->load();
  }
  void TearDown() override {
    module.reset();
    tokensService->destroy();
    transactions->destroy();
    CommunityServiceTest::TearDown();
  }
  communities::tokens::View& view() { return module->view(); }

  std::shared_ptr<transaction::Service> transactions =
      std::make_shared<transaction::Service>(events, pool, nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<community_tokens::Service> tokensService = std::make_shared<community_tokens::Service>(
      events, pool, nullptr, transactions, nullptr, nullptr, nullptr, nullptr, service, nullptr);
  // Made with the fixture, so that the tests' signal spies can watch its view from the start.
  std::unique_ptr<communities::tokens::Module> module = std::make_unique<communities::tokens::Module>(
      events, communities::tokens::Module::Services{tokensService, nullptr, service, transactions});
};

}  // namespace tokens_test
