/*
 * Collects the test cases that static objects register before main, runs them one after another in
 * a single process and prints a PASS or FAIL line for each. A failed check only prints and raises
 * a counter, which main clears before a case and reads after it, so the cases return nothing. The
 * describe overloads turn compared values into text for those messages. The exit code is 0 only
 * when no case failed.
 */
#include "check.h"

#include <cstdio>

namespace check {

namespace {

struct Case {
    const char* name;
    CaseFunction run;
};

// A function-local static is built on first use, so registrars in other source files can add to it
// in whatever order static objects are initialised.
std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}

int failuresInCase = 0;

std::string hexEscape(unsigned value, int digits) {
    static const char* hex = "0123456789abcdef";
    std::string text;
    // From the highest digit down: for 0xe9 and two digits the shifts are 4 and 0, giving "e9".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += hex[(value >> shift) & 0xF];
    return text;
}

} // namespace

Registrar::Registrar(const char* name, CaseFunction run) {
    cases().push_back({name, run});
}

void fail(const char* file, int line, const std::string& what) {
    ++failuresInCase;
    std::printf("  %s:%d: check failed: %s\n", file, line, what.c_str());
}

std::string describe(const std::string& text) {
    std::string shown = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\')
            shown += c;
        else
            shown += "\\x" + hexEscape(byte, 2);
    }
    // The condition counts input bytes, but the cut counts shown characters with the opening
    // quote: 81 letters keep 79 of them, and escapes, four characters each, leave fewer.
    if (text.size() > 80)
        shown = shown.substr(0, 80) + "...(" + std::to_string(text.size()) + " bytes)";
    return shown + "\"";
}

std::string describe(const std::wstring& text) {
    std::string shown = "L\"";
    for (const wchar_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != L'"' && c != L'\\')
            shown += static_cast<char>(c);
        else
            shown += "\\u" + hexEscape(static_cast<unsigned>(c), 4);
    }
    return shown + "\"";
}

std::string describe(const char* text) {
    return text ? describe(std::string(text)) : "null";
}

std::string describe(const wchar_t* text) {
    return text ? describe(std::wstring(text)) : "null";
}

std::string describe(bool value) {
    return value ? "true" : "false";
}

std::string describe(long long value) {
    return std::to_string(value);
}

std::string describe(unsigned long long value) {
    return std::to_string(value);
}

std::string describe(const std::vector<std::string>& list) {
    std::string shown = "[";
    for (std::size_t i = 0; i < list.size(); ++i)
        shown += (i ? ", " : "") + describe(list[i]);
    return shown + "]";
}

} // namespace check

int main() {
    int passed = 0;
    int failed = 0;
    for (const auto& testCase : check::cases()) {
        check::failuresInCase = 0;
        testCase.run();
        std::printf("%s %s\n", check::failuresInCase ? "FAIL" : "PASS", testCase.name);
        ++(check::failuresInCase ? failed : passed);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}
