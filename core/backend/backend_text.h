// Texts across the backend library's C boundary. The library takes NUL-terminated
// UTF-8 texts and returns texts of its own, each of which must go back to its Free.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

// Copies a text the backend returned and releases it with the backend's Free at
// once, also when it is null. A null or empty text gives the empty text.
std::string takeBackendText(char* text);

// A text the backend returned, read where the backend put it and released with the
// backend's Free when the holder goes: a reply of thousands of records is read without
// a copy of its own. A null text reads as the empty text.
class BackendText {
 public:
  explicit BackendText(char* text) : m_text(text) {}
  ~BackendText();
  BackendText(BackendText&& other) noexcept : m_text(other.m_text) { other.m_text = nullptr; }
  BackendText(const BackendText&) = delete;
  BackendText& operator=(const BackendText&) = delete;
  std::string_view view() const { return m_text ? std::string_view(m_text) : std::string_view(); }

 private:
  char* m_text;
};

// Calls an export that takes texts and returns one: each argument is passed as a
// NUL-terminated copy (an empty argument as an empty C string, never null), and the
// reply goes through takeBackendText.
//   callBackendExport(&LoginAccount, requestJson)
template <class... Params, class... Texts>
  requires(sizeof...(Params) == sizeof...(Texts))
std::string callBackendExport(char* (*exportFn)(Params...), const Texts&... args) {
  std::tuple<decltype(std::string(std::string_view(args)))...> owned{std::string(std::string_view(args))...};
  return std::apply([exportFn](auto&... texts) { return takeBackendText(exportFn(texts.data()...)); }, owned);
}
