#include "HeadlessDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#if defined(__linux__)
 #include <dlfcn.h>
 #include <X11/Xlib.h>

namespace
{
    /** Reports an X protocol error and carries on, as a host's handler does. */
    int reportError (Display*, XErrorEvent* e)
    {
        std::fprintf (stderr, "X error %d on request %d (resource 0x%lx) ignored\n",
                      (int) e->error_code, (int) e->request_code, (unsigned long) e->resourceid);
        return 0;
    }
}
#endif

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
    using SetErrorHandler = XErrorHandler (*) (XErrorHandler);

    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (lib, "XOpenDisplay"));
    auto internAtom  = reinterpret_cast<InternAtom>  (dlsym (lib, "XInternAtom"));

    if (auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (lib, "XSetErrorHandler")))
        setErrorHandler (reportError);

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
