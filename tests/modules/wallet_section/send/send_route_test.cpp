// The send screen's route objects: the meta objects of the items, the suggestion and the
// send view in their declared orders; the per-network model's operations, each change
// signalled with exactly its roles, under Qt's model tester; the route model's
// placeholder; the destination chains as text.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>

#include "core/errors.h"
#include "modules/wallet_section/send/gas_estimate_item.h"
#include "modules/wallet_section/send/network_route_model.h"
#include "modules/wallet_section/send/route_results.h"
#include "modules/wallet_section/send/suggested_route_model.h"
#include "modules/wallet_section/send/transaction_routes.h"
#include "modules/wallet_section/send/send_view.h"
#include "qml_bridge/route_error_text.h"
#include "services/wallet_common/currency_amount.h"

namespace {

using namespace send;

// Holds a class's meta object as plain text so that a whole list, order included, can be compared
// at once and a failure prints readable names.
struct MetaLists {
  QStringList signalList, slotList, propertyList;
};

// Starts at the class's own offsets, so what it inherits from QObject is left out. Every method
// that is no signal lands in slotList.
MetaLists metaLists(const QMetaObject& mo) {
  MetaLists lists;
  for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
    const QMetaMethod m = mo.method(i);
    (m.methodType() == QMetaMethod::Signal ? lists.signalList : lists.slotList) << QString::fromLatin1(m.methodSignature());
  }
  for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
    const QMetaProperty p = mo.property(i);
    // Builds name:type, then :w if the property can be written, then the notify signal. A writable
    // one reads sendType:qlonglong:w:sendTypeChanged, and a read-only one lacks the w part.
    lists.propertyList << QString::fromLatin1(p.name()) + ":" + QString::fromLatin1(p.typeName()) +
                            (p.isWritable() ? ":w" : "") + (p.hasNotifySignal() ? ":" + QString::fromLatin1(p.notifySignal().name()) : "");
  }
  return lists;
}

TEST(SendRouteItems, MetaObjectsInTheirOrder) {
  const MetaLists gas = metaLists(GasFeesItem::staticMetaObject);
  EXPECT_TRUE(gas.signalList.isEmpty());
  EXPECT_EQ(gas.slotList, (QStringList{"getGasPrice()", "getBaseFee()", "getMaxPriorityFeePerGas()", "getMaxFeePerGasL()",
                                    "getMaxFeePerGasM()", "getMaxFeePerGasH()", "getL1GasFee()", "getEip1559Enabled()"}));
  EXPECT_EQ(gas.propertyList.size(), 8);
  EXPECT_EQ(QString(GasFeesItem::staticMetaObject.className()), "send::GasFeesItem");

  const MetaLists route = metaLists(SuggestedRouteItem::staticMetaObject);
  ASSERT_EQ(route.signalList.size(), 24);
  ASSERT_EQ(route.slotList.size(), 24);
  ASSERT_EQ(route.propertyList.size(), 24);
  EXPECT_EQ(route.signalList.first(), "bridgeNameChanged()");
  EXPECT_EQ(route.signalList.last(), "approvalL1FeeInWeiChanged()");
  // The odd lower case in getfromNetwork() is part of the declared name. Meta-object lookups are
  // by exact text, so changing the spelling would break callers that use it.
  EXPECT_EQ(route.slotList.mid(0, 4), (QStringList{"getBridgeName()", "getTool()", "getfromNetwork()", "getToNetwork()"}));
  EXPECT_EQ(route.propertyList.mid(2, 1), (QStringList{"fromNetwork:qlonglong:fromNetworkChanged"}));
  EXPECT_EQ(route.propertyList.mid(8, 1), (QStringList{"gasFees:QVariant:gasFeesChanged"}));
  const int fromNetwork = SuggestedRouteItem::staticMetaObject.indexOfProperty("fromNetwork");
  EXPECT_EQ(QString(SuggestedRouteItem::staticMetaObject.property(fromNetwork).name()), "fromNetwork");

  EXPECT_EQ(metaLists(GasEstimateItem::staticMetaObject).slotList,
            (QStringList{"getTotalFeesInNativeCrypto()", "getTotalTokenFees()", "getTotalTime()"}));

  const MetaLists routes = metaLists(TransactionRoutes::staticMetaObject);
  EXPECT_EQ(routes.signalList, (QStringList{"uuidChanged()", "suggestedRoutesChanged()", "gasTimeEstimateChanged()",
                                         "amountToReceiveChanged()", "toNetworksChanged()", "rawPathsChanged()"}));
  EXPECT_EQ(routes.slotList, (QStringList{"getUuid()", "getSuggestedRoutes()", "getGasTimeEstimate()",
                                       "getAmountToReceive()", "getToNetworks()", "getRawPaths()"}));
  // The property and its signal do not share a stem: toNetworksRouteModel is announced by
  // toNetworksChanged.
  EXPECT_EQ(routes.propertyList.at(4), "toNetworksRouteModel:QVariant:toNetworksChanged");
}

TEST(SendRouteItems, TheSendViewsMetaObject) {
  const MetaLists view = metaLists(View::staticMetaObject);
  EXPECT_EQ(QString(View::staticMetaObject.className()), "send::View");
  EXPECT_EQ(view.signalList,
            (QStringList{"selectedSenderAccountAddressChanged()", "selectedReceiveAccountAddressChanged()",
                         "fromNetworksRouteModelChanged()", "toNetworksRouteModelChanged()", "selectedAssetKeyChanged()",
                         "showUnPreferredChainsChanged()", "sendTypeChanged()", "selectedRecipientChanged()",
                         "transactionSent(QString,qlonglong,bool,QString,QString)",
                         "signingRequested(QString,QString,QString,QString)",
                         "suggestedRoutesReady(QVariant,QString,QString)", "transactionSendingComplete(QString,QString)"}));
  ASSERT_EQ(view.slotList.size(), 27);
  EXPECT_EQ(view.slotList.at(4), "getfromNetworksRouteModel()");
  EXPECT_EQ(view.slotList.at(5), "gettoNetworksRouteModel()");
  EXPECT_EQ(view.slotList.at(19), "suggestedRoutes(QString,QString,QString,QString,QString)");
  EXPECT_EQ(view.slotList.at(24),
            "fetchSuggestedRoutesWithParameters(QString,QString,QString,QString,QString,QString,QString,qlonglong,"
            "qlonglong,qlonglong,QString,QString)");
  EXPECT_EQ(view.slotList.last(), "setReceiverAccount(QString)");
  EXPECT_EQ(view.propertyList,
            (QStringList{"selectedSenderAccountAddress:QString:selectedSenderAccountAddressChanged",
                         "selectedReceiveAccountAddress:QString:selectedReceiveAccountAddressChanged",
                         "fromNetworksRouteModel:QVariant:fromNetworksRouteModelChanged",
                         "toNetworksRouteModel:QVariant:toNetworksRouteModelChanged",
                         "selectedAssetKey:QString:w:selectedAssetKeyChanged",
                         "showUnPreferredChains:bool:showUnPreferredChainsChanged",
                         "sendType:qlonglong:w:sendTypeChanged", "selectedRecipient:QString:w:selectedRecipientChanged"}));
  View v;
  QSignalSpy sendType(&v, &View::sendTypeChanged);
  // setProperty goes through the meta object as QML does. It returns true where a write accessor
  // exists; the sender address has none, so the write below returns false and the value stays
  // empty.
  EXPECT_TRUE(v.setProperty("sendType", qlonglong(5)));
  EXPECT_EQ(v.getSendType(), 5);
  EXPECT_EQ(sendType.count(), 1);
  EXPECT_FALSE(v.setProperty("selectedSenderAccountAddress", QString("0xa")));
  EXPECT_EQ(v.getSelectedSenderAccountAddress(), "");
}

// Varies only the chain and the preferred flag and leaves the rest empty, so a role seen in a
// later change comes from the operation under test.
std::shared_ptr<NetworkRouteItem> row(std::int64_t chainId, bool preferred = true) {
  return newNetworkRouteItem(chainId, 1, preferred, nullptr, "", "", {});
}

// The model is declared first because the tester and the spy take its address when they are built,
// and it must also outlive them. With Fatal reporting, a model that breaks Qt's rules aborts the
// run.
class NetworkRouteModelTest : public ::testing::Test {
 protected:
  NetworkRouteModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};
  // Each dataChanged as "row:roles".
  QStringList changes() {
    // Reads the row from the top-left index and the roles from the third argument, then clears the
    // spy. Each call thus returns only what happened since the last one: a change of role 258 in
    // row 1 reads 1:258.
    QStringList out;
    for (const auto& args : changed) {
      QStringList roles;
      for (int role : args.at(2).value<QList<int>>()) roles << QString::number(role);
      out << QString::number(args.at(0).toModelIndex().row()) + ":" + roles.join(",");
    }
    changed.clear();
    return out;
  }
};

TEST_F(NetworkRouteModelTest, RowsWithTheirRolesAndCount) {
  QSignalSpy count(&model, &NetworkRouteModel::countChanged);
  auto first = row(1);
  first->toNetworks = {1, 10, 42161};
  first->amountOut = "5";
  model.setItems({first, row(10, false)});
  EXPECT_EQ(count.count(), 1);
  EXPECT_EQ(model.getCount(), 2);
  // The roles start one above Qt::UserRole, which is 256. The tests below use the bare numbers:
  // 258 enabled, 259 preferred, 260 gas, 261 balance, 262 amount in, 263 amount out, 264
  // destinations.
  EXPECT_EQ(model.roleNames().value(257), "chainId");
  EXPECT_EQ(model.roleNames().value(264), "toNetworks");
  EXPECT_EQ(model.data(model.index(0), 264).toString(), "1:10:42161");
  EXPECT_EQ(model.data(model.index(0), 263).toString(), "5");
  EXPECT_EQ(model.data(model.index(1), 259).toBool(), false);
  EXPECT_TRUE(model.data(model.index(1), 258).toBool());  // enabled and with gas from the start
  EXPECT_TRUE(model.data(model.index(1), 260).toBool());
  // A row past the end and an unknown role both give an invalid variant, so a caller need not
  // check either first.
  EXPECT_FALSE(model.data(model.index(2), 257).isValid());
  EXPECT_FALSE(model.data(model.index(0), 300).isValid());
}

TEST_F(NetworkRouteModelTest, EnablingOneChainSignalsOnlyTheRowsThatChange) {
  model.setItems({row(1), row(10), row(1)});
  changed.clear();
  // All rows start enabled, so choosing chain 1 changes only row 1, which is chain 10. Both rows
  // of chain 1 already have the right value and stay silent.
  model.setRouteEnabledChain(1);
  EXPECT_EQ(changes(), (QStringList{"1:258"}));
  EXPECT_EQ(model.getRouteEnabledNetworkChainId(), 1);
  model.setRouteEnabledChain(1);
  EXPECT_TRUE(changes().isEmpty());
  // No row has chain 999, so the two rows still enabled are switched off. With none left enabled,
  // the getter answers 0.
  model.setRouteEnabledChain(999);
  EXPECT_EQ(changes(), (QStringList{"0:258", "2:258"}));
  EXPECT_EQ(model.getRouteEnabledNetworkChainId(), 0);
}

TEST_F(NetworkRouteModelTest, ResetsClearThePathDataRoleByRole) {
  auto dirty = row(1, false);
  // The test and the model share this item, so writing its fields here or later changes the
  // model's row without a signal. Only the resets announce anything.
  dirty->amountIn = "1";
  dirty->amountOut = "2";
  dirty->hasGas = false;
  dirty->isRouteEnabled = false;
  auto clean = row(10);
  model.setItems({dirty, clean});
  changed.clear();
  model.resetPathData();
  // One signal for the row, with the roles in the order they were cleared. The enabled flag is no
  // path data and stays off until resetRoutes; the clean row is not mentioned.
  EXPECT_EQ(changes(), (QStringList{"0:262,263,260"}));
  EXPECT_FALSE(dirty->isRouteEnabled);
  dirty->toNetworks = {1};
  model.resetRoutes();
  EXPECT_EQ(changes(), (QStringList{"0:264,258,259"}));
  model.resetRoutes();
  EXPECT_TRUE(changes().isEmpty());
}

TEST_F(NetworkRouteModelTest, BalancesChangeOnlyWhenTheyDiffer) {
  model.setItems({row(1), row(1)});
  changed.clear();
  const auto balance = wallet_common::newCurrencyAmount(1.5, "eth", "ETH", 4, false);
  model.updateTokenBalanceForChain(1, balance);
  EXPECT_EQ(changes(), (QStringList{"0:261"}));  // the first row of the chain only
  // A different object with equal values counts as no change, so the comparison is by content and
  // not by pointer. The next call differs in its last flag alone, and that is enough to signal.
  model.updateTokenBalanceForChain(1, wallet_common::newCurrencyAmount(1.5, "eth", "ETH", 4, false));
  EXPECT_TRUE(changes().isEmpty());
  model.updateTokenBalanceForChain(1, wallet_common::newCurrencyAmount(1.5, "eth", "ETH", 4, true));
  EXPECT_EQ(changes(), (QStringList{"0:261"}));
  model.updateTokenBalanceForChain(7, balance);
  EXPECT_TRUE(changes().isEmpty());
}

// A result's paths on the route rows: amounts in and destinations on the source chain's
// rows, the amounts out summed on the destination's, gas as the router's error says;
// each row signalled once with what changed, and the earlier result's data gone.
TEST_F(NetworkRouteModelTest, PathsLandOnTheirChainsRowsWithGasFromTheError) {
  NetworkRouteModel to;
  QAbstractItemModelTester toTester(&to, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.setItems({row(1), row(10), row(42161)});
  to.setItems({row(1), row(10)});
  auto path = [](std::int64_t from, std::int64_t dest, const char* in, const char* out) {
    SuggestedRoute fields;
    fields.fromNetwork = from;
    fields.toNetwork = dest;
    fields.amountIn = in;
    fields.amountOut = out;
    return std::make_shared<SuggestedRouteItem>(fields);
  };
  SuggestedRouteModel paths;
  // Two paths leave chain 1 and two arrive on chain 10. That gives a source row written twice and
  // a destination row that has to add 6 and 2^64.
  paths.setItems({path(1, 10, "7", "6"), path(10, 10, "3", "18446744073709551616"), path(1, 1, "9", "9")});
  changed.clear();
  updatedNetworksWithRoutes(model, to, paths, getChainsWithNoGasFromError("WR-002", R"({"token":"ETH","chainId":10})"));
  EXPECT_EQ(model.data(model.index(0), 262).toString(), "9") << "the later path's amount replaces";
  EXPECT_EQ(model.data(model.index(0), 264).toString(), "10:1");
  EXPECT_TRUE(model.data(model.index(0), 260).toBool());
  EXPECT_FALSE(model.data(model.index(1), 260).toBool()) << "chain 10 has no gas";
  EXPECT_TRUE(model.data(model.index(2), 260).toBool()) << "a chain no path leaves keeps its gas";
  EXPECT_EQ(to.data(to.index(0), 263).toString(), "9");
  // 18446744073709551616 is 2^64 and already past a 64-bit integer; with the 6 of the first path
  // it makes 18446744073709551622.
  EXPECT_EQ(to.data(to.index(1), 263).toString(), "18446744073709551622") << "summed in 256 bits";
  // One signal per path, in path order. Row 0 appears twice because two paths start on chain 1,
  // and row 1 has the extra role 260 because its gas flag went off.
  EXPECT_EQ(changes(), (QStringList{"0:262,264", "1:262,264,260", "0:262,264"}));

  // The next result starts from clean rows.
  paths.setItems({path(42161, 1, "1", "1")});
  // An empty list names no chain without gas, so chain 10 gets its flag back. The sum for chain 1
  // starts again at 1 instead of adding to the earlier 9.
  updatedNetworksWithRoutes(model, to, paths, {});
  EXPECT_EQ(model.data(model.index(0), 264).toString(), "");
  EXPECT_TRUE(model.data(model.index(1), 260).toBool());
  EXPECT_EQ(model.data(model.index(2), 262).toString(), "1");
  EXPECT_EQ(to.data(to.index(0), 263).toString(), "1");
  EXPECT_EQ(to.data(to.index(1), 263).toString(), "");
}

// The chain a WR-002 answer names, and the one text every form shows for the answer:
// that chain in words, else the router's words, its code, or the form's fallback.
TEST(RouteErrors, OnlyAWr002AnswerNamesAChainWithoutGas) {
  // chains is how many entries the error yields, chain and token what the entry holds, and shown
  // the text for the user. Where chains is 0 the two middle values are not compared.
  struct Case {
    const char* code;
    const char* description;
    std::size_t chains;
    std::int64_t chain;
    const char* token;
    const char* shown;
  };
  // Both keys must be present for a chain to be named. If they are there with the wrong types, as
  // in the second case, an entry still comes back with chain 0 and an empty token, and the text
  // shown is the raw description. An empty description gives way to the code, and an empty code to
  // the fallback.
  const Case cases[] = {
      {"WR-002", R"({"token":"ETH","chainId":10})", 1, 10, "ETH", "not enough ETH to pay the fees on chain 10"},
      {"WR-002", R"({"token":5,"chainId":"10"})", 1, 0, "", R"({"token":5,"chainId":"10"})"},
      {"WR-001", R"({"token":"ETH","chainId":10})", 0, 0, "", R"({"token":"ETH","chainId":10})"},
      {"WR-002", "not json", 0, 0, "", "not json"},
      {"WR-002", R"({"token":"ETH"})", 0, 0, "", R"({"token":"ETH"})"},
      {"WR-002", "[1]", 0, 0, "", "[1]"},
      {"WR-002", "", 0, 0, "", "WR-002"},
      {"WR-007", "", 0, 0, "", "WR-007"},
      {"", "", 0, 0, "", "no route"},
      {"WR-005", "insufficient balance", 0, 0, "", "insufficient balance"},
      {"WR-002", R"({"token":"ETH","chainId":11155111})", 1, 11155111, "ETH",
       "not enough ETH to pay the fees on chain 11155111"},
      {"WR-002", "insufficient balance", 0, 0, "", "insufficient balance"},
      {"WR-002", R"({"chainId":10})", 0, 0, "", R"({"chainId":10})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bridge::routeErrorText(c.code, c.description, "no route").toStdString(), c.shown) << c.code << " " << c.description;
    const auto chains = getChainsWithNoGasFromError(c.code, c.description);
    ASSERT_EQ(chains.size(), c.chains) << c.description;
    // Without an entry there is no chains[0] to read.
    if (c.chains == 0) continue;
    EXPECT_EQ(chains[0].first, c.chain) << c.description;
    EXPECT_EQ(chains[0].second, c.token) << c.description;
  }
}

TEST(NetworkRouteItems, DestinationChainsAsText) {
  auto item = row(1);
  item->setToNetworks("8453");
  EXPECT_EQ(item->toNetworks, (std::vector<std::int64_t>{8453}));
  item->setToNetworks("");
  EXPECT_TRUE(item->toNetworks.empty());
  item->setToNetworks("1:10");
  EXPECT_EQ(item->toNetworksText(), "1:10");
  // An empty piece in the middle, an empty piece at the end, a piece without digits and one with
  // trailing letters. Each must throw: 2a is not read as 2.
  for (const char* bad : {"1::10", "1:", "x", "1:2a"}) {
    try {
      item->setToNetworks(bad);
      ADD_FAILURE() << bad;
    } catch (const ValueError& e) {
      // rfind with position 0 can match only at the start, so this tests for a prefix. What
      // follows it in the message is left open.
      EXPECT_EQ(std::string(e.what()).rfind("invalid integer: ", 0), 0u) << bad;
    }
  }
  // The last value tried was 1:2a. The old list is emptied first, 1 is stored, then 2a throws, so
  // a failed call leaves a partial list and not the former one.
  EXPECT_EQ(item->toNetworks, (std::vector<std::int64_t>{1}));  // the pieces before the bad one stay
}

TEST(SuggestedRouteModels, RowsAndThePlaceholder) {
  SuggestedRouteModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // The model is still empty, so each call makes a new placeholder. It comes with a gas fee object
  // of its own, all zeros, so reading through route and fees never meets null.
  auto* first = model.firstItem().value<QObject*>();
  auto* second = model.firstItem().value<QObject*>();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  auto* fees = first->property("gasFees").value<QObject*>();
  ASSERT_TRUE(fees);
  EXPECT_EQ(fees->property("maxFeePerGasM").toDouble(), 0.0);
  EXPECT_FALSE(fees->property("eip1559Enabled").toBool());

  SuggestedRoute fields;
  fields.bridgeName = "Transfer";
  fields.fromNetwork = 10;
  GasFees levels;
  levels.maxFeePerGasM = 2;
  fields.gasFees = std::make_shared<GasFeesItem>(levels);
  auto shared = fields.gasFees;
  auto item = std::make_shared<SuggestedRouteItem>(fields);
  auto other = std::make_shared<SuggestedRouteItem>(fields);
  QSignalSpy count(&model, &SuggestedRouteModel::countChanged);
  model.setItems({item, other});
  EXPECT_EQ(count.count(), 1);
  EXPECT_EQ(model.roleNames().value(257), "route");
  auto* read = model.data(model.index(0), 257).value<QObject*>();
  // The model hands out the item itself, not a copy, and the reads below must not raise its change
  // signal. Once a row exists, firstItem returns that same item instead of a placeholder.
  EXPECT_EQ(read, item.get());
  QSignalSpy fromChanged(item.get(), &SuggestedRouteItem::fromNetworkChanged);
  EXPECT_EQ(read->property("fromNetwork").toLongLong(), 10);
  EXPECT_EQ(fromChanged.count(), 0);
  EXPECT_EQ(model.firstItem().value<QObject*>(), item.get());
  // Both items share the levels; the second keeps them when the first goes.
  model.setItems({other});
  item.reset();
  EXPECT_EQ(other->getGasFees().value<QObject*>()->property("maxFeePerGasM").toDouble(), 2.0);
}

TEST(TransactionRoutesObject, HoldsItsSuggestion) {
  // The amount is 10 to the power 18 and comes back as decimal text: a 1 with eighteen zeros, with
  // no decimals applied.
  auto routes = newTransactionRoutes("u1", std::make_shared<SuggestedRouteModel>(),
                                     std::make_shared<GasEstimateItem>(GasEstimate{0.5, 1.0, 12}),
                                     UInt256::pow10(18), std::make_shared<NetworkRouteModel>(), "[]");
  EXPECT_EQ(routes->getAmountToReceive(), "1000000000000000000");
  EXPECT_EQ(routes->property("toNetworksRouteModel").value<QObject*>() != nullptr, true);
  EXPECT_EQ(routes->getGasTimeEstimate().value<QObject*>()->property("totalTime").toLongLong(), 12);
  View view;
  QSignalSpy ready(&view, &View::suggestedRoutesReady);
  // Storing the routes is what raises suggestedRoutesReady, once, with the very object that was
  // passed in as the first argument.
  view.setTransactionRoutes(routes, "", "");
  ASSERT_EQ(ready.count(), 1);
  EXPECT_EQ(ready.at(0).at(0).value<QObject*>(), routes.get());
}

}  // namespace
