// Arguments: splitting the Windows command line and converting UTF-16 to UTF-8.

#include "check.h"
#include "platform.h"
#include "win32_command_line.h"
#include "win32_text.h"

#include <string>
#include <vector>

using campusline::platform::argumentsFromCommandLine;
using campusline::platform::kMaxConvertedUnits;
using campusline::platform::utf16FromUtf8;
using campusline::platform::utf8FromUtf16;
using Arguments = std::vector<std::string>;

TEST_CASE(convertsValidUtf16ToUtf8) {
    CHECK_EQ(utf8FromUtf16(L"campusline"), std::string("campusline"));
    // The expected text is split before the last e because a hex escape takes in every hex digit
    // that follows it: \x9fe would be one value too large for a char.
    CHECK_EQ(utf8FromUtf16(L"Gr\u00fc\u00dfe"), std::string("Gr\xc3\xbc\xc3\x9f"
                                                            "e"));
    CHECK_EQ(utf8FromUtf16(L"\u20b9 1,500"), std::string("\xe2\x82\xb9 1,500"));
    // A surrogate pair is one character outside the basic plane.
    const wchar_t smile[] = {0xD83D, 0xDE00, 0};
    CHECK_EQ(utf8FromUtf16(smile), std::string("\xf0\x9f\x98\x80"));
}

TEST_CASE(invalidUtf16BecomesEmpty) {
    // A surrogate without its partner voids the whole result, so the a and b around it are lost
    // too.
    const wchar_t loneHigh[] = {L'a', 0xD83D, L'b', 0};
    const wchar_t loneLow[] = {L'a', 0xDE00, 0};
    const wchar_t reversedPair[] = {0xDE00, 0xD83D, 0};
    // The high surrogate is followed by the terminator, so its other half never comes.
    const wchar_t endsInHigh[] = {L'x', L'y', 0xD800, 0};
    CHECK_EQ(utf8FromUtf16(loneHigh), std::string());
    CHECK_EQ(utf8FromUtf16(loneLow), std::string());
    CHECK_EQ(utf8FromUtf16(reversedPair), std::string());
    CHECK_EQ(utf8FromUtf16(endsInHigh), std::string());
}

TEST_CASE(nullAndEmptyGiveEmpty) {
    CHECK_EQ(utf8FromUtf16(nullptr), std::string());
    CHECK_EQ(utf8FromUtf16(L""), std::string());
}

TEST_CASE(convertsAtMost32767Units) {
    const std::wstring atLimit(kMaxConvertedUnits, L'a');
    CHECK_EQ(utf8FromUtf16(atLimit.c_str()).size(), kMaxConvertedUnits);
    // Longer input is cut, not refused: the 5000 extra units are dropped and the rest converts.
    const std::wstring overLimit(kMaxConvertedUnits + 5000, L'b');
    CHECK_EQ(utf8FromUtf16(overLimit.c_str()), std::string(kMaxConvertedUnits, 'b'));
    // The limit counts UTF-16 units, not bytes: two-byte characters give twice the bytes.
    const std::wstring wide(kMaxConvertedUnits + 1, L'\u00e9');
    CHECK_EQ(utf8FromUtf16(wide.c_str()).size(), 2 * kMaxConvertedUnits);
}

TEST_CASE(convertsUtf8ToUtf16) {
    CHECK_EQ(utf16FromUtf8("com.brelmont.campusline"), std::wstring(L"com.brelmont.campusline"));
    CHECK_EQ(utf16FromUtf8("\xe2\x82\xb9"), std::wstring(L"\u20b9"));
    // One invalid byte empties the whole result, as a lone surrogate does in the other direction.
    CHECK_EQ(utf16FromUtf8("bad \xff byte"), std::wstring());
    CHECK_EQ(utf16FromUtf8(""), std::wstring());
}

TEST_CASE(splitsByTheSystemRulesAndDropsTheProgram) {
    // The quoted path holds a space, yet it is the program name alone, so no arguments remain.
    CHECK_EQ(argumentsFromCommandLine(L"\"C:\\Program Files\\Aulora\\campusline.exe\""),
             Arguments{});
    CHECK_EQ(argumentsFromCommandLine(L"campusline.exe first second"),
             (Arguments{"first", "second"}));
    // An empty pair of quotes is an argument of its own and must stay between the two others.
    CHECK_EQ(argumentsFromCommandLine(L"campusline.exe \"two words\" \"\" last"),
             (Arguments{"two words", "", "last"}));
    CHECK_EQ(argumentsFromCommandLine(L"campusline.exe say\\\"hi\\\" C:\\data\\ \"ends\\\\\""),
             (Arguments{"say\"hi\"", "C:\\data\\", "ends\\"}));
    // A run of spaces and tabs separates once, and the trailing spaces add no empty argument.
    CHECK_EQ(argumentsFromCommandLine(L"campusline.exe   spaced\t\ttabs  "),
             (Arguments{"spaced", "tabs"}));
}

TEST_CASE(anArgumentThatCannotBeConvertedBecomesEmpty) {
    // The lone surrogate spoils only its own argument, which stays as an empty string so that the
    // one after it keeps its position.
    const wchar_t commandLine[] = {L'p', L' ', L'o', L'k', L' ', L'x', 0xD800, L' ', L'\u00fc', 0};
    CHECK_EQ(argumentsFromCommandLine(commandLine), (Arguments{"ok", "", "\xc3\xbc"}));
}

// CTest starts this program with exactly these arguments (see tests/host/CMakeLists.txt).
TEST_CASE(readsTheProcessCommandLine) {
    // The call passes 0 and null, so the expected words can only come from the command line of the
    // process itself. Started by hand without those arguments, this case fails.
    CHECK_EQ(campusline::platform::commandLineArguments(0, nullptr), (Arguments{"two words",
                                                                                "Gr\xc3\xbc\xc3\x9f"
                                                                                "e \xe2\x82\xb9",
                                                                                "--flag=1"}));
}
