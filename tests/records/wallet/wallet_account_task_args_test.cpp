/*
 * Checks the wallet account tasks' arguments in two ways. First, eight filled records must give
 * their literal JSON texts. Then one of these records, which carries a recovery phrase, is read
 * back inside tasks run by runTask, once from good text and three times from broken text, and the
 * captured console output is searched. The second part needs the LogCapture fixture, as it judges
 * the reader by what it logs.
 */
#include "records/wallet/wallet_account_task_args.h"

#include "tests/records/task_arg_case.h"
#include "core/tasks/run_task.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using namespace records::wallet;

TEST(WalletAccountTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  // Texts go through unchanged: the apostrophes and slashes of a derivation path such as
  // m/44'/60'/0'/0/1 are not escaped. The parameters object keeps its parsed member order,
  // isRecurrent before destAddress, chainID and symbol, because it is an ordered_json.
  expectTaskArgTexts({
      taskArgCase(filled<FetchChainIdForUrlTaskArg>(1, "onFetchChainIdForUrl", [](auto& a) { a.url = "https://rpc.example"; a.isMainUrl = true; }),
                  R"({"$type":"FetchChainIdForUrlTaskArg:ObjectType","url":"https://rpc.example","isMainUrl":true,"vptr":1,"slot":"onFetchChainIdForUrl"})"),
      taskArgCase(filled<FetchDerivedAddressesTaskArg>(2, "onDerivedAddressesFetched", [](auto& a) { a.password = "0xpasshash"; a.derivedFrom = "0xfrom"; a.uniqueId = "d1"; a.paths = {"m/44'/60'/0'/0/1", "m/44'/60'/0'/0/2"}; }),
                  R"({"$type":"FetchDerivedAddressesTaskArg:ObjectType","password":"0xpasshash","derivedFrom":"0xfrom","uniqueId":"d1","paths":["m/44'/60'/0'/0/1","m/44'/60'/0'/0/2"],"vptr":2,"slot":"onDerivedAddressesFetched"})"),
      taskArgCase(filled<FetchAddressesFromNotImportedMnemonicArg>(3, "onAddressesFromNotImportedMnemonicFetched", [](auto& a) { a.mnemonic = "one two three"; a.paths = {"m/44'/60'/0'/0/0"}; }),
                  R"({"$type":"FetchAddressesFromNotImportedMnemonicArg:ObjectType","mnemonic":"one two three","paths":["m/44'/60'/0'/0/0"],"vptr":3,"slot":"onAddressesFromNotImportedMnemonicFetched"})"),
      taskArgCase(filled<FetchDetailsForAddressTaskArg>(4, "onAddressDetailsFetched", [](auto& a) { a.uniqueId = "u1"; a.address = "0xabc"; }),
                  R"({"$type":"FetchDetailsForAddressTaskArg:ObjectType","uniqueId":"u1","address":"0xabc","vptr":4,"slot":"onAddressDetailsFetched"})"),
      taskArgCase(filled<MigrateNonProfileKeypairToColdWalletTaskArg>(5, "onNonProfileKeypairMigratedToColdWallet", [](auto& a) { a.keyUid = "0xk"; a.password = "0xp"; a.coldWallet = "quillet"; }),
                  R"({"$type":"MigrateNonProfileKeypairToColdWalletTaskArg:ObjectType","keyUid":"0xk","password":"0xp","coldWallet":"quillet","vptr":5,"slot":"onNonProfileKeypairMigratedToColdWallet"})"),
      taskArgCase(filled<MigrateNonProfileColdWalletKeypairToAppTaskArg>(6, "onNonProfileColdWalletKeypairMigratedToApp", [](auto& a) { a.keyUid = "0xk"; a.seedPhrase = "one two"; a.password = "0xp"; }),
                  R"({"$type":"MigrateNonProfileColdWalletKeypairToAppTaskArg:ObjectType","keyUid":"0xk","seedPhrase":"one two","password":"0xp","vptr":6,"slot":"onNonProfileColdWalletKeypairMigratedToApp"})"),
      taskArgCase(filled<FetchFollowingAddressesTaskArg>(7, "onFollowingAddressesFetched", [](auto& a) { a.userAddress = "0xu"; a.search = "vit"; a.limit = 10; a.offset = 20; }),
                  R"({"$type":"FetchFollowingAddressesTaskArg:ObjectType","userAddress":"0xu","search":"vit","limit":10,"offset":20,"vptr":7,"slot":"onFollowingAddressesFetched"})"),
      taskArgCase(filled<GetCryptoRampUrlTaskArg>(8, "onFetchCryptoRampURL", [](auto& a) { a.uuid = "u1"; a.providerID = "ramp"; a.parameters = nlohmann::ordered_json::parse(R"({"isRecurrent":false,"destAddress":"0xd","chainID":1,"symbol":"ETH"})"); }),
                  R"({"$type":"GetCryptoRampUrlTaskArg:ObjectType","uuid":"u1","providerID":"ramp","parameters":{"isRecurrent":false,"destAddress":"0xd","chainID":1,"symbol":"ETH"},"vptr":8,"slot":"onFetchCryptoRampURL"})"),
  });
}

using WalletAccountTaskArgsLogTest = LogCapture;

// Has the plain function shape runTask is given here. The decoded record is dropped, since the
// test is about what reading it logs.
void readMnemonicTask(std::string_view text) { decodeTaskArg<FetchAddressesFromNotImportedMnemonicArg>(text); }

// A task whose argument does not read fails inside its body; neither the failure
// nor any other log line carries the recovery phrase or the password.
TEST_F(WalletAccountTaskArgsLogTest, ARecoveryPhraseNeverReachesTheLog) {
  const std::string secret = "abandon ability able about above absent";
  // The phrase is set through a capture by reference, which works because secret outlives the
  // call. This text is the control case: a successful read must not log the phrase either.
  const auto good = encodeTaskArg(filled<FetchAddressesFromNotImportedMnemonicArg>(
      9, "onAddressesFromNotImportedMnemonicFetched", [&](auto& a) { a.mnemonic = secret; }));
  runTask(readMnemonicTask, good);
  // Here paths is a text where a list belongs, and that text is the phrase itself. An error
  // message quoting the value it choked on would therefore print the phrase.
  runTask(readMnemonicTask, R"({"$type":"FetchAddressesFromNotImportedMnemonicArg:ObjectType","paths":")" + secret +
                                R"(","mnemonic":")" + secret + R"("})");
  // The text ends inside the mnemonic, with no closing quote or brace, so an error that shows the
  // rest of its input would leak.
  runTask(readMnemonicTask, R"({"$type":"FetchAddressesFromNotImportedMnemonicArg:ObjectType","mnemonic":")" + secret);
  // Two more mismatches: a foreign type name, and a text in vptr where the record holds a number.
  runTask(readMnemonicTask, R"({"$type":"X:ObjectType","mnemonic":")" + secret + R"(","vptr":"hunter2"})");
  const std::string out = console();
  // These two matches prove that failures were logged at all. Without them an empty console would
  // satisfy the absence checks below.
  EXPECT_NE(out.find("[threadpool task thread] exception"), std::string::npos) << out;
  EXPECT_NE(out.find("'[' expected"), std::string::npos) << out;
  // The first word of the phrase stands for all of it, and hunter2 for the misplaced vptr value.
  EXPECT_EQ(out.find("abandon"), std::string::npos) << out;
  EXPECT_EQ(out.find("hunter2"), std::string::npos) << out;
}

}  // namespace
