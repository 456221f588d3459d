// The utilities object QML reaches as globalUtils: path and file-URI conversion,
// the support bot's chat key, the log-file list, aliases, emoji hashes and colour
// ids, amount and hexadecimal conversions, HTML escaping and plain text, QR codes,
// public-key forms, format checks and a reachability check of a URL. It keeps no
// state; errors of a slot body stop at the bridge's boundary guard.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace global {

class Utils : public bridge::BridgeObject {
  Q_OBJECT

 public:
  explicit Utils(QObject* parent = nullptr) : BridgeObject(parent) {}

 public slots:
  QString fromPathUri(const QString& path) const;
  QString toFileUri(const QString& path) const;
  QString getVeltrixSupportBotChatKey() const;
  QString collectLogFilesJson() const;
  bool isAlias(const QString& value) const;
  QString generateAlias(const QString& publicKey) const;
  QString eth2Hex(double eth) const;
  QString wei2Eth(const QString& wei, qlonglong decimals) const;
  QString hexToDec(const QString& hexValue) const;
  QString hex2Ascii(const QString& value) const;
  QString ascii2Hex(const QString& value) const;
  QString gwei2Hex(double gwei) const;
  QString qrCode(const QString& text) const;
  QString plainText(const QString& text) const;
  QString escapeHtml(const QString& text) const;
  QString getEmojiHashAsJson(const QString& publicKey) const;
  qlonglong getColorId(const QString& publicKey) const;
  QString getCompressedPk(const QString& publicKey) const;
  QString getDecompressedPk(const QString& compressedKey) const;
  QString decompressCommunityKey(const QString& publicKey) const;
  QString compressCommunityKey(const QString& publicKey) const;
  bool isCompressedPubKey(const QString& publicKey) const;
  QString changeCommunityKeyCompression(const QString& publicKey) const;
  bool isValidURL(const QString& url) const;
  bool isHexFormat(const QString& value) const;
  bool isChatKey(const QString& value) const;
  bool isBase64DataUrl(const QString& str) const;
};

// A file URI (or a plain path) as a local path: "file://" and "file:" removed,
// percent escapes decoded (an escape without two hex digits and "+" stay as they
// are). An absolute path keeps its one root "/"; other leading slashes go, and a
// drive path ("C:/...") stands without one.
QString fromPathUri(const QString& path);

// The text helpers behind the slots, for the program's own callers.
std::string fromPathUriText(std::string_view path);
// Hexadecimal text (optional "0x"/"0X"; "_" and blanks after a digit skipped) as a
// decimal text; ValueError "[c] is not a hexadecimal character" otherwise.
std::string hexToDecimalText(std::string_view hexValue);
std::string hexToAsciiText(std::string_view value);
std::string asciiToHexText(std::string_view value);
std::string escapeHtmlText(std::string_view text);
// True when a HEAD request answers 200 within 10 seconds (at most 5 redirects,
// http and https only).
bool isReachableUrl(const QString& url);

}  // namespace global
