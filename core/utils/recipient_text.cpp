/*
 * Reads a recipient in a fixed order: blanks are trimmed, chain prefixes are taken off at each
 * colon, and the rest is read as a hex address or, without a "0x" start, as a dotted name.
 * readRecipient returns at the first problem it meets, and prefixes accepted before it stay in the
 * result. A rest starting with "0x" is not tried as a name, so "0xabc.eth" gives NotHex.
 */
#include "core/utils/recipient_text.h"

#include <algorithm>

#include "platform/keykit/key_texts.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Labels of ASCII letters, digits, "-" and "_", or of bytes beyond ASCII (a name's
// Unicode letters), joined by single dots; at least two labels.
bool isEnsName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.back() == '.' || name.find('.') == std::string_view::npos) return false;
  char before = '\0';
  for (const char c : name) {
    // A plain char may be signed, and bytes beyond ASCII would then compare as negative.
    const auto u = static_cast<unsigned char>(c);
    const bool label = u >= 0x80 || isHex(c) || isLower(c) || isUpper(c) || c == '-' || c == '_';
    // A dot fails only right after another dot; any other character fails unless it may stand in a
    // label.
    if (c == '.' ? before == '.' : !label) return false;
    before = c;
  }
  return true;
}

}  // namespace

RecipientText readRecipient(std::string_view text, const std::vector<std::string>& shortNames) {
  RecipientText out;
  text = trimmed(text);
  // The problem is still at its default here, Empty.
  if (text.empty()) return out;
  // Every piece before the last ":" is a chain's short name.
  std::string_view rest = text;
  // "eth:oeth:0x…" stores "eth", then "oeth", and leaves "0x…". A leading colon yields an empty
  // prefix, which is looked up like the others.
  for (auto at = rest.find(':'); at != std::string_view::npos; at = rest.find(':')) {
    const std::string prefix(rest.substr(0, at));
    if (std::find(shortNames.begin(), shortNames.end(), prefix) == shortNames.end()) {
      out.problem = RecipientProblem::UnknownPrefix;
      return out;
    }
    out.prefixes.push_back(prefix);
    rest.remove_prefix(at + 1);
  }
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    const std::string_view digits = rest.substr(2);
    // all_of holds for no digits at all, so "0x" alone passes here and gives WrongLength below.
    if (!std::all_of(digits.begin(), digits.end(), isHex)) {
      out.problem = RecipientProblem::NotHex;
      return out;
    }
    if (digits.size() != 40) {
      out.problem = RecipientProblem::WrongLength;
      return out;
    }
    const std::string lowered = "0x" + [&] {
      std::string s(digits);
      std::transform(s.begin(), s.end(), s.begin(), [](char c) { return isUpper(c) ? char(c - 'A' + 'a') : c; });
      return s;
    }();
    const std::string checksummed = keykit::checksumAddress(lowered);
    // Only the digits are compared, so a "0X" start does not count as mixed case or spoil the
    // match.
    const bool mixed = std::any_of(digits.begin(), digits.end(), isLower) && std::any_of(digits.begin(), digits.end(), isUpper);
    if (mixed && "0x" + std::string(digits) != checksummed) {
      out.problem = RecipientProblem::BadChecksum;
      return out;
    }
    out.address = lowered;
    out.checksummed = checksummed;
    out.problem = RecipientProblem::None;
    return out;
  }
  if (isEnsName(rest)) {
    out.ensName.assign(rest);
    std::transform(out.ensName.begin(), out.ensName.end(), out.ensName.begin(),
                   [](char c) { return isUpper(c) ? char(c - 'A' + 'a') : c; });
    out.problem = RecipientProblem::None;
    return out;
  }
  // A prefix with nothing behind it, such as "eth:", also ends here.
  out.problem = RecipientProblem::NotAnAddress;
  return out;
}

std::string recipientProblemText(RecipientProblem problem) {
  switch (problem) {
    case RecipientProblem::None:
    case RecipientProblem::Empty: return "";
    case RecipientProblem::NotAnAddress:
    case RecipientProblem::NotHex:
    case RecipientProblem::WrongLength: return "Not an address: \"0x\" and 40 hexadecimal digits";
    case RecipientProblem::BadChecksum: return "The address's letter case does not match its checksum: check it was copied whole";
    case RecipientProblem::UnknownPrefix: return "Unknown chain prefix: use the short names of the chains in use";
  }
  // Reached only by a value that is no enumerator, since each enumerator returns above.
  return "";
}
