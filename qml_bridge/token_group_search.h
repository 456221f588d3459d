// Finding token groups by a typed keyword: by symbol, name or group key, and, when the
// keyword looks like part of a hexadecimal address, by the contract addresses of the
// groups' tokens. Each match is scored from 20 to 100 and the results are ordered best
// first, equal scores in source order.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/token_group_item.h"

namespace bridge {

using SharedTokenGroup = std::shared_ptr<TokenGroupItem>;

// The keyword without surrounding blanks (tab, line feed, vertical tab, form feed, carriage
// return, space).
QString trimSearchKeyword(const QString& keyword);
// A-Z lowered, every other character kept.
QString asciiLowered(const QString& text);
// The hexadecimal part of a lowered term that may be matched against addresses: the term
// without a leading "0x" when what remains is hex digits and either came after "0x" or is
// longer than three characters; empty otherwise.
QString searchAddressPart(const QString& term);
// The score of a group's symbol, name and key against a lowered term; -1 for no match.
int tokenGroupTextScore(const TokenGroupItem& group, const QString& term);

// The groups' texts folded for searching, kept between keystrokes: a group is folded when
// it first comes and again only when its object is replaced (a changed group is a new
// object), so a keystroke compares plain buffers and allocates nothing but its results.
class TokenGroupSearchIndex {
 public:
  // The matches of the keyword among the groups, best first, into `results` (reused: a
  // place that keeps its group is not written): each the group itself, or a new group
  // holding only the tokens whose address matched. An empty or blank keyword finds nothing.
  void search(const std::vector<SharedTokenGroup>& groups, const QString& keyword,
              std::vector<SharedTokenGroup>& results);

 private:
  struct Span {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
  };
  struct Entry {
    Span symbol, name, key;  // in m_texts
    Span addresses;          // in m_addressSpans, one per token
  };
  void prepare(const std::vector<SharedTokenGroup>& groups);
  QStringView text(Span span) const { return QStringView(m_texts.data() + span.at, qsizetype(span.size)); }
  int textScore(const Entry& entry, QStringView term) const;

  std::vector<SharedTokenGroup> m_groups;  // held, so that a prepared group's object is never reused
  std::vector<Entry> m_entries;
  std::u16string m_texts;         // the lowered symbols, names and keys
  std::string m_addresses;        // the lowered token addresses without their "0x"
  std::vector<Span> m_addressSpans;  // in m_addresses; an absent token has none (size max)
  // Scratch of one keystroke, kept for the next.
  std::vector<std::int8_t> m_scores;
  std::vector<std::uint32_t> m_order;
  std::vector<SharedToken> m_matchedTokens;
};

}  // namespace bridge
