#include "WindowCapture.h"
#include "Pixels.h"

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

        Xlib()
        {
            if (auto* lib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
            {
                openDisplay  = reinterpret_cast<OpenDisplay>  (dlsym (lib, "XOpenDisplay"));
                closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (lib, "XCloseDisplay"));
                getImage     = reinterpret_cast<GetImage>     (dlsym (lib, "XGetImage"));
                sync         = reinterpret_cast<Sync>         (dlsym (lib, "XSync"));
                setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (lib, "XSetErrorHandler"));
            }
        }

        bool loaded() const     { return openDisplay && closeDisplay && getImage && sync && setErrorHandler; }

        OpenDisplay openDisplay = nullptr;
        CloseDisplay closeDisplay = nullptr;
        GetImage getImage = nullptr;
        Sync sync = nullptr;
        SetErrorHandler setErrorHandler = nullptr;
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
   #endif
}

namespace
{
    /** One colour everywhere: a window the server shows before its first paint. */
    bool unpainted (const juce::Image& image)
    {
        const auto first = image.getPixelAt (0, 0);

        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3)
                if (image.getPixelAt (x, y) != first)
                    return false;

        return true;
    }
}

juce::Image WindowCapture::capture (juce::Component& component)
{
    // The framework paints on its own schedule and its drawing reaches the
    // server later still; a busy machine shows a window black or half drawn
    // for a while. The whole window is read back until two looks agree on a
    // painted picture (or a second has passed), so a picture compared with a
    // reference shows what the window settles on.
    juce::Image previous;

    for (int look = 0; look < 40; ++look)
    {
        auto* peer = component.getPeer();

        if (peer == nullptr)
            return {};

        peer->performAnyPendingRepaintsNow();
        auto image = capture (component, peer->getBounds().withZeroOrigin());

        if (! image.isValid() || (! unpainted (image) && samePixels (image, previous)))
            return image;

        previous = image;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (25);
    }

    return previous;
}

juce::Image WindowCapture::capture (juce::Component& component, juce::Rectangle<int> area)
{
   #if defined(__linux__)
    static const Xlib x11;
    auto* peer = component.getPeer();

    if (! x11.loaded() || peer == nullptr)
        return {};

    // A connection of our own: the window belongs to the server, not to JUCE's
    // connection, and reading it needs no lock on JUCE's display.
    auto* display = x11.openDisplay (nullptr);

    if (display == nullptr)
        return {};

    juce::Image result;
    const auto window = (Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    const auto bounds = area.getIntersection (peer->getBounds().withZeroOrigin());

    const auto previousHandler = x11.setErrorHandler (ignoreError);
    x11.sync (display, False);

    if (auto* xImage = bounds.isEmpty() ? nullptr
                     : x11.getImage (display, window, bounds.getX(), bounds.getY(), (unsigned int) bounds.getWidth(),
                                     (unsigned int) bounds.getHeight(), AllPlanes, ZPixmap))
    {
        result = toImage (*xImage);
        xImage->f.destroy_image (xImage);
    }

    x11.sync (display, False);
    x11.setErrorHandler (previousHandler);
    x11.closeDisplay (display);
    return result;
   #else
    juce::ignoreUnused (component, area);
    return {};
   #endif
}
