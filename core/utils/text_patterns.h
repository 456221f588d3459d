// Compiled text patterns. Each is anchored at both ends, so
// `pattern.match(text).hasMatch()` tells whether the whole text has the shape.
#pragma once

class QRegularExpression;

// "0x" (lower-case x) followed by one or more hexadecimal digits.
QRegularExpression makeHexRegex();

// A base64 data URL, letters in any case: "data:", anything without a comma,
// ";base64," and one or more of A-Z a-z 0-9 + / =.
QRegularExpression makeImageDataUrlRegex();
