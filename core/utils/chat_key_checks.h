// Shape tests on texts typed or pasted into chats.
#pragma once

#include <string_view>

// A compressed chat key: 48 to 50 characters starting "zQ3sh", all from the base58
// alphabet or the digit 0.
bool isCompressedChatKey(std::string_view text);

// A chat key in either form: "0x" and 130 hexadecimal digits (an uncompressed public
// key), or a compressed one.
bool isChatKey(std::string_view text);

// "0x" followed by decimal digits or lower-case x only ("0x" alone counts).
bool isZeroXNumber(std::string_view text);
