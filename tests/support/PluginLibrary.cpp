#include "PluginLibrary.h"

#include <dlfcn.h>
#include <stdexcept>

PluginLibrary::PluginLibrary (const std::string& path)
    : handle (dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (handle == nullptr)
        throw std::runtime_error ("cannot open " + path + ": " + dlerror());
}

PluginLibrary::~PluginLibrary()
{
    dlclose (handle);
}

void* PluginLibrary::find (const char* name) const
{
    return dlsym (handle, name);
}
