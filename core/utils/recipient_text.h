// What a person typed or pasted as a send's recipient, read before any route is asked:
// a plain address ("0x" and 40 hex digits, its EIP-55 letter case checked when it mixes
// cases), the same behind chain short names ("eth:oeth:0x…"), or an ENS name
// ("alice.eth") still to be resolved. Pure: the chains' short names come from the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class RecipientProblem {
  None,
  Empty,
  NotAnAddress,   // neither "0x…" nor a name with a dot
  NotHex,         // "0x" followed by something other than hex digits
  WrongLength,    // "0x" and hex digits, but not 40 of them
  BadChecksum,    // mixed letter case that is not the address's EIP-55 form
  UnknownPrefix,  // a piece before the address that names no chain in use
};

struct RecipientText {
  RecipientProblem problem = RecipientProblem::Empty;
  // The address in lower case, as routes and sends take it, and in its EIP-55 form, as
  // the form shows it, when the text holds one.
  std::string address;
  std::string checksummed;
  // The name to resolve, lower case, when the text is an ENS name.
  std::string ensName;
  // The chain short names written in front, in their order.
  std::vector<std::string> prefixes;
  bool ok() const { return problem == RecipientProblem::None; }
};

// Blanks around the text are ignored. A prefix must be one of `shortNames`, letter case
// counting. An address in one case only (all lower or all upper hex letters) carries no
// checksum and is taken as it is.
RecipientText readRecipient(std::string_view text, const std::vector<std::string>& shortNames);

// What the form says of a problem: "" for none and for an empty field.
std::string recipientProblemText(RecipientProblem problem);
