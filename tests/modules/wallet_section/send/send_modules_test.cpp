// Both send modules on the event bus: loading and its report, the report of a sent or
// failed transaction with the send under way, and a route request that starts afresh.
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/send/module.h"
#include "modules/wallet_section/send/view.h"
#include "modules/wallet_section/send_new/module.h"
#include "modules/wallet_section/send_new/view.h"
#include "records/wallet/transaction_event_args.h"
#include "services/global/qml_engine.h"

namespace {

using records::wallet::TransactionArgs;

class SectionStub : public wallet_section::AccessInterface {
 public:
  void sendModuleDidLoad() override { ++sendReports; }
  int sendReports = 0;
};

// A send that failed before a transaction went out: no sent transaction, an error.
TransactionArgs failedSend(const std::string& uuid, const std::string& error) {
  TransactionArgs args;
  args.sendDetails.uuid = uuid;
  args.sendDetails.fromChain = 10;
  args.sendDetails.errorResponse = records::wallet::ErrorResponse{error, "code-1"};
  return args;
}

TransactionArgs sentApproval(const std::string& uuid, std::int64_t chainId, const std::string& hash) {
  TransactionArgs args;
  args.sendDetails.uuid = uuid;
  args.sendDetails.fromChain = chainId;
  records::wallet::RouterTransactionDetailsDto sent;
  sent.hash = hash;
  sent.approvalTx = true;
  args.sentTransaction = sent;
  return args;
}

// The send under way as the transfer steps leave it.
void startSend(wallet_send::InFlightSend& send, const std::string& uuid) {
  send.data.uuid = uuid;
  send.data.keyUid = "0xkey";
  send.data.address = "0xfrom";
  send.data.signatures = {{"0xhash", ""}};
  send.transferStarted = true;
}

class SendModulesTest : public ::testing::Test {
 protected:
  void TearDown() override { global::destroyEngine(); }

  template <class M>
  std::unique_ptr<M> make() {
    return std::make_unique<M>(section, events, nullptr,
                               [this](transaction::Service*, const wallet_send::SuggestedRoutesRequest& r) {
                                 if (onRequest) onRequest();
                                 requests.push_back(r);
                               });
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  SectionStub section;
  std::vector<wallet_send::SuggestedRoutesRequest> requests;
  // Runs as the request reaches the transaction service.
  std::function<void()> onRequest;
};

QObject* contextObject(const char* name) {
  return global::getEngine().rootContext()->contextProperty(name).value<QObject*>();
}

TEST_F(SendModulesTest, LoadSetsTheViewAndReportsOnce) {
  auto send = make<wallet_send::Module>();
  auto sendNew = make<wallet_send_new::Module>();
  EXPECT_FALSE(send->isLoaded());
  EXPECT_FALSE(sendNew->isLoaded());
  send->load();
  EXPECT_TRUE(send->isLoaded());
  EXPECT_EQ(section.sendReports, 1);
  sendNew->load();
  EXPECT_TRUE(sendNew->isLoaded());
  EXPECT_EQ(section.sendReports, 2);
  EXPECT_EQ(contextObject("walletSectionSend"), static_cast<QObject*>(send->view()));
  EXPECT_EQ(contextObject("walletSectionSendNew"), static_cast<QObject*>(sendNew->view()));
  // The first module alone follows the enabled networks.
  EXPECT_EQ(events->handlerCount("walletAccount/networkEnabledUpdated"), 1u);
  for (const char* name : {"transactionSent", "suggestedRoutesReady", "signRouterTransactions", "transactionStatusChanged"})
    EXPECT_EQ(events->handlerCount(name), 2u) << name;
}

// The same steps for both modules: a failed send reports the send under way, with
// chain 0 and no hash, and empties the record; an approval with a hash reports the
// event's values and keeps only the uuid.
template <class M>
void checkTransactionReports(std::unique_ptr<M> module, EventEmitter& events) {
  module->load();
  QSignalSpy sent(module->view(), &std::remove_reference_t<decltype(*module->view())>::transactionSent);

  startSend(module->inFlight(), "uuid-in-flight");
  events.emitEvent("transactionSent", failedSend("uuid-of-event", "insufficient funds"));
  ASSERT_EQ(sent.count(), 1);
  EXPECT_EQ(sent[0], (QVariantList{"uuid-in-flight", qlonglong(0), false, QString(), "insufficient funds"}));
  EXPECT_TRUE(module->inFlight().data.uuid.empty());
  EXPECT_TRUE(module->inFlight().data.keyUid.empty());
  EXPECT_FALSE(module->inFlight().transferStarted);

  startSend(module->inFlight(), "uuid-approve");
  events.emitEvent("transactionSent", sentApproval("uuid-approve", 42161, "0xapprovehash"));
  ASSERT_EQ(sent.count(), 2);
  EXPECT_EQ(sent[1], (QVariantList{"uuid-approve", qlonglong(42161), true, "0xapprovehash", QString()}));
  EXPECT_EQ(module->inFlight().data.uuid, "uuid-approve");
  EXPECT_TRUE(module->inFlight().data.keyUid.empty());
  EXPECT_TRUE(module->inFlight().data.address.empty());
  EXPECT_TRUE(module->inFlight().data.signatures.empty());
  EXPECT_FALSE(module->inFlight().transferStarted);

  // The transaction that follows the approval, sent: the record is emptied whole.
  auto follow = sentApproval("uuid-approve", 42161, "0xsendhash");
  follow.sentTransaction->approvalTx = false;
  events.emitEvent("transactionSent", follow);
  EXPECT_EQ(sent[2], (QVariantList{"uuid-approve", qlonglong(42161), false, "0xsendhash", QString()}));
  EXPECT_TRUE(module->inFlight().data.uuid.empty());
}

TEST_F(SendModulesTest, FirstModuleReportsSentAndFailedTransactions) {
  checkTransactionReports(make<wallet_send::Module>(), *events);
}

TEST_F(SendModulesTest, SecondModuleReportsSentAndFailedTransactions) {
  checkTransactionReports(make<wallet_send_new::Module>(), *events);
}

TEST_F(SendModulesTest, RouteRequestEmptiesTheSendUnderWayFirstAndHandsOnEveryValue) {
  auto send = make<wallet_send::Module>();
  send->load();
  startSend(send->inFlight(), "uuid-old");
  bool emptiedFirst = false;
  onRequest = [&] { emptiedFirst = send->inFlight().data.uuid.empty() && send->inFlight().data.keyUid.empty(); };

  send->view()->suggestedRoutes("uuid-new", 8, "0xfrom", "0xto", "ETH", true, "1000", "USDX", "2000", 10, 42161, 0.5);
  EXPECT_TRUE(emptiedFirst);
  EXPECT_TRUE(send->inFlight().data.uuid.empty());
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.uuid, "uuid-new");
  EXPECT_EQ(r.sendType, 8);
  EXPECT_EQ(r.senderAddress, "0xfrom");
  EXPECT_EQ(r.receiverAddress, "0xto");
  EXPECT_EQ(r.tokenGroupKey, "ETH");
  EXPECT_TRUE(r.isOwnerToken);
  EXPECT_EQ(r.amountIn, "1000");
  EXPECT_EQ(r.toTokenGroupKey, "USDX");
  EXPECT_EQ(r.amountOut, "2000");
  EXPECT_EQ(r.fromChainId, 10);
  EXPECT_EQ(r.toChainId, 42161);
  EXPECT_DOUBLE_EQ(r.slippagePercentage, 0.5);
  EXPECT_TRUE(r.extraValue.empty());
  EXPECT_TRUE(r.extraParams.empty());
}

TEST_F(SendModulesTest, FilterChangeSelectsTheFirstAddressOnlyWhenChanged) {
  auto send = make<wallet_send::Module>();
  send->load();
  QSignalSpy sender(send->view(), &wallet_send::View::selectedSenderAccountAddressChanged);
  send->filterChanged({"0xa", "0xb"}, false);
  send->filterChanged({}, true);
  EXPECT_EQ(sender.count(), 0);
  send->filterChanged({"0xa", "0xb"}, true);
  EXPECT_EQ(sender.count(), 1);
  EXPECT_EQ(send->view()->getSelectedSenderAccountAddress(), "0xa");
  EXPECT_EQ(send->view()->getSelectedReceiveAccountAddress(), "0xa");
}

TEST_F(SendModulesTest, DeletedModuleHearsNoMoreEvents) {
  auto send = make<wallet_send::Module>();
  auto sendNew = make<wallet_send_new::Module>();
  send->load();
  sendNew->load();
  send->destroy();
  sendNew->destroy();
  EXPECT_EQ(send->view(), nullptr);
  EXPECT_NO_THROW(events->emitEvent("transactionSent", failedSend("u", "e")));
  EXPECT_NO_THROW(events->emitEvent("walletAccount/networkEnabledUpdated", Args()));
  EXPECT_EQ(events->handlerCount("transactionSent"), 0u);
}

TEST(SendInterfacesTest, UnansweredOperationsRaiseNoImplementation) {
  wallet_send::AccessInterface send;
  wallet_send_new::AccessInterface sendNew;
  try {
    send.resetData();
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: resetData");
  }
  EXPECT_THROW(send.reevaluateSwap("u", 1, false), ValueError);
  EXPECT_THROW((void)sendNew.getEstimatedTime(1, "1"), ValueError);
  EXPECT_THROW(sendNew.destroy(), ValueError);
}

}  // namespace
