// The resources compiled from the host's resource script, read back from this program, which
// links them like campusline.exe does: the icon group, the version block and the manifest.
// That the program starts at all shows that the loader found its library in "data".

#include "check.h"
#include "data_probe.h"
#include "resource_ids.h"
#include "win32_icon.h"

#include <windows.h>

#include <set>
#include <string>
#include <vector>

using campusline::platform::loadProgramIcon;

namespace {

#pragma pack(push, 2)
// One image of an icon group, laid out as in the resource. Packed to two bytes it takes 14 bytes;
// with default alignment it would take 16, and the entries after the first would be read at wrong
// offsets.
struct IconGroupEntry {
    // A byte cannot hold 256, so an image of that width has 0 here.
    BYTE width;
    BYTE height;
    BYTE colors;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
// Six bytes at the start of the group; the entries follow directly, count of them.
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

// Copies a resource of the running program into a string that serves as a byte buffer, zero bytes
// included. A missing or unloadable resource gives an empty string. The resource memory belongs to
// the module, so nothing is released here.
std::string resourceBytes(const wchar_t* type, const wchar_t* name) {
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found)
        return {};
    const HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* bytes = static_cast<const char*>(LockResource(loaded));
    return bytes ? std::string(bytes, SizeofResource(nullptr, found)) : std::string();
}

// A null module stands for the program's own file. The buffer is cut to the length the call
// returns, so a failure, which returns 0, gives an empty path; a path too long for MAX_PATH comes
// back shortened.
std::wstring modulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(module, path.data(), MAX_PATH));
    return path;
}

// The version resource of the program's own file, read once on construction. An empty block_ marks
// a failed read; text and fixed test for it before they query, so a missing resource shows up as
// failed checks.
class VersionBlock {
public:
    VersionBlock() {
        const std::wstring path = modulePath(nullptr);
        DWORD ignored = 0;
        block_.resize(GetFileVersionInfoSizeW(path.c_str(), &ignored));
        if (block_.empty() ||
            !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block_.size()), block_.data()))
            block_.clear();
    }
    std::wstring text(const std::wstring& name) const {
        void* value = nullptr;
        UINT length = 0;
        // The query names one string table, so a string stored under another language and code
        // page is not found.
        const std::wstring query = L"\\StringFileInfo\\040904b0\\" + name;
        if (block_.empty() || !VerQueryValueW(block_.data(), query.c_str(), &value, &length) ||
            length == 0)
            return {};
        return std::wstring(static_cast<const wchar_t*>(value));
    }
    // The result points into block_ and must not be used after this object is gone.
    const VS_FIXEDFILEINFO* fixed() const {
        void* value = nullptr;
        UINT length = 0;
        if (block_.empty() || !VerQueryValueW(block_.data(), L"\\", &value, &length))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

private:
    std::vector<char> block_;
};

// GetIconInfo creates bitmaps that the caller has to delete, or each call would leak them. A
// monochrome icon has no colour bitmap, so its width is taken from the mask. The icon itself stays
// with the caller.
int iconWidth(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

} // namespace

TEST_CASE(iconGroup101HoldsSevenSizes) {
    const std::string group =
        resourceBytes(RT_GROUP_ICON, MAKEINTRESOURCEW(CAMPUSLINE_ICON_RESOURCE));
    CHECK(group.size() >= sizeof(IconGroupHeader));
    // A failed CHECK does not leave the case, so this return keeps the header from being read out
    // of a string that is too short.
    if (group.size() < sizeof(IconGroupHeader))
        return;
    const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
    CHECK_EQ(header->count, 7);
    // With seven entries this is 6 + 7 * 14 = 104 bytes.
    CHECK_EQ(group.size(), sizeof(IconGroupHeader) + header->count * sizeof(IconGroupEntry));
    std::set<int> sizes;
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 1);
    // The second condition ends the loop at the real end of the data, even if the header claims
    // more entries than there are.
    for (int i = 0; i < header->count &&
                    group.size() >= sizeof(IconGroupHeader) + (i + 1) * sizeof(IconGroupEntry);
         ++i)
        sizes.insert(entries[i].width == 0 ? 256 : entries[i].width);
    CHECK(sizes == (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
}

TEST_CASE(theProgramIconLoadsAtTheSystemIconSizes) {
    for (const int size : {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON), 48}) {
        HICON icon = loadProgramIcon(size, size);
        CHECK(icon != nullptr);
        if (icon) {
            CHECK_EQ(iconWidth(icon), size);
            DestroyIcon(icon);
        }
    }
}

TEST_CASE(versionBlockNamesTheProductAndVersion) {
    const VersionBlock version;
    CHECK_EQ(version.text(L"FileVersion"), std::wstring(L"2.4.0+1"));
    CHECK_EQ(version.text(L"ProductVersion"), std::wstring(L"2.4.0+1"));
    CHECK_EQ(version.text(L"ProductName"), std::wstring(L"Aulora ERP Desktop"));
    CHECK_EQ(version.text(L"FileDescription"), std::wstring(L"Aulora ERP Desktop"));
    CHECK_EQ(version.text(L"InternalName"), std::wstring(L"campusline"));
    CHECK_EQ(version.text(L"OriginalFilename"), std::wstring(L"campusline.exe"));
    CHECK(!version.text(L"CompanyName").empty());
    CHECK(!version.text(L"LegalCopyright").empty());
    const VS_FIXEDFILEINFO* fixed = version.fixed();
    CHECK(fixed != nullptr);
    if (fixed) {
        // Each DWORD packs two of the four version numbers: (2 << 16) | 4 is 0x20004 for 2.4, and
        // the LS half holds 0 and 1.
        CHECK_EQ(fixed->dwFileVersionMS, static_cast<DWORD>((2 << 16) | 4));
        CHECK_EQ(fixed->dwFileVersionLS, static_cast<DWORD>((0 << 16) | 1));
        CHECK_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        CHECK_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
        CHECK_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    }
}

TEST_CASE(manifestRunsAsInvokerPerMonitorAwareOnWindows10) {
    // The manifest is matched as plain text, so another style of quotes would fail. PerMonitorV2
    // must also be the element's whole content: a list with a fallback value would not match.
    const std::string manifest = resourceBytes(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    CHECK(manifest.find("level=\"asInvoker\"") != std::string::npos);
    CHECK(manifest.find(">PerMonitorV2</dpiAwareness>") != std::string::npos);
    CHECK(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);
}

TEST_CASE(theLibraryIsLoadedFromTheDataFolder) {
    // This call makes the program import the library, so it is already loaded when
    // GetModuleHandleW, which loads nothing itself, looks for it.
    CHECK_EQ(dataProbe(), 4711);
    HMODULE probe = GetModuleHandleW(L"" DATA_PROBE_FILE);
    CHECK(probe != nullptr);
    const std::wstring path = modulePath(probe);
    const std::wstring expectedEnd = L"\\data\\" DATA_PROBE_FILE;
    // The size is tested first because the subtraction is unsigned and would wrap for a shorter
    // path. The comparison is case-sensitive.
    CHECK(path.size() > expectedEnd.size() &&
          path.compare(path.size() - expectedEnd.size(), expectedEnd.size(), expectedEnd) == 0);
}
