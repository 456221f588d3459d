// The utilities object QML reaches as globalUtils: conversions and checks the
// interface calls synchronously, without a module behind them. It keeps no state:
// every slot is a function of its arguments and of the outside world (environment,
// files, backend, network).
#pragma once

#include <QString>
#include <chrono>
#include <string>
#include <string_view>

#include "qml_bridge/bridge_object.h"
#include "services/global/key_conversions.h"

namespace global {

// A file URI chosen in the interface as a local path: "file://" and "file:" removed,
// %XX escapes decoded (a "+" stays), leading slashes removed except the root "/" of
// an absolute path where paths begin with one.
std::string fromPathUri(std::string_view path);

// Whether the URL answers a HEAD request with status 200, redirects followed (at
// most 5). Only http and https; the whole exchange ends after `timeout`. The request
// runs on a thread of its own and the caller waits for it without an event loop, so
// nothing else of the caller's thread runs meanwhile.
bool isReachableUrl(const QString& url, std::chrono::milliseconds timeout);

class Utils : public bridge::BridgeObject {
  Q_OBJECT

 public:
  explicit Utils(QObject* parent = nullptr);

  // How long isValidURL waits for the whole exchange before it answers false.
  static constexpr std::chrono::milliseconds kUrlCheckTimeout{10'000};

 public slots:
  QString fromPathUri(const QString& path);
  QString toFileUri(const QString& path);
  QString getVeltrixSupportBotChatKey();
  QString collectLogFilesJson();
  bool isAlias(const QString& value);
  QString generateAlias(const QString& publicKey);
  QString eth2Hex(double eth);
  QString wei2Eth(const QString& wei, qlonglong decimals);
  QString hexToDec(const QString& hexValue);
  QString hex2Ascii(const QString& value);
  QString ascii2Hex(const QString& value);
  QString gwei2Hex(double gwei);
  QString qrCode(const QString& text);
  QString plainText(const QString& text);
  QString escapeHtml(const QString& text);
  QString getEmojiHashAsJson(const QString& publicKey);
  qlonglong getColorId(const QString& publicKey);
  QString getCompressedPk(const QString& publicKey);
  QString getDecompressedPk(const QString& compressedKey);
  QString decompressCommunityKey(const QString& publicKey);
  QString compressCommunityKey(const QString& publicKey);
  bool isCompressedPubKey(const QString& publicKey);
  QString changeCommunityKeyCompression(const QString& publicKey);
  bool isValidURL(const QString& url);
  bool isHexFormat(const QString& value);
  bool isChatKey(const QString& value);
  bool isBase64DataUrl(const QString& str);
};

}  // namespace global
