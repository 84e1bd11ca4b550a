#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace httplib {
struct Request;
}

namespace devsvc {

class Database;

// Writes the audit row of a write, in the transaction of the write: who (the user's id), when,
// the route ("PUT /school/notices/12") and the record, which is the last number of the path,
// else the "id" of the answer's data, else none.
void recordWrite(Database& db, std::int64_t userId, const httplib::Request& request,
                 const nlohmann::ordered_json& answer);

} // namespace devsvc
