// The ENS service on the fake backend: the usernames list, add, remove and the
// resolver; the availability statuses, the details and the registrar's address from
// their tasks, and the name each availability answer is for; the names restored from
// pending transactions and the sent ones followed to their outcome.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaObject>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "core/tasks/task_arg_records.h"
#include "records/ens/ens_event_args.h"
#include "records/settings/settings_dto.h"
#include "records/wallet/transaction_event_args.h"
#include "services/ens/service.h"
#include "services/ens/tasks.h"
#include "services/transaction/service.h"
#include "tests/services/ens/held_owner_lookup.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace {

using namespace wallet_account_test;
using namespace records::ens;
using records::wallet::SendType;
using records::wallet::TransactionArgs;

const std::string kMyKey = "0x04mykey";
const std::string kZero = "0x0000000000000000000000000000000000000000";

// Writes each event of the ENS service as one line of text into told, so a test can compare what
// was announced, and in which order, with plain strings. An empty field still keeps its space: a
// free name reads "availability available " with the space before the missing owner.
class EnsServiceTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    records::settings::SettingsDto dto;
    // The key a check compares with the one a name resolves to; equal keys make the name
    // "connected".
    dto.publicKey = kMyKey;
    settings->setSettings(std::move(dto));
    // Unless a test scripts another list, ada.veltrix.eth on chain 1 is a name the user already
    // holds.
    fake_backend::script("ens_getEnsUsernames", R"([{"chainId":1,"username":"ada.veltrix.eth"}])");
    fake_backend::script("ens_getRegistrarAddress", R"("0xre915")");
    fake_backend::script("wallet_getPendingTransactions", "[]");
    fake_backend::script("ens_add", "null");
    fake_backend::script("ens_remove", "null");
    fake_backend::script("ens_publicKeyOf", R"("")");
    fake_backend::script("ens_addressOf", R"("")");
    // The handlers are in place before a test calls init, as the registrar's address fetched there
    // is announced too.
    events->on(kEnsUsernameAvailabilityChecked, [this](const EnsUsernameAvailabilityArgs& a) {
      told.push_back("availability " + a.availabilityStatus + " " + a.ownerAddress);
      answeredFor.push_back(a.ensUsername + ": " + a.availabilityStatus);
    });
    events->on(kEnsUsernameDetailsFetched, [this](const EnsUsernameDetailsArgs& a) {
      told.push_back("details " + std::to_string(a.chainId) + " " + a.ensUsername + " " + a.address + " " + a.pubkey +
                     " " + (a.isVeltrix ? "veltrix" : "other") + " " + std::to_string(a.expirationTime));
    });
    events->on(kEnsRegisteredAddressFetched, [this](const EnsRegisteredAddressArgs& a) {
      told.push_back("registrar " + a.address + " " + a.error);
    });
    events->on(kEnsTransactionSent, [this](const EnsTransactionArgs& a) {
      told.push_back("sent " + a.transactionType + " " + std::to_string(a.chainId) + " " + a.ensUsername + " " +
                     a.transactionHash + " " + a.error);
    });
    events->on(kEnsTransactionConfirmed, [this](const EnsTransactionResultArgs& a) {
      told.push_back("confirmed " + a.transactionType + " " + a.ensUsername + " " + a.transactionHash);
    });
    events->on(kEnsTransactionReverted, [this](const EnsTransactionResultArgs& a) {
      told.push_back("reverted " + a.transactionType + " " + a.ensUsername + " " + a.transactionHash);
    });
  }
  void TearDown() override {
    ens->destroy();
    WalletAccountTest::TearDown();
  }
  // init, with the registrar's answer taken.
  void initEns() {
    // The registrar's address comes from a task, so it is waited for and cleared here; otherwise
    // it could land among the lines a test checks later.
    ens->init();
    ASSERT_TRUE(runEventsUntil([&] { return !told.empty(); }));
    ASSERT_EQ(told, std::vector<std::string>{"registrar 0xre915 "});
    told.clear();
  }
  bool waitForTold(std::size_t n) { return runEventsUntil([&] { return told.size() >= n; }); }
  // Writes each name as "ada@1:Sending"; a name without a transaction status ends at the colon, as
  // in "ada@1:".
  static std::vector<std::string> names(const std::vector<EnsUsernameRef>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e->username + "@" + std::to_string(e->chainId) + ":" + e->txStatus);
    return out;
  }
  static std::vector<std::string> paramsOf(const std::string& method) {
    std::vector<std::string> out;
    for (const auto& request : fake_backend::requests(method)) out.push_back(params(request).dump());
    return out;
  }
  // An empty hash leaves sentTransaction unset, so a test can also announce a send that carries no
  // transaction.
  static TransactionArgs sent(SendType type, const std::string& username, const std::string& hash,
                              std::int64_t chain = 1, const std::string& status = "Sending") {
    TransactionArgs args;
    args.status = status;
    args.sendDetails.sendType = type;
    args.sendDetails.fromChain = chain;
    args.sendDetails.username = username;
    if (!hash.empty()) {
      args.sentTransaction.emplace();
      args.sentTransaction->hash = hash;
      args.sentTransaction->fromChain = chain;
    }
    return args;
  }
  void sendEvent(const TransactionArgs& args) { events->emitEvent(records::wallet::kTransactionSentEvent, args); }
  // Carries no username or send details, so the service has to find the name by the transaction's
  // hash and chain.
  void statusEvent(const std::string& status, const std::string& hash, std::int64_t chain = 1) {
    TransactionArgs args;
    args.status = status;
    args.sentTransaction.emplace();
    args.sentTransaction->hash = hash;
    args.sentTransaction->fromChain = chain;
    events->emitEvent(records::wallet::kTransactionStatusChangedEvent, args);
  }

  std::vector<std::string> told;
  // Each availability answer as "name: status".
  std::vector<std::string> answeredFor;
  // Declared before ens, whose initialiser takes it: members are built in the order of their
  // declaration.
  std::shared_ptr<transaction::Service> transactions =
      std::make_shared<transaction::Service>(events, pool, nullptr, networks, settings, nullptr);
  std::shared_ptr<ens::Service> ens =
      std::make_shared<ens::Service>(events, pool, settings, service, transactions, networks, nullptr);
};

TEST_F(EnsServiceTest, ItsQObjectHasTheThreeResultSlotsOnly) {
  const QMetaObject& meta = ens::Service::staticMetaObject;
  std::vector<std::string> resultSlots;
  // Starting at methodOffset skips what the base classes declare. The names matter because a task
  // hands its result to a slot named by a string, so a renamed slot would still compile and lose
  // the answers.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    EXPECT_EQ(meta.method(i).methodType(), QMetaMethod::Slot) << meta.method(i).name().toStdString();
    resultSlots.push_back(meta.method(i).methodSignature().toStdString());
  }
  EXPECT_EQ(resultSlots, (std::vector<std::string>{"onEnsUsernameAvailabilityChecked(QString)",
                                             "onEnsUsernameDetailsFetched(QString)",
                                             "onEnsRegisteredAddressFetched(QString)"}));
  EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
}

TEST_F(EnsServiceTest, ListsTheBackendsNamesAndReadsOddElementsAsEmpty) {
  initEns();
  fake_backend::script("ens_getEnsUsernames",
                       R"([{"chainId":"1","username":"a.eth"},{"chainId":10},7,{"chainId":1.0,"username":"b"}])");
  // A chain id counts only as a JSON integer: the text "1" and the fractional form 1.0 both read
  // as 0. The element without a username keeps its chain 10, and the bare 7 becomes an entry with
  // nothing in it, so the list keeps its length of four.
  EXPECT_EQ(names(ens->getAllMyEnsUsernames(false)), (std::vector<std::string>{"a.eth@0:", "@10:", "@0:", "b@0:"}));
  fake_backend::script("ens_getEnsUsernames", "[]");
  EXPECT_TRUE(ens->getAllMyEnsUsernames(true).empty());

  // With bob pending, an empty list below shows that a malformed or failed reply gives up the
  // whole list; pending names are added to a reply that reads, even an empty one.
  sendEvent(sent(SendType::ENSRegister, "bob", "0xb0b"));
  clearConsole();
  fake_backend::script("ens_getEnsUsernames", R"({"chainId":1})");
  EXPECT_TRUE(ens->getAllMyEnsUsernames(true).empty());
  EXPECT_EQ(consoleLinesWith("expected response is not a json object").size(), 1u);
  fake_backend::script("ens_getEnsUsernames", "[]");
  EXPECT_EQ(names(ens->getAllMyEnsUsernames(true)), std::vector<std::string>{"bob@1:Sending"});
  fake_backend::scriptError("ens_getEnsUsernames", -32000, "no store");
  EXPECT_TRUE(ens->getAllMyEnsUsernames(true).empty());
  EXPECT_EQ(consoleLinesWith("error occurred").size(), 1u);
}

TEST_F(EnsServiceTest, AddRemoveAndTheResolverAskTheBackend) {
  initEns();
  EXPECT_TRUE(ens->add(1, "ada.eth"));
  EXPECT_TRUE(ens->remove(10, "ada"));
  // The name is passed on exactly as given, with no domain appended, unlike the names of sent
  // transactions.
  EXPECT_EQ(paramsOf("ens_add"), std::vector<std::string>{R"([1,"ada.eth"])"});
  EXPECT_EQ(paramsOf("ens_remove"), std::vector<std::string>{R"([10,"ada"])"});
  fake_backend::scriptError("ens_add", -32000, "nope");
  clearConsole();
  EXPECT_FALSE(ens->add(1, "x"));
  ASSERT_EQ(consoleLinesWith("error occurred").size(), 1u);
  EXPECT_NE(consoleLinesWith("error occurred")[0].find("procName=add"), std::string::npos);

  fake_backend::script("ens_resolver", R"("0xres")");
  EXPECT_EQ(ens->ensnameResolverAddress("ada"), "0xres");
  EXPECT_EQ(ens->ensnameResolverAddress("ada.eth"), "0xres");
  // "ada" has no domain and gets .veltrix.eth, while "ada.eth" is left alone. Both are asked on
  // chain 1, the app network here.
  EXPECT_EQ(paramsOf("ens_resolver"), (std::vector<std::string>{R"([1,"ada.veltrix.eth"])", R"([1,"ada.eth"])"}));
  fake_backend::script("ens_resolver", "7");
  EXPECT_EQ(ens->ensnameResolverAddress("ada"), "");
  fake_backend::scriptError("ens_resolver", -32000, "nope");
  EXPECT_EQ(ens->ensnameResolverAddress("ada"), "");
}

// The statuses of a check, through the task, for the user's addresses with one listed
// twice in other letter case (counted once).
TEST_F(EnsServiceTest, AvailabilityStatusesAsATable) {
  initEns();
  const std::string mine = "0xAbC0000000000000000000000000000000000001";
  struct Case {
    bool isVeltrix;
    // Put in quotes when it starts with 0x, otherwise sent as raw JSON, so a row can answer with
    // an empty text or a number.
    std::string owner;
    std::string pubkey;
    std::string status;
  };
  // An unowned name is available if it is a product name, otherwise taken; an owner that is empty
  // or no text counts as unowned. For an owned name the user's own key decides first, even when
  // the owner is a stranger. Then the owner counts, compared without regard to letter case: one of
  // the user's addresses gives "owned" without a key and "connected-different-key" with another
  // key, while a stranger's address gives "taken".
  const std::vector<Case> cases = {
      {true, kZero, "", "available"},
      {false, kZero, "", "taken"},
      {true, R"("")", "", "available"},
      {true, "7", "", "available"},
      {true, "0xabc0000000000000000000000000000000000001", "", "owned"},
      {false, "0xABC0000000000000000000000000000000000001", "", "owned"},
      {true, "0xabc0000000000000000000000000000000000001", kMyKey, "connected"},
      {true, "0x9990000000000000000000000000000000000009", kMyKey, "connected"},
      {true, "0xabc0000000000000000000000000000000000001", "0x04other", "connected-different-key"},
      {true, "0x9990000000000000000000000000000000000009", "0x04other", "taken"},
      {true, "0x9990000000000000000000000000000000000009", "", "taken"},
  };
  for (const Case& c : cases) {
    const std::string owner = c.owner.starts_with("0x") ? "\"" + c.owner + "\"" : c.owner;
    fake_backend::script("ens_ownerOf", owner);
    fake_backend::script("ens_publicKeyOf", "\"" + c.pubkey + "\"");
    // The task is called directly with chosen arguments, so the service's own look at the held
    // names does not come into it.
    auto arg = taskArgFor<CheckEnsAvailabilityTaskArg>(ens.get(), ens::checkEnsAvailabilityTask,
                                                       "onEnsUsernameAvailabilityChecked");
    arg.ensUsername = "carol";
    arg.chainId = 1;
    arg.isVeltrix = c.isVeltrix;
    arg.myPublicKey = kMyKey;
    arg.myAddresses = {mine, "0xabc0000000000000000000000000000000000001", kDefault};
    told.clear();
    ens::checkEnsAvailabilityTask(encodeTaskArg(arg));
    ASSERT_TRUE(waitForTold(1));
    // The announced owner is blank for the zero address and for replies that are no address,
    // whether the status is "available" or "taken".
    const std::string shownOwner = c.owner.starts_with("0x") && c.owner != kZero ? c.owner : "";
    EXPECT_EQ(told[0], "availability " + c.status + " " + shownOwner) << c.owner << " " << c.pubkey;
  }
  fake_backend::scriptError("ens_ownerOf", -32000, "chain down");
  told.clear();
  clearConsole();
  auto arg = taskArgFor<CheckEnsAvailabilityTaskArg>(ens.get(), ens::checkEnsAvailabilityTask,
                                                     "onEnsUsernameAvailabilityChecked");
  ens::checkEnsAvailabilityTask(encodeTaskArg(arg));
  ASSERT_TRUE(waitForTold(1));
  // A failed lookup still answers, with status and owner both empty, so whoever asked is not left
  // waiting.
  EXPECT_EQ(told[0], "availability  ");
  EXPECT_EQ(consoleLinesWith("procName=onEnsUsernameAvailabilityChecked").size(), 1u);
}

TEST_F(EnsServiceTest, ACheckOfAHeldNameAnswersAtOnceAndOthersAskTheOwnerOfTheFullName) {
  start();
  initEns();
  fake_backend::script("ens_ownerOf", "\"" + kZero + "\"");
  ens->checkEnsUsernameAvailability("ada", true);
  // Read without running the event loop: a held name is answered inside the call, and no task asks
  // for its owner. The short "ada" matches the held "ada.veltrix.eth".
  EXPECT_EQ(told, std::vector<std::string>{"availability already-connected "});
  EXPECT_TRUE(paramsOf("ens_ownerOf").empty());
  told.clear();
  // The same name on another chain is not held on the app chain.
  fake_backend::script("ens_getEnsUsernames", R"([{"chainId":10,"username":"ada.veltrix.eth"}])");
  ens->checkEnsUsernameAvailability("ada.veltrix.eth", true);
  ASSERT_TRUE(waitForTold(1));
  EXPECT_EQ(told, std::vector<std::string>{"availability available "});
  // The task asks for the name the main thread compared, not one with a second domain.
  EXPECT_EQ(paramsOf("ens_ownerOf"), std::vector<std::string>{R"([1,"ada.veltrix.eth"])"});
  const auto request = fake_backend::requests("ens_ownerOf");
  ASSERT_EQ(request.size(), 1u);
}

TEST_F(EnsServiceTest, TheCheckSendsTheUsersKeyAndAddresses) {
  start();
  initEns();
  fake_backend::script("ens_ownerOf", "\"" + kDefault + "\"");
  ens->checkEnsUsernameAvailability("zed.eth", false);
  ASSERT_TRUE(waitForTold(1));
  // "owned" can come out only if the task was given the user's addresses, with kDefault among
  // them; the name itself resolves to no key.
  EXPECT_EQ(told, std::vector<std::string>{"availability owned " + kDefault});
  EXPECT_EQ(paramsOf("ens_ownerOf"), std::vector<std::string>{R"([1,"zed.eth"])"});
}

// A sent name whose transaction has its outcome no longer counts as held: a failed
// registration can be tried again.
TEST_F(EnsServiceTest, AFinishedPendingNameIsNoLongerHeld) {
  start();
  initEns();
  // With the backend's list empty, the pending registration is the one thing that can hold the
  // name.
  fake_backend::script("ens_getEnsUsernames", "[]");
  fake_backend::script("ens_ownerOf", "\"" + kZero + "\"");
  sendEvent(sent(SendType::ENSRegister, "bob.veltrix.eth", "0xb0b"));
  told.clear();
  ens->checkEnsUsernameAvailability("bob", true);
  EXPECT_EQ(told, std::vector<std::string>{"availability already-connected "});
  statusEvent("Failed", "0xb0b");
  told.clear();
  ens->checkEnsUsernameAvailability("bob", true);
  ASSERT_TRUE(waitForTold(1));
  EXPECT_EQ(told, std::vector<std::string>{"availability available "});
  // The failed name stays in the full list with its outcome but has left the open ones, in step
  // with the check no longer counting it as held.
  EXPECT_EQ(names(ens->toSeqOfUsernames()), std::vector<std::string>{"bob.veltrix.eth@1:Failed"});
  EXPECT_TRUE(ens->openPendingUsernames().empty());
}

// Checks run side by side and answer as they finish, so each answer says which name
// it is for, as the check was asked for it: a held name's at once, a failed check's,
// and alice's, which comes after the checks asked later.
TEST_F(EnsServiceTest, EachAvailabilityAnswerSaysWhichNameItIsFor) {
  start();
  initEns();
  // alice's owner lookup waits until released; carol's fails.
  ens_test::HeldOwnerLookup owners("alice.veltrix.eth", {"carol.veltrix.eth"});
  ens->checkEnsUsernameAvailability("alice", true);
  // alice's task must have reached its lookup before the others are asked, or the order of the
  // answers would be left to chance. The pool needs a second worker, as alice's stays blocked
  // until the release.
  ASSERT_TRUE(runEventsUntil([&] { return owners.asked(); }));
  ens->checkEnsUsernameAvailability("bob.eth", false);
  ASSERT_TRUE(waitForTold(1));
  ens->checkEnsUsernameAvailability("ada", true);
  ASSERT_EQ(told.size(), 2u);
  ens->checkEnsUsernameAvailability("carol", true);
  ASSERT_TRUE(waitForTold(3));
  owners.release();
  ASSERT_TRUE(waitForTold(4));
  EXPECT_EQ(answeredFor,
            (std::vector<std::string>{"bob.eth: taken", "ada: already-connected", "carol: ", "alice: available"}));

  // Result texts as the slot reads them: a failure keeps the name it carries.
  const std::vector<std::pair<const char*, std::string>> results = {
      {R"({"availability":"owned","ownerAddress":"0x1","ensUsername":"dan.eth"})", "dan.eth: owned"},
      {R"({"error":"chain down","ensUsername":"eve"})", "eve: "},
      {R"({"error":"chain down","ensUsername":7})", ": "},
      {R"({"availability":"taken"})", ": taken"},
      {"not json", ": "},
  };
  for (const auto& [response, answer] : results) {
    answeredFor.clear();
    // The slot runs within invokeMethod, because the service lives on this thread, so the answer
    // can be read at once. A name that is a number, or absent, reads as empty.
    QMetaObject::invokeMethod(ens.get(), "onEnsUsernameAvailabilityChecked", Q_ARG(QString, response));
    EXPECT_EQ(answeredFor, std::vector<std::string>{answer}) << response;
  }
}

TEST_F(EnsServiceTest, DetailsOfAProductNameLoseTheDomainOnceAndReadTheExpiry) {
  initEns();
  fake_backend::script("ens_addressOf", R"("0xadd")");
  fake_backend::script("ens_publicKeyOf", R"("0x04k")");
  struct Case {
    std::string asked;
    std::string expiry;
    std::string told;
  };
  // The expiry is read as hexadecimal: 0x1F is 1*16+15=31, and "#a_b" is 10*16+11=171, with the #
  // prefix and the underscore skipped. No digits, a number instead of text, or a bad digit such as
  // g give 0. For vitalik.eth the 0x10 would be 16, but a name outside the product's domain is
  // reported with expiry 0.
  const std::vector<Case> cases = {
      {"ada.veltrix.eth", R"("0x1F")", "details 1 ada 0xadd 0x04k veltrix 31"},
      {"ada.veltrix.eth.veltrix.eth", R"("#a_b")", "details 1 ada.veltrix.eth 0xadd 0x04k veltrix 171"},
      {"ada.veltrix.eth", R"("0x")", "details 1 ada 0xadd 0x04k veltrix 0"},
      {"ada.veltrix.eth", R"("")", "details 1 ada 0xadd 0x04k veltrix 0"},
      {"ada.veltrix.eth", "12", "details 1 ada 0xadd 0x04k veltrix 0"},
      {"ada.veltrix.eth", R"("0x1g")", "details 1 ada 0xadd 0x04k veltrix 0"},
      {"vitalik.eth", R"("0x10")", "details 1 vitalik.eth 0xadd 0x04k other 0"},
  };
  for (const Case& c : cases) {
    fake_backend::script("ens_expireAt", c.expiry);
    told.clear();
    ens->fetchDetailsForEnsUsername(1, c.asked);
    ASSERT_TRUE(waitForTold(1));
    EXPECT_EQ(told[0], c.told) << c.asked << " " << c.expiry;
  }
  // The expiry is asked for under the shortened name; where the domain stands twice, one copy of
  // it remains in the request.
  EXPECT_EQ(paramsOf("ens_expireAt").front(), R"([1,"ada"])");
  EXPECT_EQ(paramsOf("ens_expireAt")[1], R"([1,"ada.veltrix.eth"])");
  fake_backend::scriptError("ens_expireAt", -32000, "nope");
  told.clear();
  ens->fetchDetailsForEnsUsername(1, "ada.veltrix.eth");
  ASSERT_TRUE(waitForTold(1));
  EXPECT_EQ(told[0], "details 1 ada 0xadd 0x04k veltrix 0");
}

// A failed lookup says which name it failed for, as an answer does: the page takes only
// the answer of the name it asked for last, and would otherwise wait for good.
TEST_F(EnsServiceTest, AFailedDetailsLookupKeepsTheChainNameAndFlagItWasAskedFor) {
  initEns();
  // The three spaces after a name come from the empty address and key that follow it. The last row
  // carries nothing but the error and falls back to chain 0, no name and "other".
  for (const auto& [response, answer] : std::vector<std::pair<const char*, std::string>>{
           {R"({"chainId":10,"ensUsername":"ada","isVeltrix":true,"error":"chain down"})", "details 10 ada   veltrix 0"},
           {R"({"chainId":1,"ensUsername":"vitalik.eth","isVeltrix":false,"error":"chain down"})",
            "details 1 vitalik.eth   other 0"},
           {R"({"error":"chain down"})", "details 0    other 0"}}) {
    told.clear();
    QMetaObject::invokeMethod(ens.get(), "onEnsUsernameDetailsFetched", Q_ARG(QString, response));
    EXPECT_EQ(told, std::vector<std::string>{answer}) << response;
  }
}

TEST_F(EnsServiceTest, ASlotThatCannotReadItsResultEmitsTheDefaultRecord) {
  initEns();
  for (const char* response : {"not json", "[1,2]", R"({"error":"boom"})", R"({"error":7})"}) {
    told.clear();
    clearConsole();
    QMetaObject::invokeMethod(ens.get(), "onEnsUsernameAvailabilityChecked", Q_ARG(QString, response));
    QMetaObject::invokeMethod(ens.get(), "onEnsUsernameDetailsFetched", Q_ARG(QString, response));
    QMetaObject::invokeMethod(ens.get(), "onEnsRegisteredAddressFetched", Q_ARG(QString, response));
    ASSERT_EQ(told.size(), 3u) << response;
    // The registrar's line, told[2], is not compared in this loop, since it repeats an error text
    // and so differs between the responses; the case after the loop covers it.
    EXPECT_EQ(told[0], "availability  ");
    EXPECT_EQ(told[1], "details 0    other 0");
    EXPECT_EQ(consoleLinesWith("error: ").size(), 3u) << response;
  }
  told.clear();
  QMetaObject::invokeMethod(ens.get(), "onEnsRegisteredAddressFetched", Q_ARG(QString, R"({"error":"no registrar"})"));
  EXPECT_EQ(told, std::vector<std::string>{"registrar  no registrar"});
}

TEST_F(EnsServiceTest, PendingTransactionsRestoreTheirNamesWithHashAndKind) {
  // Scripted before initEns, since init reads the pending transactions. The kind must match in
  // letter case, so "registerens" is passed over, as is the sticker pack. Both entries for ada on
  // chain 1 share one place, and the later SetPubKey with 0x02 replaces the registration.
  fake_backend::script(
      "wallet_getPendingTransactions",
      R"([{"type":"RegisterENS","network_id":1,"hash":"0x01","additionalData":"ada","value":"0"},
          {"type":"SetPubKey","network_id":1,"hash":"0x02","additionalData":"ada","value":"0"},
          {"type":"registerens","network_id":1,"hash":"0x03","additionalData":"low","value":"0"},
          {"type":"BuyStickerPack","network_id":1,"hash":"0x04","additionalData":"pack","value":"0"},
          {"type":"ReleaseENS","network_id":10,"hash":"","additionalData":"old","value":"0"}])");
  initEns();
  EXPECT_EQ(names(ens->toSeqOfUsernames()), (std::vector<std::string>{"ada@1:", "old@10:"}));
  statusEvent("Success", "0x02");
  EXPECT_EQ(told, std::vector<std::string>{"confirmed SetPubKey ada 0x02"});
  // An outcome without a hash belongs to no name.
  told.clear();
  // The release of "old" was restored with an empty hash on chain 10, so comparing hash and chain
  // alone would wrongly mark it as done.
  statusEvent("Success", "", 10);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(names(ens->toSeqOfUsernames()), (std::vector<std::string>{"ada@1:Success", "old@10:"}));
}

// The app network cannot be resolved when the network list cannot be fetched: the
// start then skips the registrar's address and still restores the pending names.
TEST_F(EnsServiceTest, AStartWithoutTheNetworkListSkipsTheRegistrarAndRestoresThePendingNames) {
  fake_backend::scriptError("networks_getFlatEthereumChains", -32000, "no networks");
  fake_backend::script("wallet_getPendingTransactions",
                       R"([{"type":"RegisterENS","network_id":1,"hash":"0x01","additionalData":"ada","value":"0"}])");
  // init is called directly because initEns waits for a registrar's answer, which does not come
  // here.
  ASSERT_NO_THROW(ens->init());
  EXPECT_EQ(names(ens->toSeqOfUsernames()), (std::vector<std::string>{"ada@1:"}));
  EXPECT_TRUE(fake_backend::requests("ens_getRegistrarAddress").empty());
}

TEST_F(EnsServiceTest, SentTransactionsAreFollowedToTheirOutcome) {
  initEns();
  // A plain transfer arrives through the same event and must leave no trace among the names.
  sendEvent(sent(SendType::Transfer, "x", "0x0"));
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(ens->toSeqOfUsernames().empty());

  sendEvent(sent(SendType::ENSRegister, "ada", ""));
  sendEvent(sent(SendType::ENSSetPubKey, "bea.eth", "0xb"));
  sendEvent(sent(SendType::ENSRelease, "cy", "0xc", 10));
  EXPECT_EQ(told, (std::vector<std::string>{"sent RegisterENS 1 ada  ", "sent SetPubKey 1 bea.eth 0xb ",
                                            "sent ReleaseENS 10 cy 0xc "}));
  // Registrations and key changes go to ens_add, releases to ens_remove. The backend gets the full
  // name, ada.veltrix.eth, while the event and the pending list keep ada as it was sent.
  EXPECT_EQ(paramsOf("ens_add"), (std::vector<std::string>{R"([1,"ada.veltrix.eth"])", R"([1,"bea.eth"])"}));
  EXPECT_EQ(paramsOf("ens_remove"), std::vector<std::string>{R"([10,"cy.veltrix.eth"])"});

  // A failing backend call and an error of the send: stored all the same.
  told.clear();
  fake_backend::scriptError("ens_add", -32000, "nope");
  sendEvent(sent(SendType::ENSRegister, "dee", "0xd"));
  auto failed = sent(SendType::ENSRegister, "eve", "0xe");
  failed.sendDetails.errorResponse = records::wallet::ErrorResponse{"insufficient funds", "7"};
  sendEvent(failed);
  EXPECT_EQ(told, (std::vector<std::string>{"sent RegisterENS 1 dee 0xd failed to add ens username",
                                            "sent RegisterENS 1 eve 0xe insufficient funds"}));
  // ada, bea.eth and dee make three. eve's send already had an error, so the backend was not asked
  // and that error's text was announced.
  EXPECT_EQ(paramsOf("ens_add").size(), 3u);

  told.clear();
  clearConsole();
  // Pending changes nothing, and a hash that belongs to no name is ignored. "Dropped" is logged as
  // unknown and leaves dee open. The last event has dee's hash but chain 10: entries are kept by
  // name and chain, so "dee-10" is looked up, not found and logged, and dee on chain 1 stays at
  // Sending.
  statusEvent("Pending", "0xb");
  statusEvent("Success", "0xb");
  statusEvent("Failed", "0xc", 10);
  statusEvent("Success", "0xunknown");
  statusEvent("Dropped", "0xd");
  statusEvent("Success", "0xd", 10);
  EXPECT_EQ(told, (std::vector<std::string>{"confirmed SetPubKey bea.eth 0xb", "reverted ReleaseENS cy 0xc"}));
  EXPECT_EQ(consoleLinesWith("unknown status: Dropped").size(), 1u);
  EXPECT_EQ(consoleLinesWith("unknown key: dee-10").size(), 1u);
  EXPECT_EQ(names(ens->toSeqOfUsernames()),
            (std::vector<std::string>{"ada@1:Sending", "bea.eth@1:Success", "cy@10:Failed", "dee@1:Sending",
                                      "eve@1:Sending"}));
  // Names whose transaction ended, well or badly, drop out, which leaves the three still at
  // Sending.
  EXPECT_EQ(names(ens->openPendingUsernames()),
            (std::vector<std::string>{"ada@1:Sending", "dee@1:Sending", "eve@1:Sending"}));
}

}  // namespace
