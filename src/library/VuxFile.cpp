/*
 * Keeps an editable list of library entries and moves it to and from files. rowMap links the
 * displayed rows to indices in entries, so removing or loading entries goes through Populate,
 * which rebuilds the map and drops the selection. Edits raise the modified flag; a load that took
 * the entries or a finished save clears it.
 */
#include "VuxFile.h"

#include "library/FileMan.h"
#include "library/LibFileDialog.h"
#include "library/LibraryFileFormat.h"
#include "library/WholeFile.h"

VuxFile::VuxFile (juce::File file)
    : libraryFile (std::move (file))
{
}

juce::String VuxFile::rowName (int row) const
{
    // OwnedArray gives nullptr for an index out of range, and an empty entry is nullptr too; both
    // show a blank name.
    auto* entry = entries[entryOfRow (row)];
    return entry != nullptr ? entry->NAME() : juce::String();
}

void VuxFile::Populate()
{
    rowMap.clearQuick();

    for (int i = 0; i < entries.size(); ++i)
        rowMap.add (i);

    rowCount = entries.size();
    clearSelectionAndScroll();
}

void VuxFile::addItem (const juce::String& name, const juce::MemoryBlock& data)
{
    entries.add (LibObj::make (name, data));
    // The new entry just gets a row at the end; without Populate, the selection and scroll
    // position stay.
    rowMap.add (entries.size() - 1);
    rowCount = rowMap.size();
    modified = true;
    repaint();
}

void VuxFile::removeItem()
{
    if (rowCount < 1 || ! juce::isPositiveAndBelow (selectedEntry, entries.size()))
        return;

    modified = true;
    // This deletes the object and moves later entries down: when entry 1 of three goes, entry 2
    // becomes 1.
    entries.remove (selectedEntry);
    Populate();
}

void VuxFile::removeAll()
{
    modified = true;
    entries.clear();
    Populate();
}

bool VuxFile::DistributeData (const juce::MemoryBlock& image)
{
    if (! LibraryFileFormat::read (image.getData(), image.getSize(), entries))
        return false;

    // rowMap still fits the old list at this point, so Populate has to follow.
    modified = true;
    rowCount = entries.size();
    return true;
}

bool VuxFile::Load_Lib_File (const juce::File& file)
{
    juce::MemoryBlock image;

    if (WholeFile::read (file, image) != WholeFile::Found::content)
        return false;

    showImage (image);
    return true;
}

void VuxFile::showImage (const juce::MemoryBlock& image)
{
    // A rejected image leaves the old entries and their flag, and Populate then shows that list
    // again.
    if (DistributeData (image))
        modified = false;

    Populate();
}

bool VuxFile::Load_LibFile_As()
{
    juce::Component::SafePointer<VuxFile> alive (this);
    juce::File chosen;

    if (! LibFileDialog::choose (*this, openMode, openKind, {}, chosen) || alive == nullptr)
        return false;

    return Load_Lib_File (chosen);
}

bool VuxFile::Save_sFile (const juce::File& file)
{
    // An empty list is written only after a change, such as removeAll; the file is then just the
    // 10-byte count.
    if (entries.isEmpty() && ! modified)
        return false;

    if (! FileMan::writeWholeFile (file, LibraryFileFormat::write (entries)))
        return false;

    modified = false;
    return true;
}

bool VuxFile::SaveFileAs()
{
    juce::Component::SafePointer<VuxFile> alive (this);
    juce::File chosen;

    if (! LibFileDialog::choose (*this, saveMode, saveKind, "Untitled", chosen) || alive == nullptr)
        return false;

    return Save_sFile (chosen);
}

LibObj* VuxFile::selectedObject() const
{
    if (rowCount < 1)
        return nullptr;

    // The result is also nullptr for an empty entry or an index out of range, so callers must test
    // it.
    return entries[selectedEntry];
}
