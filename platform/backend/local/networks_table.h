// The profile's table of networks (chain id, record), seeded on first use: shared by the
// methods that read the list and those that change a network.
#pragma once

namespace local_backend {

class MethodContext;
class SqliteDb;

// The profile database with the networks table created and seeded.
SqliteDb& networksDb(MethodContext& c);

}  // namespace local_backend
