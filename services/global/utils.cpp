#include "services/global/utils.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/startup/process_state.h"
#include "core/utils/amounts.h"
#include "core/utils/chat_key_checks.h"
#include "core/utils/text_patterns.h"
#include "core/utils/uint256.h"
#include "platform/backend/veltrix_backend.h"
#include "records/rpc/rpc_response.h"
#include "services/global/key_conversions.h"
#include "services/global/log_files.h"
#include "services/global/qr_code.h"
#include "services/global/visual_identity.h"

namespace global {

namespace {

// The support bot's chat key unless VELTRIX_SUPPORT_BOT_CHAT_KEY names another.
constexpr const char* kSupportBotChatKey = "zQ3shVeLtrixSupportBotChatKeyAbCdEfGhJkMnPqRsTuVw";

constexpr int kUrlCheckTimeoutMs = 10000;
constexpr int kMaxRedirects = 5;

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string text(const QString& value) { return value.toStdString(); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view withoutHexPrefix(std::string_view value) {
  if (value.size() > 1 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) value.remove_prefix(2);
  return value;
}

std::string keyForIdentity(const QString& publicKey) {
  const std::string key = text(publicKey);
  return isCompressedChatKey(key) ? toDecompressedPk(key) : key;
}

}  // namespace

std::string fromPathUriText(std::string_view path) {
  std::string rest(path);
  for (const std::string_view scheme : {std::string_view("file://"), std::string_view("file:")}) {
    for (std::size_t at = rest.find(scheme); at != std::string::npos; at = rest.find(scheme, at)) rest.erase(at, scheme.size());
  }
  std::string decoded;
  decoded.reserve(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && hexDigit(rest[i + 1]) >= 0 && hexDigit(rest[i + 2]) >= 0) {
      decoded += static_cast<char>(hexDigit(rest[i + 1]) * 16 + hexDigit(rest[i + 2]));
      i += 2;
    } else {
      decoded += rest[i];
    }
  }
  const std::size_t firstKept = decoded.find_first_not_of('/');
  if (firstKept == std::string::npos) return decoded.empty() ? decoded : "/";
  // A drive path ("C:/...") stands without a slash in front; any other path that
  // had leading slashes is absolute and keeps its root.
  const bool drivePath = decoded.size() > firstKept + 1 && decoded[firstKept + 1] == ':';
  if (firstKept == 0 || drivePath) return decoded.substr(firstKept);
  return decoded.substr(firstKept - 1);
}

std::string hexToDecimalText(std::string_view hexValue) {
  UInt256 value;
  const std::string_view digits = withoutHexPrefix(hexValue);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int digit = hexDigit(digits[i]);
    if (digit < 0) throw ValueError("[" + std::string(1, digits[i]) + "] is not a hexadecimal character");
    value = value * UInt256(16) + UInt256(static_cast<std::uint64_t>(digit));
    while (i + 1 < digits.size() && (digits[i + 1] == '_' || digits[i + 1] == ' ')) ++i;
  }
  return value.toDecimal();
}

std::string hexToAsciiText(std::string_view value) {
  if (value.size() % 2 != 0) throw ValueError("hex string must have even length");
  const std::string_view digits = withoutHexPrefix(value);
  std::string out;
  out.reserve(digits.size() / 2);
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    for (std::size_t j = i; j < i + 2; ++j)
      if (hexDigit(digits[j]) < 0) throw ValueError(std::string(1, digits[j]) + " is not a hexadecimal character");
    out += static_cast<char>(hexDigit(digits[i]) * 16 + hexDigit(digits[i + 1]));
  }
  return out;
}

std::string asciiToHexText(std::string_view value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "0x";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0f];
  }
  return out;
}

std::string escapeHtmlText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

bool isReachableUrl(const QString& url) {
  QNetworkAccessManager manager;
  manager.setProxy(QNetworkProxy::NoProxy);
  QUrl target(url);
  for (int redirects = 0;; ++redirects) {
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return false;
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kUrlCheckTimeoutMs);
    QNetworkReply* reply = manager.head(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(kUrlCheckTimeoutMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
    delete reply;
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (!redirect) return status == 200;
    if (redirects >= kMaxRedirects || location.isEmpty()) return false;
    target = target.resolved(location);
  }
}

QString fromPathUri(const QString& path) { return qs(fromPathUriText(text(path))); }

QString Utils::fromPathUri(const QString& path) const {
  BRIDGE_SLOT { return qs(fromPathUriText(text(path))); };
}

QString Utils::toFileUri(const QString& path) const {
  BRIDGE_SLOT {
    QString absolute = path;
    if (QDir::isRelativePath(path) && !(path.size() > 1 && path[1] == QLatin1Char(':'))) {
      absolute = QDir::currentPath() + QDir::separator() + path;
    }
    absolute.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A root "/" is the third slash of the URI.
    return (absolute.startsWith(QLatin1Char('/')) ? QStringLiteral("file://") : QStringLiteral("file:///")) + absolute;
  };
}

QString Utils::getVeltrixSupportBotChatKey() const {
  BRIDGE_SLOT {
    const QString fromEnvironment = qEnvironmentVariable("VELTRIX_SUPPORT_BOT_CHAT_KEY");
    return fromEnvironment.isEmpty() ? QString::fromLatin1(kSupportBotChatKey) : fromEnvironment;
  };
}

QString Utils::collectLogFilesJson() const {
  BRIDGE_SLOT { return qs(global::collectLogFilesJson(startup::folders().dataFolder)); };
}

bool Utils::isAlias(const QString& value) const {
  BRIDGE_SLOT {
    const nlohmann::ordered_json reply = nlohmann::ordered_json::parse(callBackendExport(&IsAlias, text(value)));
    if (!reply.is_object() || !reply.contains("result")) throw ValueError("the alias check answered no result");
    const auto& result = reply["result"];
    return result.is_boolean() && result.get<bool>();
  };
}

QString Utils::generateAlias(const QString& publicKey) const {
  BRIDGE_SLOT {
    if (publicKey.isEmpty()) return QString();
    const auto result = global::generateAlias(text(publicKey)).result;
    return result.is_string() ? qs(result.get<std::string>()) : QString();
  };
}

QString Utils::eth2Hex(double eth) const {
  BRIDGE_SLOT { return qs("0x" + toBaseUnits(eth, 18).toHex()); };
}

QString Utils::gwei2Hex(double gwei) const {
  BRIDGE_SLOT { return qs("0x" + toBaseUnits(gwei, 9).toHex()); };
}

QString Utils::wei2Eth(const QString& wei, qlonglong decimals) const {
  BRIDGE_SLOT {
    std::string amount = text(wei);
    if (amount.starts_with("0x")) amount = hexToDecimalText(amount);
    return qs(weiTextToDecimalString(amount, static_cast<int>(decimals)));
  };
}

QString Utils::hexToDec(const QString& hexValue) const {
  BRIDGE_SLOT { return qs(hexToDecimalText(text(hexValue))); };
}

QString Utils::hex2Ascii(const QString& value) const {
  BRIDGE_SLOT {
    const std::string bytes = hexToAsciiText(text(value));
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  };
}

QString Utils::ascii2Hex(const QString& value) const {
  BRIDGE_SLOT { return qs(asciiToHexText(text(value))); };
}

QString Utils::qrCode(const QString& value) const {
  BRIDGE_SLOT { return qs(qrCodeDataUrl(text(value))); };
}

QString Utils::plainText(const QString& value) const {
  BRIDGE_SLOT { return qs(htmlToPlainText(text(value))); };
}

QString Utils::escapeHtml(const QString& value) const {
  BRIDGE_SLOT { return qs(escapeHtmlText(text(value))); };
}

QString Utils::getEmojiHashAsJson(const QString& publicKey) const {
  BRIDGE_SLOT { return qs(emojiHashOf(keyForIdentity(publicKey))); };
}

qlonglong Utils::getColorId(const QString& publicKey) const {
  BRIDGE_SLOT -> qlonglong { return colorIdOf(keyForIdentity(publicKey)); };
}

QString Utils::getCompressedPk(const QString& publicKey) const {
  BRIDGE_SLOT { return qs(toCompressedPk(text(publicKey))); };
}

QString Utils::getDecompressedPk(const QString& compressedKey) const {
  BRIDGE_SLOT { return qs(toDecompressedPk(text(compressedKey))); };
}

QString Utils::decompressCommunityKey(const QString& publicKey) const {
  BRIDGE_SLOT { return qs(toDecompressedCommunityKey(text(publicKey))); };
}

QString Utils::compressCommunityKey(const QString& publicKey) const {
  BRIDGE_SLOT { return qs(toCompressedCommunityKey(text(publicKey))); };
}

bool Utils::isCompressedPubKey(const QString& publicKey) const {
  BRIDGE_SLOT { return isCompressedChatKey(text(publicKey)); };
}

QString Utils::changeCommunityKeyCompression(const QString& publicKey) const {
  BRIDGE_SLOT {
    const std::string key = text(publicKey);
    if (isCompressedChatKey(key)) return qs(toCompressedCommunityKey(toDecompressedPk(key)));
    return qs(toCompressedPk(toDecompressedCommunityKey(key)));
  };
}

bool Utils::isValidURL(const QString& url) const {
  BRIDGE_SLOT { return isReachableUrl(url); };
}

bool Utils::isHexFormat(const QString& value) const {
  BRIDGE_SLOT {
    static const QRegularExpression pattern = makeHexRegex();
    return pattern.match(value).hasMatch();
  };
}

bool Utils::isChatKey(const QString& value) const {
  BRIDGE_SLOT {
    static const QRegularExpression pattern = makeHexRegex();
    return (value.size() == 132 && pattern.match(value).hasMatch()) || isCompressedChatKey(text(value));
  };
}

bool Utils::isBase64DataUrl(const QString& str) const {
  BRIDGE_SLOT {
    static const QRegularExpression pattern = makeImageDataUrlRegex();
    return pattern.match(str).hasMatch();
  };
}

}  // namespace global
