#pragma once

#include <windows.h>

#include <vector>

/** A top-level window of the host's, the parent a plug-in's window is embedded in. */
class HostWindow final
{
public:
    HostWindow();
    ~HostWindow();

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    /** The windows inside it, the plug-in's first. */
    std::vector<HWND> children() const;

    HWND handle;
};
