#include "HostWindow.h"

namespace
{
constexpr const wchar_t* className = L"Zp44TestHost";

BOOL CALLBACK addToList (HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*> (list)->push_back (window);
    return TRUE;
}
} // namespace

HostWindow::HostWindow()
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW (nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW (&windowClass);
    handle = CreateWindowExW (0, className, L"ZP44 host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 700, nullptr, nullptr, windowClass.hInstance, nullptr);
}

HostWindow::~HostWindow()
{
    DestroyWindow (handle);
}

std::vector<HWND> HostWindow::children() const
{
    std::vector<HWND> found;
    EnumChildWindows (handle, addToList, reinterpret_cast<LPARAM> (&found));
    return found;
}
