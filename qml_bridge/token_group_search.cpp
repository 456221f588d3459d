/*
 * Ranks token groups against a typed keyword. The keyword is trimmed and lowered, the index folds
 * the groups' texts and addresses into shared buffers when the list of groups has changed, and
 * each group then takes the better of its text score and its best address score. A counting sort
 * turns the scores into the order of the results. Spans hold offsets rather than pointers, because
 * the buffers may move while they grow.
 */
#include "qml_bridge/token_group_search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>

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

// Only A-Z change, so a folded text keeps its length and its span stays true.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

// The byte position of a code-unit position, as the texts are compared as UTF-8 bytes.
int bytePosition(QStringView text, qsizetype index) {
  // As long as the units before the index are ASCII, each is one byte and the index is the answer.
  // The first other unit makes the whole prefix be converted: with "é" in front, index 1 becomes
  // byte 2.
  for (qsizetype i = 0; i < index; ++i)
    if (text[i].unicode() >= 0x80) return int(text.left(index).toUtf8().size());
  return int(index);
}

// Plain code-unit comparisons, inlined: a keystroke makes several per group over short
// texts, where a library call costs more than the comparison.
bool sameUnits(const QChar* a, const QChar* b, qsizetype size) {
  for (qsizetype i = 0; i < size; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

bool equals(QStringView text, QStringView term) {
  return text.size() == term.size() && sameUnits(text.data(), term.data(), term.size());
}

bool startsWith(QStringView text, QStringView term) {
  // The size test comes first, as sameUnits would otherwise read past the end of a shorter text.
  return text.size() >= term.size() && sameUnits(text.data(), term.data(), term.size());
}

qsizetype indexOf(QStringView text, QStringView term) {
  // Also guards the read of term[0] below.
  if (term.isEmpty()) return 0;
  const QChar first = term[0];
  // Negative when the term is longer than the text; the loop then does not run and the answer is
  // -1.
  const qsizetype last = text.size() - term.size();
  for (qsizetype at = 0; at <= last; ++at)
    if (text[at] == first && sameUnits(text.data() + at + 1, term.data() + 1, term.size() - 1)) return at;
  return -1;
}

// The byte position of the first occurrence of the term in the text, -1 when there is none.
int firstOccurrence(QStringView text, QStringView term) {
  const qsizetype at = indexOf(text, term);
  return at < 0 ? -1 : bytePosition(text, at);
}

// The score of lowered texts against a lowered term.
int loweredTextScore(QStringView symbol, QStringView name, QStringView key, QStringView term) {
  // The first rule that applies wins, not the highest number. For the term "eth", symbol "weth"
  // holds it at byte 1 and scores 69; a symbol holding it at byte 20 or later scores 50, even if
  // the name holds it at byte 1, which alone would give 59. Position 0 never reaches the p >= 1
  // tests, as the prefix tests have taken it.
  if (equals(symbol, term)) return 100;
  if (equals(name, term)) return 95;
  if (startsWith(symbol, term)) return 90;
  if (startsWith(name, term)) return 85;
  if (const int p = firstOccurrence(symbol, term); p >= 1) return 70 - std::min(p, 20);
  if (const int p = firstOccurrence(name, term); p >= 1) return 60 - std::min(p, 20);
  if (startsWith(key, term)) return 50;
  if (const int p = firstOccurrence(key, term); p >= 1) return 40 - std::min(p, 20);
  return -1;
}

// An address as it is searched: lowered, without its "0x".
std::string_view loweredAddress(std::string_view address, std::string& into) {
  // The address is appended behind those already in the buffer. The returned view is good only
  // until the buffer next changes, so a caller that keeps the address must store its offset.
  const std::size_t from = into.size();
  for (char c : address) into.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
  std::string_view text(into.data() + from, into.size() - from);
  // Tested after lowering, so "0X" is dropped as well. The view is made anew because the erase
  // shortens the buffer.
  if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') {
    into.erase(from, 2);
    text = std::string_view(into.data() + from, into.size() - from);
  }
  return text;
}

// A whole address scores 100, a leading part 80 and a part further in 55, wherever it lies.
int addressScore(std::string_view text, std::string_view part) {
  if (text == part) return 100;
  if (text.starts_with(part)) return 80;
  const std::size_t at = text.find(part);
  if (at != std::string_view::npos && at >= 1) return 55;
  return -1;
}

constexpr std::uint32_t kAbsentToken = std::numeric_limits<std::uint32_t>::max();
// Sizes the counting arrays in search, so a rule that scores higher must raise it too.
constexpr int kBestScore = 100;

}  // namespace

QString trimSearchKeyword(const QString& keyword) {
  qsizetype first = 0;
  qsizetype last = keyword.size();
  while (first < last && isBlankChar(keyword[first])) ++first;
  while (last > first && isBlankChar(keyword[last - 1])) --last;
  // For a keyword of blanks only, first has met last and the result is empty.
  return keyword.mid(first, last - first);
}

QString asciiLowered(const QString& text) {
  QString lowered = text;
  for (QChar& c : lowered)
    if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(char16_t(c.unicode() - u'A' + u'a'));
  return lowered;
}

QString searchAddressPart(const QString& term) {
  // Only a small "0x" is recognised, hence the need for a lowered term. "0xa" gives "a" and "abcd"
  // gives itself, while "abc" and "0x" give nothing.
  const bool prefixed = term.size() >= 2 && term.startsWith(QLatin1String("0x"));
  const QString rest = prefixed ? term.mid(2) : term;
  if (rest.isEmpty() || !std::all_of(rest.begin(), rest.end(), isHexDigit)) return QString();
  if (rest.size() > 3 || prefixed) return rest;
  return QString();
}

int tokenGroupTextScore(const TokenGroupItem& group, const QString& term) {
  // Works without the index by lowering the three texts on each call; the term is used as it
  // comes.
  return loweredTextScore(asciiLowered(group.symbol), asciiLowered(group.name), asciiLowered(group.key), term);
}

void TokenGroupSearchIndex::prepare(const std::vector<SharedTokenGroup>& groups) {
  // Groups are compared by object, not by content, so a group edited in place keeps its old folded
  // texts. One differing, added or moved group rebuilds all buffers.
  if (groups.size() == m_groups.size() &&
      std::equal(groups.begin(), groups.end(), m_groups.begin(),
                 [](const SharedTokenGroup& a, const SharedTokenGroup& b) { return a.get() == b.get(); }))
    return;
  m_groups = groups;
  m_entries.clear();
  m_entries.reserve(groups.size());
  m_texts.clear();
  m_addresses.clear();
  m_addressSpans.clear();
  const auto append = [this](const QString& text) {
    const Span span{std::uint32_t(m_texts.size()), std::uint32_t(text.size())};
    for (QChar c : text) m_texts.push_back(folded(c.unicode()));
    return span;
  };
  for (const SharedTokenGroup& group : groups) {
    Entry entry;
    entry.symbol = append(group->symbol);
    entry.name = append(group->name);
    entry.key = append(group->key);
    entry.addresses = {std::uint32_t(m_addressSpans.size()), std::uint32_t(group->tokens.size())};
    for (const SharedToken& token : group->tokens) {
      if (!token) {
        // The placeholder keeps the spans in step with the tokens, so that the t-th span belongs
        // to the t-th token.
        m_addressSpans.push_back({kAbsentToken, kAbsentToken});
        continue;
      }
      // Taken before the call, which appends at this offset.
      const std::size_t from = m_addresses.size();
      const std::string_view address = loweredAddress(token->address(), m_addresses);
      m_addressSpans.push_back({std::uint32_t(from), std::uint32_t(address.size())});
    }
    m_entries.push_back(entry);
  }
}

int TokenGroupSearchIndex::textScore(const Entry& entry, QStringView term) const {
  return loweredTextScore(text(entry.symbol), text(entry.name), text(entry.key), term);
}

void TokenGroupSearchIndex::search(const std::vector<SharedTokenGroup>& groups, const QString& keyword,
                                   std::vector<SharedTokenGroup>& results) {
  const QString trimmed = trimSearchKeyword(keyword);
  // An empty term is a prefix of every text and would score each group at least 90.
  if (trimmed.isEmpty()) {
    results.clear();
    return;
  }
  const QString term = asciiLowered(trimmed);
  const std::string addressPart = searchAddressPart(term).toStdString();
  // Must precede the loop, which reads m_entries by the position of the group in this list.
  prepare(groups);

  // Each group's score, then a counting sort over the scores, which keeps equal scores in
  // source order as a stable sort does; partial groups are kept aside by position.
  std::array<std::uint32_t, kBestScore + 1> counts{};
  m_scores.assign(groups.size(), -1);
  std::vector<std::pair<std::size_t, SharedTokenGroup>> partials;
  for (std::size_t position = 0; position < groups.size(); ++position) {
    const Entry& entry = m_entries[position];
    const int textScore = this->textScore(entry, term);
    int bestAddress = -1;
    std::size_t matched = 0;
    if (!addressPart.empty()) {
      m_matchedTokens.clear();
      for (std::uint32_t t = 0; t < entry.addresses.size; ++t) {
        const Span span = m_addressSpans[entry.addresses.at + t];
        if (span.at == kAbsentToken) continue;
        const int score = addressScore(std::string_view(m_addresses.data() + span.at, span.size), addressPart);
        if (score < 0) continue;
        m_matchedTokens.push_back(groups[position]->tokens[t]);
        bestAddress = std::max(bestAddress, score);
      }
      matched = m_matchedTokens.size();
    }
    const int score = std::max(textScore, bestAddress);
    if (score < 0) continue;
    const TokenGroupItem& group = *groups[position];
    // A group found by its text is shown whole, and so is one whose tokens all matched. With one
    // of three addresses matching and no text match, a new group with that one token takes its
    // place.
    if (textScore < 0 && matched < group.tokens.size()) {
      auto partial = std::make_shared<TokenGroupItem>();
      partial->key = group.key;
      partial->name = group.name;
      partial->symbol = group.symbol;
      partial->decimals = group.decimals;
      partial->logoUri = group.logoUri;
      partial->tokens = m_matchedTokens;
      // Positions are added in rising order, which the binary search below relies on.
      partials.emplace_back(position, std::move(partial));
    }
    m_scores[position] = std::int8_t(score);
    ++counts[std::size_t(score)];
  }
  std::array<std::uint32_t, kBestScore + 1> next{};
  std::uint32_t total = 0;
  for (int score = kBestScore; score >= 0; --score) {
    // Each score starts after all the higher ones: with two groups at 100 and one at 69, next is 0
    // for 100 and 2 for 69, and total ends at 3.
    next[std::size_t(score)] = total;
    total += counts[std::size_t(score)];
  }
  m_order.resize(total);
  // Walking the positions upwards and advancing the slot of each score keeps ties in source order.
  for (std::size_t position = 0; position < groups.size(); ++position)
    if (const int score = m_scores[position]; score >= 0) m_order[next[std::size_t(score)]++] = std::uint32_t(position);

  // Written in place: a place that already holds its group costs no reference count.
  results.resize(total);
  for (std::uint32_t place = 0; place < total; ++place) {
    const std::size_t position = m_order[place];
    const SharedTokenGroup* chosen = &groups[position];
    if (!partials.empty()) {
      const auto partial = std::lower_bound(partials.begin(), partials.end(), position,
                                 [](const auto& kept, std::size_t at) { return kept.first < at; });
      if (partial != partials.end() && partial->first == position) chosen = &partial->second;
    }
    if (results[place] != *chosen) results[place] = *chosen;
  }
}

}  // namespace bridge
