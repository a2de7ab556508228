#pragma once

#include "library/FileMan.h"
#include "library/LibListBase.h"
#include "library/LibObj.h"

//==============================================================================
/** The arrangement library: its entries, shown as the list of the library
    view, read from and written to library files (LibraryFileFormat).

    The list's own library file is read when the view opens and written when
    it closes (LibClass); LOAD and SAVE exchange the entries with other files through the
    file dialogs. `modified` is set by every change of the entries and cleared
    only by a load that replaced them or a write that succeeded. Message
    thread only. */
class VuxFile  : public LibListBase
{
public:
    explicit VuxFile (juce::File libraryFile);
    ~VuxFile() override = default;

    int entryOfRow (int row) const override         { return rowMap[row]; }
    juce::String rowName (int row) const override;

    /** Rows again for every entry in order, nothing selected, at the top. */
    void Populate();

    /** Appends an entry of the name and a copy of the data; selection and scrolling stay. */
    void addItem (const juce::String& name, const juce::MemoryBlock& data);

    /** Deletes the selected entry, if there is one. */
    void removeItem();

    /** Deletes every entry and lists nothing. */
    void removeAll();

    /** Replaces the entries by those of a file image; true when it did. The
        rows are not rebuilt: callers call Populate. */
    bool DistributeData (const juce::MemoryBlock& image);

    /** Reads a library file; false, changing nothing, for an empty path, a
        missing file, a folder or anything else that cannot be read. */
    bool Load_Lib_File (const juce::File& file);

    /** Shows the entries of a file image as read from a file: unmodified
        when they replaced the list, the list as it was when the image held
        no library. */
    void showImage (const juce::MemoryBlock& image);

    /** The open dialog, then Load_Lib_File of the chosen file; false when
        cancelled. The list's own library file stays the same. */
    bool Load_LibFile_As();

    /** Writes the entries to a file; true when it was written. A list without
        entries writes nothing unless it was modified (then a file of no
        entries, so that a cleared library stays cleared). */
    bool Save_sFile (const juce::File& file);

    /** The save dialog ("Untitled"), then Save_sFile; false when cancelled or
        not written. */
    bool SaveFileAs();

    /** The selected entry, or nullptr (also for an empty entry). */
    LibObj* selectedObject() const;

    juce::OwnedArray<LibObj> entries;       // nullptr for an empty entry read from a file
    juce::Array<int> rowMap;
    bool modified = false;
    juce::File libraryFile;

    static constexpr int openMode = FileMan::openMode, saveMode = FileMan::saveMode;
    static constexpr int openKind = 9, saveKind = 109;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuxFile)
};
