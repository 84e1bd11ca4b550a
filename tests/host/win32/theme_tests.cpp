// The title-bar theme: the decision from "AppsUseLightTheme", reading it from the registry and
// the messages that announce a change.

#include "check.h"
#include "title_bar_theme.h"
#include "win32_registry.h"
#include "win32_theme.h"

#include <windows.h>

#include <optional>

using campusline::platform::darkTitleBarFor;
using campusline::platform::isThemeChangeMessage;
using campusline::platform::readCurrentUserDword;

namespace {

// A key of our own under HKEY_CURRENT_USER, removed again after each case.
constexpr const wchar_t* kTestKey = L"Software\\Brelmont\\CampuslineHostTests";

// Gives one case its key and deletes it with all values when the case's scope ends, so that no
// case sees what another stored. Copying is barred because two objects would close the same
// handle.
class TestKey {
public:
    TestKey() {
        RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                        nullptr);
    }
    ~TestKey() {
        // Closed before the deletion, since Windows keeps a deleted key until its last open handle
        // is closed.
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    }
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;

    void setDword(const wchar_t* name, DWORD value) {
        RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value));
    }
    // The size is in bytes and includes the terminator: for L"0" it is 2 * 2 = 4.
    void setText(const wchar_t* name, const wchar_t* text) {
        RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    }

private:
    HKEY key_ = nullptr;
};

// WM_SETTINGCHANGE carries the setting's name as a pointer in lParam. The text must outlive the
// check, which string literals do.
LPARAM settingName(const wchar_t* name) {
    return reinterpret_cast<LPARAM>(name);
}

} // namespace

TEST_CASE(darkWhenAppsDoNotUseTheLightTheme) {
    // Of the numbers tried only 0 gives a dark bar; 2 and the largest DWORD count as light, just
    // like 1.
    CHECK_EQ(darkTitleBarFor(0u), std::optional<bool>(true));
    CHECK_EQ(darkTitleBarFor(1u), std::optional<bool>(false));
    CHECK_EQ(darkTitleBarFor(2u), std::optional<bool>(false));
    CHECK_EQ(darkTitleBarFor(0xFFFFFFFFu), std::optional<bool>(false));
}

TEST_CASE(aMissingValueKeepsTheSystemDefault) {
    // The empty optional is a third answer beside true and false, so a missing value is not taken
    // for 0, which would mean dark.
    CHECK_EQ(darkTitleBarFor(std::nullopt), std::optional<bool>());
}

TEST_CASE(readsADwordOfTheCurrentUser) {
    TestKey key;
    key.setDword(L"AppsUseLightTheme", 0);
    key.setDword(L"Other", 7);
    CHECK_EQ(readCurrentUserDword(kTestKey, L"AppsUseLightTheme"), std::optional<std::uint32_t>(0));
    CHECK_EQ(readCurrentUserDword(kTestKey, L"Other"), std::optional<std::uint32_t>(7));
    // Overwriting the 0 that was read above shows that the next read sees the new value and does
    // not repeat the earlier one.
    key.setDword(L"AppsUseLightTheme", 1);
    CHECK_EQ(darkTitleBarFor(readCurrentUserDword(kTestKey, L"AppsUseLightTheme")),
             std::optional<bool>(false));
}

TEST_CASE(aMissingOrWrongTypedValueReadsAsNothing) {
    TestKey key;
    // The text "0" must not pass for the number 0, or it would choose a dark title bar.
    key.setText(L"AppsUseLightTheme", L"0");
    CHECK_EQ(readCurrentUserDword(kTestKey, L"AppsUseLightTheme"), std::optional<std::uint32_t>());
    CHECK_EQ(readCurrentUserDword(kTestKey, L"Missing"), std::optional<std::uint32_t>());
    CHECK_EQ(readCurrentUserDword(L"Software\\Brelmont\\NoSuchKey", L"AppsUseLightTheme"),
             std::optional<std::uint32_t>());
    CHECK_EQ(darkTitleBarFor(readCurrentUserDword(kTestKey, L"Missing")), std::optional<bool>());
}

TEST_CASE(recognisesThemeChangeMessages) {
    CHECK(isThemeChangeMessage(WM_SETTINGCHANGE, settingName(L"ImmersiveColorSet")));
    CHECK(isThemeChangeMessage(WM_DWMCOLORIZATIONCOLORCHANGED, 0));
    CHECK(!isThemeChangeMessage(WM_SETTINGCHANGE, settingName(L"Environment")));
    // A longer name with the same beginning must not match, so comparing a prefix is not enough.
    CHECK(!isThemeChangeMessage(WM_SETTINGCHANGE, settingName(L"ImmersiveColorSetX")));
    // The message can come without a name, so lParam has to be tested before it is read as text.
    CHECK(!isThemeChangeMessage(WM_SETTINGCHANGE, 0));
    // The name counts only together with its message.
    CHECK(!isThemeChangeMessage(WM_SIZE, settingName(L"ImmersiveColorSet")));
}
