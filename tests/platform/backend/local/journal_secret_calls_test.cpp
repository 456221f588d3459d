// The journal's table of methods that take a secret by position, read against the calls
// the client makes: every call whose parameters carry a password, its hash, a phrase,
// a private key, an API key or a PIN names a method of the table with those positions,
// and every method of the table is one the client calls so. The calls are read from the
// client's sources, so that a new one cannot be missed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/backend/local/call_journal.h"

namespace {

namespace fs = std::filesystem;

bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The end of the string or character literal that starts at `at` (a raw string too).
std::size_t endOfLiteral(std::string_view text, std::size_t at) {
  if (text[at] == 'R' && at + 1 < text.size() && text[at + 1] == '"') {
    const std::size_t open = text.find('(', at + 2);
    if (open == std::string_view::npos) return text.size();
    const std::string close = ")" + std::string(text.substr(at + 2, open - at - 2)) + "\"";
    const std::size_t end = text.find(close, open);
    return end == std::string_view::npos ? text.size() : end + close.size();
  }
  const char quote = text[at];
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\') ++i;
    else if (text[i] == quote) return i + 1;
  }
  return text.size();
}

// Whether a literal starts at `at`: a quote, or the R of a raw string that no name holds.
bool literalStarts(std::string_view text, std::size_t at) {
  if (text[at] == '"' || text[at] == '\'') return !(text[at] == '\'' && at > 0 && std::isxdigit(static_cast<unsigned char>(text[at - 1])));
  return text[at] == 'R' && at + 1 < text.size() && text[at + 1] == '"' && (at == 0 || !isIdentChar(text[at - 1]));
}

// The source with its comments blanked (line breaks kept), literals left as they are.
std::string withoutComments(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    if (literalStarts(out, i)) {
      i = endOfLiteral(out, i);
    } else if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const std::size_t end = std::min(out.find("*/", i + 2), out.size() - 2) + 2;
      for (; i < end; ++i)
        if (out[i] != '\n') out[i] = ' ';
    } else {
      ++i;
    }
  }
  return out;
}

// The text with the contents of its literals dropped: their words are no parameters.
std::string withoutLiterals(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (literalStarts(text, i)) {
      i = endOfLiteral(text, i);
      out += "\"\"";
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The position after the bracket that closes the one at `open`.
std::size_t closing(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size();) {
    if (literalStarts(text, i)) {
      i = endOfLiteral(text, i);
      continue;
    }
    const char c = text[i++];
    if (c == '(' || c == '{' || c == '[') ++depth;
    if ((c == ')' || c == '}' || c == ']') && --depth == 0) return i;
  }
  return text.size();
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The pieces of a list between its top-level commas.
std::vector<std::string> splitTopLevel(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (literalStarts(text, i)) {
      i = endOfLiteral(text, i);
    } else if (text[i] == '(' || text[i] == '{' || text[i] == '[') {
      i = closing(text, i);
    } else if (text[i] == ',') {
      pieces.push_back(trimmed(text.substr(start, i - start)));
      start = ++i;
    } else {
      ++i;
    }
  }
  if (const std::string last = trimmed(text.substr(start)); !last.empty() || !pieces.empty()) pieces.push_back(last);
  return pieces;
}

bool isBareName(const std::string& text) {
  return !text.empty() && !std::isdigit(static_cast<unsigned char>(text[0])) && std::all_of(text.begin(), text.end(), isIdentChar);
}

// Words of the code (literals aside) that name a secret: a password or its hash, a
// recovery phrase, a private key, an API key, a passphrase or secret, a PIN or PUK.
bool namesASecret(std::string_view code) {
  static const std::regex part(R"(password|passwd|mnemonic|phrase|privatekey|apikey|secret)", std::regex::icase);
  static const std::regex whole(R"(^(pin|puk|newpin|newpuk|pincode|pukcode)$)", std::regex::icase);
  const std::string text = withoutLiterals(code);
  for (std::size_t i = 0; i < text.size();) {
    if (!isIdentChar(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isIdentChar(text[end])) ++end;
    const std::string word = text.substr(i, end - i);
    if (std::regex_search(word, part) || std::regex_match(word, whole)) return true;
    i = end;
  }
  return false;
}

// An object written in place ({{"name", value}, ...}): its members are hidden by name.
bool isObjectLiteral(const std::string& element) {
  static const std::regex object(R"(^([A-Za-z_][\w:]*\s*)?\{\s*\{)");
  return std::regex_search(element, object);
}

// One file of the client, its comments blanked, with the spans of its function bodies.
class Source {
 public:
  explicit Source(std::string text) : m_code(withoutComments(text)) { findBodies(); }
  const std::string& code() const { return m_code; }

  // The body that holds `at`: [start, end), the whole file outside any.
  std::pair<std::size_t, std::size_t> bodyAt(std::size_t at) const {
    for (const auto& [start, end] : m_bodies)
      if (start <= at && at < end) return {start, end};
    return {0, m_code.size()};
  }

  // The value `name` is given last before `at` in the body that holds it.
  std::optional<std::string> localDefinition(const std::string& name, std::size_t at) const {
    const auto [start, end] = bodyAt(at);
    return lastDefinition(name, start, at, false);
  }
  // The value `name` is given before `at` outside every body (a constant of the file).
  std::optional<std::string> fileDefinition(const std::string& name, std::size_t at) const {
    return lastDefinition(name, 0, at, true);
  }

  // Whether `name` is a parameter of the function whose body holds `at`.
  bool isParameter(const std::string& name, std::size_t at) const {
    const auto [start, end] = bodyAt(at);
    if (start == 0) return false;
    const std::size_t head = m_code.find_last_of(";}", start - 1);
    const std::size_t from = head == std::string::npos ? 0 : head;
    return std::regex_search(m_code.substr(from, start - from), std::regex("\\b" + name + "\\b"));
  }

 private:
  // The outermost braces that are no namespace, class or linkage block.
  void findBodies() {
    std::vector<bool> scopes;  // for each open brace: a scope (true) or inside a body
    std::size_t bodyStart = 0;
    for (std::size_t i = 0; i < m_code.size(); ++i) {
      if (literalStarts(m_code, i)) {
        i = endOfLiteral(m_code, i) - 1;
        continue;
      }
      const bool inBody = std::find(scopes.begin(), scopes.end(), false) != scopes.end();
      if (m_code[i] == '{') {
        bool scope = false;
        if (!inBody) {
          const std::size_t head = m_code.find_last_of(";{}", i == 0 ? 0 : i - 1);
          const std::string before = m_code.substr(head == std::string::npos ? 0 : head + 1, i - (head == std::string::npos ? 0 : head + 1));
          static const std::regex scopeHead(R"((^|\s)(namespace|class|struct|union|enum|extern)\b[^()]*$)");
          scope = std::regex_search(before, scopeHead);
          if (!scope) bodyStart = i;
        }
        scopes.push_back(scope);
      } else if (m_code[i] == '}' && !scopes.empty()) {
        const bool wasScope = scopes.back();
        scopes.pop_back();
        if (!wasScope && std::find(scopes.begin(), scopes.end(), false) == scopes.end()) m_bodies.emplace_back(bodyStart, i + 1);
      }
    }
  }

  std::optional<std::string> lastDefinition(const std::string& name, std::size_t from, std::size_t to,
                                            bool outsideBodies) const {
    const std::regex defined("(^|[^\\w.>])" + name + R"(\s*(\[\s*\])?\s*(=(?!=)|\{))");
    std::optional<std::string> found;
    auto begin = m_code.cbegin() + static_cast<std::ptrdiff_t>(from);
    const auto stop = m_code.cbegin() + static_cast<std::ptrdiff_t>(to);
    for (std::sregex_iterator it(begin, stop, defined), none; it != none; ++it) {
      const std::size_t matchEnd = static_cast<std::size_t>(it->position(0) + it->length(0)) + from;
      if (outsideBodies && bodyAt(matchEnd).first != 0) continue;
      // A value in braces keeps its braces; one after "=" starts after it.
      const std::size_t valueAt = m_code[matchEnd - 1] == '{' ? matchEnd - 1 : matchEnd;
      // The value ends with its statement, or with the capture or argument it gives.
      std::size_t end = valueAt;
      while (end < m_code.size() && m_code[end] != ';' && m_code[end] != ',' && m_code[end] != ')' &&
             m_code[end] != ']' && m_code[end] != '}') {
        if (literalStarts(m_code, end)) end = endOfLiteral(m_code, end);
        else if (m_code[end] == '(' || m_code[end] == '{' || m_code[end] == '[') end = closing(m_code, end);
        else ++end;
      }
      found = trimmed(std::string_view(m_code).substr(valueAt, end - valueAt));
    }
    return found;
  }

  std::string m_code;
  std::vector<std::pair<std::size_t, std::size_t>> m_bodies;
};

// What the scan found: for each method, the positions of its secret parameters (none
// known where the call hands them to a helper that builds the list), and the faults.
struct SecretCalls {
  std::map<std::string, std::set<std::size_t>> methods;
  std::vector<std::string> faults;
};

// A backend method's name as a call names it: "namespace_method", or the messaging
// prefix added to a name.
std::optional<std::string> methodOf(const std::string& arg) {
  static const std::regex literal(R"re(^"([a-z]+_[A-Za-z0-9]+)"$)re");
  static const std::regex messenger(R"re(^messengerMethodName\s*\(\s*"(\w+)"\s*\)$)re");
  std::smatch match;
  if (std::regex_match(arg, match, literal)) return match[1].str();
  if (std::regex_match(arg, match, messenger)) return "zephelext_" + match[1].str();
  return std::nullopt;
}

// The calls of the code: for each, where its name starts, the name and where its
// argument list opens. Template arguments between the name and the list are passed over.
std::vector<std::tuple<std::size_t, std::string, std::size_t>> callsOf(const std::string& code) {
  std::vector<std::tuple<std::size_t, std::string, std::size_t>> calls;
  for (std::size_t i = 0; i < code.size();) {
    if (literalStarts(code, i)) {
      i = endOfLiteral(code, i);
      continue;
    }
    if (!isIdentChar(code[i]) || (i > 0 && isIdentChar(code[i - 1]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < code.size() && isIdentChar(code[end])) ++end;
    std::size_t next = code.find_first_not_of(" \t\r\n", end);
    if (next != std::string::npos && code[next] == '<') {
      const std::size_t close = code.find_first_of("<>;{}()", next + 1);
      next = close != std::string::npos && code[close] == '>' ? code.find_first_not_of(" \t\r\n", close + 1) : std::string::npos;
    }
    if (next != std::string::npos && code[next] == '(') calls.emplace_back(i, code.substr(i, end - i), next);
    i = end;
  }
  return calls;
}

void scanSource(const std::string& where, const std::string& text, SecretCalls& found) {
  const Source source(text);
  const std::string& code = source.code();
  static const std::regex listStart(R"(\barray\s*\(\s*\{)");
  for (const auto& [at, callee, open] : callsOf(code)) {
    const std::size_t close = closing(code, open);
    const std::vector<std::string> args = splitTopLevel(std::string_view(code).substr(open + 1, close - open - 2));
    // The method: a name among the arguments, or what a backend call's first argument
    // holds; a backend call whose first argument the scan cannot read stays unnamed.
    std::optional<std::string> method;
    std::optional<std::string> unnamed;
    std::size_t methodArg = 0;
    for (std::size_t i = 0; i < args.size() && !method; ++i)
      if ((method = methodOf(args[i]))) methodArg = i;
    if (!method && callee.find("RPC") != std::string::npos && !args.empty()) {
      if (isBareName(args[0])) {
        auto value = source.localDefinition(args[0], at);
        if (!value) value = source.fileDefinition(args[0], at);
        if (value) method = methodOf(*value);
      }
      if (!method) unnamed = args[0];
    }
    if (!method && !unnamed) continue;
    // The parameters: the first list written in the call, or in the definition of a name it
    // passes; each element that names a secret, itself or by its definition, counts.
    std::string rest;
    for (std::size_t i = methodArg + 1; i < args.size(); ++i) {
      rest += args[i] + ",";
      if (isBareName(args[i]))
        if (const auto value = source.localDefinition(args[i], at)) rest += *value + ",";
    }
    std::set<std::size_t> secrets;
    bool anySecret = false;
    std::smatch list;
    if (std::regex_search(rest, list, listStart)) {
      const std::size_t brace = static_cast<std::size_t>(list.position(0) + list.length(0)) - 1;
      const std::size_t end = closing(rest, brace);
      const auto elements = splitTopLevel(std::string_view(rest).substr(brace + 1, end - brace - 2));
      for (std::size_t i = 0; i < elements.size(); ++i) {
        if (isObjectLiteral(elements[i])) continue;
        bool secret = namesASecret(elements[i]);
        if (!secret && isBareName(elements[i]))
          if (const auto value = source.localDefinition(elements[i], at)) secret = namesASecret(*value);
        if (secret) secrets.insert(i);
      }
      anySecret = !secrets.empty();
    } else {
      anySecret = namesASecret(rest);
    }
    if (!anySecret) continue;
    const std::string line =
        where + ":" + std::to_string(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1);
    if (!method) {
      // A method handed in by the caller: the caller's call is read instead.
      if (!isBareName(*unnamed) || !source.isParameter(*unnamed, at))
        found.faults.push_back(line + ": a call with secrets to a method the scan cannot name (" + *unnamed + ")");
      continue;
    }
    found.methods[*method].insert(secrets.begin(), secrets.end());
  }
}

SecretCalls scanClient(const fs::path& root) {
  SecretCalls found;
  for (const char* folder : {"core", "records", "qml_bridge", "services", "modules", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      scanSource(fs::relative(entry.path(), root).string(), text.str(), found);
    }
  }
  return found;
}

std::set<std::size_t> tablePositions(const std::string& method) {
  const auto positions = local_backend::journal::secretParams(method);
  return {positions.begin(), positions.end()};
}

TEST(JournalSecretCalls, EveryClientCallThatSendsASecretByPositionIsInTheTable) {
  const SecretCalls found = scanClient(VELTRIX_SOURCE_DIR);
  EXPECT_TRUE(found.faults.empty()) << [&] {
    std::string all;
    for (const auto& fault : found.faults) all += fault + "\n";
    return all;
  }();
  for (const auto& [method, positions] : found.methods) {
    const std::set<std::size_t> table = tablePositions(method);
    EXPECT_FALSE(table.empty()) << method << " sends a secret but the journal would write it";
    // Where the call writes its list, its secrets are exactly the ones the table hides.
    if (!positions.empty()) EXPECT_EQ(table, positions) << method;
  }
  std::vector<std::string> called;
  for (const auto& [method, positions] : found.methods) called.push_back(method);
  EXPECT_EQ(local_backend::journal::methodsWithSecretParams(), called)
      << "the table lists a method the client does not call with a secret, or the scan missed one";
}

// The forms of call the scan reads: a method named in place or by the messaging prefix,
// by a name defined before it or passed to a helper that takes it; the list written in
// the call, in a helper's argument or in a name's definition; an element that names its
// secret or whose definition does; objects, whose members go by name, and words inside
// texts do not count.
TEST(JournalSecretCalls, TheScanReadsEachFormOfCall) {
  const struct {
    const char* what;
    const char* code;
    std::map<std::string, std::set<std::size_t>> methods;
    std::size_t faults;
  } cases[] = {
      {"in place", R"(void f() { callPrivateRPC("accounts_x", Json::array({address, hashPassword(password)})); })",
       {{"accounts_x", {1}}}, 0},
      {"messaging prefix", R"(void f() { callPrivateRPC(messengerMethodName("y"), Json::array({arg.privateKey})); })",
       {{"zephelext_y", {0}}}, 0},
      {"a name defined before", R"(void f() { const std::string method = messengerMethodName("z");
         callPrivateRPCNoDecode(method, Json::array({communityPrivateKey})); })", {{"zephelext_z", {0}}}, 0},
      {"an element by its definition", R"(void f() { const std::string sent = onCard ? password : hashPassword(password);
         callPrivateRPC("accounts_d", Json::array({address, sent})); })", {{"accounts_d", {1}}}, 0},
      {"the list by its definition", R"(void f() { Json params = Tree::array({seedPhrase, name});
         callPrivateRPC("accounts_p", params); })", {{"accounts_p", {0}}}, 0},
      {"a helper's list", R"(void f() { return helper(*this, "accounts_h", "proc", Json::array({name, arg.password})); })",
       {{"accounts_h", {1}}}, 0},
      {"a lambda's list", R"(void f() { task<A>(text, "accounts_l", "proc", [](const A& a) { return Json::array({a.keyUid, a.pin}); }); })",
       {{"accounts_l", {1}}}, 0},
      {"a helper that builds the list", R"(void f() { return send(*this, "proc", "accounts_s", keyUid, seedPhrase, password); })",
       {{"accounts_s", {}}}, 0},
      {"a method passed in", R"(void send(const char* method, const std::string& secret) {
         callPrivateRPC(method, Json::array({secret})); })", {}, 0},
      {"a method the scan cannot name", R"(void f() { callPrivateRPC(pick(), Json::array({password})); })", {}, 1},
      {"objects and texts", R"(void f() { callPrivateRPC("zephelext_pin", Json::array({Json{{"pinned", pin}}, "password"}));
         // callPrivateRPC("accounts_c", Json::array({password}));
       })", {}, 0},
      {"no secret", R"(void f() { callPrivateRPC("settings_saveSetting", Json::array({key, value})); })", {}, 0},
      {"a name given in a lambda's captures", R"(void f() { auto g = [text = std::move(text), held = keep(password)]() {
         callPrivateRPC("accounts_q", Json::array({text})); }; })", {}, 0},
  };
  for (const auto& c : cases) {
    SecretCalls found;
    scanSource("x.cpp", c.code, found);
    EXPECT_EQ(found.methods, c.methods) << c.what;
    EXPECT_EQ(found.faults.size(), c.faults) << c.what;
  }
}

}  // namespace
