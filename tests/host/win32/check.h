#pragma once

// A small test harness for the programs cross-compiled for Windows and run under Wine, where
// Qt Test is not available: named cases, checks that report the expression, file, line and
// both values, and one closing "N passed, N failed" line. A case keeps running after a failed
// check, so one run shows every failure.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace check {

using CaseFunction = void (*)();

struct Registrar {
    Registrar(const char* name, CaseFunction run);
};

void fail(const char* file, int line, const std::string& what);

std::string describe(const std::string& text);
std::string describe(const std::wstring& text);
std::string describe(const char* text);
std::string describe(const wchar_t* text);
std::string describe(bool value);
std::string describe(long long value);
std::string describe(unsigned long long value);
inline std::string describe(int value) {
    return describe(static_cast<long long>(value));
}
inline std::string describe(long value) {
    return describe(static_cast<long long>(value));
}
inline std::string describe(unsigned value) {
    return describe(static_cast<unsigned long long>(value));
}
inline std::string describe(unsigned long value) {
    return describe(static_cast<unsigned long long>(value));
}
std::string describe(const std::vector<std::string>& list);

template <class T> std::string describe(const std::optional<T>& value) {
    return value ? describe(*value) : std::string("nothing");
}

template <class A, class B>
void equal(const A& actual, const B& expected, const char* actualText, const char* expectedText,
           const char* file, int line) {
    if (actual == expected)
        return;
    fail(file, line,
         std::string(actualText) + " == " + expectedText + "\n    actual:   " + describe(actual) +
             "\n    expected: " + describe(expected));
}

} // namespace check

#define CHECK_CONCAT_INNER(a, b) a##b
#define CHECK_CONCAT(a, b) CHECK_CONCAT_INNER(a, b)

#define TEST_CASE(name)                                                                            \
    static void name();                                                                            \
    static const check::Registrar CHECK_CONCAT(registrar_, name)(#name, name);                     \
    static void name()

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            check::fail(__FILE__, __LINE__, #condition);                                           \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                 \
    check::equal((actual), (expected), #actual, #expected, __FILE__, __LINE__)
