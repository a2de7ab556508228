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

    /** Puts the server's pointer in the screen's far corner, where no test's
        window reaches: a window opened under it would show a hover its test
        never asked for, sooner or later as the server reports it, and a
        picture of it would depend on a busy machine's timing. */
    void parkPointer (void* lib, void* display)
    {
        using DefaultRoot = Window (*) (void*);
        using ScreenSize  = int (*) (void*, int);
        using DefaultScreen = int (*) (void*);
        using WarpPointer = int (*) (void*, Window, Window, int, int, unsigned int, unsigned int, int, int);
        using Flush       = int (*) (void*);

        auto root   = reinterpret_cast<DefaultRoot>   (dlsym (lib, "XDefaultRootWindow"));
        auto width  = reinterpret_cast<ScreenSize>    (dlsym (lib, "XDisplayWidth"));
        auto height = reinterpret_cast<ScreenSize>    (dlsym (lib, "XDisplayHeight"));
        auto screen = reinterpret_cast<DefaultScreen> (dlsym (lib, "XDefaultScreen"));
        auto warp   = reinterpret_cast<WarpPointer>   (dlsym (lib, "XWarpPointer"));
        auto flush  = reinterpret_cast<Flush>         (dlsym (lib, "XFlush"));

        if (root == nullptr || width == nullptr || height == nullptr || screen == nullptr || warp == nullptr || flush == nullptr)
            return;

        const auto s = screen (display);
        warp (display, None, root (display), 0, 0, 0, 0, width (display, s) - 1, height (display, s) - 1);
        flush (display);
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

    auto* display = openDisplay (nullptr);

    if (display == nullptr)
        return;

    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                        "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                        "_NET_WM_STATE_HIDDEN", "_NET_FRAME_EXTENTS", "_NET_WM_WINDOW_TYPE_NORMAL",
                        "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS" })
        internAtom (display, name, 0);

    parkPointer (lib, display);
   #endif
}
