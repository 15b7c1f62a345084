#pragma once

#include <string>

/** A plug-in library opened with dlopen, as a host opens it, and closed again on destruction. */
class PluginLibrary final
{
public:
    explicit PluginLibrary (const std::string& path);
    ~PluginLibrary();

    PluginLibrary (const PluginLibrary&) = delete;
    PluginLibrary& operator= (const PluginLibrary&) = delete;

    /** The exported symbol of that name, or null. */
    void* find (const char* name) const;

    template <typename Function>
    Function function (const char* name) const
    {
        return reinterpret_cast<Function> (find (name));
    }

private:
    void* handle;
};
