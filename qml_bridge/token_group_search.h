// Finding token groups by a typed keyword: by symbol, name or group key, and, when the
// keyword looks like part of a hexadecimal address, by the contract addresses of the
// groups' tokens. Each match is scored from 20 to 100 and the results are ordered best
// first, equal scores in source order.
#pragma once

#include <QString>

#include <memory>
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

// The matches of the keyword among the groups, best first, into `results` (emptied
// first): each the group itself, or a new group holding only the tokens whose address
// matched. An empty or blank keyword finds nothing.
void searchTokenGroups(const std::vector<SharedTokenGroup>& groups, const QString& keyword,
                       std::vector<SharedTokenGroup>& results);

}  // namespace bridge
