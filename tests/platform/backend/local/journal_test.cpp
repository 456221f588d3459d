// The call journal of VELTRIX_STANDIN_JOURNAL: one line per call, requests as sent,
// exports with their input, and no secret in the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/export_list.h"
#include "platform/backend/local/call_journal.h"
#include "platform/backend/local/backend.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"
#include "tests/support/environment.h"

namespace {

using namespace local_backend_test;

class CallJournal : public MessagingProfile {
 protected:
  CallJournal() : MessagingProfile("veltrix-journal", "0x" + std::string(64, '7')) {}
  void SetUp() override {
    MessagingProfile::SetUp();
    m_file = m_dir / "journal.jsonl";
    test_env::set("VELTRIX_STANDIN_JOURNAL", m_file.c_str());
  }
  void TearDown() override {
    test_env::clear("VELTRIX_STANDIN_JOURNAL");
    MessagingProfile::TearDown();
  }
  std::vector<std::string> lines() {
    std::ifstream in(m_file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::filesystem::path m_file;
};

TEST_F(CallJournal, OneLinePerCallWithoutSecrets) {
  result("zephelext_firstUnseenMessageID", json::array({m_echo}));
  call("accounts_verifyPassword", json::array({"0xsecrethash"}));
  std::string dek = json{{"keyUID", m_keyUid}, {"password", "hunter2"}}.dump();
  take(ExportProfileDEK(dek.data()));
  std::string restore = json{{"mnemonic", "zoo zoo zoo"}, {"displayName", "X"}, {"settings", {{"privateKey", "0xkey"}}}}.dump();
  take(RestoreAccountAndLogin(restore.data()));
  const auto written = lines();
  ASSERT_EQ(written.size(), 4u);
  const json first = json::parse(written[0]);
  EXPECT_EQ(first["method"], "zephelext_firstUnseenMessageID");
  EXPECT_EQ(first["params"], json::array({m_echo}));
  EXPECT_EQ(json::parse(written[1])["params"], json::array({"<redacted>"}));
  EXPECT_EQ(json::parse(written[2]), json({{"export", "ExportProfileDEK"}, {"input", {{"keyUID", m_keyUid}, {"password", "<redacted>"}}}}));
  EXPECT_EQ(json::parse(written[3])["input"]["displayName"], "X");
  for (const auto& line : written)
    for (const char* secret : {"0xsecrethash", "hunter2", "zoo zoo", "0xkey"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// Deleting an account or a keypair, adding an account and deriving addresses take
// the password hash as a bare parameter: none reaches the journal, the address and
// the key UID beside it do.
TEST_F(CallJournal, ThePasswordOfADeletionIsRedacted) {
  const std::string address = "0x" + std::string(40, '4');
  const std::string keyUid = "0x" + std::string(64, '5');
  call("accounts_deleteAccount", json::array({address, "0xsecrethash"}));
  call("accounts_deleteKeypair", json::array({keyUid, "0xsecrethash"}));
  const auto written = lines();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(json::parse(written[0])["params"], json::array({address, "<redacted>"})) << written[0];
  EXPECT_EQ(json::parse(written[1])["params"], json::array({keyUid, "<redacted>"})) << written[1];
  for (const auto& line : written) EXPECT_EQ(line.find("secrethash"), std::string::npos) << line;
}

// The rule, method by method: a secret goes by its place in the parameters or by its
// member's name; what is public stays as sent, so that the journal shows what went
// out: addresses, key UIDs, paths, names, signatures and uuids, and an empty value
// (no password sent) as empty.
TEST(CallJournalRule, SecretsGoByFieldAndPublicValuesStay) {
  const std::string address = "0x" + std::string(40, 'a');
  const std::string keyUid = "0x" + std::string(64, 'b');
  const std::string hash = "0x" + std::string(64, 'c');
  const std::string phrase = "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong";
  const std::string key = "0x" + std::string(64, 'd');
  const json account = {{"address", address}, {"key-uid", keyUid}, {"type", "generated"}, {"path", "m/44'/60'/0'/0/1"},
                        {"name", "Savings"}, {"colorId", "sky"}};
  const json firstAccount = {{"name", "Paper"}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", ""}, {"colorId", "sky"}};
  const json signatures = {{"uuid", "route-7f3a"},
                           {"signatures", {{hash, {{"r", std::string(64, '1')}, {"s", std::string(64, '2')}, {"v", "1b"}}}}}};
  const json provider = {{"url", "https://rpc.example"}, {"authType", "basic-auth"}, {"authLogin", "ada"},
                         {"authPassword", "hunter2"}, {"authToken", "tok-9"}};
  const json providerOut = {{"url", "https://rpc.example"}, {"authType", "basic-auth"}, {"authLogin", "ada"},
                            {"authPassword", "<redacted>"}, {"authToken", "<redacted>"}};
  const json noAuth = {{"url", "https://rpc.example"}, {"authType", "no-auth"}, {"authLogin", ""},
                       {"authPassword", ""}, {"authToken", ""}};
  const std::string R = "<redacted>";
  struct Case {
    const char* method;
    json params;
    json journaled;
  } cases[] = {
      {"accounts_deleteAccount", {address, hash}, {address, R}},
      {"accounts_deleteKeypair", {keyUid, hash}, {keyUid, R}},
      {"accounts_addAccount", {hash, account}, {R, account}},
      {"accounts_addAccount", {"", account}, {"", account}},
      {"wallet_getDerivedAddresses", {hash, address, {"m/44'/60'/0'/0/1"}}, {R, address, {"m/44'/60'/0'/0/1"}}},
      {"accounts_verifyPassword", {hash}, {R}},
      {"accounts_cleanKeystoreFiles", {hash}, {R}},
      {"wallet_signMessage", {hash, address, hash}, {hash, address, R}},
      {"accounts_addKeypairViaSeedPhrase", {phrase, hash, "Paper", "", firstAccount}, {R, R, "Paper", "", firstAccount}},
      {"accounts_addKeypairViaPrivateKey", {key, hash, "Key", firstAccount}, {R, R, "Key", firstAccount}},
      {"accounts_makeSeedPhraseKeypairFullyOperable", {phrase, hash}, {R, R}},
      {"accounts_makePrivateKeyKeypairFullyOperable", {key, hash}, {R, R}},
      {"accounts_makePartiallyOperableAccoutsFullyOperable", {hash}, {R}},
      {"accounts_migrateNonProfileKeypairToColdWallet", {keyUid, hash, "card-1"}, {keyUid, R, "card-1"}},
      {"accounts_migrateNonProfileColdWalletKeypairToApp", {phrase, hash}, {R, R}},
      {"zephelext_getCommunityPublicKeyFromPrivateKey", {key}, {R}},
      {"gif_setKlipyAPIKey", {"klipy-key"}, {R}},
      // Signatures, their hashes and the route's uuid are public.
      {"wallet_sendRouterTransactionsWithSignatures", {signatures}, {signatures}},
      {"wallet_sendTransactionWithSignature", {1, "WalletTransfer", {{"from", address}}, "0x" + std::string(130, '3')},
       {1, "WalletTransfer", {{"from", address}}, "0x" + std::string(130, '3')}},
      {"connector_signAccepted", {{{"requestId", "req-1"}, {"signature", "0x" + std::string(130, '4')}}},
       {{{"requestId", "req-1"}, {"signature", "0x" + std::string(130, '4')}}}},
      {"zephelext_generateJoiningCommunityRequestsForSigning", {keyUid, "0xcommunity", {address}},
       {keyUid, "0xcommunity", {address}}},
      // Members by name, in any method: a provider's password and token, an empty one kept.
      {"networks_setChainUserRpcProviders", {1, {provider, noAuth}}, {1, {providerOut, noAuth}}},
      {"settings_saveSetting", {"currency", "eur"}, {"currency", "eur"}},
  };
  for (const Case& c : cases) {
    const std::string request = json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", c.method}, {"params", c.params}}.dump();
    const json line = json::parse(local_backend::journal::redacted(request.c_str(), true));
    EXPECT_EQ(line["method"], c.method);
    EXPECT_EQ(line["params"], c.journaled) << c.method << ": " << line.dump();
  }
}

TEST_F(CallJournal, ThePasswordOfAnAddedAccountOrADerivationIsRedacted) {
  call("accounts_addAccount", json::array({"0xsecrethash", {{"address", "0x" + std::string(40, '4')}, {"key-uid", m_keyUid},
                                                            {"type", "generated"}, {"path", "m/44'/60'/0'/0/1"}}}));
  call("wallet_getDerivedAddresses", json::array({"0xsecrethash", "0x" + std::string(40, '5'), json::array({"m/44'/60'/0'/0/1"})}));
  const auto written = lines();
  ASSERT_EQ(written.size(), 2u);
  for (const auto& line : written) {
    EXPECT_EQ(json::parse(line)["params"][0], "<redacted>") << line;
    EXPECT_EQ(line.find("secrethash"), std::string::npos) << line;
  }
}

// A community's private key goes to the backend and never into the journal.
TEST_F(CallJournal, ACommunityPrivateKeyIsRedacted) {
  const std::string key = "0x" + std::string(62, '3') + "cd";
  call("zephelext_getCommunityPublicKeyFromPrivateKey", json::array({key}));
  const auto written = lines();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(json::parse(written[0])["params"], json::array({"<redacted>"}));
  EXPECT_EQ(written[0].find(key.substr(2)), std::string::npos) << written[0];
}

// A node configuration carries the node key, the mail server password and database
// addresses with their credentials; a request that holds one keeps none of them.
TEST_F(CallJournal, TheSecretsOfANodeConfigurationAreRedacted) {
  const json config = {{"NodeKey", "0xnodekey"},
                       {"ZephelConfig", {{"MailServerPassword", "mailpw"}, {"DatabaseConfig", {{"PGConfig", {{"URI", "postgres://u:pw@db"}}}}}}},
                       {"ShhextConfig", {{"AnonMetricsServerPostgresURI", "postgres://metrics"}, {"InstallationID", "i-1"}}}};
  call("settings_saveSetting", json::array({"node-config", config}));
  const auto written = lines();
  ASSERT_EQ(written.size(), 1u);
  for (const char* secret : {"0xnodekey", "mailpw", "postgres"}) EXPECT_EQ(written[0].find(secret), std::string::npos) << written[0];
  EXPECT_NE(written[0].find("i-1"), std::string::npos) << written[0];
}

// The sender's configuration of a profile pairing carries the password hash and the
// chat key: neither reaches the journal.
TEST_F(CallJournal, TheSecretsOfAProfileSenderAreRedacted) {
  std::string config = json{{"senderConfig", {{"keyUID", m_keyUid}, {"password", "0xpwhash"}, {"chatKey", "0xchatsecret"}}},
                            {"serverConfig", {{"timeout", 1000}}}}
                           .dump();
  take(GetConnectionStringForBootstrappingAnotherDevice(config.data()));
  const auto written = lines();
  ASSERT_EQ(written.size(), 1u);
  for (const char* secret : {"0xpwhash", "0xchatsecret"}) EXPECT_EQ(written[0].find(secret), std::string::npos) << written[0];
  EXPECT_NE(written[0].find(m_keyUid), std::string::npos) << written[0];
}

// One export called with `arity` copies of a text that holds a password, a phrase
// and a connection string under their names.
struct ExportCall {
  const char* name;
  char* (*call)(char* text);
};

template <int Arity>
struct WithArgs;
template <>
struct WithArgs<0> {
  template <char* (*F)()>
  static char* call(char*) { return F(); }
};
template <>
struct WithArgs<1> {
  template <char* (*F)(char*)>
  static char* call(char* t) { return F(t); }
};
template <>
struct WithArgs<2> {
  template <char* (*F)(char*, char*)>
  static char* call(char* t) { return F(t, t); }
};
template <>
struct WithArgs<3> {
  template <char* (*F)(char*, char*, char*)>
  static char* call(char* t) { return F(t, t, t); }
};
template <>
struct WithArgs<5> {
  template <char* (*F)(char*, char*, char*, char*, char*)>
  static char* call(char* t) { return F(t, t, t, t, t); }
};

const ExportCall kExports[] = {
#define VELTRIX_EXPORT_CALL(name, arity) {#name, &WithArgs<arity>::call<&name>},
    VELTRIX_BACKEND_TEXT_EXPORTS(VELTRIX_EXPORT_CALL)
#undef VELTRIX_EXPORT_CALL
};

// Every export of the table leaves exactly its own line, and no secret it was given.
TEST_F(CallJournal, EveryExportWritesItsLine) {
  const std::string input =
      json{{"password", "hunter2"}, {"mnemonic", "zoo zoo zoo"}, {"connectionString", "cs-secret"}, {"keyUID", "k"}}.dump();
  std::size_t before = lines().size();
  for (const ExportCall& e : kExports) {
    std::string text = input;
    take(e.call(text.data()));
    const auto written = lines();
    ASSERT_EQ(written.size(), before + 1) << e.name << " wrote no line of its own";
    const json line = json::parse(written.back());
    EXPECT_EQ(line["export"], e.name);
    for (const char* secret : {"hunter2", "zoo zoo", "cs-secret"})
      EXPECT_EQ(written.back().find(secret), std::string::npos) << e.name << ": " << written.back();
    before = written.size();
  }
  // Creating and restoring a profile go on on the backend's worker after their exports
  // returned: the test waits for them, or the process could end while one still
  // derives keys and take the crypto library away under it.
  ASSERT_TRUE(local_backend::Backend::instance().worker().waitIdle());
  ASSERT_TRUE(local_backend::Backend::instance().pump().waitIdle());
}

// Plain-text arguments are named; the secret ones are hidden whatever they hold.
TEST_F(CallJournal, PlainTextArgumentsAreNamedAndSecretsHidden) {
  std::string phrase = "zoo zoo zoo", current = "hunter2", next = "hunter3", key = "0x04ab";
  take(ConvertToRegularAccount(phrase.data(), current.data(), next.data()));
  take(GenerateAlias(key.data()));
  const auto written = lines();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(json::parse(written[0]),
            json({{"export", "ConvertToRegularAccount"},
                  {"input", {{"mnemonic", "<redacted>"}, {"currPassword", "<redacted>"}, {"newPassword", "<redacted>"}}}}));
  EXPECT_EQ(json::parse(written[1]), json({{"export", "GenerateAlias"}, {"input", {{"publicKey", "0x04ab"}}}}));
}

}  // namespace
