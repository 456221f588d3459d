// One token group of the wallet (the same token on several chains), shared between the
// token groups model and the data it was built from.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "qml_bridge/byte_words.h"
#include "records/wallet/token_type.h"

namespace records::wallet {
class TokenItemObj;
}

namespace bridge {

using SharedToken = std::shared_ptr<const records::wallet::TokenItemObj>;

// A text of a token group: either its own QString, or a view of UTF-8 text that the
// group's source keeps alive. Many thousand groups read from the token service's own
// groups so keep no second copy of their texts; the QString is made when it is read.
class GroupText {
 public:
  GroupText() = default;
  GroupText(QString text) : m_text(std::move(text)) {}  // NOLINT: a group's text is set from a QString
  GroupText(const char* text) : m_text(QString::fromUtf8(text)) {}  // NOLINT
  // A view of `utf8`, which must outlive the text (the group's source holds it).
  static GroupText viewOf(std::string_view utf8);

  QString toString() const;
  operator QString() const { return toString(); }  // NOLINT: read as the QString it stands for
  bool isEmpty() const;
  // Equal code point by code point, without converting either side.
  bool equals(std::string_view utf8) const;
  bool equals(const QString& text) const;
  friend bool operator==(const GroupText& a, const GroupText& b);
  friend bool operator==(const GroupText& a, const QString& b) { return a.equals(b); }
  friend bool operator==(const GroupText& a, const char* b) { return a.equals(std::string_view(b)); }

  // A hash that is the same for equal texts whichever way each is held, so that a list
  // model keyed by the group's text hashes it where it lies, building no QString. An ASCII
  // text hashes as its bytes in both forms; any other as its UTF-16 code units, which a
  // view decodes first, as the comparison does.
  std::size_t hash() const;
  // Asks the processor for the text's first bytes a little before they are read.
  void prefetch() const {
    if (const QString* own = std::get_if<QString>(&m_text))
      __builtin_prefetch(own->constData());
    else
      __builtin_prefetch(std::get<std::string_view>(m_text).data());
  }

 private:
  std::variant<QString, std::string_view> m_text;
};

namespace detail {

// The bytes of UTF-16 code units below 0x80, each unit narrowed to its byte as the words
// are read: hashed so, an ASCII QString gives the hash of its UTF-8 text.
struct NarrowedUnits {
  const char16_t* units;
  static std::uint64_t narrowed(const char16_t* from, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t(from[i]) << (8 * i);
    return word;
  }
  std::uint64_t word(std::size_t at) const {
#if defined(__SSE2__)
    const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
    return std::uint64_t(_mm_cvtsi128_si64(_mm_packus_epi16(wide, wide)));
#else
    return narrowed(units + at, 8);
#endif
  }
  std::uint64_t shortWord(std::size_t size) const {  // as loadShort reads the bytes
    if (size >= 4) return narrowed(units, 4) | (narrowed(units + size - 4, 4) << 32);
    return std::uint64_t(units[0]) | (std::uint64_t(units[size / 2]) << 8) | (std::uint64_t(units[size - 1]) << 16);
  }
};

}  // namespace detail

inline std::size_t GroupText::hash() const {
  if (const QString* own = std::get_if<QString>(&m_text)) {
    const std::size_t size = std::size_t(own->size());
    const char16_t* units = reinterpret_cast<const char16_t*>(own->constData());
    char16_t any = 0;
    for (std::size_t i = 0; i < size; ++i) any |= units[i];
    if (any < 0x80) return detail::hashWords(detail::NarrowedUnits{units}, size);
    return detail::hashBytes(units, size * sizeof(char16_t));
  }
  const std::string_view utf8 = std::get<std::string_view>(m_text);
  unsigned char any = 0;
  for (const char byte : utf8) any |= static_cast<unsigned char>(byte);
  if (any < 0x80) return detail::hashBytes(utf8.data(), utf8.size());
  const QString decoded = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  return detail::hashBytes(decoded.constData(), std::size_t(decoded.size()) * sizeof(QChar));
}

struct TokenGroupItem {
  GroupText key;
  GroupText name;
  GroupText symbol;
  qlonglong decimals = 0;
  GroupText logoUri;
  std::vector<SharedToken> tokens;
  // What keeps the texts that the fields view alive; null when they hold their own.
  std::shared_ptr<const void> source;

  // The kind of the first token; Unknown for a group without tokens.
  records::wallet::TokenType type() const;
  // The first token, or null for a group without tokens.
  const records::wallet::TokenItemObj* firstToken() const;
  // Whether any token belongs to a community: its community id holds something other than
  // blanks (space, tab, line feed, vertical tab, form feed, carriage return).
  bool isCommunityGroup() const;
};

// Whether the two records are equal in every field (community data included).
bool tokensEqual(const records::wallet::TokenItemObj& first, const records::wallet::TokenItemObj& second);

// Same length and, at each place, tokens equal in every field of their record (community
// data included). A token shared by both lists is equal to itself; an absent token equals
// only an absent one.
bool tokenListsEqual(const std::vector<SharedToken>& first, const std::vector<SharedToken>& second);

}  // namespace bridge
