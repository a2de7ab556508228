/*
 * Drives a display component directly and compares what it reports, computes or paints. Clicks are
 * made from a press and a release, and a listener copies the action code as each change message
 * arrives, which makes the order of delivery visible. The text and tile rules are static functions
 * tested from tables. The number, layout and picture tests set state first and then render to an
 * image, in places counting pixels inside a chosen area.
 */
#include <gtest/gtest.h>

#include "widgets/FeelandLook_QV6.h"
#include "widgets/LCD_Comp.h"
#include "WidgetTestHelpers.h"

namespace
{
    /** An owner that records the action code of every change message, as the
        panels read it in their change callback. */
    struct CodeRecorder  : juce::ChangeListener
    {
        // The display must outlive its recorder, since the destructor unregisters through this
        // reference; tests therefore declare the display first.
        explicit CodeRecorder (LCD_Comp& l) : lcd (l)      { lcd.addChangeListener (this); }
        ~CodeRecorder() override                          { lcd.removeChangeListener (this); }
        // Reads the code on arrival, not as it was on sending: if the press were reported only
        // after the release, 506 would be stored in place of the zone's code.
        void changeListenerCallback (juce::ChangeBroadcaster*) override   { codes.push_back (lcd.actionCode); }

        LCD_Comp& lcd;
        std::vector<int> codes;
    };

    void clickAt (LCD_Comp& lcd, float x, float y)
    {
        lcd.mouseDown (WidgetTest::mouseAt (lcd, { x, y }));
        lcd.mouseUp (WidgetTest::mouseAt (lcd, { x, y }));
    }
}

//==============================================================================
TEST (Lcd, ClickZonesReachTheOwnerBeforeTheRelease)
{
    struct Case { float scale; float x, y; int code; };
    // The zone edges grow with the scale: x 62 and y 32 at scale 1 become 124 and 64 at scale 2.
    // There x 125 halves to 62.5 and already belongs to 503, so a whole-number division would
    // choose the wrong zone.
    const Case cases[] = {
        { 1.0f,  10,  10, 501 }, { 1.0f,  62,  32, 501 },   // the zone's edges belong to it
        { 1.0f,  63,  10, 503 }, { 1.0f, 200,  32, 503 },
        { 1.0f,  10,  33, 502 }, { 1.0f, 200,  47, 502 },
        { 2.0f, 124,  64, 501 }, { 2.0f, 125,  20, 503 }, { 2.0f, 20, 65, 502 },
    };

    for (auto& c : cases)
    {
        LCD_Comp lcd (0, 280, 150);
        lcd.scale = c.scale;
        CodeRecorder owner (lcd);

        // a quick click: no message loop runs between press and release
        clickAt (lcd, c.x, c.y);
        EXPECT_EQ (owner.codes, std::vector<int> ({ c.code, 506 })) << c.scale << " " << c.x << "," << c.y;
        EXPECT_EQ (LCD_Comp::actionCodeAt ((int) c.x, (int) c.y, c.scale), c.code);
    }
}

TEST (Lcd, LockedDisplayReportsEveryClickAs507)
{
    LCD_Comp lcd (-1, 212, 104);
    lcd.locked = true;
    CodeRecorder owner (lcd);

    for (auto p : { juce::Point<float> (5, 5), juce::Point<float> (100, 5), juce::Point<float> (5, 40) })
        clickAt (lcd, p.x, p.y);

    EXPECT_EQ (owner.codes, std::vector<int> ({ 507, 506, 507, 506, 507, 506 }));
}

TEST (Lcd, CategoryTextJoinsCategoryAndSubTypeNames)
{
    struct Case { int category, subType; const char* text; };
    // An unknown sub-type drops out together with its separator, so { 1, 4 } gives PIANO alone.
    // Categories 13 and 14 have sub-type names but no name of their own, so their text starts with
    // the colon.
    const Case cases[] = {
        { 1, 0, "PIANO" },             { 1, 1, "PIANO: German" },     { 1, 2, "PIANO: Japanese" },
        { 1, 3, "PIANO: Triple" },     { 1, 4, "PIANO" },             { 4, 4, "ORGAN: Pipe" },
        { 2, 3, "E. PIANO: Wurly" },   { 3, 2, "CLAV: Harpsichord" }, { 5, 1, "STRINGS / PADS" },
        { 0, 0, "-----------" },       { 10, 0, "DRUMS / PERC" },     { 12, 3, "" },
        { 13, 2, ": Electric" },       { 14, 1, ": Acoustic" },       { 13, 3, "" },
        { -1, 1, "" },                 { 1, -1, "PIANO" },            { 127, 127, "" },
    };

    for (auto& c : cases)
        EXPECT_EQ (LCD_Comp::categoryText (c.category, c.subType), juce::String (c.text)) << c.category << "/" << c.subType;
}

TEST (Lcd, CategoryPictureTileUsesTheDisplaysSubTypeRule)
{
    struct Case { int category, subType; int x, y; };   // x < 0: no tile
    // Tiles are 424 by 208, so { 17, 2 } gives x 17 * 424 = 7208 and y 2 * 208 = 416. Category 7
    // also uses column 17, not column 7. Category 1 counts sub-types from one: 2 is row 1, while 0
    // and 1 share row 0.
    const Case cases[] = {
        { 1, 0,  424,    0 }, { 1, 1,  424,    0 }, { 1, 2,  424,  208 },
        { 2, 3,  848,  624 }, { 4, 4, 1696,  624 },
        { 7, 3, 7208,    0 },                        // categories 5-10: always row 0
        { 12, 3, 5088, 624 },                        // above 10 the sub-type is the row
        { 17, 2, 7208, 416 },                        // the lists would show row 0 here
        { 20, 4, 8480, 832 },
        { 20, 5,  -1,   -1 }, { 21, 0, -1, -1 }, { -5, 0, -1, -1 }, { 11, -1, -1, -1 },
    };

    for (auto& c : cases)
    {
        const auto area = LCD_Comp::categoryTileArea (c.category, c.subType);

        if (c.x < 0)
            EXPECT_TRUE (area.isEmpty()) << c.category << "/" << c.subType;
        else
            EXPECT_EQ (area, juce::Rectangle<int> (c.x, c.y, 424, 208)) << c.category << "/" << c.subType;
    }
}

TEST (Lcd, NumberFieldShowsNumbersAboveZeroAndEveryTypedNumber)
{
    FeelAndLook look;   // maps "Arial"
    LCD_Comp lcd (-1, 0, 0);
    const juce::Rectangle<int> numberField (10, 3, 45, 14);

    auto inkInNumberField = [&]
    {
        // A fresh display of the same layout is the reference: its background cancels out, and
        // what still differs inside the field is the ink of the number.
        LCD_Comp blank (-1, 0, 0);
        const auto shown = WidgetTest::render (lcd), empty = WidgetTest::render (blank);
        int differing = 0;
        for (int y = numberField.getY(); y < numberField.getBottom(); ++y)
            for (int x = numberField.getX(); x < numberField.getRight(); ++x)
                differing += shown.getPixelAt (x, y) != empty.getPixelAt (x, y) ? 1 : 0;
        return differing;
    };

    lcd.Set_LCD (12, 1, 2, "Grand", "Ch. 1", "", "VORQ");
    EXPECT_EQ (lcd.shownNumber(), "12");
    EXPECT_GT (inkInNumberField(), 10);

    for (int n : { 0, -4 })
    {
        lcd.Set_Num (n);
        EXPECT_EQ (lcd.shownNumber(), "") << n;
        EXPECT_EQ (inkInNumberField(), 0) << n;
    }

    // For typed digits the mode decides, not the value, so zero and negative numbers stay visible
    // here although Set_Num hides them.
    lcd.Set_Insert_Num (0);
    EXPECT_TRUE (lcd.insertMode);
    EXPECT_EQ (lcd.shownNumber(), "0");
    EXPECT_GT (inkInNumberField(), 10);

    lcd.Set_Insert_Num (-7);
    EXPECT_EQ (lcd.shownNumber(), "-7");

    // showing a number again leaves the typed digits
    lcd.Set_Num (305);
    EXPECT_FALSE (lcd.insertMode);
    EXPECT_EQ (lcd.insertNumber, 0);
    EXPECT_EQ (lcd.shownNumber(), "305");

    lcd.Set_Insert_Num (42);
    lcd.Set_LCD (7, 0, 0, "Name", "", "", "");
    EXPECT_FALSE (lcd.insertMode);
    EXPECT_EQ (lcd.shownNumber(), "7");
}

TEST (Lcd, LayoutsTakeTheirSizeAndPictureArea)
{
    struct Case { int type, w, h; int lcdW, lcdH, tileX, tileY; int pictureW; };
    // Layouts 0 and 1 centre a 212 by 104 area: (280 - 212) / 2 = 34 and (150 - 104) / 2 = 23. At
    // 211 the difference is -1, and -1 / 2 gives 0.
    const Case cases[] = {
        { -1, 212, 104, 216, 48,  0,  0, 216 },   // the small LCD ignores the size given
        { -1, 500, 500, 216, 48,  0,  0, 216 },
        {  0, 280, 150, 280, 150, 34, 23, 8906 },
        {  1, 280, 150, 280, 150, 34, 23, 8906 },
        {  2, 212, 104, 212, 104,  0,  0, 8906 },
        {  0, 211, 103, 211, 103,  0,  0, 8906 },   // the centring division rounds toward zero
    };

    for (auto& c : cases)
    {
        LCD_Comp lcd (c.type, c.w, c.h);
        EXPECT_EQ (lcd.getBounds(), juce::Rectangle<int> (0, 0, c.lcdW, c.lcdH)) << c.type;
        EXPECT_EQ (lcd.tileX, c.tileX) << c.type;
        EXPECT_EQ (lcd.tileY, c.tileY) << c.type;
        EXPECT_EQ (lcd.picture.getWidth(), c.pictureW) << c.type;
        EXPECT_EQ (lcd.fontName, "Arial");
        EXPECT_EQ (lcd.text3X, 180);
        WidgetTest::render (lcd);
    }
}

// Category bytes come from the instrument: a pair outside the sheet leaves the
// picture area in the display's own fill.
TEST (Lcd, CategoriesOutsideTheSheetDrawNoPicture)
{
    struct Case { int category, subType; bool drawsTile; };
    const Case cases[] = { { 1, 0, true }, { 20, 4, true }, { 21, 0, false }, { 40, 2, false }, { -3, 0, false }, { 11, -2, false }, { 12, 7, false } };

    for (auto& c : cases)
    {
        LCD_Comp lcd (0, 280, 150);
        lcd.Set_LCD (1, c.category, c.subType, {}, {}, {}, {});
        const auto image = WidgetTest::render (lcd);

        // The grid probes 14 rows of 70 points, 980 in total. A drawn tile may match the fill in
        // fewer than 98 of them, whereas a missing tile must leave 980 matches.
        int fillPixels = 0, probed = 0;
        for (int y = lcd.tileY + 60; y < lcd.tileY + 100; y += 3)
            for (int x = lcd.tileX + 2; x < lcd.tileX + 210; x += 3, ++probed)
                fillPixels += image.getPixelAt (x, y) == juce::Colour (0xff1a1d22) ? 1 : 0;

        if (c.drawsTile)
            EXPECT_LT (fillPixels, probed / 10) << c.category << "/" << c.subType;
        else
            EXPECT_EQ (fillPixels, probed) << c.category << "/" << c.subType;
    }
}
