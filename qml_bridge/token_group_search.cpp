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

// The texts are compared with A-Z lowered as they are read, so a keystroke over thousands
// of groups makes no lowered copies.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

bool foldedEquals(QStringView text, QStringView term) {
  if (text.size() != term.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (folded(text[i].unicode()) != term[i].unicode()) return false;
  return true;
}

bool foldedStartsWith(QStringView text, QStringView term) {
  return text.size() >= term.size() && foldedEquals(text.left(term.size()), term);
}

// The byte position of a code-unit position, as the texts are compared as UTF-8 bytes.
int bytePosition(QStringView text, qsizetype index) {
  for (qsizetype i = 0; i < index; ++i)
    if (text[i].unicode() >= 0x80) return int(text.left(index).toUtf8().size());
  return int(index);
}

// The byte position of the first occurrence of the lowered term in the text read lowered,
// -1 when there is none.
int firstOccurrence(QStringView text, QStringView term) {
  if (term.isEmpty()) return 0;
  const char16_t first = term[0].unicode();
  for (qsizetype at = 0; at + term.size() <= text.size(); ++at)
    if (folded(text[at].unicode()) == first && foldedEquals(text.mid(at, term.size()), term))
      return bytePosition(text, at);
  return -1;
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
  const QStringView symbol(group.symbol);
  const QStringView name(group.name);
  const QStringView key(group.key);
  if (foldedEquals(symbol, term)) return 100;
  if (foldedEquals(name, term)) return 95;
  if (foldedStartsWith(symbol, term)) return 90;
  if (foldedStartsWith(name, term)) return 85;
  if (const int p = firstOccurrence(symbol, term); p >= 1) return 70 - std::min(p, 20);
  if (const int p = firstOccurrence(name, term); p >= 1) return 60 - std::min(p, 20);
  if (foldedStartsWith(key, term)) return 50;
  if (const int p = firstOccurrence(key, term); p >= 1) return 40 - std::min(p, 20);
  return -1;
}

void searchTokenGroups(const std::vector<SharedTokenGroup>& groups, const QString& keyword,
                       std::vector<SharedTokenGroup>& results) {
  results.clear();
  const QString trimmed = trimSearchKeyword(keyword);
  if (trimmed.isEmpty()) return;
  const QString term = asciiLowered(trimmed);
  const std::string addressPart = searchAddressPart(term).toStdString();

  // (score, position) of each match, sorted on its own before the groups are gathered;
  // partial groups are kept aside by position.
  std::vector<std::pair<int, std::size_t>> ranked;
  std::vector<std::pair<std::size_t, SharedTokenGroup>> partials;
  std::vector<SharedToken> matchedTokens;
  for (std::size_t position = 0; position < groups.size(); ++position) {
    const SharedTokenGroup& group = groups[position];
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
      partials.emplace_back(position, std::move(partial));
    }
    ranked.emplace_back(score, position);
  }
  // Stable: equal scores keep the order of the source.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  results.reserve(ranked.size());
  for (const auto& entry : ranked) {
    const std::size_t position = entry.second;
    if (!partials.empty()) {
      const auto partial = std::lower_bound(partials.begin(), partials.end(), position,
                                            [](const auto& kept, std::size_t at) { return kept.first < at; });
      if (partial != partials.end() && partial->first == position) {
        results.push_back(partial->second);
        continue;
      }
    }
    results.push_back(groups[position]);
  }
}

}  // namespace bridge
