#pragma once

namespace devsvc {

class Database;

// Creates every table of an empty database.
void createSchema(Database& db);

} // namespace devsvc
