#include "HeadlessDisplay.h"

#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>

void HeadlessDisplay::prepare()
{
   #if defined(__linux__)
    if (std::getenv ("DISPLAY") == nullptr)
        return;

    auto* lib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);

    if (lib == nullptr)
        return;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom  = unsigned long (*) (void*, const char*, int);

    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (lib, "XOpenDisplay"));
    auto internAtom  = reinterpret_cast<InternAtom>  (dlsym (lib, "XInternAtom"));

    if (openDisplay == nullptr || internAtom == nullptr)
        return;

    if (auto* display = openDisplay (nullptr))
        for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                            "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                            "_NET_WM_STATE_HIDDEN", "_NET_FRAME_EXTENTS", "_NET_WM_WINDOW_TYPE_NORMAL",
                            "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS" })
            internAtom (display, name, 0);
   #endif
}
