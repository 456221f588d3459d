// The user profile, the loader deactivator, the QR code, the log-file list and the
// conversions of the utilities object.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include "tests/services/signal_count.h"
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/guard_check.h"
#include "services/global/loader_deactivator.h"
#include "services/global/log_files.h"
#include "services/global/qr_code.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"
#include "services/global/visual_identity.h"

namespace {

// Exercises the global services through their public calls and compares the returned texts, flags
// and counted signals with fixed values. The profile, loader and utilities objects are built anew
// inside each test that uses them, while the QR code, log-file and several conversion checks call
// free functions. The fake backend is state shared between tests, so it is reset before the calls
// that depend on it, and an answer is scripted before the call that reads it. File checks work in
// temporary folders that vanish with the test.
TEST(UserProfile, NamesAndChangeSignals) {
  global::UserProfile profile;
  SignalCount names(&profile, &global::UserProfile::nameChanged);
  profile.setFixedData("Brave Otter", "0xkey", "", true, false);
  EXPECT_EQ(names.count(), 0);
  EXPECT_EQ(profile.getName(), "Brave Otter");
  EXPECT_TRUE(profile.usesDefaultName());
  profile.setDisplayName("Ann");
  profile.setDisplayName("Ann");
  EXPECT_EQ(names.count(), 1);
  EXPECT_FALSE(profile.usesDefaultName());
  profile.setPreferredName("ann.eth");
  EXPECT_EQ(profile.getName(), "ann.eth");
  profile.setThumbnailImage("file:///t.png");
  EXPECT_EQ(profile.getIcon(), profile.getThumbnailImage());
  EXPECT_FALSE(profile.getUsingBiometricLogin());
  EXPECT_TRUE(profile.getMigratedToColdWallet());
  fake_backend::reset();
  EXPECT_EQ(profile.getCompressedPubKey(), "");  // empty key: the conversion fails quietly
  EXPECT_EQ(bridge::unguardedEntries(profile), QStringList());
}

TEST(LoaderDeactivator, AtMostFiveChatsKeepTheirLoaders) {
  global::LoaderDeactivator loaders;
  using Loader = global::LoaderDeactivator::Loader;
  for (const char* chat : {"A", "B", "C", "D", "E"}) EXPECT_EQ(loaders.addLoader("s", chat), Loader());
  // Adding a held chat again does not renew it: A stays the oldest of the five and is the next to
  // go.
  EXPECT_EQ(loaders.addLoader("s", "A"), Loader());  // held: keeps its place
  // An entry is the pair of section and chat, so A under another section counts as a sixth entry.
  // It pushes out the oldest pair, and the returned loader names what the caller has to
  // deactivate. An empty Loader means there is nothing to do.
  EXPECT_EQ(loaders.addLoader("other", "A"), Loader("s", "A"));
  EXPECT_EQ(loaders.addLoader("s", "F"), Loader("s", "B"));
}

TEST(QrCode, SvgDocumentOfTheSymbol) {
  const std::string svg = global::generateQRCodeSVG("", 2);
  // Empty text fits the smallest symbol, 21 modules wide; the border of 2 on both sides makes 21 +
  // 2 * 2 = 25.
  EXPECT_NE(svg.find("viewBox=\"0 0 25 25\""), std::string::npos);
  // Each dark module is its own unit square, shifted by the border, so the top left module 0,0 is
  // drawn at 2,2.
  EXPECT_NE(svg.find("<path d=\"M2,2h1v1h-1z M3,2h1v1h-1z"), std::string::npos);
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE svg PUBLIC"));
  EXPECT_TRUE(global::qrCodeDataUrl("veltrix").starts_with("data:image/svg+xml;utf8,<?xml"));
  // The largest symbol holds 2331 bytes at error correction level M, so this text is one byte too
  // long. The tilde is outside the alphanumeric set, which rules out the denser mode.
  EXPECT_THROW(global::generateQRCodeSVG(std::string(2332, '~'), 2), ValueError);
}

TEST(LogFiles, DepthFirstLogFilesWithoutLinks) {
  QTemporaryDir temp;
  QDir root(temp.path());
  root.mkpath("logs/old");
  root.mkpath("real");
  // The suffix matches in either case, but it has to end the name: x.log.1 and x.logs are left
  // out.
  for (const char* file : {"APP.LOG", "logs/a.log", "logs/old/b.log", "logs/x.log.1", "logs/x.logs", "real/c.log"})
    QFile(root.filePath(file)).open(QIODevice::WriteOnly);
  // Following this link would list c.log a second time, as link/c.log.
  QFile::link(root.filePath("real"), root.filePath("link"));
  const auto files = nlohmann::json::parse(global::collectLogFilesJson(temp.path().toStdString() + "/"));
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(QDir(temp.path()).relativeFilePath(QString::fromStdString(f)).toStdString());
  // Sorted here so that the check does not depend on the order in which the folder is read.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"APP.LOG", "logs/a.log", "logs/old/b.log", "real/c.log"}));
  EXPECT_EQ(global::collectLogFilesJson(temp.path().toStdString() + "/missing/"), "[]");

  QTemporaryDir many;
  // 210 files are ten more than the list accepts; the result stops at 200 without an error.
  for (int i = 0; i < 210; ++i) QFile(QDir(many.path()).filePath(QString("f%1.log").arg(i))).open(QIODevice::WriteOnly);
  EXPECT_EQ(nlohmann::json::parse(global::collectLogFilesJson(many.path().toStdString())).size(), 200u);
}

TEST(Utils, PathsAndUris) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"file:///home/ann/a%20b.png", "/home/ann/a b.png"},  // the root of an absolute path stays
      {"file:///C:/Users/a%20b/x.png", "C:/Users/a b/x.png"},
      {"file:///tmp/a%2Fb+c%zz", "/tmp/a/b+c%zz"},
      {"relative/p%41th", "relative/pAth"},
      {"//srv/share", "/srv/share"},
      {"file:/etc/x", "/etc/x"},
  };
  // Escapes are decoded, but a malformed one such as %zz stays as written and a plus is not turned
  // into a space.
  for (const auto& c : cases) EXPECT_EQ(global::fromPathUriText(c.in), c.out) << c.in;
  global::Utils utils;
  // Backslashes become slashes, and a drive path gets a third slash before its letter so that C:
  // is not read as a host.
  EXPECT_EQ(utils.toFileUri("C:\\Users\\x.png"), "file:///C:/Users/x.png");
  EXPECT_EQ(utils.toFileUri("/tmp/x"), "file:///tmp/x");
  EXPECT_EQ(global::fromPathUri(utils.toFileUri("/tmp/x")), "/tmp/x");
}

TEST(Utils, AmountsAndHexadecimalTexts) {
  global::Utils utils;
  EXPECT_EQ(utils.eth2Hex(0.0), "0x0");
  // A negative amount has no hexadecimal form here and is clamped to zero.
  EXPECT_EQ(utils.eth2Hex(-1.0), "0x0");
  EXPECT_EQ(utils.eth2Hex(1.0), "0xde0b6b3a7640000");
  EXPECT_EQ(utils.gwei2Hex(1.0), "0x3b9aca00");
  // All 18 decimals are written out, trailing zeros included: 1500000000000000000 / 10^18 gives
  // 1.5 followed by 17 zeros.
  EXPECT_EQ(utils.wei2Eth("1500000000000000000", 18), "1.500000000000000000");
  EXPECT_EQ(utils.wei2Eth("0xde0b6b3a7640000", 18), "1.000000000000000000");
  EXPECT_EQ(utils.wei2Eth("0x", 18), "0.000000000000000000");
  // Underscores, spaces, the prefix and its case make no difference: all four read as ffff, which
  // is 65535.
  for (const char* hex : {"ff_ff", "ff ff", "0xffff", "0XFF_FF"}) EXPECT_EQ(global::hexToDecimalText(hex), "65535") << hex;
  EXPECT_EQ(global::hexToDecimalText("0x"), "0");
  EXPECT_THROW(global::hexToDecimalText("0o17"), ValueError);
  EXPECT_EQ(global::hexToAsciiText("0x48656c6c6f"), "Hello");
  // Three digits leave half a byte over, so the text is refused rather than padded.
  EXPECT_THROW(global::hexToAsciiText("0x123"), ValueError);
  EXPECT_EQ(utils.ascii2Hex(""), "0x");
  EXPECT_EQ(utils.ascii2Hex("Hi"), "0x4869");
  EXPECT_EQ(utils.escapeHtml("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;'&amp;'&lt;/a&gt;");
  EXPECT_EQ(utils.plainText("<b>bold</b> &amp; more"), "bold & more");
}

TEST(Utils, FormatChecks) {
  global::Utils utils;
  EXPECT_FALSE(utils.isHexFormat("0x"));
  EXPECT_FALSE(utils.isHexFormat("0XAB"));
  EXPECT_TRUE(utils.isHexFormat("0xaBcD"));
  const QString key = "0x04" + QString(128, 'a');
  EXPECT_TRUE(utils.isChatKey(key));
  // A chat key is 4 + 128 = 132 characters long; 131 is one short.
  EXPECT_FALSE(utils.isChatKey(key.left(131)));
  EXPECT_TRUE(utils.isBase64DataUrl("DATA:image/png;BASE64,iVBO+/="));
  EXPECT_FALSE(utils.isBase64DataUrl("data:image/png,iVBO"));
  // A comma ends the header of a data URL, so the ;base64 after it belongs to the data and does
  // not count.
  EXPECT_FALSE(utils.isBase64DataUrl("data:a,b;base64,iVBO"));
  qputenv("VELTRIX_SUPPORT_BOT_CHAT_KEY", "");
  EXPECT_TRUE(utils.isCompressedPubKey(utils.getVeltrixSupportBotChatKey()));
  EXPECT_FALSE(utils.isValidURL("example.com"));
  EXPECT_FALSE(utils.isValidURL("ftp://example.com/file"));
  EXPECT_FALSE(utils.isValidURL("http://host.invalid/"));
}

TEST(Utils, BackendAnswersOfAliasAndVisualIdentity) {
  fake_backend::reset();
  global::Utils utils;
  EXPECT_EQ(utils.generateAlias(""), "");
  // The empty key is answered locally, without asking the backend.
  EXPECT_TRUE(fake_backend::calls("GenerateAlias").empty());
  fake_backend::scriptExport("IsAlias", R"({"jsonrpc":"2.0","id":0,"result":true})");
  EXPECT_TRUE(utils.isAlias("Brave Quick Otter"));
  fake_backend::scriptExport("EmojiHash", R"({"jsonrpc":"2.0","id":0,"result":["😀",1]})");
  // An element that is not a string becomes an empty one, which keeps the positions of the others.
  EXPECT_EQ(global::emojiHashOf("0x04"), "[\"😀\", \"\"]");
  fake_backend::scriptExport("EmojiHash", R"({"jsonrpc":"2.0","id":0,"error":{"code":1,"message":"bad key"}})");
  EXPECT_EQ(global::emojiHashOf("0x04"), "[]");
  fake_backend::scriptExport("EmojiHash", "not json");
  EXPECT_EQ(global::emojiHashOf("0x04"), "[]");
  fake_backend::scriptExport("ColorID", R"({"jsonrpc":"2.0","id":0,"result":7})");
  EXPECT_EQ(utils.getColorId("0x04"), 7);
  fake_backend::scriptExport("ColorID", R"({"jsonrpc":"2.0","id":0,"result":7,"extra":1})");
  // An unexpected member spoils the whole answer: the result 7 is dropped and the default 0
  // returned.
  EXPECT_EQ(global::colorIdOf("0x04"), 0);
  fake_backend::reset();
  EXPECT_EQ(bridge::unguardedEntries(utils), QStringList());
}

}  // namespace
