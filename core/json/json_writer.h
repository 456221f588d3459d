// A streaming writer of compact JSON text: no white space, texts escaped the way
// every record writer escapes them, and with type tags on a "$type" member first in
// every record. Record codecs drive it member by member.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace records {

// Only task arguments are written with type tags.
enum class TypeTags : std::uint8_t { Off, On };

class JsonWriter {
 public:
  // Appends to `out`, which must outlive the writer.
  explicit JsonWriter(std::string& out, TypeTags tags = TypeTags::Off) : m_out(out), m_tags(tags) {}

  bool typeTags() const { return m_tags == TypeTags::On; }

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // The name of the next member; its value follows.
  void key(std::string_view name);

  void string(std::string_view text);
  void integer(std::int64_t value);
  void unsignedInteger(std::uint64_t value);
  void number(double value);
  void boolean(bool value);
  void null();
  // A JSON tree in compact form, however deeply it nests.
  void raw(const nlohmann::ordered_json& value);
  // A value that is already JSON text.
  void jsonText(std::string_view text);

  // Texts as the writer quotes them; for callers that assemble text themselves.
  static void appendQuoted(std::string& out, std::string_view text);
  // The same escapes without the quotes around.
  static void appendEscaped(std::string& out, std::string_view text);

 private:
  void separate() {
    if (m_needComma) m_out.push_back(',');
    m_needComma = true;
  }

  std::string& m_out;
  TypeTags m_tags;
  bool m_needComma = false;
};

}  // namespace records
