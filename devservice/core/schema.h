#pragma once

namespace devsvc {

class Database;

// Creates every table of an empty database.
void createSchema(Database& db);
// Brings a database seeded by an earlier version to the current schema, keeping its data.
void upgradeSchema(Database& db);

} // namespace devsvc
