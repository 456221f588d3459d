// One token group of the wallet (the same token on several chains), shared between the
// token groups model and the data it was built from.
#pragma once

#include <QString>

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "records/wallet/token_type.h"

namespace records::wallet {
struct TokenItemObj;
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

 private:
  std::variant<QString, std::string_view> m_text;
};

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
