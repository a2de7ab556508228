#pragma once

// The write dialog as the main window builds it, on a processor whose ports
// are open on the emulated instrument. The instrument serves its edit
// buffers, keeps the dumps it is sent and stores what a write request names,
// so the dialog's read-back finds it.

#include "device/BoundedBytes.h"
#include "device/ProgBar.h"
#include "emulator/EmulatedObjectBuffers.h"
#include "emulator/EmulatedObjectServer.h"
#include "mainwindow/AppMenus.h"
#include "panels/WriteSnd.h"
#include "plugin/ConnectedProcessor.h"
#include "support/DeviceMessages.h"
#include "support/MessageLoop.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"
#include "widgets/VuxBut_ZT4.h"
#include "widgets/VuxGrid.h"
#include "widgets/WidgetTestHelpers.h"

namespace writedialog
{
    using connected::Bytes;
    using MenuItems = std::vector<std::pair<int, juce::String>>;

    inline MenuItems itemsOf (const juce::PopupMenu& menu)
    {
        const auto items = AppMenus::itemsOf (menu);
        return { items.begin(), items.end() };
    }

    constexpr int mainWidth = 1028, mainHeight = 730;

    using messageloop::pumpFor;
    using messageloop::pumpUntil;

    /** A press as the user makes it: the dialog's buttons act on mouse-down. */
    inline void pressDialogButton (VuxBut& button)
    {
        if (button.innerButton != nullptr)
            button.buttonClicked (button.innerButton);
        else
            button.mouseDown (WidgetTest::mouseAt (button, { 4.0f, 4.0f }));
    }

    /** The 20 bytes a name takes in a bank record: the name, then blanks. */
    inline juce::MemoryBlock paddedName (const juce::String& name)
    {
        return EmulatedObjectServer::nameBytesOf (name);
    }

    struct WriteDialog  : public connected::ConnectedProcessor
    {
        WriteDialog()
        {
            open();
            server.storeWrites ([this] (int objectClass, int part) { return buffers.editBuffer (objectClass, part); });
        }

        ~WriteDialog() override
        {
            dialog.reset();
            processor.reset();
        }

        /** Builds the dialog; every menu it opens is recorded and answered with menuAnswer. */
        WriteSnd& build (int type, int channel, int value, int mode = WriteSnd::objectWriteMode)
        {
            dialog = WriteSnd::buildAsMainWindowShowsIt (cntr(), type, channel, value, mode, mainWidth, mainHeight);
            dialog->chooseFromMenu = [this] (const juce::PopupMenu& menu, juce::Component*)
            {
                menus.push_back (itemsOf (menu));
                return menuAnswer;
            };
            return *dialog;
        }

        VuxBut& button (int id)
        {
            for (auto* b : dialog->buttons)
                if (b->id == id)
                    return *b;

            ADD_FAILURE() << "no button " << id;
            return *dialog->buttons.getFirst();
        }

        /** Delivers the list's and the LCD's pending broadcasts, as the message loop would. */
        void deliverListWords()    { dialog->list->dispatchPendingMessages(); }

        DataMBHolderClass& programs()    { return cntr().zt3.programBank->store; }
        DataMBHolderClass& multis()      { return cntr().zt3.multiBank->store; }

        /** Forgets what the plug-in has sent so far, once it has been delivered. */
        void forgetSent()
        {
            EXPECT_TRUE (waitForOutputDelivered());
            instrument.clearReceived();
        }

        /** Everything the plug-in sent, once it has been delivered. */
        std::vector<Bytes> sent()
        {
            EXPECT_TRUE (waitForOutputDelivered());
            return receivedWithoutSentinel();
        }

        /** Sent SysEx messages that begin with these bytes. */
        std::vector<Bytes> sentStartingWith (std::initializer_list<juce::uint8> prefix)
        {
            std::vector<Bytes> found;

            for (auto& m : sent())
                if (m.size() >= prefix.size() && std::equal (prefix.begin(), prefix.end(), m.begin()))
                    found.push_back (m);

            return found;
        }

        /** Copies a program of the bank into another slot, as a received program is stored. */
        void copyProgram (int from, int to)
        {
            const auto payload = programs().recordPayload (from);
            programs().SetItemWithName (to, juce::MemoryBlock (static_cast<const char*> (payload.getData()) + 20, payload.getSize() - 20),
                                        juce::MemoryBlock (payload.getData(), 20));
        }

        EmulatedObjectServer server { instrument };
        EmulatedObjectBuffers buffers { instrument };
        std::unique_ptr<WriteSnd> dialog;
        std::vector<MenuItems> menus;
        int menuAnswer = 0;
    };
}
