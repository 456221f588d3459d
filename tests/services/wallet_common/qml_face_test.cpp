// The wallet's read-only objects seen from QML: a currency amount, a network and
// an RPC provider answer their properties by name, and never notify a change.
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "services/network/network_items.h"
#include "services/wallet_common/currency_amount.h"

namespace {

using namespace wallet_common;

// Shows the wallet objects to a small QML document and reads back what its bindings saw. readInQml
// builds the document's root object; the test then compares the root's properties with the values
// the C++ objects were made from, so both the property names and the conversions to QML types are
// covered. A walk over the meta-objects checks that the properties cannot be written or announce
// changes. The last test needs no engine: it pins the equality of currency amounts and their JSON
// form.
std::unique_ptr<QObject> readInQml(QQmlEngine& engine, const char* qml) {
  QQmlComponent component(&engine);
  // The document comes from the text. The URL only gives it an origin for error messages and
  // relative names; nothing is loaded from it.
  component.setData(qml, QUrl("qrc:/wallet_qml_face_test.qml"));
  // create() leaves ownership of the object to the caller, hence the unique_ptr. The engine must
  // outlive the returned object.
  std::unique_ptr<QObject> root(component.create());
  // On a QML error create() gives null. The failure is recorded here with the engine's own error
  // text, and the null is still returned, so the caller has to check it before use.
  EXPECT_NE(root, nullptr) << component.errorString().toStdString();
  return root;
}

TEST(WalletQmlFace, ItemsReadByName) {
  records::wallet::NetworkDto dto;
  dto.chainId = 10;
  dto.chainName = "Optimism";
  dto.blockExplorerUrl = "https://explorer.invalid";
  dto.nativeCurrencyDecimals = 18;
  dto.isActive = true;
  // Differs from isActive on purpose of the check: if one flag were read through the other's name,
  // the expectations below would fail.
  dto.enabled = false;
  records::wallet::RpcProviderDto provider;
  provider.id = 7;
  provider.url = "https://rpc.invalid";
  provider.type = records::wallet::RpcProviderType::User;
  provider.authType = records::wallet::RpcProviderAuthType::PuzzleAuth;
  dto.rpcProviders.push_back(provider);
  network::NetworkItem network(dto);
  const auto amount = newCurrencyAmount(3750.5, "usd", "$", 2, false);

  // Declared after the network and the amount, so it is destroyed before them and no binding is
  // left pointing at a dead object.
  QQmlEngine engine;
  // A context property does not take ownership: the network stays a local of this test.
  engine.rootContext()->setContextProperty("network", QVariant::fromValue<QObject*>(&network));
  // Only a raw pointer to the provider is passed on, so the network item must keep its provider
  // alive while the document uses it.
  engine.rootContext()->setContextProperty("provider",
                                           QVariant::fromValue<QObject*>(network.rpcProviders().front().get()));
  engine.rootContext()->setContextProperty("amount", QVariant::fromValue<QObject*>(amount.get()));
  // The QML names are not always those of the record: blockExplorerUrl is read as
  // blockExplorerURL, enabled as isEnabled and a provider's type as providerType. The integers are
  // bound to var properties, which keep the value as it came instead of forcing it into QML's
  // 32-bit int.
  const auto root = readInQml(engine, R"(
    import QtQml
    QtObject {
      property var chainId: network.chainId
      property string chainName: network.chainName
      property string explorer: network.blockExplorerURL
      property var decimals: network.nativeCurrencyDecimals
      property bool active: network.isActive
      property bool enabled: network.isEnabled
      property var providerId: provider.id
      property string providerType: provider.providerType
      property string authType: provider.authType
      property string url: provider.url
      property real value: amount.amount
      property string tokenKey: amount.tokenKey
      property string symbol: amount.symbol
      property var displayDecimals: amount.displayDecimals
      property bool strip: amount.stripTrailingZeroes
    })");
  // Has to be fatal, because the lines below dereference the root.
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->property("chainId").toLongLong(), 10);
  EXPECT_EQ(root->property("chainName").toString(), "Optimism");
  EXPECT_EQ(root->property("explorer").toString(), "https://explorer.invalid");
  EXPECT_EQ(root->property("decimals").toLongLong(), 18);
  EXPECT_TRUE(root->property("active").toBool());
  EXPECT_FALSE(root->property("enabled").toBool());
  EXPECT_EQ(root->property("providerId").toLongLong(), 7);
  // The enum values reach QML as texts, so QML code compares with "user" or "puzzle-auth" and not
  // with numbers.
  EXPECT_EQ(root->property("providerType").toString(), "user");
  EXPECT_EQ(root->property("authType").toString(), "puzzle-auth");
  EXPECT_EQ(root->property("url").toString(), "https://rpc.invalid");
  // 3750.5 has an exact binary form, so an exact comparison holds.
  EXPECT_EQ(root->property("value").toDouble(), 3750.5);
  EXPECT_EQ(root->property("tokenKey").toString(), "usd");
  EXPECT_EQ(root->property("symbol").toString(), "$");
  EXPECT_EQ(root->property("displayDecimals").toLongLong(), 2);
  EXPECT_FALSE(root->property("strip").toBool());

  // Constant, read-only properties: no change signal, no write.
  for (const QObject* item : {static_cast<const QObject*>(&network), static_cast<const QObject*>(amount.get()),
                              static_cast<const QObject*>(network.rpcProviders().front().get())}) {
    const QMetaObject* meta = item->metaObject();
    // Starting at propertyOffset() skips what is inherited, above all QObject's objectName, which
    // is writable and does notify. A new property of these classes is checked without touching
    // this test.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
      EXPECT_TRUE(meta->property(i).isConstant()) << meta->className() << "." << meta->property(i).name();
      EXPECT_FALSE(meta->property(i).isWritable()) << meta->className() << "." << meta->property(i).name();
    }
  }
  EXPECT_STREQ(network.metaObject()->className(), "network::NetworkItem");
}

// Equality goes by value, not by object, and takes in every field: each unequal pair of plain
// amounts below differs in just one of them, and texts are compared with their case.
TEST(CurrencyAmount, EqualityAndItsJsonForm) {
  const auto a = newCurrencyAmount(1.5, "usd", "$", 2, false);
  EXPECT_TRUE(CurrencyAmount::equals(a, newCurrencyAmount(1.5, "usd", "$", 2, false)));
  // Amounts compare as floating-point numbers do, so zero and negative zero are equal.
  EXPECT_TRUE(CurrencyAmount::equals(newCurrencyAmount(0.0, "", "", 0, true), newCurrencyAmount(-0.0, "", "", 0, true)));
  EXPECT_FALSE(CurrencyAmount::equals(a, newCurrencyAmount(1.5, "usd", "$", 3, false)));
  EXPECT_FALSE(CurrencyAmount::equals(a, newCurrencyAmount(1.5, "usd", "$", 2, true)));
  EXPECT_FALSE(CurrencyAmount::equals(a, newCurrencyAmount(1.5, "USD", "$", 2, false)));
  EXPECT_FALSE(CurrencyAmount::equals(newCurrencyAmount(1, "eth", "ETH", 4, true), newCurrencyAmount(1, "eth", "eth", 4, true)));
  const auto nan = newCurrencyAmount(std::nan(""), "usd", "$", 2, false);
  // The same object on both sides is still unequal, because NaN equals nothing. Equality must
  // therefore not take a shortcut for identical pointers.
  EXPECT_FALSE(CurrencyAmount::equals(nan, nan));
  EXPECT_FALSE(CurrencyAmount::equals(a, nullptr));
  // Two nulls are not equal either: a null on any side gives false.
  EXPECT_FALSE(CurrencyAmount::equals(nullptr, nullptr));

  // Compared as text, so the order of the members counts too, and a whole amount keeps its
  // fraction: 0.0, not 0.
  EXPECT_EQ(currencyAmountToJson(*newEmptyCurrencyAmount()).dump(),
            R"({"amount":0.0,"tokenKey":"","symbol":"","displayDecimals":0,"stripTrailingZeroes":true})");
  EXPECT_EQ(currencyAmountToJson(*a).dump(),
            R"({"amount":1.5,"tokenKey":"usd","symbol":"$","displayDecimals":2,"stripTrailingZeroes":false})");
  // JSON has no number for NaN or the infinities, so these amounts are written as strings. A
  // reader of "amount" has to expect both kinds.
  EXPECT_EQ(currencyAmountToJson(*nan)["amount"], "nan");
  EXPECT_EQ(currencyAmountToJson(*newCurrencyAmount(INFINITY, "", "", 0, true))["amount"], "inf");
  EXPECT_EQ(currencyAmountToJson(*newCurrencyAmount(-INFINITY, "", "", 0, true))["amount"], "-inf");
}

}  // namespace
