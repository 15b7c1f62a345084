// The Windows side of PluginLibrary: the host tests open the DLL as a Windows host does.

#include "PluginLibrary.h"
#include "WindowsPath.h"

#include <windows.h>

#include <stdexcept>

PluginLibrary::PluginLibrary (const std::string& path)
    : handle (LoadLibraryW (windowsPath (path).c_str()))
{
    if (handle == nullptr)
        throw std::runtime_error ("cannot open " + path + ": error " + std::to_string (GetLastError()));
}

PluginLibrary::~PluginLibrary()
{
    FreeLibrary (static_cast<HMODULE> (handle));
}

void* PluginLibrary::find (const char* name) const
{
    return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (handle), name));
}
