/*
 * Drives the payment request model as QML does, through invokeMethod and role names, and checks
 * rows, notifications and limits. A tester watches the model while the log collects what it sends;
 * each take() empties the log, so an expectation covers only the steps since the last one. The
 * second test builds a model from a message's requests.
 */
#include "qml_bridge/payment_request_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "bridge_fixture.h"
#include "notification_log_fixture.h"
#include "role_names_pin.h"

using bridge::PaymentRequestModel;
using records::messages::PaymentRequest;

TEST(PaymentRequestModelTest, QmlAddsAndRemovesRequests) {
  PaymentRequestModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  bridge_test::NotificationLog log{model};
  EXPECT_EQ(model.roleNames().value(257), "tokenKey");
  EXPECT_EQ(model.roleNames().value(261), "logoUri");
  bridge_test::expectRoleNames(model, {"tokenKey", "symbol", "amount", "receiver", "logoUri"});

  for (const char* receiver : {"0x1", "0x2", "0x3"})
    QMetaObject::invokeMethod(&model, "addPaymentRequest", Q_ARG(QString, receiver), Q_ARG(QString, "1.5"),
                              Q_ARG(QString, "ETH"), Q_ARG(QString, "ETH"), Q_ARG(QString, "logo"));
  // The call passes no chain, so the row's chainId stays 0.
  EXPECT_EQ(model.items()[0].chainId, 0);
  EXPECT_EQ(model.data(model.index(1), 260), QVariant("0x2"));
  EXPECT_EQ(model.data(model.index(1), 259), QVariant("1.5"));
  // QML outside a delegate reads a row by role name.
  QVariant receiver;
  ASSERT_TRUE(QMetaObject::invokeMethod(&model, "roleValue", Q_RETURN_ARG(QVariant, receiver), Q_ARG(int, 1),
                                        Q_ARG(QString, "receiver")));
  EXPECT_EQ(receiver, QVariant("0x2"));
  EXPECT_EQ(model.roleValue(2, "amount"), QVariant("1.5"));
  EXPECT_FALSE(model.roleValue(1, "nothing").isValid());
  EXPECT_FALSE(model.roleValue(3, "receiver").isValid());
  EXPECT_FALSE(model.roleValue(-1, "receiver").isValid());
  // Drops the entries of the three insertions, so that the next take shows removals alone.
  log.take();

  // -1 and 3 lie just outside rows 0 to 2 and must be ignored without a notification.
  model.removeItemWithIndex(-1);
  model.removeItemWithIndex(3);
  EXPECT_EQ(log.take(), QStringList());
  model.removeItemWithIndex(0);
  EXPECT_EQ(log.take(), QStringList({"remove 0-0"}));
  EXPECT_EQ(model.items()[0].receiver, "0x2");
  EXPECT_EQ(model.items()[1].receiver, "0x3");

  model.clearItems();
  // The second clear finds no rows and still sends a reset.
  model.clearItems();
  EXPECT_EQ(log.take(), QStringList({"reset", "reset"}));
}

TEST(PaymentRequestModelTest, AMessagesModelCopiesItsRequests) {
  std::vector<PaymentRequest> requests{{"0xr", "2", "key", "SNT", "logo", 10}};
  auto model = bridge::newPaymentRequestModel(requests);
  // Changing the source afterwards shows that the model holds its own copy.
  requests[0].amount = "3";
  EXPECT_EQ(model->items()[0].amount, "2");
  EXPECT_EQ(model->items()[0].chainId, 10);
}
