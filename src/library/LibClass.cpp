/*
 * Connects an arrangement list to its file on disk and carries out the answers given in the
 * prompt. The constructor fills the list from the file or from factory presets, and the destructor
 * hands it to KeptFile, which decides whether to write. Answers arrive as request ids and change
 * the list, after which reportStatus tells the listeners. File dialogs and listeners can lead to
 * the view's deletion, so several paths check a SafePointer before going on.
 */
#include "LibClass.h"

#include "library/LibraryFileFormat.h"
#include "plugin/Factory_Presets_QV6.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ProgramState.h"

// The base holds the list component and list is a typed reference to it; list is declared before
// ownFile, whose initialiser reads the file through it.
LibClass::LibClass (VareskAudioProcessor& p, juce::String path)
    : LibViewBase (p, std::make_unique<VuxFile> (juce::File (path)), path),
      list (static_cast<VuxFile&> (*listComponent)),
      ownFile (list.libraryFile)
{
    juce::MemoryBlock image;

    if (ownFile.load (image) == WholeFile::Found::content)
        list.showImage (image);
    else
        fillDefaultLibrary();

    // Without a file, the defaults shown stand for it too: another instance
    // may save its list before this one closes, and an unchanged default list
    // must not undo that save; a file still missing at close gets the list.
    ownFile.takeAsLoadedOrMissing (LibraryFileFormat::write (list.entries));
    setSize (500, 600);
}

LibClass::~LibClass()
{
    // The base and its list component still exist here, as a derived destructor runs before the
    // base's.
    ownFile.save (LibraryFileFormat::write (list.entries));
}

//==============================================================================
const juce::StringArray& LibClass::defaultNames()
{
    static const juce::StringArray names { "Starters", "Potatoes", "Meat", "Synths", "Slow Pads" };
    return names;
}

// Each default arrangement is the factory preset of the same name, as a
// program-state block of the present format.
void LibClass::fillDefaultLibrary()
{
    list.entries.clear();

    for (auto& name : defaultNames())
    {
        // Going by name in the outer loop gives the list the order of defaultNames, not that of
        // the factory presets; a name without a match adds no entry.
        for (int preset = 0; preset < Factory_Presets_QV6::numPresets; ++preset)
        {
            const auto record = Factory_Presets_QV6::getPresetRecord (preset);

            if (PlugBank::readName (static_cast<const juce::uint8*> (record.getData())).trim() == name)
                list.entries.add (LibObj::make (name, ProgramState::make (record)));
        }
    }

    list.Populate();
    list.modified = false;
}

//==============================================================================
void LibClass::reportStatus()
{
    callLastFirst (*this, listeners, [] (LIB_Listener& l) { l.KEEP_LIB_STATUS (0); });
}

void LibClass::Function_Preview()
{
    auto* entry = list.selectedObject();

    if (entry == nullptr)
        return;

    placePreview (280);
    // Held in a local, as recordIn gets only a pointer and a size.
    const auto data = entry->get_DATA();
    preview.fillFromPatch (entry->NAME(), ProgramState::recordIn (data.getData(), data.getSize()),
                           *processor.cntrState.zt3.programBank);
    preview.reveal();
}

//==============================================================================
void LibClass::answerYes (int requestId)
{
    juce::Component::SafePointer<LibClass> alive (this);

    switch (requestId)
    {
        case renameRequest:
            hidePrompt();
            renameSelected();
            reportStatus();
            break;

        case deleteRequest:
            hidePrompt();
            list.removeItem();
            reportStatus();
            break;

        case clearRequest:
            hidePrompt();

            if (! exportFirst())
                break;

            list.removeAll();
            reportStatus();
            break;

        case addRequest:
            addCurrent();
            reportStatus();

            // A listener told by reportStatus may have deleted the view, and hidePrompt needs it.
            if (alive != nullptr)
                hidePrompt();
            break;

        case loadRequest:
            hidePrompt();

            if (! exportFirst())
                break;

            list.Load_LibFile_As();

            if (alive != nullptr)
                reportStatus();
            break;

        default:
            hidePrompt();
            break;
    }
}

void LibClass::answerNo (int requestId)
{
    juce::Component::SafePointer<LibClass> alive (this);

    // For load and clear, a no declines only the export: the list is still replaced or emptied.
    // For other requests it just closes the prompt.
    if (requestId == loadRequest)
    {
        hidePrompt();

        list.Load_LibFile_As();

        if (alive != nullptr)
            reportStatus();
    }
    else if (requestId == clearRequest)
    {
        list.removeAll();
        reportStatus();

        if (alive != nullptr)
            hidePrompt();
    }
    else
    {
        hidePrompt();
    }
}

// The user is offered to export the library before it is replaced; when
// that export does not happen, nothing is replaced, so nothing is lost.
bool LibClass::exportFirst()
{
    juce::Component::SafePointer<LibClass> alive (this);
    const bool saved = list.SaveFileAs();

    // The window can close while the dialog runs; false then makes the caller break before it
    // touches list.
    if (alive == nullptr)
        return false;

    reportStatus();
    return saved;
}

void LibClass::renameSelected()
{
    const auto text = promptText();
    auto* entry = list.selectedObject();

    // An empty text keeps the old name here, whereas addCurrent replaces it with "Untitled".
    if (text.isEmpty() || entry == nullptr)
        return;

    entry->setName (text);
    list.modified = true;
    list.repaint();
}

void LibClass::addCurrent()
{
    const auto text = promptText();
    juce::MemoryBlock state;
    processor.getCurrentProgramStateInformation (state);
    list.addItem (text.isNotEmpty() ? text : juce::String ("Untitled"), state);
}
