// What the dapp screens make of a dapp's texts: only https and local-file images are
// shown, a hex challenge that holds UTF-8 text reads as that text and anything else
// stays as it came, a transaction's value reads as ether only when it is a quantity, a
// payload that is not a JSON object reads as an empty one.
#include <vector>

#include "tests/ui/script_library.h"

namespace {

class DappTexts : public ui_test::ScriptLibrary {
 protected:
  DappTexts() : ScriptLibrary("ui/wallet_section/dapps/dapp_texts.js") {}
  QString call(const char* function, const QString& argument) { return ScriptLibrary::call(function, {argument}); }
};

TEST_F(DappTexts, ImagesOnlyFromHttpsOrFiles) {
  const std::vector<std::pair<QString, QString>> cases{
      {"https://dapp.example/icon.png", "https://dapp.example/icon.png"},
      {"HTTPS://dapp.example/i.png", "HTTPS://dapp.example/i.png"},
      {"file:///tmp/icon.png", "file:///tmp/icon.png"},
      {"http://dapp.example/icon.png", ""},
      {"data:image/png;base64,AAAA", ""},
      {"javascript:alert(1)", ""},
      {" https://dapp.example/i.png", ""},
      {"", ""},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(call("safeImage", url), shown) << url.toStdString();
}

TEST_F(DappTexts, ChallengesReadAsTheirText) {
  const std::vector<std::pair<QString, QString>> cases{
      {"0x6869", "hi"},
      {"0xc3a9", QString::fromUtf8("é")},
      {"0x3c623e", "<b>"},
      // Not UTF-8, not hex, an odd number of digits: shown as they came.
      {"0xff", "0xff"},
      {"0x686", "0x686"},
      {"hello 0x", "hello 0x"},
      {"0x", "0x"},
  };
  for (const auto& [challenge, shown] : cases) EXPECT_EQ(call("challengeText", challenge), shown) << challenge.toStdString();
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

TEST_F(DappTexts, PayloadsThatAreNoObjectReadAsEmpty) {
  for (const char* text : {"", "not json", "null", "3", "\"text\""})
    EXPECT_EQ(call("parsed", QString::fromLatin1(text)), "[object Object]") << text;
  const QJSValue object = engine.globalObject().property("parsed").call({QStringLiteral(R"({"name":"Test dapp"})")});
  EXPECT_EQ(object.property("name").toString(), "Test dapp");
}

}  // namespace
