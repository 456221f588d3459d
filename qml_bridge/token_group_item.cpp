/*
 * Holds the behaviour of a group's text and the comparisons of tokens and token lists. A text is a
 * variant of two forms, so each reader first asks which one it has and then works on that form
 * directly; only toString on a view builds a new string. The group's own questions are answered
 * from its token list, where null entries are allowed for.
 */
#include "qml_bridge/token_group_item.h"

#include <QAnyStringView>
#include <QUtf8StringView>

#include <algorithm>
#include <string>

#include "records/wallet/token_item_obj.h"

namespace bridge {

// Copies no bytes: the variant switches from its default empty QString to the view.
GroupText GroupText::viewOf(std::string_view utf8) {
  GroupText text;
  text.m_text = utf8;
  return text;
}

QString GroupText::toString() const {
  if (const QString* own = std::get_if<QString>(&m_text)) return *own;
  const std::string_view utf8 = std::get<std::string_view>(m_text);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

bool GroupText::isEmpty() const {
  if (const QString* own = std::get_if<QString>(&m_text)) return own->isEmpty();
  return std::get<std::string_view>(m_text).empty();
}

bool GroupText::equals(std::string_view utf8) const {
  // The two encodings are compared as they lie, UTF-16 against UTF-8, so no temporary string is
  // made.
  if (const QString* own = std::get_if<QString>(&m_text))
    return QAnyStringView::equal(*own, QUtf8StringView(utf8.data(), qsizetype(utf8.size())));
  return std::get<std::string_view>(m_text) == utf8;
}

bool GroupText::equals(const QString& text) const {
  if (const QString* own = std::get_if<QString>(&m_text)) return *own == text;
  const std::string_view utf8 = std::get<std::string_view>(m_text);
  return QAnyStringView::equal(text, QUtf8StringView(utf8.data(), qsizetype(utf8.size())));
}

bool operator==(const GroupText& a, const GroupText& b) {
  // Only b is unpacked here; the matching equals overload unpacks a, which covers the four
  // pairings of forms.
  if (const std::string_view* view = std::get_if<std::string_view>(&b.m_text)) return a.equals(*view);
  return a.equals(std::get<QString>(b.m_text));
}

records::wallet::TokenType TokenGroupItem::type() const {
  const records::wallet::TokenItemObj* first = firstToken();
  // A null first entry gives Unknown too, as firstToken passes it on as null.
  return first ? first->type : records::wallet::TokenType::Unknown;
}

const records::wallet::TokenItemObj* TokenGroupItem::firstToken() const {
  return tokens.empty() ? nullptr : tokens.front().get();
}

bool TokenGroupItem::isCommunityGroup() const {
  return std::any_of(tokens.begin(), tokens.end(), [](const SharedToken& token) {
    // The search finds nothing in an empty id as well as in one of blanks only, so neither counts
    // as a community.
    return token && token->communityData().id.find_first_not_of(" \t\n\v\f\r") != std::string::npos;
  });
}

bool tokensEqual(const records::wallet::TokenItemObj& first, const records::wallet::TokenItemObj& second) {
  return first == second;
}

bool tokenListsEqual(const std::vector<SharedToken>& first, const std::vector<SharedToken>& second) {
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const SharedToken& a = first[i];
    const SharedToken& b = second[i];
    // The same object, or null on both sides, needs no field comparison. Past this line, a null on
    // either side means the lists differ.
    if (a == b) continue;
    if (!a || !b || !tokensEqual(*a, *b)) return false;
  }
  return true;
}

}  // namespace bridge
