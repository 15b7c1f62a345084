// The DLL as Windows presents it: its exports resolved by ordinal, its version resource read
// through the version API, its manifest; and the version resources of the VST3 bundle's DLL and the
// CLAP module.

#include "WindowsPath.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::wstring libraryPath = windowsPath (ZP44_VST_LIBRARY);

// Loads the DLL afresh for each test while the fixture is constructed; SetUp then stops the test
// if that failed.
class ModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (module, nullptr) << "error " << GetLastError();
    }

    void TearDown() override
    {
        if (module != nullptr)
            FreeLibrary (module);
    }

    HMODULE module = LoadLibraryW (libraryPath.c_str());
};

TEST_F (ModuleTest, EachExportResolvesByItsOrdinal)
{
    // The numbers are a contract: a host that imports by ordinal would call the wrong function if
    // they shifted.
    const std::vector<std::pair<WORD, const char*>> exports { { 1, "ACFCanUnloadNow" }, { 2, "ACFGetClassFactory" }, { 3, "ACFGetSDKVersion" }, { 4, "ACFRegisterComponent" }, { 5, "ACFRegisterPlugin" }, { 6, "ACFShutdown" }, { 7, "ACFStartup" }, { 8, "VSTPluginMain" } };

    for (const auto& [ordinal, name] : exports)
    {
        // MAKEINTRESOURCEA puts the ordinal where the name pointer goes, and GetProcAddress tells
        // the two apart by the value's high bits being zero.
        const auto byOrdinal = GetProcAddress (module, MAKEINTRESOURCEA (ordinal));
        EXPECT_NE (byOrdinal, nullptr) << ordinal;
        // Looking the name up as well catches a function that is exported under another one's
        // number.
        EXPECT_EQ (byOrdinal, GetProcAddress (module, name)) << name;
    }

    EXPECT_EQ (GetProcAddress (module, MAKEINTRESOURCEA (9)), nullptr);
}

// Reads the version resource from the file, as Explorer's properties page and hosts do.
class VersionResource final
{
public:
    // The size is 0 when the file or its version resource can't be read, which leaves the buffer
    // empty; a failed read clears it, so empty() covers both cases.
    explicit VersionResource (const std::wstring& path)
        : data (GetFileVersionInfoSizeW (path.c_str(), nullptr))
    {
        if (data.empty() || ! GetFileVersionInfoW (path.c_str(), 0, (DWORD) data.size(), data.data()))
            data.clear();
    }

    bool empty() const
    {
        return data.empty();
    }

    // The result points into data and lives only as long as this object. The cast is unchecked, so
    // Value has to match what the key holds.
    template <typename Value>
    const Value* query (const std::wstring& key) const
    {
        void* value = nullptr;
        UINT length = 0;
        if (! VerQueryValueW (data.data(), key.c_str(), &value, &length) || length == 0)
            return nullptr;

        return static_cast<const Value*> (value);
    }

private:
    std::vector<char> data;
};

// The parameter is the UTF-8 path of the module to read.
class VersionInfo : public ::testing::TestWithParam<const char*>
{
};

TEST_P (VersionInfo, ReadsAsWindowsReportsIt)
{
    const VersionResource resource (windowsPath (GetParam()));
    ASSERT_FALSE (resource.empty()) << "error " << GetLastError();

    const auto* fixed = resource.query<VS_FIXEDFILEINFO> (L"\\");
    ASSERT_NE (fixed, nullptr);
    EXPECT_EQ (fixed->dwSignature, 0xfeef04bdu);
    // The high word is the major and the low word the minor number, so 0x00010000 is 1.0; the zero
    // below adds .0.0, in line with the "1.0.0" strings.
    EXPECT_EQ (fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ (fixed->dwFileVersionLS, 0u);
    EXPECT_EQ (fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ (fixed->dwProductVersionLS, 0u);
    EXPECT_EQ (fixed->dwFileType, (DWORD) VFT_DLL);

    // US English (1033), Unicode.
    const auto* translation = resource.query<WORD> (L"\\VarFileInfo\\Translation");
    // The block is a pair of words, language first and code page second.
    ASSERT_NE (translation, nullptr);
    EXPECT_EQ (translation[0], 1033);
    EXPECT_EQ (translation[1], 1200);

    const std::pair<const wchar_t*, const wchar_t*> strings[] = { { L"CompanyName", L"Belmaris" }, { L"FileDescription", L"ZP44" }, { L"FileVersion", L"1.0.0" }, { L"ProductName", L"ZP44" }, { L"ProductVersion", L"1.0.0" } };

    for (const auto& [name, expected] : strings)
    {
        // The key's middle part is that pair in hexadecimal: 1033 is 0409 and 1200 is 04b0.
        const auto* value = resource.query<wchar_t> (std::wstring (L"\\StringFileInfo\\040904b0\\") + name);
        ASSERT_NE (value, nullptr) << name;
        EXPECT_EQ (std::wstring (value), expected);
    }
}

INSTANTIATE_TEST_SUITE_P (EachModule, VersionInfo, ::testing::Values (ZP44_VST_LIBRARY, ZP44_VST3_MODULE, ZP44_CLAP_MODULE));

TEST_F (ModuleTest, ManifestOnlyRequestsExecutionAsTheInvoker)
{
    // A library's manifest: resource type 24 (RT_MANIFEST), ID 2.
    const auto resource = FindResourceW (module, MAKEINTRESOURCEW (2), MAKEINTRESOURCEW (24));
    ASSERT_NE (resource, nullptr);
    // The resource has no terminating null, so its length comes from SizeofResource. Its memory
    // belongs to the module and needs no freeing.
    const std::string manifest (static_cast<const char*> (LockResource (LoadResource (module, resource))), SizeofResource (module, resource));

    // The match is literal, so even a change of spacing or attribute order in the manifest fails
    // here.
    EXPECT_NE (manifest.find ("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"), std::string::npos) << manifest;
    EXPECT_EQ (manifest.find ("<dependency"), std::string::npos) << manifest;
}
} // namespace
