// The card's lines in the stand-in journal (VELTRIX_STANDIN_JOURNAL): each request the
// card receives, with the codes, phrases and keys it carries replaced, so that tests
// can check what the client sent without a secret reaching the file.
#pragma once

#include <string>
#include <string_view>

namespace quillet {

// The request text with every "pin", "puk", "newPin", "newPuk", "mnemonic",
// "privateKey" and "pairingPassword" member, at any depth, replaced; a text that is
// not JSON is written as {"unreadable":<its size>}.
std::string redactedCardRequest(std::string_view request);

// Appends the redacted request as one line when the journal is on.
void journalCardRequest(std::string_view request);

}  // namespace quillet
