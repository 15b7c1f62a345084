/*
 * Converts in two passes, one to measure and one to fill; the explicit input length keeps a
 * terminating null out of the result.
 */
#include "WindowsPath.h"

#include <windows.h>

#include <algorithm>

std::wstring windowsPath (const std::string& utf8Path)
{
    const auto length = MultiByteToWideChar (CP_UTF8, 0, utf8Path.data(), (int) utf8Path.size(), nullptr, 0);
    std::wstring path ((size_t) length, L'\0');
    MultiByteToWideChar (CP_UTF8, 0, utf8Path.data(), (int) utf8Path.size(), path.data(), length);
    std::replace (path.begin(), path.end(), L'/', L'\\');
    return path;
}
