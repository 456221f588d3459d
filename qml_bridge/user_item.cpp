#include "qml_bridge/user_item.h"

#include <QAnyStringView>
#include <QChar>
#include <QUtf8StringView>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "records/contacts/contact_details.h"

namespace bridge {

void UserItem::initUserItem(Fields f) {
  pubKey = std::move(f.pubKey);
  m_displayName = std::move(f.displayName);
  m_ensName = std::move(f.ensName);
  m_isEnsVerified = f.isEnsVerified;
  m_localNickname = std::move(f.localNickname);
  m_alias = std::move(f.alias);
  icon = std::move(f.icon);
  colorId = f.colorId;
  onlineStatus = f.onlineStatus;
  isContact = f.isContact;
  isBlocked = f.isBlocked;
  contactRequest = f.contactRequest;
  compressedPubKey = std::move(f.compressedPubKey);
  emojiHash = std::move(f.emojiHash);
  isCurrentUser = f.isCurrentUser;
  lastUpdated = f.lastUpdated;
  lastUpdatedLocally = f.lastUpdatedLocally;
  bio = std::move(f.bio);
  thumbnailImage = std::move(f.thumbnailImage);
  largeImage = std::move(f.largeImage);
  isContactRequestReceived = f.isContactRequestReceived;
  isContactRequestSent = f.isContactRequestSent;
  isRemoved = f.isRemoved;
  trustStatus = f.trustStatus;
  refreshPreferredDisplayName();
}

void UserItem::setDisplayName(const QString& value) {
  m_displayName = value;
  refreshPreferredDisplayName();
}

void UserItem::setEnsName(const QString& value) {
  m_ensName = value;
  refreshPreferredDisplayName();
}

void UserItem::setIsEnsVerified(bool value) {
  m_isEnsVerified = value;
  refreshPreferredDisplayName();
}

void UserItem::setLocalNickname(const QString& value) {
  m_localNickname = value;
  refreshPreferredDisplayName();
}

void UserItem::setAlias(const QString& value) {
  m_alias = value;
  refreshPreferredDisplayName();
}

void UserItem::refreshPreferredDisplayName() {
  const bool hasVerifiedEns = m_isEnsVerified && !m_ensName.isEmpty();
  if (!m_localNickname.isEmpty()) {
    m_preferredDisplayName = m_localNickname;
  } else if (hasVerifiedEns) {
    m_preferredDisplayName = m_ensName;
  } else if (!m_displayName.isEmpty()) {
    m_preferredDisplayName = m_displayName;
  } else if (!m_alias.isEmpty()) {
    m_preferredDisplayName = m_alias;
  } else {
    m_preferredDisplayName = QStringLiteral("zzz");
  }
  m_usesDefaultName = m_displayName.isEmpty() && m_localNickname.isEmpty() && !hasVerifiedEns;
}

namespace {

bool sameText(const QString& held, const QString& text) { return held == text; }

#if defined(__SSE2__)
// Eight bytes at `bytes` widened to units; false when one of them is beyond ASCII.
bool widenEight(const char* bytes, __m128i& wide) {
  const __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
  if (_mm_movemask_epi8(raw) != 0) return false;
  wide = _mm_unpacklo_epi8(raw, _mm_setzero_si128());
  return true;
}
// The same for four bytes, widened into the low half.
bool widenFour(const char* bytes, __m128i& wide) {
  std::int32_t four;
  std::memcpy(&four, bytes, sizeof four);
  const __m128i raw = _mm_cvtsi32_si128(four);
  if (_mm_movemask_epi8(raw) != 0) return false;
  wide = _mm_unpacklo_epi8(raw, _mm_setzero_si128());
  return true;
}
#endif

// Compares the first `count` bytes with as many units while the bytes are ASCII, whose
// bytes are their UTF-16 units: gives the place of the first other byte (count when there
// is none), or -1 at an ASCII byte that differs from its unit. Where SSE2 is there, eight
// bytes (four, in a text shorter than eight) are widened and compared at once, the last
// block overlapping the one before it.
qsizetype compareAscii(const char16_t* units, const char* bytes, qsizetype count) {
  qsizetype i = 0;
#if defined(__SSE2__)
  if (count >= 8) {
    for (;; i = std::min(i + 8, count - 8)) {
      __m128i wide;
      if (!widenEight(bytes + i, wide)) break;  // a byte beyond ASCII: the loop below finds it
      const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, held)) != 0xffff) return -1;
      if (i == count - 8) return count;
    }
  } else if (count >= 4) {
    // Two blocks of four, the second ending at the last byte.
    for (;; i = count - 4) {
      __m128i wide;
      if (!widenFour(bytes + i, wide)) break;
      const __m128i held = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units + i));
      if ((_mm_movemask_epi8(_mm_cmpeq_epi16(wide, held)) & 0xff) != 0xff) return -1;
      if (i == count - 4) return count;
    }
  }
#endif
  for (; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x80) return i;
    if (units[i] != byte) return -1;
  }
  return count;
}

// Widens the first `count` bytes into `units` while they are ASCII: gives the place of
// the first other byte, count when there is none.
qsizetype widenAscii(const char* bytes, qsizetype count, char16_t* units) {
  qsizetype i = 0;
#if defined(__SSE2__)
  if (count >= 8) {
    for (;; i = std::min(i + 8, count - 8)) {
      __m128i wide;
      if (!widenEight(bytes + i, wide)) break;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(units + i), wide);
      if (i == count - 8) return count;
    }
  } else if (count >= 4) {
    for (;; i = count - 4) {
      __m128i wide;
      if (!widenFour(bytes + i, wide)) break;
      _mm_storel_epi64(reinterpret_cast<__m128i*>(units + i), wide);
      if (i == count - 4) return count;
    }
  }
#endif
  for (; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x80) return i;
    units[i] = byte;
  }
  return count;
}

// Names are mostly ASCII: those bytes are compared in place, and only from the first
// other byte on does the comparison decode UTF-8.
bool sameText(const QString& held, std::string_view text) {
  const qsizetype heldSize = held.size();
  const qsizetype textSize = qsizetype(text.size());
  // Every UTF-16 unit takes at least one UTF-8 byte.
  if (textSize < heldSize) return false;
  const char16_t* units = reinterpret_cast<const char16_t*>(held.constData());
  const qsizetype i = compareAscii(units, text.data(), heldSize);
  if (i < 0) return false;
  if (i == heldSize) return i == textSize;
  // The rest is decoded as the row would store it and compared unit by unit: Qt's own
  // comparison of UTF-16 with UTF-8 calls some equal texts different (a long one that
  // starts with "\u00c3"), and ill-formed bytes must compare as the replacement characters
  // the decoder makes of them. The ASCII before decodes to itself whatever follows, so
  // decoding only the rest gives the same units.
  return QStringView(units + i, heldSize - i) == QString::fromUtf8(text.data() + i, textSize - i);
}
const QString& asQString(const QString& text) { return text; }
// The same split for the conversion: ASCII is widened into the new text, and only a text
// with another byte goes through the UTF-8 decoder.
QString asQString(std::string_view text) {
  const qsizetype size = qsizetype(text.size());
  if (size == 0) return QString::fromUtf8(text.data(), 0);
  QString converted(size, Qt::Uninitialized);
  if (widenAscii(text.data(), size, reinterpret_cast<char16_t*>(converted.data())) < size)
    return QString::fromUtf8(text.data(), size);
  return converted;
}

// Writes each name that differs and calls `mark` with the place of each written one:
// 0 the display name, 1 the ENS name, 2 the nickname.
template <class Text, class Mark>
void updateNames(UserItem& item, const Text& displayName, const Text& ensName, const Text& localNickname,
                 const Mark& mark) {
  if (!sameText(item.displayName(), displayName)) {
    item.setDisplayName(asQString(displayName));
    mark(0);
  }
  if (!sameText(item.ensName(), ensName)) {
    item.setEnsName(asQString(ensName));
    mark(1);
  }
  if (!sameText(item.localNickname(), localNickname)) {
    item.setLocalNickname(asQString(localNickname));
    mark(2);
  }
}

template <class Text>
void updateNames(UserItem& item, const Text& displayName, const Text& ensName, const Text& localNickname,
                 const UserNameRoles& roleNumbers, QList<int>& roles) {
  const int numbers[] = {roleNumbers.displayName, roleNumbers.ensName, roleNumbers.localNickname};
  updateNames(item, displayName, ensName, localNickname, [&](int place) { roles.append(numbers[place]); });
}

}  // namespace

void updateUserNames(UserItem& item, const QString& displayName, const QString& ensName,
                     const QString& localNickname, const UserNameRoles& roleNumbers, QList<int>& roles) {
  updateNames(item, displayName, ensName, localNickname, roleNumbers, roles);
}

void updateUserNames(UserItem& item, std::string_view displayName, std::string_view ensName,
                     std::string_view localNickname, const UserNameRoles& roleNumbers, QList<int>& roles) {
  updateNames(item, displayName, ensName, localNickname, roleNumbers, roles);
}

unsigned updateUserNameBits(UserItem& item, std::string_view displayName, std::string_view ensName,
                            std::string_view localNickname) {
  unsigned written = 0;
  updateNames(item, displayName, ensName, localNickname, [&](int place) { written |= 1u << place; });
  return written;
}

void updateUserAlias(UserItem& item, const QString& alias, int role, QList<int>& roles) {
  if (alias.isEmpty() || item.alias() == alias) return;
  item.setAlias(alias);
  roles.append(role);
}

UserItem::Fields userFieldsFromContact(const records::contacts::ContactDetails& contact, OnlineStatus onlineStatus,
                                       std::uint8_t contactRequest) {
  const records::contacts::ContactsDto& dto = contact.dto;
  UserItem::Fields fields;
  fields.pubKey = QString::fromStdString(dto.id);
  fields.displayName = QString::fromStdString(dto.displayName);
  fields.ensName = QString::fromStdString(dto.name);
  fields.isEnsVerified = dto.ensVerified;
  fields.localNickname = QString::fromStdString(dto.localNickname);
  fields.alias = QString::fromStdString(dto.alias);
  fields.icon = QString::fromStdString(contact.icon);
  fields.colorId = contact.colorId;
  fields.onlineStatus = onlineStatus;
  fields.isContact = dto.added && dto.hasAddedUs && !dto.removed && !dto.blocked;
  fields.isBlocked = dto.blocked;
  fields.contactRequest = contactRequest < 5 ? contactRequest : 0;
  fields.compressedPubKey = QString::fromStdString(dto.compressedKey);
  fields.emojiHash = QString::fromStdString(dto.emojiHash);
  fields.isCurrentUser = contact.isCurrentUser;
  fields.lastUpdated = dto.lastUpdated;
  fields.lastUpdatedLocally = dto.lastUpdatedLocally;
  fields.bio = QString::fromStdString(dto.bio);
  fields.thumbnailImage = QString::fromStdString(dto.image.thumbnail);
  fields.largeImage = QString::fromStdString(dto.image.large);
  fields.isContactRequestReceived = dto.hasAddedUs;
  fields.isContactRequestSent = dto.added;
  fields.isRemoved = dto.removed;
  fields.trustStatus = dto.trustStatus;
  return fields;
}

namespace {

// The code point at `i` of a UTF-16 text, advancing `i`; a lone surrogate stands for itself.
char32_t nextCodePoint(const QString& text, qsizetype& i) {
  const char16_t unit = text[i++].unicode();
  if (QChar::isHighSurrogate(unit) && i < text.size() && QChar::isLowSurrogate(text[i].unicode()))
    return QChar::surrogateToUcs4(unit, text[i++].unicode());
  return unit;
}

int compareShownNames(const QString& a, const QString& b) {
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t ca = QChar::toLower(nextCodePoint(a, i));
    const char32_t cb = QChar::toLower(nextCodePoint(b, j));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  const bool aLeft = i < a.size();
  const bool bLeft = j < b.size();
  if (aLeft == bLeft) return 0;
  return aLeft ? 1 : -1;
}

}  // namespace

int UserItem::compare(const UserItem& a, const UserItem& b) {
  if (a.onlineStatus != b.onlineStatus)
    return int(b.onlineStatus) > int(a.onlineStatus) ? 1 : -1;
  if (const int names = compareShownNames(a.m_preferredDisplayName, b.m_preferredDisplayName)) return names;
  // Public keys are hexadecimal ASCII, where UTF-16 order is byte order.
  const int keys = QStringView(a.pubKey).compare(QStringView(b.pubKey), Qt::CaseSensitive);
  return keys < 0 ? -1 : (keys > 0 ? 1 : 0);
}

}  // namespace bridge
