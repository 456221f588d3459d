// The utilities object: its conversions and checks as QML calls them, the backend
// exports behind aliases and keys (through the fake backend), the URL check against a
// local server, and the object's reach from QML.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QHostAddress>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/guard_check.h"
#include "services/global/utils.h"
#include "tests/support/environment.h"
#include "tests/support/local_http_server.h"

namespace {

using global::Utils;

// 132 characters: the prefix and 128 digits. Tests cut it at fixed places: mid(2) drops "0x", and
// mid(4) drops "0x04" and leaves the digits alone.
const QString kUncompressed = "0x04" + QString(128, 'b');
const QString kCompressed = "zQ3shTestKey" + QString(37, 'x');  // 49 characters

// The error a slot let escape: the text of its boundary line ("" for none).
template <class Call>
std::string escapedError(Call&& call) {
  // Works for slots that catch their error at the boundary, print it and return a default value;
  // callers check that value inside the lambda. googletest allows one stderr capture at a time, so
  // calls of this helper must not be nested.
  testing::internal::CaptureStderr();
  call();
  const std::string out = testing::internal::GetCapturedStderr();
  const auto colon = out.find("boundary: ");
  // The marker is 10 characters long. For "x boundary: bad" and a line end, colon is 2, the text
  // starts at 12, the line end is at 15, and 15 - 2 - 10 = 3 characters give "bad". Without a line
  // end the count becomes huge and substr stops at the end of the output.
  return colon == std::string::npos ? std::string() : out.substr(colon + 10, out.find('\n', colon) - colon - 10);
}

class UtilsTest : public ::testing::Test {
 protected:
  // The fake backend is reached through free functions, not through an object of the test, so
  // scripted replies and recorded calls would carry over. Checks such as "no call was made" depend
  // on this reset.
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override { fake_backend::reset(); }
  Utils utils;
};

// --- paths ----------------------------------------------------------------------

TEST_F(UtilsTest, FromPathUri) {
  // The slash in front of a drive letter goes, the one in front of a Unix path stays. Broken
  // escapes such as "%zz", "%2" or a lone "%" are kept as they are instead of failing.
  const struct {
    const char* uri;
    const char* path;
  } cases[] = {
      {"file:///C:/Users/a%20b/x.png", "C:/Users/a b/x.png"},
      {"file:///home/u/a%2Fb+c%zz", "/home/u/a/b+c%zz"},  // the root stays, "+" and a bad escape too
      {"file:///tmp/x.png", "/tmp/x.png"},
      {"file://localfile.png", "localfile.png"},
      {"file:relative/x", "relative/x"},
      {"///tmp/%41%6a", "/tmp/Aj"},  // no scheme: decoded, one root slash
      {"relative/%2", "relative/%2"},
      {"100%", "100%"},
      {"caf%C3%A9", "caf\xc3\xa9"},
      {"file:///", "/"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // The free function works on UTF-8 bytes and the slot on QString, so each row goes through
    // both. "caf%C3%A9" ends in two bytes in the first and in one character in the second.
    EXPECT_EQ(global::fromPathUri(c.uri), c.path) << c.uri;
    EXPECT_EQ(utils.fromPathUri(QString::fromUtf8(c.uri)), QString::fromUtf8(c.path)) << c.uri;
  }
}

// Backslashes become slashes and blanks stay unencoded, so the result is not a strictly encoded
// URL; fromPathUri reads it back all the same.
TEST_F(UtilsTest, ToFileUriAndBack) {
  EXPECT_EQ(utils.toFileUri("C:\\Users\\a b\\x.png"), "file:///C:/Users/a b/x.png");
  EXPECT_EQ(utils.toFileUri("/tmp/a b.png"), "file:///tmp/a b.png");
  QString cwd = QDir::currentPath();
  if (cwd.startsWith('/')) cwd.remove(0, 1);
  EXPECT_EQ(utils.toFileUri("sub/f.txt"), "file:///" + cwd + "/sub/f.txt");
  for (const QString& path : {QString("/tmp/x.png"), QString("/"), QString("C:/x")})
    EXPECT_EQ(utils.fromPathUri(utils.toFileUri(path)), path) << path.toStdString();
}

TEST_F(UtilsTest, SupportBotChatKey) {
  // Cleared first, since a value from the environment of the test run would hide the built-in key.
  test_env::clear("VELTRIX_SUPPORT_BOT_CHAT_KEY");
  const QString builtIn = utils.getVeltrixSupportBotChatKey();
  EXPECT_EQ(builtIn.size(), 49);
  EXPECT_TRUE(utils.isCompressedPubKey(builtIn));
  test_env::set("VELTRIX_SUPPORT_BOT_CHAT_KEY", "");
  // An empty variable counts as not set.
  EXPECT_EQ(utils.getVeltrixSupportBotChatKey(), builtIn);
  test_env::set("VELTRIX_SUPPORT_BOT_CHAT_KEY", "zQ3shOther");
  // The variable is read at each call: the same object returned the built-in key just before. The
  // override is passed on without a format check, as these 10 characters are no valid compressed
  // key.
  EXPECT_EQ(utils.getVeltrixSupportBotChatKey(), "zQ3shOther");
  test_env::clear("VELTRIX_SUPPORT_BOT_CHAT_KEY");
}

// --- amounts and hexadecimal text --------------------------------------------------

TEST_F(UtilsTest, EtherAndGweiToHex) {
  // One ether is 10^18 wei, which is 0xde0b6b3a7640000, and one gwei is 10^9 wei, 0x3b9aca00.
  // Zero, negative amounts and NaN all give "0x0".
  EXPECT_EQ(utils.eth2Hex(0.0), "0x0");
  EXPECT_EQ(utils.eth2Hex(-1.5), "0x0");
  EXPECT_EQ(utils.eth2Hex(std::nan("")), "0x0");
  EXPECT_EQ(utils.eth2Hex(1.0), "0xde0b6b3a7640000");
  EXPECT_EQ(utils.eth2Hex(0.5), "0x6f05b59d3b20000");
  EXPECT_EQ(utils.gwei2Hex(1.0), "0x3b9aca00");
  EXPECT_EQ(utils.gwei2Hex(21.0), "0x4e3b29200");
  // Infinity is not folded into zero like NaN. It fails on the first letter of its text form, and
  // the slot returns an empty string.
  EXPECT_EQ(escapedError([&] { EXPECT_EQ(utils.eth2Hex(std::numeric_limits<double>::infinity()), ""); }),
            "[i] is not a decimal character");
}

TEST_F(UtilsTest, WeiToEther) {
  // The decimals place the point and zeros fill the gap: 12 with 6 decimals is 0.000012. No digits
  // at all ("" or "0x") is a zero with its full decimals, whereas unreadable decimal text gives a
  // bare "0".
  const struct {
    const char* wei;
    qlonglong decimals;
    const char* eth;
  } cases[] = {
      {"1500000000000000000", 18, "1.500000000000000000"},
      {"0xde0b6b3a7640000", 18, "1.000000000000000000"},
      {"0xde0b_6b3a_7640000", 18, "1.000000000000000000"},
      {"0x", 18, "0.000000000000000000"},
      {"", 18, "0.000000000000000000"},
      {"15e+17", 18, "1.500000000000000000"},
      {"1234500", 6, "1.234500"},
      {"12", 6, "0.000012"},
      {"not a number", 18, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(utils.wei2Eth(c.wei, c.decimals), c.eth) << c.wei;
  // Bad hexadecimal text is an error, unlike the bad decimal text in the table, which is answered
  // with "0".
  EXPECT_EQ(escapedError([&] { utils.wei2Eth("0xzq", 18); }), "[z] is not a hexadecimal character");
}

// 2^256 - 1 is the largest amount; one more is an error, never a wrapped small value.
TEST_F(UtilsTest, AmountsWiderThan256BitsAreErrors) {
  // 2^256 is about 1.158 * 10^77, so of the exponent forms below 1e+77 still fits, while 2e+77 and
  // 1e+78 do not.
  const QString max = "115792089237316195423570985008687907853269984665640564039457584007913129639935";
  const QString maxPlusOne = "115792089237316195423570985008687907853269984665640564039457584007913129639936";
  EXPECT_EQ(utils.wei2Eth(max, 0), max);
  EXPECT_EQ(utils.hexToDec("0x00" + QString(64, 'f')), max);  // leading zeros are no width
  // A 1 and 64 zeros are 65 hexadecimal digits, which is exactly 2^256, the first value that is
  // too wide.
  EXPECT_EQ(escapedError([&] { EXPECT_EQ(utils.hexToDec("0x1" + QString(64, '0')), ""); }),
            "value wider than 256 bits");
  EXPECT_EQ(escapedError([&] { EXPECT_EQ(utils.wei2Eth("0x1" + QString(64, '0'), 18), ""); }),
            "value wider than 256 bits");
  // The decimal forms answer "0", as for any wei text that does not read.
  for (const QString& wei : {maxPlusOne, QString("1e+78"), QString("2e+77"), QString("1") + QString(78, '0')})
    EXPECT_EQ(utils.wei2Eth(wei, 0), "0") << wei.toStdString();
  EXPECT_EQ(utils.wei2Eth("1e+77", 0), "1" + QString(77, '0'));
  // Zero stays zero whatever the exponent, so the exponent alone must not be taken as a sign of
  // overflow.
  EXPECT_EQ(utils.wei2Eth("0e+500", 2), "0.00");
  // More decimals than any power of ten within 256 bits.
  EXPECT_EQ(utils.wei2Eth("12", 80), "0." + QString(78, '0') + "12");
}

TEST_F(UtilsTest, HexToDecimal) {
  // Underscores and blanks between digits are skipped, in any number, and the prefix may be in
  // either case. A separator before the first digit is an error, as the last check of this test
  // shows.
  for (const char* text : {"ff_ff", "ff ff", "0xff_ff", "0XFF FF", "ffff", "f_f__ f f"})
    EXPECT_EQ(utils.hexToDec(text), "65535") << text;
  EXPECT_EQ(utils.hexToDec("0x"), "0");
  EXPECT_EQ(utils.hexToDec(""), "0");
  EXPECT_EQ(utils.hexToDec("0"), "0");
  EXPECT_EQ(utils.hexToDec("0x0000a"), "10");
  EXPECT_EQ(utils.hexToDec("0x" + QString(64, 'f')),
            "115792089237316195423570985008687907853269984665640564039457584007913129639935");
  // Only the hexadecimal prefix is known: "0" is read as a digit and "o" is then refused.
  EXPECT_EQ(escapedError([&] { utils.hexToDec("0o17"); }), "[o] is not a hexadecimal character");
  EXPECT_EQ(escapedError([&] { utils.hexToDec("_ff"); }), "[_] is not a hexadecimal character");
}

TEST_F(UtilsTest, HexAndAscii) {
  EXPECT_EQ(utils.hex2Ascii("48656c6c6f"), "Hello");
  EXPECT_EQ(utils.hex2Ascii("0x48656C6C6F"), "Hello");
  EXPECT_EQ(utils.hex2Ascii("0x"), "");
  // The bytes are read as UTF-8, so c3 a9 becomes one character and not two.
  EXPECT_EQ(utils.hex2Ascii("0xc3a9"), QString::fromUtf8("\xc3\xa9"));
  // Two digits make a byte, and an odd count is refused rather than padded.
  EXPECT_EQ(escapedError([&] { utils.hex2Ascii("0x123"); }), "hex string must have even length");
  EXPECT_EQ(escapedError([&] { utils.hex2Ascii("48g5"); }), "g is not a hexadecimal character");
  EXPECT_EQ(utils.ascii2Hex(""), "0x");
  // The output has a prefix, capital digits and two digits for each byte, so a line feed is "0A".
  // hex2Ascii takes either case, with or without the prefix, which lets the round trip below work.
  EXPECT_EQ(utils.ascii2Hex("Hi\n"), "0x48690A");
  EXPECT_EQ(utils.ascii2Hex(QString::fromUtf8("\xc3\xa9")), "0xC3A9");
  EXPECT_EQ(utils.hex2Ascii(utils.ascii2Hex("round trip")), "round trip");
}

// --- text and format checks ----------------------------------------------------------

TEST_F(UtilsTest, EscapeHtmlAndPlainText) {
  // The apostrophe is left alone; only angle brackets, double quotes and ampersands are replaced.
  EXPECT_EQ(utils.escapeHtml(R"(<a href="x">Tom & Jerry's</a>)"),
            "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry's&lt;/a&gt;");
  EXPECT_EQ(utils.escapeHtml(""), "");
  EXPECT_EQ(utils.plainText("<b>word</b> &amp; more"), "word & more");
}

TEST_F(UtilsTest, FormatChecks) {
  const QString hex128 = "0x04" + QString(128, 'A');
  // A chat key is either the full "0x04" form of 132 characters or a compressed key. Cutting one
  // digit, as left(131) does, leaves valid hexadecimal text that is no chat key. The prefix must
  // be a lower-case "0x" here, although hexToDec also reads "0X".
  const struct {
    QString text;
    bool hex, chatKey, compressed;
  } cases[] = {
      {"0x", false, false, false},
      {"0X1f", false, false, false},
      {"0xaBc9", true, false, false},
      {"0x12g", false, false, false},
      {" 0x12", false, false, false},
      {hex128, true, true, false},
      {hex128.left(131), true, false, false},
      {kCompressed, false, true, true},
      {"zQ3sh" + QString(42, 'x'), false, false, false},  // 47 characters
      {"zQ3sh" + QString(43, 'l'), false, false, false},  // "l" is no base58 digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utils.isHexFormat(c.text), c.hex) << c.text.toStdString();
    EXPECT_EQ(utils.isChatKey(c.text), c.chatKey) << c.text.toStdString();
    EXPECT_EQ(utils.isCompressedPubKey(c.text), c.compressed) << c.text.toStdString();
  }
}

TEST_F(UtilsTest, Base64DataUrls) {
  // The media type may be empty and the padding may be missing, but "base64" must come before the
  // comma and at least one valid character after it. The match starts at the beginning of the
  // text, so "xdata:" fails.
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"data:image/png;base64,iVBORw0KGgo=", true},
      {"DATA:text/plain;BASE64,aGk+/w==", true},
      {"data:;base64,QQ", true},
      {"data:image/png,iVBORw0KGgo=", false},
      {"data:image/png,x;base64,QQ", false},
      {"data:image/png;base64,", false},
      {"data:image/png;base64,QQ!", false},
      {"xdata:image/png;base64,QQ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(utils.isBase64DataUrl(c.text), c.ok) << c.text;
}

// --- aliases and keys through the backend -------------------------------------------

TEST_F(UtilsTest, IsAliasReadsTheEnvelopeResult) {
  // Only the JSON value true counts. The string "true" is a quiet no, while an error reply, a
  // reply that is not an object, or text that is not JSON is an error and answers false as well.
  const struct {
    const char* reply;
    bool alias;
    bool escapes;
  } cases[] = {
      {R"({"jsonrpc":"2.0","id":0,"result":true})", true, false},
      {R"({"jsonrpc":"2.0","id":0,"result":false})", false, false},
      {R"({"jsonrpc":"2.0","id":0,"result":"true"})", false, false},
      {R"({"jsonrpc":"2.0","id":0,"error":{"code":1,"message":"x"}})", false, true},
      {"[true]", false, true},
      {"not json", false, true},
  };
  for (const auto& c : cases) {
    fake_backend::scriptExport("IsAlias", std::string(c.reply));
    // Starts as the opposite of the expected answer, so a call that never assigns it cannot pass.
    bool answer = !c.alias;
    const std::string error = escapedError([&] { answer = utils.isAlias("Brave Blue Otter"); });
    EXPECT_EQ(answer, c.alias) << c.reply;
    EXPECT_EQ(!error.empty(), c.escapes) << c.reply << " -> " << error;
  }
  EXPECT_EQ(fake_backend::calls("IsAlias").front().args, std::vector<std::string>{"Brave Blue Otter"});
  // Must be zero after the failing rows too, not only after the replies that parsed.
  EXPECT_EQ(fake_backend::outstandingTexts(), 0u);
}

TEST_F(UtilsTest, GenerateAlias) {
  // An empty key is answered without asking the backend.
  EXPECT_EQ(utils.generateAlias(""), "");
  EXPECT_TRUE(fake_backend::calls("GenerateAlias").empty());

  fake_backend::scriptExport("GenerateAlias", std::string("Brave Blue Otter"));
  EXPECT_EQ(utils.generateAlias(kUncompressed), "Brave Blue Otter");
  EXPECT_EQ(fake_backend::calls("GenerateAlias").back().args, std::vector<std::string>{kUncompressed.toStdString()});

  // The alias arrives as plain text rather than in a JSON envelope, so a failure is recognized by
  // the reply being an object with an error.
  fake_backend::scriptExport("GenerateAlias", std::string(R"({"error":"invalid key"})"));
  // A value the slot cannot return here, which shows that "" below really came from the call.
  QString alias = "unchanged";
  EXPECT_NE(escapedError([&] { alias = utils.generateAlias("0x1"); }).find("invalid key"), std::string::npos);
  EXPECT_EQ(alias, "");
}

TEST_F(UtilsTest, ChatKeyCompressionBothWays) {
  // The key goes out without its "0x" but with "0xe701" in front, so the argument starts with
  // "0xe70104". The second argument asks for the text form that starts with "z", as the compressed
  // key does.
  fake_backend::scriptExport("MultiformatSerializePublicKey", kCompressed.toStdString());
  EXPECT_EQ(utils.getCompressedPk(kUncompressed), kCompressed);
  EXPECT_EQ(fake_backend::calls("MultiformatSerializePublicKey").back().args,
            (std::vector<std::string>{"0xe701" + kUncompressed.mid(2).toStdString(), "z"}));

  // An uncompressed key needs no backend.
  EXPECT_EQ(utils.getDecompressedPk(kUncompressed), kUncompressed);
  EXPECT_TRUE(fake_backend::calls("MultiformatDeserializePublicKey").empty());

  // The reverse direction asks for the "f" form. The leading "fe701" of the reply is cut off and
  // "0x" is put in front, which restores "0x04" and the 128 digits.
  fake_backend::scriptExport("MultiformatDeserializePublicKey", "fe701" + kUncompressed.mid(2).toStdString());
  EXPECT_EQ(utils.getDecompressedPk(kCompressed), kUncompressed);
  EXPECT_EQ(global::toDecompressedPk(kCompressed.toStdString()), kUncompressed.toStdString());
  EXPECT_EQ(fake_backend::calls("MultiformatDeserializePublicKey").back().args,
            (std::vector<std::string>{kCompressed.toStdString(), "f"}));
}

TEST_F(UtilsTest, KeyConversionFailuresPrintOneLineAndGiveEmpty) {
  // These four conversions handle the error themselves: one line on standard output and an empty
  // result. Nothing may reach the boundary, hence the empty stderr. The two streams have separate
  // captures, so both can be open at once.
  const struct {
    const char* exportName;
    QString (Utils::*slot)(const QString&);
    const char* line;
  } cases[] = {
      {"MultiformatDeserializePublicKey", &Utils::getDecompressedPk, "error decompressPk: bad key\n"},
      {"MultiformatSerializePublicKey", &Utils::getCompressedPk, "error compressPk: bad key\n"},
      {"DecompressPublicKey", &Utils::decompressCommunityKey, "error decompressCommunityKey: bad key\n"},
      {"CompressPublicKey", &Utils::compressCommunityKey, "error compressCommunityKey: bad key\n"},
  };
  for (const auto& c : cases) {
    fake_backend::scriptExport(c.exportName, std::string(R"({"error":"bad key"})"));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ((utils.*c.slot)(kCompressed), "") << c.exportName;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing escapes " << c.exportName;
  }
}

// A toy backend: a community key is "0x02" and the first 64 digits of the key.
void installKeyBackend() {
  // The handlers outlive this function, so each one captures its own copy of the digits.
  const std::string tail = kUncompressed.mid(4).toStdString();
  // Each handler answers the one exact key it knows and refuses the rest, so a wrong prefix or a
  // skipped step ends in an empty result instead of passing by chance.
  fake_backend::onExport("MultiformatDeserializePublicKey", [tail](const std::vector<std::string>& args) {
    return args[0] == kCompressed.toStdString() ? fake_backend::Reply("fe70104" + tail)
                                                : fake_backend::Reply(R"({"error":"unknown"})");
  });
  fake_backend::onExport("MultiformatSerializePublicKey", [tail](const std::vector<std::string>& args) {
    return args[0] == "0xe70104" + tail ? fake_backend::Reply(kCompressed.toStdString())
                                        : fake_backend::Reply(R"({"error":"unknown"})");
  });
  fake_backend::onExport("CompressPublicKey", [tail](const std::vector<std::string>& args) {
    return args[0] == "0x04" + tail ? fake_backend::Reply("0x02" + tail.substr(0, 64))
                                    : fake_backend::Reply(R"({"error":"unknown"})");
  });
  fake_backend::onExport("DecompressPublicKey", [tail](const std::vector<std::string>& args) {
    return args[0] == "0x02" + tail.substr(0, 64) ? fake_backend::Reply("0x04" + tail)
                                                  : fake_backend::Reply(R"({"error":"unknown"})");
  });
}

TEST_F(UtilsTest, CommunityKeyCompressionRoundTrip) {
  installKeyBackend();
  // Goes through the full key: deserialized to "0x04" and 128 digits, then compressed to "0x02"
  // and 64. The way back decompresses first and serializes after that.
  const QString communityKey = utils.changeCommunityKeyCompression(kCompressed);
  EXPECT_EQ(communityKey, "0x02" + kUncompressed.mid(4, 64));
  EXPECT_EQ(utils.changeCommunityKeyCompression(communityKey), kCompressed);
  EXPECT_EQ(utils.decompressCommunityKey(communityKey), kUncompressed);
  EXPECT_EQ(utils.compressCommunityKey(kUncompressed), communityKey);
}

TEST_F(UtilsTest, IdentityOfACompressedKeyAsksWithTheUncompressedKey) {
  installKeyBackend();
  fake_backend::scriptExport("EmojiHash", std::string(R"({"jsonrpc":"2.0","id":0,"result":["😀"]})"));
  fake_backend::scriptExport("ColorID", std::string(R"({"jsonrpc":"2.0","id":0,"result":5})"));
  EXPECT_EQ(utils.getEmojiHashAsJson(kCompressed), QString::fromUtf8(R"(["😀"])"));
  EXPECT_EQ(utils.getColorId(kCompressed), 5);
  // A key that is already uncompressed is passed on as it is, so both calls must reach the backend
  // with the same argument.
  EXPECT_EQ(utils.getColorId(kUncompressed), 5);
  EXPECT_EQ(fake_backend::calls("EmojiHash").back().args, std::vector<std::string>{kUncompressed.toStdString()});
  for (const auto& call : fake_backend::calls("ColorID")) EXPECT_EQ(call.args[0], kUncompressed.toStdString());
}

TEST_F(UtilsTest, QrCodeIsAnSvgDataUrl) {
  const QString url = utils.qrCode("hello");
  EXPECT_TRUE(url.startsWith("data:image/svg+xml;utf8,<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  EXPECT_TRUE(url.endsWith("</svg>"));
  // 3000 bytes exceed the largest symbol, so the slot returns an empty string and the error is
  // printed at the boundary.
  EXPECT_NE(escapedError([&] { EXPECT_EQ(utils.qrCode(QString(3000, '~')), ""); }), "");
}

// --- the URL check ------------------------------------------------------------------

using test_http::LocalHttpServer;

// Extra headers are inserted as given, so each one must bring its own line end. The zero length
// and the closed connection tell the client that nothing more follows.
QByteArray reply(const QByteArray& statusLine, const QByteArray& headers = {}) {
  return statusLine + "\r\n" + headers + "Content-Length: 0\r\nConnection: close\r\n\r\n";
}

TEST_F(UtilsTest, IsValidUrlJudgesTheStatusLineOfTheLastReply) {
  LocalHttpServer server;
  server.route("/ok", reply("HTTP/1.1 200 OK"));
  server.route("/ok10", reply("HTTP/1.0 200 OK"));
  server.route("/okcase", reply("HTTP/1.1 200 Ok"));
  server.route("/empty", reply("HTTP/1.1 204 No Content"));
  server.route("/missing", reply("HTTP/1.1 404 Not Found"));
  server.route("/moved", reply("HTTP/1.1 301 Moved Permanently", "Location: /ok\r\n"));
  // This target is an absolute URL and the one of "/moved" is only a path; both kinds must be
  // followed. The chain ends at "/ok" after two redirects.
  server.route("/seeother", reply("HTTP/1.1 303 See Other", "Location: " + server.url("/moved").toUtf8() + "\r\n"));
  server.route("/nolocation", reply("HTTP/1.1 302 Found"));
  server.route("/toftp", reply("HTTP/1.1 307 Temporary Redirect", "Location: ftp://127.0.0.1/x\r\n"));
  // Builds a chain in which "/hop0" leads to "/hop1" and so on up to "/hop6", the only one that
  // answers 200. From "/hop1" that takes five redirects, from "/hop0" six.
  for (int i = 0; i < 6; ++i)
    server.route("/hop" + QByteArray::number(i),
                 reply("HTTP/1.1 308 Permanent Redirect", "Location: /hop" + QByteArray::number(i + 1) + "\r\n"));
  server.route("/hop6", reply("HTTP/1.1 200 OK"));

  const struct {
    const char* path;
    bool valid;
  } cases[] = {
      {"/ok", true},        {"/ok10", true},         {"/okcase", false},  {"/empty", false},
      {"/missing", false},  {"/moved", true},        {"/seeother", true}, {"/nolocation", false},
      {"/toftp", false},    {"/hop1", true},  // five redirects are followed
      {"/hop0", false},                       // a sixth is not
  };
  for (const auto& c : cases) EXPECT_EQ(utils.isValidURL(server.url(c.path)), c.valid) << c.path;
  // The first request belongs to the first row of the table. The check asks with HEAD, so no body
  // is transferred.
  EXPECT_TRUE(server.requestLines().front().startsWith("HEAD /ok HTTP/1.1")) << server.requestLines().front().data();
}

// The check is a synchronous call from QML: while it waits, nothing else of the main
// thread runs (no timer, no queued task result), and all of it runs afterwards.
TEST_F(UtilsTest, IsValidUrlRunsNothingElseOfTheMainThreadWhileItWaits) {
  LocalHttpServer server;
  server.route("/ok", reply("HTTP/1.1 200 OK"));
  bool timerRan = false;
  bool queuedRan = false;
  // Both callbacks are due before the check starts, so a nested event loop on this thread would
  // run them during the call and fail the two checks after it.
  QTimer::singleShot(0, [&] { timerRan = true; });
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { queuedRan = true; }, Qt::QueuedConnection);
  EXPECT_TRUE(utils.isValidURL(server.url("/ok")));
  EXPECT_FALSE(timerRan);
  EXPECT_FALSE(queuedRan);
  QCoreApplication::processEvents();
  EXPECT_TRUE(queuedRan);
  // A single pass need not reach the timer, so this tries up to 100 passes of at most 10 ms each.
  // The lambdas refer to local variables and have to run before the test returns.
  for (int i = 0; i < 100 && !timerRan; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(timerRan);
}

TEST_F(UtilsTest, IsValidUrlRefusesOtherSchemesAndGivesUp) {
  for (const char* url : {"", "no scheme", "127.0.0.1/ok", "ftp://127.0.0.1/", "file:///etc/hostname", "http://"})
    EXPECT_FALSE(utils.isValidURL(url)) << url;

  LocalHttpServer server;  // "/silent" has no reply
  // Calls the free function because it takes the timeout, which keeps the wait for a server that
  // never answers at 200 ms.
  EXPECT_FALSE(global::isReachableUrl(server.url("/silent"), std::chrono::milliseconds(200)));
  // The request did arrive, so the failure comes from the missing reply, and it was sent once,
  // without a retry.
  ASSERT_EQ(server.requestLines().size(), 1u);

  // Port 0 lets the system choose a free port. After closing, nothing listens on it and the
  // connection is refused.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  EXPECT_FALSE(utils.isValidURL(QString("http://127.0.0.1:%1/").arg(port)));
}

// --- reach from QML -------------------------------------------------------------------

TEST_F(UtilsTest, QmlReachesEverySlotByName) {
  const char* const names[] = {"fromPathUri", "toFileUri", "getVeltrixSupportBotChatKey", "collectLogFilesJson",
                               "isAlias", "generateAlias", "eth2Hex", "wei2Eth", "hexToDec", "hex2Ascii",
                               "ascii2Hex", "gwei2Hex", "qrCode", "plainText", "escapeHtml", "getEmojiHashAsJson",
                               "getColorId", "getCompressedPk", "getDecompressedPk", "decompressCommunityKey",
                               "compressCommunityKey", "isCompressedPubKey", "changeCommunityKeyCompression",
                               "isValidURL", "isHexFormat", "isChatKey", "isBase64DataUrl"};
  const QMetaObject& meta = Utils::staticMetaObject;
  // Stops the test on a different count, because the loop below would otherwise read past the end
  // of names. A new slot has to be added both here and to the table of the surface test.
  ASSERT_EQ(meta.methodCount() - meta.methodOffset(), static_cast<int>(std::size(names)));
  for (int i = 0; i < meta.methodCount() - meta.methodOffset(); ++i)
    EXPECT_EQ(meta.method(meta.methodOffset() + i).name(), names[i]);
  EXPECT_EQ(bridge::unguardedEntries(utils), QStringList());

  QQmlEngine engine;
  // The engine does not take ownership of a context property. The object is a member of the
  // fixture and so outlives the engine, which is local to this test.
  engine.rootContext()->setContextProperty("globalUtils", &utils);
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQml
    QtObject {
      property var answers: [globalUtils.escapeHtml("<&>"), globalUtils.hexToDec("0xff"),
                             globalUtils.wei2Eth("1500", 3), globalUtils.isHexFormat("0x1"),
                             globalUtils.eth2Hex(1.0), globalUtils.fromPathUri("file:///tmp/a%20b")]
    })", QUrl("qrc:/utils_test.qml"));
  // create() returns null when the source does not compile, and errorString() then says why.
  // Declared last, the object is destroyed before its component and the engine.
  std::unique_ptr<QObject> object(component.create());
  ASSERT_TRUE(object) << component.errorString().toStdString();
  // The answers are compared as text, so the bool appears as "true". 1500 with 3 decimals gives
  // "1.500".
  EXPECT_EQ(object->property("answers").toStringList(),
            (QStringList{"&lt;&amp;&gt;", "255", "1.500", "true", "0xde0b6b3a7640000", "/tmp/a b"}));
}

}  // namespace
