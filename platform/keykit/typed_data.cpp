/*
 * Computes the EIP-712 digest of a JSON document. The text is checked for nesting, parsed and
 * split into struct types, domain and message; an Encoder then hashes the domain and the message,
 * and the two hashes are joined behind a fixed prefix and hashed again. Inside the Encoder,
 * hashStruct and encodeField call each other down the value, and each field comes back as one
 * 32-byte word. The version decides how arrays and absent values are treated. Input that does not
 * fit its types ends in a TypedDataError.
 */
#include "platform/keykit/typed_data.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/keykit/byte_codec.h"
#include "platform/keykit/quantity.h"

namespace keykit {
namespace {

using nlohmann::ordered_json;

struct Field {
  std::string name;
  std::string type;
};

// Being noreturn lets functions that return a value, such as encodeAtom, end in a call to it.
[[noreturn]] void fail(const std::string& why) { throw TypedDataError(why); }

// How deep the text nests objects and arrays, read before the parser builds the tree.
void checkNesting(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and brackets inside
      // strings are not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // The document and its message are the two extra levels. A container directly inside the
      // message is at text depth 3 and reaches encodeField with depth 1, so both limits meet at
      // the same place.
      if (++depth > kTypedDataMaxNesting + 2) fail("typed data nested too deeply");
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
}

// "T[]" or "T[n]": the element type and the fixed length, if any.
struct ArrayType {
  std::string element;
  std::optional<std::size_t> length;
};
std::optional<ArrayType> arrayOf(const std::string& type) {
  if (type.empty() || type.back() != ']') return std::nullopt;
  // The last bracket pair is the outermost array: uint8[2][3] is three elements of type uint8[2].
  const auto open = type.rfind('[');
  if (open == std::string::npos || open == 0) fail("invalid type " + type);
  const std::string inside = type.substr(open + 1, type.size() - open - 2);
  ArrayType out{type.substr(0, open), std::nullopt};
  if (!inside.empty()) {
    // Six digits at most keep the number small enough for stoul, which would otherwise throw its
    // own exception on a huge length.
    if (inside.size() > 6 || !std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; }))
      fail("invalid array length in " + type);
    out.length = std::stoul(inside);
  }
  return out;
}

// Peels off all the dimensions, so Item[2][] gives Item. A malformed array type fails in arrayOf.
std::string baseOf(std::string type) {
  while (const auto array = arrayOf(type)) type = array->element;
  return type;
}

// The N of a "<prefix>N" type name, when it is a multiple of step from step to max.
std::optional<int> sizeSuffix(const std::string& type, std::string_view prefix, int step, int max) {
  // At most three digits follow the prefix, so n cannot overflow.
  if (!type.starts_with(prefix) || type.size() == prefix.size() || type.size() > prefix.size() + 3) return std::nullopt;
  int n = 0;
  for (std::size_t i = prefix.size(); i < type.size(); ++i) {
    if (type[i] < '0' || type[i] > '9') return std::nullopt;
    n = n * 10 + (type[i] - '0');
  }
  if (type[prefix.size()] == '0' || n < step || n > max || n % step != 0) return std::nullopt;
  return n;
}

// Holds the struct types and hashes values against them. One Encoder serves both the domain and
// the message, so type hashes worked out for one are reused for the other.
class Encoder {
 public:
  Encoder(std::map<std::string, std::vector<Field>> types, TypedDataVersion version)
      : m_types(std::move(types)), m_version(version) {}

  // Hashes the type's hash followed by one word per field, in the order the type declares them and
  // not the order of the JSON. The type must be a known struct, since at() would throw something
  // other than a TypedDataError; callers check this first. Members of the value that the type does
  // not declare are ignored.
  Digest hashStruct(const std::string& type, const ordered_json& value, int depth) {
    if (!value.is_object()) fail("the value of " + type + " is not an object");
    // Both calls return a reference to the same cached digest, so the two iterators form one
    // range.
    Bytes encoded(typeHash(type).begin(), typeHash(type).end());
    for (const Field& field : m_types.at(type)) {
      const auto member = value.find(field.name);
      if (member == value.end()) {
        // Version 3 leaves an absent field out altogether, so the encoding gets shorter. Version 4
        // puts a zero word for an absent struct, the same as for a null one, and refuses other
        // absent fields.
        if (m_version == TypedDataVersion::V3) continue;
        if (!isStruct(field.type)) fail("missing value for " + type + "." + field.name);
        append(encoded, Word{});
        continue;
      }
      append(encoded, encodeField(field.type, *member, depth + 1));
    }
    return keccak256(encoded);
  }

  bool isStruct(const std::string& type) const { return m_types.contains(type); }

 private:
  static void append(Bytes& out, const std::array<std::uint8_t, 32>& word) { out.insert(out.end(), word.begin(), word.end()); }

  // Name(type name,…) of the type, then of every struct it refers to, in name order.
  std::string encodeType(const std::string& primary) const {
    // Collects the types with a work list. The set both ends the walk when types refer to each
    // other in a circle and puts the names in order.
    std::set<std::string> found;
    std::vector<std::string> pending{primary};
    while (!pending.empty()) {
      const std::string type = pending.back();
      pending.pop_back();
      if (!found.insert(type).second) continue;
      // Only struct types are followed, and arrays count by their element type: a field of type
      // Item[] brings in Item.
      for (const Field& field : m_types.at(type))
        if (const std::string base = baseOf(field.type); isStruct(base) && !found.contains(base)) pending.push_back(base);
    }
    // The primary type comes first whatever its name, so it leaves the sorted rest: Order with
    // fields of types Item and Asset gives Order, Asset, Item.
    found.erase(primary);
    std::string out = format(primary);
    for (const std::string& type : found) out += format(type);
    return out;
  }

  // Gives, for example, Item(string name,uint256 price), with no space after the comma. The text
  // is hashed, so a changed character changes the digest.
  std::string format(const std::string& type) const {
    std::string out = type + "(";
    bool first = true;
    for (const Field& field : m_types.at(type)) {
      out += (first ? "" : ",") + field.type + " " + field.name;
      first = false;
    }
    return out + ")";
  }

  // Worked out once per type and kept. References into a std::map stay valid when entries are
  // added, so a returned digest outlives later calls.
  const Digest& typeHash(const std::string& type) {
    auto it = m_typeHashes.find(type);
    if (it == m_typeHashes.end()) it = m_typeHashes.emplace(type, keccak256(encodeType(type))).first;
    return it->second;
  }

  Word encodeField(const std::string& type, const ordered_json& value, int depth) {
    // Structs and arrays both add a level, so a type that refers to itself cannot recurse without
    // bound.
    if (depth > kTypedDataMaxNesting) fail("typed data nested too deeply");
    // Declared structs are looked up before the array and atom forms, so a declared name wins over
    // a built-in one.
    if (isStruct(type)) {
      if (value.is_null() && m_version == TypedDataVersion::V4) return Word{};
      return hashStruct(type, value, depth);
    }
    if (const auto array = arrayOf(type)) {
      if (m_version == TypedDataVersion::V3) fail("arrays need typed data version 4: " + type);
      if (!value.is_array()) fail("the value of " + type + " is not an array");
      if (array->length && *array->length != value.size()) fail("the array of " + type + " has another length");
      Bytes words;
      // The element words are joined without a length or offsets, then hashed to a single word. An
      // element that is itself an array is already a hash by then, and an empty array hashes no
      // bytes.
      for (const ordered_json& element : value) append(words, encodeField(array->element, element, depth + 1));
      return keccak256(words);
    }
    return encodeAtom(type, value);
  }

  static Bytes bytesOf(const ordered_json& value, const std::string& type) {
    if (!value.is_string()) fail("the value of " + type + " is not a text");
    const auto bytes = fromPrefixedHex(value.get_ref<const std::string&>());
    if (!bytes) fail("the value of " + type + " is not hex");
    return *bytes;
  }

  // Encodes the types that are neither structs nor arrays. Text and bytes of free length are
  // hashed into the word, while fixed-size values are stored in it directly.
  static Word encodeAtom(const std::string& type, const ordered_json& value) {
    Word word{};
    if (type == "string" || type == "bytes") {
      if (!value.is_string()) fail("the value of " + type + " is not a text");
      const std::string& text = value.get_ref<const std::string&>();
      // Bytes come as hex; a dapp's plain text stands for its UTF-8 bytes.
      const auto bytes = type == "bytes" ? fromPrefixedHex(text) : std::nullopt;
      // A bytes value that does not parse as prefixed hex is hashed as its text, the same as a
      // string.
      return bytes ? keccak256(*bytes) : keccak256(text);
    }
    if (type == "bool") {
      if (!value.is_boolean()) fail("the value of bool is not true or false");
      word[31] = value.get<bool>() ? 1 : 0;
      return word;
    }
    if (type == "address") {
      const Bytes bytes = bytesOf(value, type);
      if (bytes.size() != 20) fail("an address is not 20 bytes");
      // Addresses sit at the right end of the word, behind 12 zero bytes.
      std::copy(bytes.begin(), bytes.end(), word.begin() + 12);
      return word;
    }
    if (const auto size = sizeSuffix(type, "bytes", 1, 32)) {
      const Bytes bytes = bytesOf(value, type);
      if (bytes.size() > static_cast<std::size_t>(*size)) fail("the value of " + type + " is too long");
      // Fixed-size bytes sit at the left end instead, and a shorter value is filled up with zeros
      // on the right.
      std::copy(bytes.begin(), bytes.end(), word.begin());
      return word;
    }
    if (const auto bits = sizeSuffix(type, "uint", 8, 256)) return integer(type, value, *bits, false);
    if (const auto bits = sizeSuffix(type, "int", 8, 256)) return integer(type, value, *bits, true);
    fail("unknown type " + type);
  }

  // A JSON integer or a decimal or hex text (signed types take a leading '-'), in the
  // type's range, as a 32-byte two's complement word.
  static Word integer(const std::string& type, const ordered_json& value, int bits, bool isSigned) {
    bool negative = false;
    std::optional<Word> magnitude;
    // The JSON library turns integers beyond 64 bits into floating-point numbers, which match none
    // of these branches and are refused. Such values have to come as text.
    if (value.is_number_unsigned()) {
      magnitude = parseUnsigned(std::to_string(value.get<std::uint64_t>()));
    } else if (value.is_number_integer()) {
      const std::int64_t n = value.get<std::int64_t>();
      negative = n < 0;
      // Dropping the sign from the text avoids negating the smallest 64-bit integer, which would
      // overflow.
      magnitude = parseUnsigned(negative ? std::to_string(n).substr(1) : std::to_string(n));
    } else if (value.is_string()) {
      std::string_view text = value.get_ref<const std::string&>();
      negative = text.starts_with('-');
      if (negative) text.remove_prefix(1);
      magnitude = parseUnsigned(text);
    }
    if (!magnitude) fail("the value of " + type + " is not an integer");
    // A negative zero counts as plain zero, so it passes for unsigned types too and skips the
    // inversion below.
    const bool zero = std::all_of(magnitude->begin(), magnitude->end(), [](std::uint8_t b) { return b == 0; });
    if (negative && !zero && !isSigned) fail("the value of " + type + " is negative");
    // The largest magnitude: 2^bits − 1 unsigned; 2^(bits−1) − 1 positive, 2^(bits−1) negative.
    const int valueBits = isSigned ? bits - 1 : bits;
    Word limit{};  // 2^valueBits, or all ones past 256 bits
    // At 256 bits the index below would be 31 - 32, outside the word, and no 32-byte magnitude can
    // be too large. Otherwise a single bit is set: uint8 gives 1 in byte 30, that is 256, and int8
    // gives 0x80 in byte 31, that is 128.
    if (valueBits == 256) limit.fill(0xff);
    else limit[31 - valueBits / 8] = static_cast<std::uint8_t>(1u << (valueBits % 8));
    const bool below = std::lexicographical_compare(magnitude->begin(), magnitude->end(), limit.begin(), limit.end());
    const bool atLimit = *magnitude == limit;
    // For int8, 127 is below the limit, 128 is at it and passes only as -128, and 129 fails with
    // either sign.
    if (!(below || (valueBits == 256) || (negative && atLimit))) fail("the value of " + type + " is out of range");
    if (!negative || zero) return *magnitude;
    // Two's complement: invert and add one.
    Word out{};
    unsigned carry = 1;
    // Runs from the last byte so the carry moves to higher ones. For -1 the last byte is fe + 1 =
    // ff with no carry, and the others turn from 00 to ff.
    for (std::size_t i = out.size(); i-- > 0;) {
      const unsigned next = static_cast<std::uint8_t>(~(*magnitude)[i]) + carry;
      out[i] = static_cast<std::uint8_t>(next & 0xff);
      carry = next >> 8;
    }
    return out;
  }

  std::map<std::string, std::vector<Field>> m_types;
  TypedDataVersion m_version;
  // Filled by typeHash on demand; the entries hold because m_types does not change after
  // construction.
  std::map<std::string, Digest> m_typeHashes;
};

// Takes the fields in the order of the list, which both the type text and the encoding depend on.
// The type names in them are not checked here but when a value or type text is encoded.
std::map<std::string, std::vector<Field>> readTypes(const ordered_json& types) {
  if (!types.is_object()) fail("typed data without types");
  std::map<std::string, std::vector<Field>> out;
  for (const auto& [name, fields] : types.items()) {
    if (!fields.is_array()) fail("the fields of " + name + " are not a list");
    auto& list = out[name];
    for (const ordered_json& field : fields) {
      if (!field.is_object() || !field.contains("name") || !field["name"].is_string() || !field.contains("type") ||
          !field["type"].is_string())
        fail("a field of " + name + " has no name or type");
      list.push_back({field["name"].get<std::string>(), field["type"].get<std::string>()});
    }
  }
  return out;
}

// A domain whose type the text does not give has the standard members it holds, in the
// standard order.
std::vector<Field> domainFields(const ordered_json& domain) {
  static const std::array<Field, 5> kStandard{{{"name", "string"},
                                               {"version", "string"},
                                               {"chainId", "uint256"},
                                               {"verifyingContract", "address"},
                                               {"salt", "bytes32"}}};
  std::vector<Field> fields;
  for (const Field& field : kStandard)
    if (domain.contains(field.name)) fields.push_back(field);
  // Each standard member was counted at most once, so a different count means the domain holds
  // something else, which would otherwise go unsigned without notice.
  if (fields.size() != domain.size()) fail("the domain has a member without a type");
  return fields;
}

}  // namespace

Digest typedDataDigest(std::string_view text, TypedDataVersion version) {
  checkNesting(text);
  // The last argument turns parser exceptions off; a syntax error gives a discarded value, refused
  // below as a TypedDataError.
  const ordered_json document = ordered_json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) fail("typed data is not a JSON object");
  // A document without types gives null here, which readTypes refuses.
  auto types = readTypes(document.value("types", ordered_json()));
  const auto primary = document.find("primaryType");
  if (primary == document.end() || !primary->is_string()) fail("typed data without a primary type");
  const std::string primaryType = primary->get<std::string>();
  const ordered_json domain = document.value("domain", ordered_json::object());
  if (!domain.is_object()) fail("the domain is not an object");
  // Done before the primary type is looked up, so that EIP712Domain is accepted as primary even
  // when the text does not declare it.
  if (!types.contains("EIP712Domain")) types["EIP712Domain"] = domainFields(domain);
  if (!types.contains(primaryType)) fail("unknown primary type " + primaryType);
  Encoder encoder(std::move(types), version);

  // EIP-712's prefix. No unsigned transaction envelope starts with 0x19, as those begin with 0x02
  // or an RLP list header, so the two kinds of signed bytes stay apart.
  Bytes encoded{0x19, 0x01};
  const Digest separator = encoder.hashStruct("EIP712Domain", domain, 0);
  encoded.insert(encoded.end(), separator.begin(), separator.end());
  // Typed data of the domain alone signs the separator alone.
  if (primaryType != "EIP712Domain") {
    const auto message = document.find("message");
    if (message == document.end()) fail("typed data without a message");
    const Digest hash = encoder.hashStruct(primaryType, *message, 0);
    encoded.insert(encoded.end(), hash.begin(), hash.end());
  }
  return keccak256(encoded);
}

}  // namespace keykit
