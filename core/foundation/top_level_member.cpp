#include "core/foundation/top_level_member.h"

#include <nlohmann/json.hpp>

namespace {

// SAX reader that tracks the nesting depth and looks at keys of depth 1 only.
class TopLevelReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  TopLevelReader(std::string_view key, bool checkWhole, TopLevelMember& out)
      : m_key(key), m_checkWhole(checkWhole), m_out(out) {}

  bool stopped() const { return m_stopped; }
  bool failed() const { return m_failed; }

  bool null() override { return scalar(nullptr); }
  bool boolean(bool) override { return scalar(nullptr); }
  bool number_integer(number_integer_t) override { return scalar(nullptr); }
  bool number_unsigned(number_unsigned_t) override { return scalar(nullptr); }
  bool number_float(number_float_t, const string_t&) override { return scalar(nullptr); }
  bool string(string_t& value) override { return scalar(&value); }
  bool binary(binary_t&) override { return scalar(nullptr); }

  bool start_object(std::size_t) override {
    m_wanted = false;
    ++m_depth;
    return true;
  }
  bool key(string_t& name) override {
    m_wanted = m_depth == 1 && name == m_key;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    m_wanted = false;
    // A root array holds no top-level members.
    if (m_depth++ == 0 && !m_checkWhole) return stop();
    return true;
  }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    m_failed = true;
    // The parser counts the bytes read, the failing one included.
    m_out.errorByte = position > 0 ? position - 1 : 0;
    return false;
  }

 private:
  bool scalar(string_t* text) {
    if (m_depth == 0) return m_checkWhole ? true : stop();  // a scalar root has no members
    if (m_wanted && text) {
      m_out.value = std::move(*text);
      m_wanted = false;
      if (!m_checkWhole) return stop();
    }
    m_wanted = false;
    return true;
  }
  bool close() {
    m_wanted = false;
    if (--m_depth == 0 && !m_checkWhole) return stop();  // the root closed: nothing more to find
    return true;
  }
  bool stop() {
    m_stopped = true;
    return false;
  }

  std::string_view m_key;
  bool m_checkWhole;
  TopLevelMember& m_out;
  int m_depth = 0;
  bool m_wanted = false;
  bool m_stopped = false;
  bool m_failed = false;
};

}  // namespace

TopLevelMember readTopLevelString(std::string_view json, std::string_view key, bool checkWhole) {
  TopLevelMember out;
  TopLevelReader reader(key, checkWhole, out);
  bool done = nlohmann::json::sax_parse(json.begin(), json.end(), &reader);
  out.valid = done && !reader.failed();
  if (reader.failed()) out.value.reset();
  return out;
}
