// VELTRIX_STANDIN_JOURNAL=<file>: one line per call the client makes, for tests that
// check what was sent. A JSON-RPC call is its request text; another export is
// {"export":<name>,"input":<its input>}. Secrets never reach the file: members named
// like passwords, phrases, private keys, PINs and PUKs are replaced, and so are the
// parameters that a method takes by position and that hold a password, a phrase or a
// key. Everything public stays as sent (addresses, key UIDs, signatures, uuids), and
// so does an empty value.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace local_backend::journal {

void recordRequest(const char* requestText);
void recordExport(std::string_view name, const char* input);
// An export of several arguments, or of plain texts (a key, a phrase, a password):
// its input is an object of the arguments by name, each an object or list as JSON,
// anything else as its text; secrets are hidden by the argument's name as by a member's.
void recordExportArgs(std::string_view name, std::initializer_list<std::pair<const char*, const char*>> args);
// The text a journal line holds for this input (exposed for tests).
std::string redacted(const char* jsonText, bool request);
// The methods that take a secret by position, and the positions of a method's secrets,
// counted from 0 (none for any other method); for the test that reads them against the
// calls the client makes.
std::vector<std::string> methodsWithSecretParams();
std::vector<std::size_t> secretParams(std::string_view method);

}  // namespace local_backend::journal
