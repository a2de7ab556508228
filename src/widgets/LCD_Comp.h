#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/** The imitation of the instrument's display in the panels: the number and
    name of the object being chosen, a program's category and sub-type with its
    category picture, further short texts, and the digits typed on a panel's
    keypad while the user enters a number.

      type  0  program LCD: category picture and text, number, name, two texts
      type  1  multi LCD: fixed picture, number, name
      type  2  effect-chain LCD: fixed picture, number, name
      type -1  small LCD, always 216x48: number or typed digits, name, three texts

    A display only: the owner fills it (Set_LCD, Set_Num, Set_Insert_Num) and,
    on each change message, reads `actionCode` (an LcdActionCode) for the
    last click. Message thread only.
*/
class LCD_Comp  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    LCD_Comp (int type, int width, int height);
    ~LCD_Comp() override;

    /** The value of actionCode when the change message goes out. */
    enum LcdActionCode
    {
        numberZone = 501,       // mouse-down at the top left: the number
        lowerZone = 502,        // mouse-down below the top band
        upperRightZone = 503,   // mouse-down right of the number, in the top band
        released = 506,         // mouse-up, after any click (also when locked)
        lockedClick = 507       // mouse-down while locked
    };

    void Set_LCD (int newNumber, int newCategory, int newSubType, juce::String newName,
                  juce::String newText2, juce::String newText3, juce::String newText4);
    void Set_Num (int newNumber);
    void Set_Insert_Num (int digits);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    //==============================================================================
    // Our own helpers beside the display's operations.

    /** The zone code of a mouse-down at (x, y) on an unlocked display of this scale. */
    static int actionCodeAt (int x, int y, float scale);

    /** A category's name, empty for one without a name. */
    static juce::String categoryName (int category);

    /** A sub-type's name, empty for a combination without one. */
    static juce::String subTypeName (int category, int subType);

    /** The category text of the program LCD: "PIANO", "PIANO: German", ": Electric". */
    static juce::String categoryText (int category, int subType);

    /** The area of the large category sheet that the program LCD shows; empty
        when the category and sub-type name no whole tile of the sheet. */
    static juce::Rectangle<int> categoryTileArea (int category, int subType);

    /** What the number field shows now: the typed digits or the number. */
    juce::String shownNumber() const              { return insertMode ? insertText : numberText; }

    //==============================================================================
    int lcdType = 0;
    float scale = 1.0f;
    juce::String fontName { "Arial" };
    juce::Image picture;
    int lcdWidth = 0, lcdHeight = 0;
    int tileX = 0, tileY = 0;
    int number = 0;
    juce::String numberText;
    int category = 0, subType = 0;
    juce::String name, text2, text3, text4;
    int text3X = 180;
    bool insertMode = false;
    int insertNumber = 0;
    juce::String insertText;
    bool locked = false;
    int actionCode = 0;

private:
    void rebuildNumberText();
    juce::Rectangle<int> box (float x, float y, float w, float h) const;
    int scaled (float size) const                 { return (int) (size * scale); }

    void paintBand (juce::Graphics& g);
    void paintNameAndNumber (juce::Graphics& g);
    void paintProgramLcd (juce::Graphics& g);
    void paintPictureLcd (juce::Graphics& g);
    void paintSmallLcd (juce::Graphics& g);
    void drawPicturePart (juce::Graphics& g, juce::Rectangle<int> source);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LCD_Comp)
};
