#include "QV6_LookAndFeel.h"

#include "VareskResources.h"

QV6_LookAndFeel::QV6_LookAndFeel()
{
    regularFace = juce::Typeface::createSystemTypefaceFor (resource_FeelAndLook_LiberationSans_Regular_ttf,
                                                           (size_t) resource_FeelAndLook_LiberationSans_Regular_ttf_size);
    boldFace = juce::Typeface::createSystemTypefaceFor (resource_FeelAndLook_LiberationSans_Bold_ttf,
                                                        (size_t) resource_FeelAndLook_LiberationSans_Bold_ttf_size);

    // The default look may only change on the message thread; a controller
    // state built elsewhere gets it installed as soon as that thread runs.
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating();
        mm != nullptr && mm->currentThreadHasLockedMessageManager())
    {
        makeDefault();
    }
    else
    {
        juce::MessageManager::callAsync ([weak = juce::WeakReference<juce::LookAndFeel> (this)]
        {
            if (auto* look = dynamic_cast<QV6_LookAndFeel*> (weak.get()))
                look->makeDefault();
        });
    }
}

QV6_LookAndFeel::~QV6_LookAndFeel()
{
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating();
        mm != nullptr && mm->currentThreadHasLockedMessageManager()
         && &juce::LookAndFeel::getDefaultLookAndFeel() == this)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    // Fonts resolved through this look must not outlive it in the cache.
    juce::Typeface::clearTypefaceCache();
}

void QV6_LookAndFeel::makeDefault()
{
    juce::LookAndFeel::setDefaultLookAndFeel (this);
    // A family looked up before (and found missing) stays cached otherwise.
    juce::Typeface::clearTypefaceCache();
}

bool QV6_LookAndFeel::isMappedFamily (const juce::String& typefaceName)
{
    return typefaceName.equalsIgnoreCase ("Arial")
        || typefaceName == juce::Font::getDefaultSansSerifFontName();
}

juce::Typeface::Ptr QV6_LookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (isMappedFamily (font.getTypefaceName()))
        if (auto face = font.isBold() ? boldFace : regularFace)
            return face;

    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}
