// The card library's C calls (the simulated card stands in for the real library).
// Requests are {"id":n,"method":"quillet.<Action>","params":[{…}]}; replies are
// {"jsonrpc":"2.0","id":n,"result":R,"error":null} or, on failure,
// {"jsonrpc":"2.0","id":n,"result":null,"error":{"code":C,"message":M}}.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*QuilletSignalCallback)(const char* signalJson);

// Blocks until the card work is done; thread-safe. Returns a malloc'ed text, never
// null, that the caller releases with the backend library's Free.
char* QuilletCallRPC(const char* requestJSON);

// Installs (or replaces) the callback that receives card signals on the library's
// own thread; the text belongs to the library.
void QuilletSetSignalEventCallback(QuilletSignalCallback callback);

#ifdef __cplusplus
}
#endif
