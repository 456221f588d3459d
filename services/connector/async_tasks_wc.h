// The WalletConnect task bodies of the dapp connector: each reads its argument, makes
// one backend call and answers the slot its argument names with one JSON object that
// begins with the argument's "requestId" and ends with "ok" and "error". A failure is
// logged and answered with "ok" false and its message; only an unreadable argument
// gets no answer (the pool's runner logs it).
#pragma once

#include <string_view>

namespace connector {

void pairWalletConnectTask(std::string_view argText);
// {"requestId","proposalId","sessionJson","ok","error"}: "sessionJson" is the approved
// session's JSON text. A result that is not a text is a failure.
void approveWCSessionTask(std::string_view argText);
void rejectWCSessionTask(std::string_view argText);
// The answer to a session request, by signature or rejection (code 5000).
void approveWCSessionRequestTask(std::string_view argText);
void rejectWCSessionRequestTask(std::string_view argText);
void disconnectWCSessionTask(std::string_view argText);
// "sessionsJson" is the list of sessions as compact JSON text; "[]" for null and on a
// failure.
void getWCActiveSessionsTask(std::string_view argText);
void emitWCSessionEventTask(std::string_view argText);

}  // namespace connector
