/*
 * Lets the shell split the command line, then converts the pieces one by one.
 */
#include "win32_command_line.h"

#include "win32_text.h"

#include <windows.h>

#include <shellapi.h>

namespace campusline::platform {

std::vector<std::string> argumentsFromCommandLine(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** split = CommandLineToArgvW(commandLine, &count);
    if (!split)
        return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8FromUtf16(split[i]));
    // The array and its strings are one block, freed only after the conversions.
    LocalFree(split);
    return arguments;
}

} // namespace campusline::platform
