// The second send form's path rows: the role table in its order, the row number and the
// computed time, the value forms of amounts and fees, empty results and out-of-range
// reads, all under Qt's model tester.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "modules/wallet_section/send_new/path_item.h"
#include "modules/wallet_section/send_new/path_model.h"
#include "records/router/router_path_dto.h"

namespace {

using wallet_send_new::PathItem;
using wallet_send_new::PathModel;

// Fills just the three fields that the time cases vary; everything else keeps the PathItem
// defaults.
std::shared_ptr<const PathItem> timed(const char* processor, std::int64_t tx, std::int64_t approval) {
  PathItem fields;
  fields.processorName = processor;
  fields.txEstimatedTime = tx;
  fields.approvalEstimatedTime = approval;
  return wallet_send_new::newPathItem(fields);
}

// Finds the role number by searching roleNames() for the name. QHash::key gives 0 for a name it
// lacks, so a misspelt role reads role 0 instead of failing here.
QVariant at(const PathModel& model, int row, const char* role) {
  return model.index(row, 0).data(model.roleNames().key(role));
}

// Role numbers start one above Qt::UserRole (256) and run without a gap: 57 roles from 257 end at
// 257 + 56 = 313. Inserting a role in the middle shifts every later number, which the spot checks
// along the table catch.
TEST(PathModel, RolesRunFromIndexToEstimatedTimeInTheirOrder) {
  PathModel model;
  const auto names = model.roleNames();
  EXPECT_EQ(names.size(), 57);
  EXPECT_EQ(names.value(257), "index");
  EXPECT_EQ(names.value(258), "processorName");
  EXPECT_EQ(names.value(263), "toChain");
  EXPECT_EQ(names.value(284), "suggestedTxGasAmount");
  EXPECT_EQ(names.value(299), "txTotalFee");
  EXPECT_EQ(names.value(302), "approvalContractAddress");
  EXPECT_EQ(names.value(312), "approvalL1Fee");
  EXPECT_EQ(names.value(313), "estimatedTime");
}

// With 3 s and 2 s, "Paraswap" gives the sum 5, "Hop" gives 4, and the others give the transaction
// time alone. The "hop" row pins that the name is matched by exact case.
TEST(PathModel, EstimatedTimeFollowsTheProcessorAndIndexIsTheRow) {
  PathModel model;
  // Attached before setItems, so the tester also sees the change from empty to filled; in Fatal
  // mode a broken model rule aborts the run.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  struct Case {
    const char* processor;
    std::int64_t expected;
  };
  // Transaction 3 s, approval 2 s.
  const Case cases[] = {{"Hop", 4}, {"Paraswap", 5}, {"hop", 3}, {"Transfer", 3}, {"", 3}};
  std::vector<std::shared_ptr<const PathItem>> items;
  for (const Case& c : cases) items.push_back(timed(c.processor, 3, 2));
  model.setItems(items);
  ASSERT_EQ(model.rowCount(), 5);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(at(model, row, "estimatedTime").toLongLong(), cases[row].expected) << cases[row].processor;
    EXPECT_EQ(at(model, row, "index").toLongLong(), row);
    EXPECT_EQ(at(model, row, "processorName").toString(), QString(cases[row].processor));
  }
}

TEST(PathModel, ARouterPathShowsDecimalDigitsAndNoTokens) {
  records::router::RouterPathDto path;
  path.processorName = "Transfer";
  path.fromChain.chainId = 1;
  path.fromChain.eip1559Enabled = true;
  path.toChain.chainId = 10;
  path.fromToken.symbol = "ETH";
  // A zero amount has to read as the digit "0", not as an empty string.
  path.amountIn = UInt256();
  path.amountOut = UInt256(500);
  path.txFee = UInt256(1000000000);
  path.txGasAmount = 21000;
  path.approvalContractAddress = "0xAbC";
  path.txEstimatedTime = 7;
  auto levels = std::make_shared<records::router::SuggestedLevelsForMaxFeesPerGasDto>();
  // Larger than a signed 32-bit integer holds, so a narrowing conversion on the way to the role
  // would show.
  levels->high = UInt256(3000000000);
  levels->highEstimatedTime = 12;
  path.suggestedLevelsForMaxFeesPerGas = levels;

  PathModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.setItems({wallet_send_new::pathItemFrom(path)});
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(at(model, 0, "amountIn").toString(), "0");
  EXPECT_EQ(at(model, 0, "amountOut").toString(), "500");
  EXPECT_EQ(at(model, 0, "txFee").toString(), "1000000000");
  EXPECT_EQ(at(model, 0, "txGasAmount").toString(), "21000");
  EXPECT_EQ(at(model, 0, "suggestedMaxFeesPerGasHighLevel").toString(), "3000000000");
  EXPECT_EQ(at(model, 0, "suggestedEstimatedTimeHighLevel").toLongLong(), 12);
  // No legacy fee record: zeros.
  EXPECT_EQ(at(model, 0, "suggestedNonEIP1559GasPrice").toString(), "0");
  EXPECT_EQ(at(model, 0, "approvalContractAddress").toString(), "0xAbC");
  EXPECT_EQ(at(model, 0, "fromChain").toLongLong(), 1);
  EXPECT_EQ(at(model, 0, "toChain").toLongLong(), 10);
  EXPECT_TRUE(at(model, 0, "fromChainEIP1559Compliant").toBool());
  // The path's token has the symbol "ETH", yet the role stays empty: the conversion does not carry
  // tokens over.
  EXPECT_EQ(at(model, 0, "fromToken").toString(), "");
  EXPECT_EQ(at(model, 0, "toToken").toString(), "");
  EXPECT_EQ(at(model, 0, "estimatedTime").toLongLong(), 7);
}

TEST(PathModel, OutOfRangeReadsAreEmptyAndAnEmptyListClears) {
  PathModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.setItems({timed("Hop", 1, 0), timed("Hop", 2, 0)});
  // 256 and 314 are the numbers just outside the role range 257 to 313.
  EXPECT_FALSE(model.index(0, 0).data(256).isValid());
  EXPECT_FALSE(model.index(0, 0).data(314).isValid());
  // Row 2 is one past the end. The call goes to model.data directly because QModelIndex::data on
  // an invalid index returns an empty value without asking the model.
  EXPECT_FALSE(model.data(model.index(2, 0), 257).isValid());
  model.setItems({});
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
