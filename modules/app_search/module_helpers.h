// Small helpers the app search module's files share.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace app_search::detail {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline std::string ss(const QString& text) { return text.toStdString(); }

// The logged-in user's key: the personal chats section's id.
QString myKey();

// The text lower-cased code point by code point.
QString lowerCased(const QString& text);

// Whether the name holds the term, both lower-cased code point by code point.
bool nameMatches(const QString& name, const QString& term);

}  // namespace app_search::detail
