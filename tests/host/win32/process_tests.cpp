// The process-wide start steps: application identity, COM apartment and console streams.

#include "check.h"
#include "platform.h"

#include <windows.h>

#include <io.h>
#include <objbase.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

using namespace campusline::platform;

TEST_CASE(setsTheExplicitApplicationIdentity) {
    CHECK(setApplicationIdentity("com.brelmont.campusline"));
    // Wine accepts the identity but cannot give it back; Windows can.
    wchar_t* identity = nullptr;
    if (SUCCEEDED(GetCurrentProcessExplicitAppUserModelID(&identity))) {
        CHECK_EQ(std::wstring(identity), std::wstring(L"com.brelmont.campusline"));
        CoTaskMemFree(identity);
    }
}

TEST_CASE(refusesAnIdentityThatIsNotUtf8) {
    CHECK(!setApplicationIdentity("com.brelmont.\xff"));
    CHECK(!setApplicationIdentity(""));
}

TEST_CASE(initialisesASingleThreadedApartmentForItsLifetime) {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    {
        const ComApartment apartment;
        CHECK(SUCCEEDED(CoGetApartmentType(&type, &qualifier)));
        CHECK(type == APTTYPE_MAINSTA || type == APTTYPE_STA);
    }
    CHECK_EQ(CoGetApartmentType(&type, &qualifier), CO_E_NOTINITIALIZED);
}

// CTest reads this program's output through a pipe: attaching must leave redirected streams
// where they are.
TEST_CASE(keepsRedirectedStreamsWhenAttachingTheConsole) {
    std::fflush(stdout);
    const intptr_t before = _get_osfhandle(_fileno(stdout));
    attachConsole();
    CHECK_EQ(static_cast<long long>(_get_osfhandle(_fileno(stdout))),
             static_cast<long long>(before));
    CHECK(std::fputs("", stdout) >= 0);
}
