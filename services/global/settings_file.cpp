#include "services/global/settings_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/log/log.h"
#include "platform/common/owner_only.h"

namespace global {

namespace {
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
// How long a value written "soon" waits in memory before the file is written.
constexpr int kHeldValuesDelayMs = 1000;

const vlog::Logger kLog{""};

const char* statusText(QSettings::Status status) {
  switch (status) {
    case QSettings::NoError: return "none";
    case QSettings::AccessError: return "access";
    case QSettings::FormatError: return "format";
  }
  return "unknown";
}

// A settings file holds some dozens of values; one larger than this was not written by
// the program, and Qt would read it whole into memory at every start.
constexpr qint64 kMaxFileBytes = 1024 * 1024;
constexpr const char* kTooLarge = "is larger than 1 MiB";
constexpr const char* kNoSettingsText = "is not a settings text";

// What the file at path holds, as far as it can serve as a store.
struct FileCheck {
  const char* unusable = nullptr;  // why it cannot serve, or null when it can
  bool holdsText = false;          // more than blanks
};

// Checked before Qt opens the file (also where it does not exist yet): reading a FIFO
// would block, and Qt reads any file whole.
FileCheck checkFile(const QString& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path.toStdString(), error);
  if (error && status.type() != std::filesystem::file_type::not_found) return {"cannot be examined"};
  if (!std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_regular_file(status)) return {"is not a regular file"};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {"cannot be read"};
  if (file.size() > kMaxFileBytes) return {kTooLarge};
  // A file that grows meanwhile is read no further than the bound either.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) return {kTooLarge};
  // Qt writes its INI files as UTF-8 text with control characters escaped: bytes that
  // are no such text were not written by it, and Qt would read them as no values at
  // all, silently.
  if (bytes.contains('\0') || !QUtf8StringView(bytes).isValidUtf8()) return {kNoSettingsText};
  const auto isText = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
  return {nullptr, std::any_of(bytes.begin(), bytes.end(), isText)};
}

constexpr qsizetype kMaxFileNameBytes = 200;
// 128 bits of SHA-256 as hex after the cut marker.
constexpr qsizetype kHashHexDigits = 32;
const QByteArray kCutMarker = "%~";
const QByteArray kLockSuffix = ".lock";

bool mustEncode(const QByteArray& bytes, qsizetype i) {
  const auto c = static_cast<unsigned char>(bytes[i]);
  if (c < 0x20 || c == 0x7f || c == '%' || c == '/' || c == '\\') return true;
  if (c != '.') return false;
  // Letter case too, for file systems that ignore it.
  const qsizetype lockDot = bytes.size() - kLockSuffix.size();
  if (i == lockDot && bytes.last(kLockSuffix.size()).compare(kLockSuffix, Qt::CaseInsensitive) == 0) return true;
  return i == 0 || bytes[i - 1] == '.' || (i + 1 < bytes.size() && bytes[i + 1] == '.');
}

QByteArray escaped(unsigned char c) {
  return "%" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
}

// The encoded name as pieces that the cap never splits: escapes and whole characters.
QList<QByteArray> encodedPieces(const QByteArray& bytes) {
  QList<QByteArray> pieces;
  const bool reserved = bytes.compare("global", Qt::CaseInsensitive) == 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (mustEncode(bytes, i) || (reserved && i == 0)) {
      pieces << escaped(static_cast<unsigned char>(bytes[i]));
      continue;
    }
    qsizetype end = i + 1;
    while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) ++end;
    pieces << bytes.mid(i, end - i);
    i = end - 1;
  }
  return pieces;
}

}  // namespace

QString safeSettingsFileName(const QString& name) {
  const QByteArray bytes = name.toUtf8();
  if (bytes.isEmpty()) return QStringLiteral("%00");
  const QList<QByteArray> pieces = encodedPieces(bytes);
  QByteArray out;
  for (const QByteArray& piece : pieces) out += piece;
  if (out.size() <= kMaxFileNameBytes) return QString::fromUtf8(out);

  const QByteArray hash =
      QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(kHashHexDigits);
  const qsizetype room = kMaxFileNameBytes - kCutMarker.size() - hash.size();
  out.clear();
  for (const QByteArray& piece : pieces) {
    if (out.size() + piece.size() > room) break;
    out += piece;
  }
  return QString::fromUtf8(out + kCutMarker + hash);
}

SettingsFile::SettingsFile() = default;

SettingsFile::~SettingsFile() { close(); }

void SettingsFile::replace(const QString& path) {
  close();
  // The folder and the file are the owner's alone, also where an earlier run left them open.
  makeOwnerOnlyFolder(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
  const FileCheck check = checkFile(path);
  const auto unusable = [&](const char* reason) {
    kLog.warn("settings file unusable, using defaults", {{"path", path}, {"reason", reason}});
  };
  if (check.unusable) return unusable(check.unusable);
  if (QFileInfo(path).isFile() && QFile::permissions(path) != kOwnerOnlyFile) QFile::setPermissions(path, kOwnerOnlyFile);
  auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
  if (settings->status() != QSettings::NoError) {
    // A damaged file is left as it is, for the user to look at; nothing is written over it.
    kLog.warn("settings file unreadable, using defaults", {{"path", path}, {"error", statusText(settings->status())}});
    return;
  }
  // Text of which Qt reads no value at all (comments, section names, a name in brackets
  // before "=") is no file the program wrote; writing a value would replace it.
  if (check.holdsText && settings->allKeys().isEmpty()) return unusable(kNoSettingsText);
  m_settings = std::move(settings);
  m_writeFailed = false;
}

void SettingsFile::close() {
  // A value written "soon" may make the file here: it gets the same owner-only rights.
  writeHeldValues();
  if (m_settings) synced();
  m_settings.reset();
}

QString SettingsFile::fileName() const { return m_settings ? m_settings->fileName() : QString(); }

QVariant SettingsFile::value(const QString& key, const QVariant& defaultValue) const {
  return m_settings ? m_settings->value(key, defaultValue) : defaultValue;
}

void SettingsFile::synced() {
  m_settings->sync();
  const QString path = m_settings->fileName();
  if (m_settings->status() != QSettings::NoError && !m_writeFailed) {
    m_writeFailed = true;  // said once per file
    kLog.warn("settings file not written", {{"path", path}, {"error", statusText(m_settings->status())}});
  }
  if (QFile::permissions(path) != kOwnerOnlyFile) QFile::setPermissions(path, kOwnerOnlyFile);
}

// A value the file holds already is not written again: each write rewrites and replaces
// the whole file, and the window, say, stores its unchanged place as the program ends.
void SettingsFile::setValue(const QString& key, const QVariant& value) {
  if (!m_settings || (m_settings->contains(key) && m_settings->value(key) == value)) return;
  m_settings->setValue(key, value);
  synced();
}

void SettingsFile::remove(const QString& key) {
  if (!m_settings) return;
  m_settings->remove(key);
  synced();
}

QVariant SettingsFile::groupValue(const QString& group, const QString& key, const QVariant& defaultValue) const {
  if (!m_settings) return defaultValue;
  if (const auto heldGroup = m_held.constFind(group); heldGroup != m_held.cend())
    if (const auto held = heldGroup->constFind(key); held != heldGroup->cend()) return *held;
  m_settings->beginGroup(group);
  QVariant value = m_settings->value(key, defaultValue);
  m_settings->endGroup();
  return value;
}

bool SettingsFile::putGroupValue(const QString& group, const QString& key, const QVariant& value) {
  if (!m_settings) return false;
  m_settings->beginGroup(group);
  const bool held = m_settings->contains(key) && m_settings->value(key) == value;
  if (!held) m_settings->setValue(key, value);
  m_settings->endGroup();
  return !held;
}

void SettingsFile::setGroupValue(const QString& group, const QString& key, const QVariant& value) {
  if (putGroupValue(group, key, value)) synced();
}

void SettingsFile::setGroupValueSoon(const QString& group, const QString& key, const QVariant& value) {
  if (!m_settings) return;
  m_held[group].insert(key, value);
  if (!m_heldTimer) {
    m_heldTimer = std::make_unique<QTimer>();
    m_heldTimer->setSingleShot(true);
    m_heldTimer->setInterval(kHeldValuesDelayMs);
    QObject::connect(m_heldTimer.get(), &QTimer::timeout, [this] { writeHeldValues(); });
  }
  if (!m_heldTimer->isActive()) m_heldTimer->start();
}

void SettingsFile::writeHeldValues() {
  if (m_heldTimer) m_heldTimer->stop();
  if (m_held.isEmpty()) return;
  const auto held = std::exchange(m_held, {});
  if (!m_settings) return;
  bool changed = false;
  for (auto group = held.cbegin(); group != held.cend(); ++group)
    for (auto value = group->cbegin(); value != group->cend(); ++value)
      changed = putGroupValue(group.key(), value.key(), value.value()) || changed;
  if (changed) synced();
}

void SettingsFile::removeGroupValue(const QString& group, const QString& key) {
  if (!m_settings) return;
  if (const auto heldGroup = m_held.find(group); heldGroup != m_held.end()) heldGroup->remove(key);
  m_settings->beginGroup(group);
  m_settings->remove(key);
  m_settings->endGroup();
  synced();
}

}  // namespace global
