// The profile's table of networks (chain id, record), seeded on first use: shared by the
// methods that read the list and those that change a network.
#pragma once

#include <cstdint>
#include <string>

namespace local_backend {

class MethodContext;
class SqliteDb;

// The profile database with the networks table created and seeded.
SqliteDb& networksDb(MethodContext& c);
// Adds (or replaces) a main chain whose own currency has that symbol and name.
void addNetwork(MethodContext& c, std::int64_t chainId, const std::string& name, const std::string& symbol,
                const std::string& currencyName);

}  // namespace local_backend
