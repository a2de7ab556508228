#include "WindowCapture.h"
#include "MessageLoop.h"
#include "Pixels.h"

#include <cstdlib>

#if defined(__linux__)
 #include <dlfcn.h>
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
#endif

namespace
{
   #if defined(__linux__)
    struct Xlib
    {
        using OpenDisplay  = Display* (*) (const char*);
        using CloseDisplay = int (*) (Display*);
        using GetImage     = XImage* (*) (Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int);
        using Sync         = int (*) (Display*, Bool);
        using ErrorHandler = int (*) (Display*, XErrorEvent*);
        using SetErrorHandler = ErrorHandler (*) (ErrorHandler);
        using GetWindowAttributes = Status (*) (Display*, Window, XWindowAttributes*);
        using ChangeWindowAttributes = int (*) (Display*, Window, unsigned long, XSetWindowAttributes*);
        using QueryTree = Status (*) (Display*, Window, Window*, Window*, Window**, unsigned int*);
        using Free = int (*) (void*);

        Xlib()
        {
            if (auto* lib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
            {
                openDisplay  = reinterpret_cast<OpenDisplay>  (dlsym (lib, "XOpenDisplay"));
                closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (lib, "XCloseDisplay"));
                getImage     = reinterpret_cast<GetImage>     (dlsym (lib, "XGetImage"));
                sync         = reinterpret_cast<Sync>         (dlsym (lib, "XSync"));
                setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (lib, "XSetErrorHandler"));
                getWindowAttributes = reinterpret_cast<GetWindowAttributes> (dlsym (lib, "XGetWindowAttributes"));
                changeWindowAttributes = reinterpret_cast<ChangeWindowAttributes> (dlsym (lib, "XChangeWindowAttributes"));
                queryTree = reinterpret_cast<QueryTree> (dlsym (lib, "XQueryTree"));
                free = reinterpret_cast<Free> (dlsym (lib, "XFree"));
            }
        }

        bool loaded() const
        {
            return openDisplay && closeDisplay && getImage && sync && setErrorHandler
                && getWindowAttributes && changeWindowAttributes && queryTree && free;
        }

        OpenDisplay openDisplay = nullptr;
        CloseDisplay closeDisplay = nullptr;
        GetImage getImage = nullptr;
        Sync sync = nullptr;
        SetErrorHandler setErrorHandler = nullptr;
        GetWindowAttributes getWindowAttributes = nullptr;
        ChangeWindowAttributes changeWindowAttributes = nullptr;
        QueryTree queryTree = nullptr;
        Free free = nullptr;
    };

    // Xlib's default handler ends the process; a window that is not viewable
    // (yet) must only give no picture.
    int ignoreError (Display*, XErrorEvent*)    { return 0; }

    /** The bit position and width of a channel mask. */
    int shiftOf (unsigned long mask)
    {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) { mask >>= 1; ++shift; }
        return shift;
    }

    juce::uint8 colourChannel (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;

        const auto shift = shiftOf (mask);
        const auto max = mask >> shift;
        return (juce::uint8) (((pixel & mask) >> shift) * 255 / max);
    }

    juce::Image toImage (XImage& x)
    {
        juce::Image image (juce::Image::RGB, x.width, x.height, false);
        juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);

        for (int row = 0; row < x.height; ++row)
            for (int col = 0; col < x.width; ++col)
            {
                const auto pixel = x.f.get_pixel (&x, col, row);
                out.setPixelColour (col, row, juce::Colour (colourChannel (pixel, x.red_mask),
                                                            colourChannel (pixel, x.green_mask),
                                                            colourChannel (pixel, x.blue_mask)));
            }

        return image;
    }

    const Xlib& xlib()
    {
        static const Xlib x11;
        return x11;
    }

    /** A connection of our own to the server, for one look: the window
        belongs to the server, not to JUCE's connection, and reading it needs
        no lock on JUCE's display. Errors (a window not viewable yet, or gone)
        only make the look come back empty. */
    struct Connection
    {
        Connection()
        {
            if (xlib().loaded() && (display = xlib().openDisplay (nullptr)) != nullptr)
            {
                previousHandler = xlib().setErrorHandler (ignoreError);
                xlib().sync (display, False);
            }
        }

        ~Connection()
        {
            if (display == nullptr)
                return;

            xlib().sync (display, False);
            xlib().setErrorHandler (previousHandler);
            xlib().closeDisplay (display);
        }

        Display* display = nullptr;
        Xlib::ErrorHandler previousHandler = nullptr;
    };

    Window windowOf (juce::ComponentPeer& peer)
    {
        return (Window) (juce::pointer_sized_uint) peer.getNativeHandle();
    }
   #endif

    /** Whether libX11 loads and the X display opens: without them no window
        can be read back, and there is nothing to wait for. */
    bool displayReadable()
    {
       #if defined(__linux__)
        static const bool readable = Connection().display != nullptr;
        return readable;
       #else
        return false;
       #endif
    }
}

namespace
{
    /** Has the server keep the window's own pixels while other windows lie
        over it: test processes running at once share one X server, and a
        window's read-back otherwise shows whatever covers it. True when it
        was switched on now: what the server keeps starts as a copy of the
        screen, so the window must be painted again. */
    bool keepOwnPixels (juce::ComponentPeer& peer)
    {
       #if defined(__linux__)
        Connection x;

        if (x.display == nullptr)
            return false;

        XWindowAttributes now {};

        if (xlib().getWindowAttributes (x.display, windowOf (peer), &now) == 0 || now.backing_store != NotUseful)
            return false;

        XSetWindowAttributes keep {};
        keep.backing_store = WhenMapped;
        xlib().changeWindowAttributes (x.display, windowOf (peer), CWBackingStore, &keep);
        return true;
       #else
        juce::ignoreUnused (peer);
        return false;
       #endif
    }

    /** One colour everywhere: a window the server shows before its first paint. */
    bool oneColour (const juce::Image& image)
    {
        const auto first = image.getPixelAt (0, 0);

        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3)
                if (image.getPixelAt (x, y) != first)
                    return false;

        return true;
    }

    /** Whether the window holds windows of its own (a plug-in's editor
        inside a host's): a snapshot of the component does not show them. */
    bool holdsOtherWindows (juce::ComponentPeer& peer)
    {
       #if defined(__linux__)
        Connection x;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (x.display == nullptr || xlib().queryTree (x.display, windowOf (peer), &root, &parent, &children, &count) == 0)
            return false;

        if (children != nullptr)
            xlib().free (children);

        return count > 0;
       #else
        juce::ignoreUnused (peer);
        return false;
       #endif
    }

    /** Whether the window shows what its component paints now, but for
        rounding: a window not mapped yet, blank, or behind the component's
        latest paint shows something else. */
    bool showsWhatItPaints (juce::Component& component, const juce::Image& shown)
    {
        const auto own = component.createComponentSnapshot (component.getLocalBounds());

        if (own.getBounds() != shown.getBounds())
            return false;

        const juce::Image::BitmapData a (own, juce::Image::BitmapData::readOnly), b (shown, juce::Image::BitmapData::readOnly);
        const auto near = [] (juce::uint8 p, juce::uint8 q) { return std::abs ((int) p - (int) q) <= 2; };

        for (int y = 0; y < own.getHeight(); ++y)
            for (int x = 0; x < own.getWidth(); ++x)
            {
                const auto p = a.getPixelColour (x, y), q = b.getPixelColour (x, y);

                if (! near (p.getRed(), q.getRed()) || ! near (p.getGreen(), q.getGreen()) || ! near (p.getBlue(), q.getBlue()))
                    return false;
            }

        return true;
    }
}

juce::Image WindowCapture::capture (juce::Component& component)
{
    // The framework paints on its own schedule and its drawing reaches the
    // server later still; a busy machine shows a window unmapped, black,
    // half drawn or a paint behind for a while. The whole window is read back
    // until it shows what the component paints (a window holding other
    // windows, which no snapshot shows: until two looks agree on a picture
    // of more than one colour); only the message loop's generous deadline
    // ends the wait.
    if (! displayReadable())
        return {};

    juce::Image previous, settled;

    messageloop::pumpUntil ([&]
    {
        auto* peer = component.getPeer();

        if (peer == nullptr)
            return true;

        if (keepOwnPixels (*peer))
        {
            peer->getComponent().repaint();
            previous = {};
            return false;
        }

        peer->performAnyPendingRepaintsNow();
        auto image = capture (component, peer->getBounds().withZeroOrigin());

        const auto settledNow = image.isValid()
            && (holdsOtherWindows (*peer) ? ! oneColour (image) && samePixels (image, previous)
                                          : showsWhatItPaints (peer->getComponent(), image));

        if (settledNow)
        {
            settled = image;
            return true;
        }

        previous = image;
        return false;
    });

    return settled;
}

juce::Image WindowCapture::capture (juce::Component& component, juce::Rectangle<int> area)
{
   #if defined(__linux__)
    auto* peer = component.getPeer();

    if (peer == nullptr)
        return {};

    Connection x;
    const auto bounds = area.getIntersection (peer->getBounds().withZeroOrigin());

    if (x.display == nullptr || bounds.isEmpty())
        return {};

    juce::Image result;

    if (auto* xImage = xlib().getImage (x.display, windowOf (*peer), bounds.getX(), bounds.getY(), (unsigned int) bounds.getWidth(),
                                        (unsigned int) bounds.getHeight(), AllPlanes, ZPixmap))
    {
        result = toImage (*xImage);
        xImage->f.destroy_image (xImage);
    }

    return result;
   #else
    juce::ignoreUnused (component, area);
    return {};
   #endif
}
