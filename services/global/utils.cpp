/*
 * Gives QML a set of stateless helpers for paths, number and hex texts, chat and community keys,
 * QR codes, HTML text and web address checks. Most slots only convert the QString to UTF-8, call
 * one function and convert the answer back; the real work sits in the functions above them.
 * Malformed hex raises a ValueError inside the slot body. The address check is the odd one out: it
 * uses the network on a thread of its own while the caller is blocked.
 */
#include "services/global/utils.h"

#include "services/backend_calls/accounts_calls.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <span>

#include <nlohmann/json.hpp>

#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/log/log.h"
#include "core/config/process_state.h"
#include "core/utils/amounts.h"
#include "core/utils/chat_key_checks.h"
#include "core/utils/hex.h"
#include "core/utils/text_patterns.h"
#include "core/utils/uint256.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/components/tls_trust.h"
#include "core/json/json_tree.h"
#include "services/global/html_text.h"
#include "services/global/log_files.h"
#include "services/global/qr_code.h"
#include "services/global/visual_identity.h"

namespace global {

namespace {

// The support bot's chat key where the environment names none.
constexpr std::string_view kDefaultSupportBotChatKey = "zQ3shZeEJqTC1xhGUjxuS4rtHSrhJ8vUYp64v6qWkLpvdy9L9";

std::string toStd(const QString& text) { return text.toStdString(); }
QString toQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Needs the separator too: "C:/" and "c:\x" match, a bare "C:" does not.
bool isDrivePath(std::string_view path) {
  return path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
         path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

// Every occurrence of the pattern removed in one pass from the left.
void removeAll(std::string& text, std::string_view pattern) {
  // Text that joins up through a removal is not searched again: taking "file:" out of "fifile:le:"
  // leaves "file:".
  std::string kept;
  kept.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(pattern, from)) != std::string::npos; from = at + pattern.size())
    kept.append(text, from, at - from);
  kept.append(text, from);
  text = std::move(kept);
}

// --- hexadecimal texts ------------------------------------------------------------

std::string_view withoutHexPrefix(std::string_view text) {
  // A bare "0x" becomes an empty text, which readHexDigits turns into zero.
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  return text;
}

// Hexadecimal digits, most significant first, where a run of "_" and blanks after a
// digit is skipped; a value of more than 256 bits is a ValueError.
UInt256 readHexDigits(std::string_view digits) {
  UInt256 value;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Separators are skipped only behind a digit, so one at the start arrives here and is refused.
    const int digit = hexDigitValue(digits[i]);
    if (digit < 0) throw ValueError("[" + std::string(1, digits[i]) + "] is not a hexadecimal character");
    // The next step shifts the value left by four bits, so the top four must still be free.
    // Leading zeros cost nothing: the limit is on the value, not on the number of digits.
    if (value.limbs()[3] >> 60 != 0) throw ValueError("value wider than 256 bits");
    // "1f" goes from 1 to 1 * 16 + 15 = 31.
    value = value * UInt256(16) + UInt256(static_cast<std::uint64_t>(digit));
    while (i + 1 < digits.size() && (digits[i + 1] == '_' || digits[i + 1] == ' ')) ++i;
  }
  return value;
}

std::string hexTextToDecimal(std::string_view text) { return readHexDigits(withoutHexPrefix(text)).toDecimal(); }

// The uncompressed key of a compressed chat key, any other key as it is.
std::string uncompressedIdentityKey(const QString& publicKey) {
  // Lets callers pass either form of a key and get the same emoji hash and colour for both.
  std::string key = toStd(publicKey);
  return isCompressedChatKey(key) ? toDecompressedPk(key) : key;
}

bool matchesHex(const QString& value) {
  static const QRegularExpression kHex = makeHexRegex();
  return kHex.match(value).hasMatch();
}

// Other 3xx answers, such as 304, name no new place to ask and count as unreachable.
bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isWebUrl(const QUrl& url) {
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

}  // namespace

// --- operations for the program's own callers -------------------------------------

std::string fromPathUri(std::string_view path) {
  std::string text(path);
  removeAll(text, "file://");
  removeAll(text, "file:");

  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Decodes only a "%" with two hex digits behind it, so "%41" becomes "A" while "100%" and
    // "%zz" stay as they are. Decoding runs after the prefixes are removed, so an encoded prefix
    // is kept as part of the path.
    if (text[i] == '%' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 && hexDigitValue(text[i + 2]) >= 0) {
      decoded.push_back(static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2])));
      i += 2;
    } else {
      decoded.push_back(text[i]);
    }
  }

  // Extra leading slashes go; a rooted path keeps its root, a drive path needs none.
  const std::size_t slashes = decoded.find_first_not_of('/');
  // Nothing but slashes is the root; an empty text stays empty.
  if (slashes == std::string::npos) return decoded.empty() ? decoded : "/";
  // A relative path is unchanged, and "/C:/x" becomes "C:/x".
  if (slashes == 0 || isDrivePath(std::string_view(decoded).substr(slashes))) return decoded.substr(slashes);
  // Keeps exactly one slash: "///home/a" becomes "/home/a".
  return decoded.substr(slashes - 1);
}

namespace {

// The exchange itself, waiting in an event loop of the calling thread.
bool reachableOnThisThread(const QString& text, std::chrono::milliseconds timeout) {
  // One deadline for the whole chain of redirects, not one per request.
  const QDeadlineTimer deadline(timeout);
  QUrl url(text, QUrl::StrictMode);
  // A client of its own: no proxy, certificates verified, redirects followed here.
  veltrixq::TlsTrustingNetworkAccessManager client;
  client.setProxy(QNetworkProxy::NoProxy);
  // With the manual policy a redirect comes back as an ordinary reply, so the loop below can count
  // it and check its target.
  client.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  constexpr int kMaxRedirects = 5;
  for (int redirects = 0;; ++redirects) {
    // Checked again for each redirect target, so a hop to another scheme ends the check with
    // false.
    if (!isWebUrl(url)) return false;
    // HTTP/1.1 only: an HTTP/2 reply carries no reason phrase to judge.
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // HEAD asks for the headers alone. The reply is destroyed at the end of each round, before the
    // client that made it.
    const std::unique_ptr<QNetworkReply> reply(client.head(request));
    if (!reply->isFinished()) {
      // If the first request used 3 of 5 seconds, the second has 2 left.
      const qint64 left = deadline.remainingTime();
      if (left <= 0) return false;
      QEventLoop loop;
      QTimer expiry;
      expiry.setSingleShot(true);
      // Whichever comes first, the reply or the timer, ends the loop; isFinished then tells which
      // it was.
      QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
      QObject::connect(&expiry, &QTimer::timeout, &loop, &QEventLoop::quit);
      expiry.start(static_cast<int>(left));
      loop.exec(QEventLoop::ExcludeUserInputEvents);
      if (!reply->isFinished()) {
        reply->abort();
        return false;
      }
    }
    // A request that failed before any answer has no status and reads as 0, which is neither 200
    // nor a redirect.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Reachable means the last reply reads exactly "200 OK", its reason phrase included.
    if (status == 200)
      return reply->error() == QNetworkReply::NoError &&
             reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray() == "OK";
    // Five redirects are followed, so at most six requests are sent; a redirect in the sixth reply
    // gives false.
    if (!isRedirect(status) || redirects == kMaxRedirects) return false;
    const QByteArray location = reply->rawHeader("Location");
    if (location.isEmpty()) return false;
    // A relative Location such as "/login" is resolved against the address just asked.
    url = url.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
  }
}

}  // namespace

bool isReachableUrl(const QString& text, std::chrono::milliseconds timeout) {
  // The caller (a synchronous QML call) waits without running its own event loop, so
  // no timer, task result or signal of the main thread runs inside the call. The
  // thread ends by the deadline, which the exchange keeps.
  bool reachable = false;
  // The lambda refers to this function's locals, so the thread must not outlive the call.
  std::unique_ptr<QThread> thread(QThread::create([&] { reachable = reachableOnThisThread(text, timeout); }));
  thread->setObjectName(QStringLiteral("url-check"));
  thread->start();
  // Keeps those locals alive until the thread has ended, and makes its result visible to this
  // thread before it is read.
  thread->wait();
  return reachable;
}

// --- the object -------------------------------------------------------------------

Utils::Utils(QObject* parent) : BridgeObject(parent) {}

// The qualifier picks the free function; the bare name would find this method.
QString Utils::fromPathUri(const QString& path) {
  BRIDGE_SLOT { return toQt(global::fromPathUri(toStd(path))); };
}

QString Utils::toFileUri(const QString& path) {
  BRIDGE_SLOT {
    const bool absolute = QDir::isAbsolutePath(path) || isDrivePath(toStd(path.left(3)));
    QString file = absolute ? path : QDir::currentPath() + QDir::separator() + path;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "file:///" and the path; a rooted path's own "/" is the third slash.
    if (file.startsWith(QLatin1Char('/'))) file.remove(0, 1);
    return QStringLiteral("file:///") + file;
  };
}

// A variable that is set but empty counts as not set.
QString Utils::getVeltrixSupportBotChatKey() {
  BRIDGE_SLOT {
    const QString key = qEnvironmentVariable("VELTRIX_SUPPORT_BOT_CHAT_KEY");
    return key.isEmpty() ? toQt(kDefaultSupportBotChatKey) : key;
  };
}

QString Utils::collectLogFilesJson() {
  BRIDGE_SLOT { return toQt(global::collectLogFilesJson(startup::folders().dataFolder)); };
}

// A reply without a result is an error, while a result that is not a boolean simply means false.
bool Utils::isAlias(const QString& value) {
  BRIDGE_SLOT {
    const auto reply = records::treeFromText(callBackendExport(&IsAlias, toStd(value)));
    if (!reply.is_object() || !reply.contains("result")) throw ValueError("IsAlias: the reply has no result");
    const auto& result = reply["result"];
    return result.is_boolean() && result.get<bool>();
  };
}

QString Utils::generateAlias(const QString& publicKey) {
  BRIDGE_SLOT { return publicKey.isEmpty() ? QString() : toQt(aliasOf(toStd(publicKey))); };
}

// One ether is 10^18 wei, hence the 18 decimals.
QString Utils::eth2Hex(double eth) {
  BRIDGE_SLOT { return toQt("0x" + toBaseUnits(eth, 18).toHex()); };
}

// Only a lower-case "0x" marks a hexadecimal amount here; other text is passed on as it stands.
// The decimals are clamped before they are narrowed to int, so -1 becomes 0 and 5000 becomes 1000.
QString Utils::wei2Eth(const QString& wei, qlonglong decimals) {
  BRIDGE_SLOT {
    std::string text = toStd(wei);
    if (text.starts_with("0x")) text = hexTextToDecimal(text);
    return toQt(weiTextToDecimalString(text, static_cast<int>(std::clamp<qlonglong>(decimals, 0, 1000))));
  };
}

// The prefix is optional: "ff" and "0xff" both give "255".
QString Utils::hexToDec(const QString& hexValue) {
  BRIDGE_SLOT { return toQt(hexTextToDecimal(toStd(hexValue))); };
}

// "0x4869" gives "Hi". The prefix is two characters long, so the length check holds with or
// without it. The bytes are read as UTF-8, and sequences that are not valid become replacement
// characters.
QString Utils::hex2Ascii(const QString& value) {
  BRIDGE_SLOT {
    const std::string text = toStd(value);
    if (text.size() % 2 != 0) throw ValueError("hex string must have even length");
    const std::string_view digits = withoutHexPrefix(text);
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
      const int high = hexDigitValue(digits[i]);
      const int low = hexDigitValue(digits[i + 1]);
      if (high < 0) throw ValueError(std::string(1, digits[i]) + " is not a hexadecimal character");
      if (low < 0) throw ValueError(std::string(1, digits[i + 1]) + " is not a hexadecimal character");
      bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return toQt(bytes);
  };
}

// Works on the UTF-8 bytes, so "Hi" gives "0x4869" and a character outside ASCII gives several
// bytes.
QString Utils::ascii2Hex(const QString& value) {
  BRIDGE_SLOT {
    const QByteArray bytes = value.toUtf8();
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
    return toQt("0x" + toHex(view, HexCase::Upper));
  };
}

// One gwei is 10^9 wei: 1.5 gwei is 1500000000 wei before the hex form.
QString Utils::gwei2Hex(double gwei) {
  BRIDGE_SLOT { return toQt("0x" + toBaseUnits(gwei, 9).toHex()); };
}

QString Utils::qrCode(const QString& text) {
  BRIDGE_SLOT { return toQt(qrCodeDataUrl(toStd(text))); };
}

QString Utils::plainText(const QString& text) {
  BRIDGE_SLOT { return toQt(htmlToPlainText(toStd(text))); };
}

QString Utils::escapeHtml(const QString& text) {
  BRIDGE_SLOT { return text.toHtmlEscaped(); };
}

QString Utils::getEmojiHashAsJson(const QString& publicKey) {
  BRIDGE_SLOT { return toQt(emojiHashOf(uncompressedIdentityKey(publicKey))); };
}

qlonglong Utils::getColorId(const QString& publicKey) {
  BRIDGE_SLOT { return static_cast<qlonglong>(colorIdOf(uncompressedIdentityKey(publicKey))); };
}

QString Utils::getCompressedPk(const QString& publicKey) {
  BRIDGE_SLOT { return toQt(toCompressedPk(toStd(publicKey))); };
}

QString Utils::getDecompressedPk(const QString& compressedKey) {
  BRIDGE_SLOT { return toQt(toDecompressedPk(toStd(compressedKey))); };
}

QString Utils::decompressCommunityKey(const QString& publicKey) {
  BRIDGE_SLOT { return toQt(toDecompressedCommunityKey(toStd(publicKey))); };
}

QString Utils::compressCommunityKey(const QString& publicKey) {
  BRIDGE_SLOT { return toQt(toCompressedCommunityKey(toStd(publicKey))); };
}

bool Utils::isCompressedPubKey(const QString& publicKey) {
  BRIDGE_SLOT { return isCompressedChatKey(toStd(publicKey)); };
}

QString Utils::changeCommunityKeyCompression(const QString& publicKey) {
  BRIDGE_SLOT {
    return toQt(backend_calls::switchCommunityKeyCompression(toStd(publicKey)));
  };
}

// Sends real requests and blocks the caller for up to kUrlCheckTimeout; a well-formed address that
// does not answer "200 OK" is false.
bool Utils::isValidURL(const QString& url) {
  BRIDGE_SLOT { return isReachableUrl(url, kUrlCheckTimeout); };
}

bool Utils::isHexFormat(const QString& value) {
  BRIDGE_SLOT { return matchesHex(value); };
}

// The leading "::" reaches the function outside this namespace; without it the name would mean
// this method.
bool Utils::isChatKey(const QString& value) {
  BRIDGE_SLOT { return ::isChatKey(toStd(value)); };
}

bool Utils::isBase64DataUrl(const QString& str) {
  BRIDGE_SLOT {
    static const QRegularExpression kDataUrl = makeImageDataUrlRegex();
    return kDataUrl.match(str).hasMatch();
  };
}

}  // namespace global
