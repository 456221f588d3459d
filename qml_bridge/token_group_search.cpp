#include "qml_bridge/token_group_search.h"

#include <algorithm>
#include <string>

#include "records/wallet/token_item_obj.h"

namespace bridge {

namespace {

bool isBlankChar(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

bool isHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// The byte position of a code-unit position, as the texts are compared as UTF-8 bytes.
int bytePosition(const QString& text, qsizetype index) {
  for (qsizetype i = 0; i < index; ++i)
    if (text[i].unicode() >= 0x80) return int(QStringView(text).left(index).toUtf8().size());
  return int(index);
}

// The byte position of the first occurrence of term in text, -1 when there is none.
int firstOccurrence(const QString& text, const QString& term) {
  const qsizetype index = text.indexOf(term);
  return index < 0 ? -1 : bytePosition(text, index);
}

int addressScore(const std::string& address, const std::string& part) {
  std::string lowered = address;
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  std::string_view text(lowered);
  if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') text.remove_prefix(2);
  if (text == part) return 100;
  if (text.starts_with(part)) return 80;
  const std::size_t at = text.find(part);
  if (at != std::string_view::npos && at >= 1) return 55;
  return -1;
}

}  // namespace

QString trimSearchKeyword(const QString& keyword) {
  qsizetype first = 0;
  qsizetype last = keyword.size();
  while (first < last && isBlankChar(keyword[first])) ++first;
  while (last > first && isBlankChar(keyword[last - 1])) --last;
  return keyword.mid(first, last - first);
}

QString asciiLowered(const QString& text) {
  QString lowered = text;
  for (QChar& c : lowered)
    if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(char16_t(c.unicode() - u'A' + u'a'));
  return lowered;
}

QString searchAddressPart(const QString& term) {
  const bool prefixed = term.size() >= 2 && term.startsWith(QLatin1String("0x"));
  const QString rest = prefixed ? term.mid(2) : term;
  if (rest.isEmpty() || !std::all_of(rest.begin(), rest.end(), isHexDigit)) return QString();
  if (rest.size() > 3 || prefixed) return rest;
  return QString();
}

int tokenGroupTextScore(const TokenGroupItem& group, const QString& term) {
  const QString symbol = asciiLowered(group.symbol);
  if (symbol == term) return 100;
  const QString name = asciiLowered(group.name);
  if (name == term) return 95;
  if (symbol.startsWith(term)) return 90;
  if (name.startsWith(term)) return 85;
  if (const int p = firstOccurrence(symbol, term); p >= 1) return 70 - std::min(p, 20);
  if (const int p = firstOccurrence(name, term); p >= 1) return 60 - std::min(p, 20);
  const QString key = asciiLowered(group.key);
  if (key.startsWith(term)) return 50;
  if (const int p = firstOccurrence(key, term); p >= 1) return 40 - std::min(p, 20);
  return -1;
}

std::vector<TokenGroupMatch> searchTokenGroups(const std::vector<SharedTokenGroup>& groups, const QString& keyword) {
  std::vector<TokenGroupMatch> matches;
  const QString trimmed = trimSearchKeyword(keyword);
  if (trimmed.isEmpty()) return matches;
  const QString term = asciiLowered(trimmed);
  const std::string addressPart = searchAddressPart(term).toStdString();

  std::vector<SharedToken> matchedTokens;
  for (const SharedTokenGroup& group : groups) {
    const int textScore = tokenGroupTextScore(*group, term);
    int bestAddress = -1;
    matchedTokens.clear();
    if (!addressPart.empty()) {
      for (const SharedToken& token : group->tokens) {
        if (!token) continue;
        const int score = addressScore(token->address, addressPart);
        if (score < 0) continue;
        matchedTokens.push_back(token);
        bestAddress = std::max(bestAddress, score);
      }
    }
    const int score = std::max(textScore, bestAddress);
    if (score < 0) continue;
    if (textScore < 0 && matchedTokens.size() < group->tokens.size()) {
      auto partial = std::make_shared<TokenGroupItem>();
      partial->key = group->key;
      partial->name = group->name;
      partial->symbol = group->symbol;
      partial->decimals = group->decimals;
      partial->logoUri = group->logoUri;
      partial->tokens = matchedTokens;
      matches.push_back({score, std::move(partial)});
    } else {
      matches.push_back({score, group});
    }
  }
  // Stable: equal scores keep the order of the source.
  std::stable_sort(matches.begin(), matches.end(),
                   [](const TokenGroupMatch& a, const TokenGroupMatch& b) { return a.score > b.score; });
  return matches;
}

}  // namespace bridge
