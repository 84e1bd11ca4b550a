/*
 * Declares read-only access to the shared name lists for seeding.
 */
#pragma once

#include <string>
#include <vector>

namespace devsvc {

const std::vector<std::string>& boyNames();
const std::vector<std::string>& girlNames();
const std::vector<std::string>& familyNames();

} // namespace devsvc
