#include "core/backend/backend_text.h"
#include "core/backend/library_calls.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/backend/fake/fake_backend.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class LibraryCalls : public ::testing::Test {
 protected:
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override { EXPECT_EQ(fake_backend::outstandingTexts(), 0u); }
};

struct TextCall {
  const char* exportName;
  std::function<std::string(std::string_view)> wrapper;
};

const TextCall kTextCalls[] = {
    {"GetConnectionStringForExportingKeypairsKeystores", getConnectionStringForExportingKeypairsKeystores},
    {"ChangeDatabasePasswordV2", changeDatabasePasswordV2},
    {"GetConnectionStringForBootstrappingAnotherDevice", getConnectionStringForBootstrappingAnotherDevice},
    {"InitializeApplication", initializeApplication},
};

TEST_F(LibraryCalls, PassTheTextAndReturnTheReplyAsItCame) {
  const std::string argument = "{\"a\":\"\xc3\xa9\\n\"}";
  for (const auto& call : kTextCalls) {
    fake_backend::reset();
    fake_backend::scriptExport(call.exportName, std::string("  {\"reply\": 1}\n"));
    EXPECT_EQ(call.wrapper(argument), "  {\"reply\": 1}\n") << call.exportName;
    const auto calls = fake_backend::calls(call.exportName);
    ASSERT_EQ(calls.size(), 1u) << call.exportName;
    EXPECT_EQ(calls[0].args, std::vector<std::string>{argument});
    EXPECT_EQ(fake_backend::freeCount(), 1u);
  }
}

TEST_F(LibraryCalls, NullReplyGivesEmptyTextAndIsStillFreed) {
  for (const auto& call : kTextCalls) {
    fake_backend::reset();
    fake_backend::scriptExport(call.exportName, std::nullopt);
    EXPECT_EQ(call.wrapper(""), "") << call.exportName;
    EXPECT_EQ(fake_backend::calls(call.exportName).at(0).args, std::vector<std::string>{""});
    EXPECT_EQ(fake_backend::freeCount(), 1u);
    EXPECT_EQ(fake_backend::nullFreeCount(), 1u);
  }
}

TEST_F(LibraryCalls, ImageServerTLSCert) {
  fake_backend::scriptExport("ImageServerTLSCert", std::string("-----BEGIN CERTIFICATE-----\n"));
  EXPECT_EQ(imageServerTLSCert(), "-----BEGIN CERTIFICATE-----\n");
  fake_backend::scriptExport("ImageServerTLSCert", std::nullopt);
  EXPECT_EQ(imageServerTLSCert(), "");
  EXPECT_EQ(fake_backend::calls("ImageServerTLSCert").size(), 2u);
  EXPECT_EQ(fake_backend::freeCount(), 2u);
  EXPECT_EQ(fake_backend::nullFreeCount(), 1u);
}

TEST_F(LibraryCalls, ExportWithSeveralTextsGetsEachInItsPlace) {
  fake_backend::scriptExport("ConvertToRegularAccount", std::string("{\"error\":\"\"}"));
  const std::string mnemonic = "one two";
  EXPECT_EQ(callBackendExport(&ConvertToRegularAccount, mnemonic, std::string_view("0xaa"), ""), "{\"error\":\"\"}");
  const auto calls = fake_backend::calls("ConvertToRegularAccount");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"one two", "0xaa", ""}));
  EXPECT_EQ(fake_backend::freeCount(), 1u);
}

}  // namespace
