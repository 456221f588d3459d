// What the WalletConnect screens read from a dapp's proposal, requests and sessions:
// icons only from https or a data: picture; the chains a proposal names, required and
// optional apart, each once; what a request asks, with which account, and its message
// as text only when its bytes are text; the accounts a session was given.
#include <vector>

#include "tests/ui/script_library.h"

namespace {

class WalletConnectTexts : public ui_test::ScriptLibrary {
 protected:
  WalletConnectTexts() : ScriptLibrary("ui/wallet_section/dapps/wallet_connect.js") {}
  // A JSON text parsed as the screens parse it (null for one that does not parse).
  QJSValue parsed(const QString& text) {
    const QJSValue value = engine.globalObject().property("JSON").property("parse").call({text});
    return value.isError() ? QJSValue(QJSValue::NullValue) : value;
  }
  // `function(parsed text)` as JSON, so that a case compares every field at once.
  QString json(const char* function, const QString& text) {
    const QJSValue result = engine.globalObject().property(QString::fromLatin1(function)).call({parsed(text)});
    return engine.globalObject().property("JSON").property("stringify").call({result}).toString();
  }
};

TEST_F(WalletConnectTexts, IconsOnlyFromHttpsOrDataPictures) {
  const std::vector<std::pair<QString, QString>> cases{
      {"https://dapp.example/icon.png", "https://dapp.example/icon.png"},
      {"data:image/png;base64,iVBORw0KGgo=", "data:image/png;base64,iVBORw0KGgo="},
      {"http://dapp.example/icon.png", ""},
      {"file:///etc/passwd", ""},
      {"data:text/html;base64,PHNjcmlwdD4=", ""},
      {"data:image/svg+xml;base64,PHN2Zz4=", ""},
      {"javascript:alert(1)", ""},
      {" https://dapp.example/i.png", ""},
      {"https://dapp.example/a b.png", ""},
      {"", ""},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(call("safeIcon", {url}), shown) << url.toStdString();
}

TEST_F(WalletConnectTexts, AProposalNamesItsDappAndChains) {
  const std::vector<std::pair<QString, QString>> cases{
      {R"({"id":"p1","params":{"proposer":{"metadata":{"name":"<b>Dapp</b>","url":"https://d.example",
          "description":"d","icons":["http://d.example/i.png","https://d.example/i.png"]}},
          "requiredNamespaces":{"eip155":{"chains":["eip155:1","eip155:1"]}},
          "optionalNamespaces":{"eip155":{"chains":["eip155:10","eip155:1"]},"eip155:137":{}}}})",
       R"({"name":"<b>Dapp</b>","url":"https://d.example","description":"d","icon":"https://d.example/i.png",)"
       R"("rawIcon":"http://d.example/i.png","requiredChains":[1],"optionalChains":[10,137]})"},
      // Chains that are not eip155 numbers, names that are not texts: left out.
      {R"({"params":{"proposer":{"metadata":{"name":5,"icons":"x"}},
          "requiredNamespaces":{"eip155":{"chains":["eip155:x","cosmos:1","eip155:-1","eip155:0",7]}}}})",
       R"({"name":"","url":"","description":"","icon":"","rawIcon":"","requiredChains":[],"optionalChains":[]})"},
      {"not json",
       R"({"name":"","url":"","description":"","icon":"","rawIcon":"","requiredChains":[],"optionalChains":[]})"},
  };
  for (const auto& [proposal, read] : cases) EXPECT_EQ(json("proposalOf", proposal), read) << proposal.toStdString();
}

TEST_F(WalletConnectTexts, ARequestSaysWhatItAsksAndWithWhichAccount) {
  const QString a = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
  const auto request = [](const QString& method, const QString& params, const QString& chain = "eip155:1") {
    return QString(R"({"id":3,"params":{"request":{"method":"%1","params":%2},"chainId":"%3"},)"
                   R"("verifyContext":{"verified":{"origin":"https://d.example"}}})")
        .arg(method, params, chain);
  };
  struct Case {
    QString text;
    QString kind, address, full, shownText;
    int chainId;
    bool legacy;
  };
  const std::vector<Case> cases{
      {request("personal_sign", "[\"0x6869\",\"" + a + "\"]"), "message", a, "0x6869", "hi", 1, false},
      {request("eth_sign", "[\"" + a + "\",\"0x3c623e\"]", "eip155:10"), "message", a, "0x3c623e", "<b>", 10, false},
      // Bytes that are not text: no text, so it is not signed as some other bytes.
      {request("personal_sign", "[\"0xff\",\"" + a + "\"]"), "message", a, "0xff", "null", 1, false},
      {request("personal_sign", "[\"plain words\",\"" + a + "\"]"), "message", a, "plain words", "plain words", 1, false},
      {request("eth_signTypedData_v4", "[\"" + a + "\",\"{\\\"domain\\\":{\\\"name\\\":\\\"Mail\\\"}}\"]"), "typedData",
       a, "{\n  \"domain\": {\n    \"name\": \"Mail\"\n  }\n}", "Mail", 1, false},
      {request("eth_signTypedData_v3", "[\"" + a + "\",{}]"), "typedData", a, "{}", "", 1, true},
      {request("eth_sendTransaction", "[{\"from\":\"" + a + "\",\"to\":\"0x1\"}]"), "sendTransaction", a,
       "{\n  \"from\": \"" + a + "\",\n  \"to\": \"0x1\"\n}", "null", 1, false},
      {request("wallet_addEthereumChain", "[{}]", "chain-1"), "", "", "", "null", 0, false},
  };
  for (const Case& c : cases) {
    const QJSValue read = engine.globalObject().property("requestOf").call({parsed(c.text)});
    EXPECT_EQ(read.property("kind").toString(), c.kind) << c.text.toStdString();
    EXPECT_EQ(read.property("address").toString(), c.address) << c.text.toStdString();
    EXPECT_EQ(read.property("full").toString(), c.full) << c.text.toStdString();
    EXPECT_EQ(read.property("text").toString(), c.shownText) << c.text.toStdString();
    EXPECT_EQ(read.property("chainId").toInt(), c.chainId) << c.text.toStdString();
    EXPECT_EQ(read.property("legacy").toBool(), c.legacy) << c.text.toStdString();
    EXPECT_EQ(read.property("origin").toString(), "https://d.example") << c.text.toStdString();
  }
  // Typed data goes to the signer as the dapp wrote it; a transaction as compact JSON.
  const QJSValue typed = engine.globalObject().property("requestOf").call(
      {parsed(request("eth_signTypedData_v4", "[\"" + a + "\",\"{ \\\"a\\\" : 1 }\"]"))});
  EXPECT_EQ(typed.property("payload").toString(), R"({ "a" : 1 })");
  const QJSValue sent = engine.globalObject().property("requestOf").call(
      {parsed(request("eth_sendTransaction", "[{\"to\": \"0x1\", \"value\": \"0x0\"}]"))});
  EXPECT_EQ(sent.property("payload").toString(), R"({"to":"0x1","value":"0x0"})");
}

// A connected dapp's challenge, read by the method it names as a session's request is: a
// message shows as its text only when its bytes are text (bytes that are not are never
// shown, or signed, as their hex digits); typed data of version 3 or 4 shows its primary
// type, its domain with its chain (a number, or decimal or hex digits) and its message's
// fields; any other method asks nothing the wallet answers.
TEST_F(WalletConnectTexts, AChallengeReadsByItsMethod) {
  const QString a = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
  const QString mail = R"({"types":{"EIP712Domain":[]},"primaryType":"Mail","domain":{"name":"Ether Mail","version":"1",)"
                       R"("chainId":%1,"verifyingContract":"0xCcCC"},"message":{"contents":"Hello, Bob!"}})";
  struct Case {
    QString method, challenge;
    QString kind, text;  // text "null": none
    bool legacy;
    QString primaryType, domain;  // domain: name|version|chain|contract
    QString message;
  };
  const std::vector<Case> cases{
      {"personal_sign", "0x6869", "message", "hi", false, "", "|||", ""},
      {"personal_sign", "0xc3a9", "message", QString::fromUtf8("é"), false, "", "|||", ""},
      {"eth_sign", "0x3c623e", "message", "<b>", false, "", "|||", ""},
      {"personal_sign", "plain words", "message", "plain words", false, "", "|||", ""},
      // Not UTF-8, an odd number of digits, no digits: no text of their bytes.
      {"personal_sign", "0xff", "message", "null", false, "", "|||", ""},
      {"personal_sign", "0xc0af", "message", "null", false, "", "|||", ""},
      {"personal_sign", "0x686", "message", "null", false, "", "|||", ""},
      {"personal_sign", "hello 0x", "message", "hello 0x", false, "", "|||", ""},
      {"personal_sign", "0x", "message", "", false, "", "|||", ""},
      {"eth_signTypedData_v4", mail.arg("1"), "typedData", "Ether Mail", false, "Mail", "Ether Mail|1|1|0xCcCC",
       "{\n  \"contents\": \"Hello, Bob!\"\n}"},
      {"eth_signTypedData_v3", mail.arg("\"137\""), "typedData", "Ether Mail", true, "Mail", "Ether Mail|1|137|0xCcCC",
       "{\n  \"contents\": \"Hello, Bob!\"\n}"},
      {"eth_signTypedData_v4", mail.arg("\"0x89\""), "typedData", "Ether Mail", false, "Mail", "Ether Mail|1|137|0xCcCC",
       "{\n  \"contents\": \"Hello, Bob!\"\n}"},
      // A chain that is no positive whole number is none.
      {"eth_signTypedData_v4", mail.arg("-1"), "typedData", "Ether Mail", false, "Mail", "Ether Mail|1||0xCcCC",
       "{\n  \"contents\": \"Hello, Bob!\"\n}"},
      {"eth_signTypedData_v4", mail.arg("1.5"), "typedData", "Ether Mail", false, "Mail", "Ether Mail|1||0xCcCC",
       "{\n  \"contents\": \"Hello, Bob!\"\n}"},
      {"eth_signTypedData_v4", mail.arg("\"one\""), "typedData", "Ether Mail", false, "Mail", "Ether Mail|1||0xCcCC",
       "{\n  \"contents\": \"Hello, Bob!\"\n}"},
      {"eth_signTypedData_v4", "not json", "typedData", "", false, "", "|||", ""},
      {"eth_sendTransaction", "{}", "", "null", false, "", "|||", ""},
      {"", "0x6869", "", "null", false, "", "|||", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.method + " " + c.challenge.left(30)).toStdString());
    const QJSValue read = engine.globalObject().property("signingOf").call({c.method, a, c.challenge});
    ASSERT_FALSE(read.isError()) << read.toString().toStdString();
    EXPECT_EQ(read.property("kind").toString(), c.kind);
    EXPECT_EQ(read.property("text").toString(), c.text);
    EXPECT_EQ(read.property("legacy").toBool(), c.legacy);
    EXPECT_EQ(read.property("primaryType").toString(), c.primaryType);
    const QJSValue domain = read.property("domain");
    const QJSValue chain = domain.property("chainId");
    EXPECT_EQ(QStringList({domain.property("name").toString(), domain.property("version").toString(),
                           chain.isNull() ? QString() : chain.toString(), domain.property("contract").toString()})
                  .join('|'),
              c.domain);
    EXPECT_EQ(read.property("message").toString(), c.message);
    EXPECT_EQ(read.property("address").toString(), c.kind.isEmpty() ? "" : a);
    // Typed data goes to the signer as the dapp wrote it.
    if (c.kind == "typedData") EXPECT_EQ(read.property("payload").toString(), c.challenge);
  }
}

TEST_F(WalletConnectTexts, ASessionListsTheAccountsItWasGiven) {
  const QString sessions = R"([{"topic":"t1","peer":{"metadata":{"name":"D","url":"https://d.example",
      "icons":["javascript:x"]}},"namespaces":{"eip155":{"chains":["eip155:1","eip155:10"],
      "accounts":["eip155:1:0xAbCdEf0123456789abcdef0123456789ABCDEF01","eip155:10:0xabcdef0123456789abcdef0123456789abcdef01",
                  "eip155:1:0x12"]}}},{"peer":{}},"x"])";
  EXPECT_EQ(json("sessionsOf", sessions),
            R"([{"topic":"t1","name":"D","url":"https://d.example","icon":"",)"
            R"("accounts":["0xabcdef0123456789abcdef0123456789abcdef01"],"chains":[1,10]}])");
  EXPECT_EQ(json("sessionsOf", "null"), "[]");
  const QJSValue session = engine.globalObject().property("sessionsOf").call({parsed(sessions)}).property(0);
  const QJSValue shares = engine.globalObject().property("shares");
  EXPECT_TRUE(shares.call({session, "0xABCDEF0123456789ABCDEF0123456789ABCDEF01"}).toBool());
  EXPECT_FALSE(shares.call({session, "0x9858effd232b4033e47d90003d41ec34ecaeda94"}).toBool());
  EXPECT_FALSE(shares.call({QJSValue(QJSValue::NullValue), "0x1"}).toBool());
}

}  // namespace
