// What the dapp screens make of a dapp's texts: only https and image-data icons are
// shown (never a local file), a challenge's size counts characters and lines, a
// transaction's value reads as ether only when it is a quantity, a transaction is a JSON
// object or none, a payload that is not a JSON object reads as an empty one; a transaction's first field
// that is no hex quantity (or data that is no hex bytes) is named, and its data reads
// as its size, its first bytes and its method selector.
#include <tuple>
#include <vector>

#include "tests/ui/script_library.h"

namespace {

class DappTexts : public ui_test::ScriptLibrary {
 protected:
  DappTexts() : ScriptLibrary("ui/wallet_section/dapps/dapp_texts.js") {}
  QString call(const char* function, const QString& argument) { return ScriptLibrary::call(function, {argument}); }
};

TEST_F(DappTexts, ImagesOnlyFromHttpsOrImageData) {
  const std::vector<std::pair<QString, QString>> cases{
      {"https://dapp.example/icon.png", "https://dapp.example/icon.png"},
      {"HTTPS://dapp.example/i.png", "HTTPS://dapp.example/i.png"},
      {"data:image/png;base64,AAAA", "data:image/png;base64,AAAA"},
      {"file:///tmp/icon.png", ""},
      {"FILE:///home/user/.ssh/id_rsa", ""},
      {"http://dapp.example/icon.png", ""},
      {"data:text/html,<script>", ""},
      {"https://", ""},
      {"javascript:alert(1)", ""},
      {" https://dapp.example/i.png", ""},
      {"", ""},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(call("safeImage", url), shown) << url.toStdString();
}

// How long a challenge is, as the person reads it: a character outside the first plane
// is one character, not two; a lone half of a pair still counts; lines are the line
// feeds and one.
TEST_F(DappTexts, ATextsSizeCountsCharactersAndLines) {
  const std::vector<std::tuple<QString, int, int>> cases{
      {"", 0, 0},
      {"hi", 2, 1},
      {"a\nb\n", 4, 3},
      {"a\r\nb", 4, 2},
      {QString::fromUtf8("😀é"), 2, 1},
      {QString(QChar(0xD800)) + "x" + QString(QChar(0xDC00)), 3, 1},
      {QString(65536, 'a'), 65536, 1},
  };
  for (const auto& [text, characters, lines] : cases) {
    const QJSValue size = engine.globalObject().property("textSize").call({text});
    EXPECT_EQ(size.property("characters").toInt(), characters) << text.left(20).toStdString();
    EXPECT_EQ(size.property("lines").toInt(), lines) << text.left(20).toStdString();
  }
}

// A dapp's transaction is a JSON object; a list, a number or no JSON holds none, and is
// never read as the empty transaction (which would create a contract).
TEST_F(DappTexts, ATransactionIsAnObjectOrNone) {
  const std::vector<std::pair<QString, bool>> cases{
      {R"({"from":"0x1","to":"0x2"})", true},
      {"{}", true},
      {"[" + QString("1,").repeated(100000) + "1]", false},
      {"[]", false},
      {"3", false},
      {"null", false},
      {"\"{}\"", false},
      {"not json", false},
      {"", false},
  };
  for (const auto& [text, holds] : cases) {
    const QJSValue tx = engine.globalObject().property("transactionOf").call({text});
    EXPECT_EQ(!tx.isNull(), holds) << text.left(20).toStdString();
    if (holds) EXPECT_TRUE(tx.isObject() && !tx.isArray());
  }
}

// Only a hex quantity of at most 256 bits goes to the reader of wei; anything else is
// shown as the dapp wrote it, never read as some amount.
TEST_F(DappTexts, TransactionValuesReadAsEtherOnlyWhenTheyAreQuantities) {
  // The reader's own forms, every decimal place written.
  const QJSValue toEther = engine.evaluate(R"((function(wei) {
    return { "0x0": "0.000000000000000000", "0x6f05b59d3b20000": "0.500000000000000000",
             "0x1bc16d674ec80000": "2.000000000000000000", "0x10": "0.000000000000000016" }[wei] || "1200"
  }))");
  const std::vector<std::pair<QString, QString>> cases{
      {"0x0", "0"},
      {"0x6f05b59d3b20000", "0.5"},
      {"0x1bc16d674ec80000", "2"},
      {"0x10", "0.000000000000000016"},
      {"0x" + QString(64, 'f'), "1200"},
      {"0x1" + QString(64, '0'), ""},
      {"0x", ""},
      {"0xzz", ""},
      {"500000000000000000", ""},
      {"0x10 ", ""},
      {"-0x1", ""},
  };
  for (const auto& [value, shown] : cases)
    EXPECT_EQ(ScriptLibrary::call("etherValue", {value, toEther}), shown) << value.toStdString();
  // A missing value is no value: zero, as the transaction sends it.
  EXPECT_EQ(ScriptLibrary::call("etherValue", {QJSValue(QJSValue::UndefinedValue), toEther}), "0");
}

TEST_F(DappTexts, ATransactionsFirstFieldThatIsNoQuantityIsNamed) {
  const std::vector<std::pair<const char*, QString>> cases{
      {R"({"from":"0x1","to":"0x2"})", ""},
      {R"({"value":"0x0","gas":"0x5208","gasPrice":"0x1","nonce":"0x0","data":"0x"})", ""},
      {R"({"maxFeePerGas":"0x77359400","maxPriorityFeePerGas":"0x3b9aca00","data":"0xA9059CBB"})", ""},
      {R"({"value":"1.5"})", "value"},
      {R"({"value":"0x"})", "value"},
      {R"({"gas":"21000"})", "gas"},
      {R"({"gas":21000})", "gas"},
      {R"({"gasLimit":"0xzz"})", "gasLimit"},
      {R"({"gasPrice":"-0x1"})", "gasPrice"},
      {R"({"maxFeePerGas":"0x1 "})", "maxFeePerGas"},
      {R"({"maxPriorityFeePerGas":""})", "maxPriorityFeePerGas"},
      {R"({"nonce":"0x1"})", ""},
      {R"({"nonce":"7"})", "nonce"},
      {R"({"gas":"0x1","value":"ten"})", "value"},
      {R"({"data":"0xa9059cbz"})", "data"},
      {R"({"data":"0xabc"})", "data"},
      {R"({"data":"a9059cbb"})", "data"},
      {R"({"input":"0x12"})", ""},
      {R"({"input":"nope"})", "data"},
  };
  for (const auto& [tx, field] : cases) {
    const QJSValue parsed = engine.globalObject().property("parsed").call({QString::fromUtf8(tx)});
    EXPECT_EQ(ScriptLibrary::call("badField", {parsed}), field) << tx;
  }
}

TEST_F(DappTexts, DataReadsAsItsSizeFirstBytesAndSelector) {
  struct Case {
    QString tx;
    int size;
    QString head;
    QString selector;
  };
  const QString long_ = "0xA9059CBB" + QString(64, '0') + QString(200, 'e');
  const std::vector<Case> cases{
      {R"({})", 0, "", ""},
      {R"({"data":"0x"})", 0, "", ""},
      {R"({"data":"0x1234"})", 2, "0x1234", ""},
      {R"({"input":"0xa9059cbb"})", 4, "0xa9059cbb", "0xa9059cbb"},
      {R"({"data":")" + long_ + R"("})", 136, "0xa9059cbb" + QString(56, '0') + QString::fromUtf8("…"), "0xa9059cbb"},
      // Exactly 32 bytes show whole.
      {R"({"data":"0x)" + QString(64, 'f') + R"("})", 32, "0x" + QString(64, 'f'), "0xffffffff"},
  };
  for (const Case& c : cases) {
    const QJSValue parsed = engine.globalObject().property("parsed").call({c.tx});
    const QJSValue facts = engine.globalObject().property("dataFacts").call({parsed});
    EXPECT_EQ(facts.property("size").toInt(), c.size) << c.tx.toStdString();
    EXPECT_EQ(facts.property("head").toString(), c.head) << c.tx.toStdString();
    EXPECT_EQ(facts.property("selector").toString(), c.selector) << c.tx.toStdString();
  }
}

TEST_F(DappTexts, PayloadsThatAreNoObjectReadAsEmpty) {
  for (const char* text : {"", "not json", "null", "3", "\"text\""})
    EXPECT_EQ(call("parsed", QString::fromLatin1(text)), "[object Object]") << text;
  const QJSValue object = engine.globalObject().property("parsed").call({QStringLiteral(R"({"name":"Test dapp"})")});
  EXPECT_EQ(object.property("name").toString(), "Test dapp");
}

}  // namespace
