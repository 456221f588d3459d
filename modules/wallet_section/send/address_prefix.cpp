#include "modules/wallet_section/send/address_prefix.h"

#include <QString>

#include <algorithm>
#include <cctype>

#include "services/global/html_text.h"

namespace send {

namespace {

std::vector<std::string> pieces(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(':', start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

std::string escaped(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped().replace('\'', "&#39;").toStdString();
}

bool isHexColour(const std::string& colour) {
  const std::size_t digits = colour.size() - 1;
  return !colour.empty() && colour[0] == '#' && (digits == 3 || digits == 4 || digits == 6 || digits == 8) &&
         std::all_of(colour.begin() + 1, colour.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

FormattedAddress formatAddressPrefix(const std::string& text, const std::vector<PrefixNetwork>& networks) {
  FormattedAddress out;
  std::string result;
  for (const auto& piece : pieces(global::htmlToPlainText(text))) {
    if (piece.rfind("0x", 0) == 0) {
      result += escaped(piece);
      continue;
    }
    const auto network = std::find_if(networks.begin(), networks.end(),
                                      [&](const PrefixNetwork& n) { return n.shortName == piece; });
    if (network == networks.end() || !isHexColour(network->chainColor)) continue;
    out.chainIds.push_back(network->chainId);
    out.prefixFound = true;
    result += "<span style='color: " + network->chainColor + "'>" + escaped(piece) + "</span>:";
  }
  out.html = "<a><p>" + result + "</a></p>";
  return out;
}

std::string addressFromFormattedString(const std::string& text) {
  std::string last;
  for (const auto& piece : pieces(global::htmlToPlainText(text)))
    if (piece.rfind("0x", 0) == 0) last = piece;
  return last;
}

}  // namespace send
