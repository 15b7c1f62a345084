#pragma once

#include <string>

/** The wide-character form of a UTF-8 path, with forward slashes turned into backslashes, as the
    Windows loader and version API expect it. */
std::wstring windowsPath (const std::string& utf8Path);
