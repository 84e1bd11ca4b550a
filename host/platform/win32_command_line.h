#pragma once

#include <string>
#include <vector>

namespace campusline::platform {

// Splits a Windows command line by the system's rules, drops the first argument (the program)
// and converts each other one to UTF-8 (utf8FromUtf16: one that cannot be converted becomes
// empty). A command line that cannot be split gives no arguments.
std::vector<std::string> argumentsFromCommandLine(const wchar_t* commandLine);

} // namespace campusline::platform
