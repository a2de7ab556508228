// The effect-chain selector: the algorithm table, the chain categories, the
// LCD caption, its buttons and its layout.

#include "SelectorTestSupport.h"
#include "device/BankTestSupport.h"
#include "device/FxAlgCategories.h"

using namespace seltest;

namespace
{
    /** A chain record (name first) with the marker at 30 and one effect block
        per algorithm, each with `words` parameter words; `declared` overrides
        the effect count. */
    juce::MemoryBlock chainWith (std::vector<int> algorithms, int words = 3, int declared = -1)
    {
        // Layout of the record: the name in bytes 0 to 19, the marker at 30, the effect count at
        // 30 + 349 = 379, and the first effect block at 380.
        constexpr int marker = 30;
        // Zero-filled, so every byte not set below reads as 0.
        juce::MemoryBlock chain ((size_t) marker + 350, true);
        chain.copyFrom ("Chain Under Test    ", 0, 20);
        chain[(size_t) marker] = 0x14;
        // An override of 0 counts as given; a negative one means the true number of effects. This
        // lets a test declare 16 effects while the record holds two.
        chain[(size_t) marker + 349] = (char) (declared >= 0 ? declared : (int) algorithms.size());

        for (auto algorithm : algorithms)
        {
            // A block is 8 header bytes and two bytes per parameter word, so 14 bytes for the
            // usual three words.
            juce::MemoryBlock effect ((size_t) (8 + 2 * words), true);
            // Numbers are stored high byte first: algorithm 404 is 0x0194, so 0x01 goes before
            // 0x94. The word count at 6 and 7 follows the same order, and a reader needs it to
            // find the next block.
            effect[0] = (char) (algorithm >> 8);
            effect[1] = (char) algorithm;
            effect[6] = (char) (words >> 8);
            effect[7] = (char) words;
            chain.append (effect.getData(), effect.getSize());
        }

        return chain;
    }

    // Copies into a vector, so that the result can be compared with a braced list of ids.
    std::vector<int> idsOf (const juce::Array<int>& ids)    { return { ids.begin(), ids.end() }; }

    int category (const char* label)    { return FxAlgCategories::categoryOfLabel (label); }
}

TEST (EffectAlgorithmTable, HoldsTheCodesOfTheInstrumentsAlgorithms)
{
    const auto table = FxAlgCategories::buildTable();
    // Four characters for each of the algorithms 0 to 1500: 1501 * 4 = 6004 bytes.
    ASSERT_EQ (table.getSize(), 6004u);

    int coded = 0;
    for (int n = 0; n < 1501; ++n)
        coded += FxAlgCategories::typeCodeOf (table, n) != "    " ? 1 : 0;
    // Four blanks stand for an algorithm without a code, so this counts the entries that have one.
    EXPECT_EQ (coded, 211);

    struct Case { int algorithm; const char* code; };
    // Besides coded entries this covers gaps inside the table (0, 16, 252), its last entry 1500,
    // and the numbers just outside it, 1501 and -1, which must read as blank instead of past the
    // data.
    const Case cases[] = { { 0, "    " }, { 1, "Rvrb" }, { 3, "GRvb" }, { 16, "    " }, { 150, "Dly " }, { 252, "    " },
                           { 290, "HX9 " }, { 350, "EQ  " }, { 600, "Reso" }, { 1500, "    " }, { 1501, "    " }, { -1, "    " } };

    for (auto& c : cases)
        EXPECT_EQ (FxAlgCategories::typeCodeOf (table, c.algorithm), c.code) << c.algorithm;
}

TEST (EffectAlgorithmTable, CodesBelongToTheirCategories)
{
    // The labels list every category a code belongs to. A code may have two, and "Vocl" and the
    // blank code have none.
    struct Case { const char* code; std::vector<const char*> labels; };
    const Case cases[] = {
        { "Rvrb", { "Reverb" } },            { "CRvb", { "Reverb", "Chorus" } },  { "FDRv", { "Reverb", "Flanger" } },
        { "DlyR", { "Reverb", "Delay" } },   { "RvCm", { "Reverb", "Compressor" } }, { "PchC", { "Chorus", "Pitcher" } },
        { "Pan ", { "Panner" } },            { "EQ  ", { "EQ" } },                { "Vocl", {} }, { "    ", {} },
    };

    for (auto& c : cases)
        for (int k = 0; k < FxAlgCategories::numCategories; ++k)
        {
            const auto label = FxAlgCategories::labelOf (k);
            const bool expected = std::find_if (c.labels.begin(), c.labels.end(),
                                                [&] (const char* l) { return label == l; }) != c.labels.end();
            // Checked for each category, listed or not, so a code that turns up in one too many
            // fails as well.
            EXPECT_EQ (FxAlgCategories::codeIsInCategory (c.code, k), expected) << c.code << " in " << label;
        }

    EXPECT_EQ (category ("Echo"), 8);
    EXPECT_EQ (category ("------"), category ("EQ")) << "any other label shares the EQ list";
}

TEST (EffectChainCategories, ChainsAreListedOnceUnderEachCategoryOfTheirEffects)
{
    auto claimingMoreThanItHolds = chainWith ({ 150, 1 });
    // Byte 386 is the high byte of the first effect's word count. The count becomes 0x7503 = 29955
    // words, or 59918 bytes with the header, while the whole record has 408.
    claimingMoreThanItHolds[30 + 350 + 6] = 0x75;

    ObjFXChainClass bank;
    loadStore (bank.store, effectChainObjectType, {
        { 5,    chainWith ({ 1, 150 }) },             // reverb and delay
        { 6,    chainWith ({ 2, 4 }) },               // two reverbs
        { 7,    chainWith ({ 404 }) },                // chorus + reverb in one
        { 8,    chainWith ({ 1, 2 }, 3, 16) },        // more than 15 declared
        { 9,    chainWith ({}) },                     // none
        { 10,   chainWith ({ 1600, 60000 }) },        // no codes above the table
        { 11,   claimingMoreThanItHolds },            // the first effect claims more than the record
        { 8150, chainWith ({ 200 }) },                // chains past 8119 count too
    });

    // Chain 6 appears once despite its two reverbs. Chain 8 is left out although it holds reverbs,
    // because it declares 16 effects, and chain 11 because its reverb lies behind the oversized
    // first effect.
    EXPECT_EQ (idsOf (bank.chainsInCategory (category ("Reverb"))), (std::vector<int> { 5, 6, 7 }));
    EXPECT_EQ (idsOf (bank.chainsInCategory (category ("Delay"))), (std::vector<int> { 5, 11 }));
    // Chain 7 is in this list and in the reverb list, as the code of its one algorithm belongs to
    // both categories.
    EXPECT_EQ (idsOf (bank.chainsInCategory (category ("Chorus"))), (std::vector<int> { 7, 8150 }));
    EXPECT_TRUE (bank.chainsInCategory (category ("Echo")).isEmpty());
    EXPECT_TRUE (bank.chainsInCategory (category ("Drums")).isEmpty());

    // The walk stops at the record's end: only the first effect of chain 11 is read.
    EXPECT_EQ (idsOf (ObjFXChainClass::effectAlgorithmsOf (bank.store.recordPayload (11))), (std::vector<int> { 150 }));

    // The parse members the input thread uses are untouched.
    EXPECT_EQ (bank.effectCount, 0);

    // A chain received later is categorised at the next look.
    const auto twelve = chainWith ({ 153 });
    // The store takes the payload and the name apart, so the record is split after the 20 bytes of
    // its name.
    bank.store.SetItemWithName (12, juce::MemoryBlock (static_cast<const char*> (twelve.getData()) + 20, twelve.getSize() - 20),
                                juce::MemoryBlock (twelve.getData(), 20));
    // The delay list was already asked for above, so a result kept from then would lack chain 12.
    EXPECT_EQ (idsOf (bank.chainsInCategory (category ("Delay"))), (std::vector<int> { 5, 11, 12 }));
}

TEST (EffectChainCategories, FactoryChainsAreCategorised)
{
    auto& bank = *factoryCodec().fxChainBank;
    int listed = 0;

    for (int k = 0; k < FxAlgCategories::numCategories; ++k)
        for (auto id : bank.chainsInCategory (k))
        {
            EXPECT_TRUE (bank.store.isPresent (id));
            // Counts list entries, not chains: a chain with a reverb and a delay adds two.
            ++listed;
        }

    EXPECT_GT (listed, 100);
}

//==============================================================================
namespace
{
    // Builds the selector on a state of its own, with the test data folder emptied before the
    // state exists and again after it is gone, so that no test finds files left by another.
    struct ChainSelector  : public ::testing::Test
    {
        ChainSelector()
        {
            TestDataFolder::clear();
            state = std::make_unique<MidiCntrState>();
            panel = std::make_unique<FxcSelClass> (*state);
        }

        ~ChainSelector() override
        {
            // The panel was built on a reference to the state, so it has to go first.
            panel.reset();
            state.reset();
            TestDataFolder::clear();
        }

        std::unique_ptr<MidiCntrState> state;
        std::unique_ptr<FxcSelClass> panel;
    };
}

TEST_F (ChainSelector, CaptionNamesTheChannelAndSlot)
{
    struct Case { int channel, slot; const char* caption; };
    // Channels count from 0 and are shown from 1. Slots 0, 3 and 6 have names; slot 5 has none,
    // and then the whole caption is empty, channel included.
    const Case cases[] = { { 2, 6, "Ch. 3   AUX 2" }, { 0, 0, "Ch. 1   Insert" }, { 15, 3, "Ch. 16   AUX 1" }, { 4, 5, "" } };

    for (auto& c : cases)
    {
        panel->showFor (c.slot, c.channel, 7, fullArea);
        EXPECT_EQ (panel->lcd->text3, c.caption);
        EXPECT_EQ (panel->lcd->number, 7);
        EXPECT_EQ (panel->lcd->name, state->zt3.fxChainBank->store.GetObjName (7));
    }

    EXPECT_EQ (state->currentPanelCode, 117);

    // Another channel or slot: only the remembered chain changes.
    panel->showFor (6, 2, 7, fullArea);
    // Here the channel comes before the slot, the reverse of showFor. Channel 3 is not the one
    // shown, so the LCD keeps 7 although the chain is remembered.
    panel->UpdateMe (3, 6, 9);
    EXPECT_EQ (panel->currentChain, 9);
    EXPECT_EQ (panel->lcd->number, 7);
    panel->UpdateMe (2, 6, 9);
    EXPECT_EQ (panel->lcd->number, 9);
}

TEST_F (ChainSelector, ButtonsQueueTheirWords)
{
    panel->showFor (3, 5, 1, fullArea);
    // Opening highlights the slot's chain, and that reports a word through the list's pending
    // update. Flushing first lets it arrive now and be cleared, instead of mixing with the words
    // under test.
    flush (*panel->list);
    panel->queue.clearQuick();   // the highlight of the slot's chain

    press (*panel->otherButtons[FxcSelClass::selectNoneIndex]);
    flush (*panel->list);
    // The 5 is the channel and the final 0 the chain number, which stands for no chain.
    EXPECT_EQ (panel->queue, (juce::Array<juce::uint64> { SelectionMessage::build (7, 3, 3, 5, 0) }));

    panel->queue.clearQuick();
    press (*panel->otherButtons[FxcSelClass::exitIndex]);
    // Kind 13 (0x0D) from bit 48 with all other fields zero; it is in the queue at once, without a
    // flush of the list.
    EXPECT_EQ (panel->queue, (juce::Array<juce::uint64> { 0x000D000000000000ull }));

    // "------" has no listener.
    panel->queue.clearQuick();
    press (buttonWithText (panel->categoryButtons, "------"));
    EXPECT_EQ (panel->list->rowCount(), state->zt3.fxChainBank->store.PopulateBanks (4, 0).size());
}

TEST_F (ChainSelector, CategoryButtonsListTheirChainsAndAllListsEveryChain)
{
    panel->showFor (0, 0, 1, fullArea);
    flush (*panel->list);
    panel->queue.clearQuick();   // the highlight of the slot's chain
    const auto every = panel->list->rowCount();

    press (buttonWithText (panel->categoryButtons, "Reverb"));
    EXPECT_EQ (panel->list->ids(), state->zt3.fxChainBank->chainsInCategory (category ("Reverb")));
    // A category change leaves no row highlighted, so nothing is chosen until the user picks a
    // row.
    EXPECT_EQ (panel->list->selectedRow(), -1);
    EXPECT_TRUE (buttonWithText (panel->categoryButtons, "Reverb").lit);

    // An empty category: the step keys choose nothing.
    press (buttonWithText (panel->categoryButtons, "Echo"));
    EXPECT_EQ (panel->list->rowCount(), 0);
    press (buttonWithText (panel->keypadButtons, "+"));
    flush (*panel->list);
    // With no rows there is nothing to step to, so "+" must not report a chain, not even number 0.
    EXPECT_TRUE (panel->queue.isEmpty());

    press (buttonWithText (panel->categoryButtons, "ALL"));
    EXPECT_EQ (panel->list->rowCount(), every);
    EXPECT_FALSE (buttonWithText (panel->categoryButtons, "Echo").lit);
}

TEST_F (ChainSelector, NoButtonCoversAnotherAndExitStaysInsideAtEverySize)
{
    panel->showFor (0, 0, 1, fullArea);

    juce::Array<VuxBut*> all;
    for (auto* list : { &panel->categoryButtons, &panel->keypadButtons, &panel->otherButtons })
        for (auto* b : *list)
            all.add (b);

    for (auto* a : all)
        for (auto* b : all)
            if (a != b)
            {
                EXPECT_FALSE (a->getBounds().intersects (b->getBounds())) << a->text << " / " << b->text;
            }

    struct Case { int w, h; };
    const Case cases[] = { { 996, 646 }, { 420, 66 }, { 1201, 1008 }, { 700, 300 } };
    auto& exit = *panel->otherButtons[FxcSelClass::exitIndex];

    for (auto& c : cases)
    {
        panel->FxcShowMe (0, 0, 16, 64, c.w, c.h, 1);
        // JUCE calls resized only when the size changes. The second call with equal bounds
        // therefore shows that the layout does not shift when that call is left out.
        const auto placed = exit.getBounds();
        EXPECT_TRUE (panel->getLocalBounds().contains (placed)) << c.w << "x" << c.h;

        // The same place whether or not the size changed.
        panel->FxcShowMe (0, 0, 16, 64, c.w, c.h, 1);
        EXPECT_EQ (exit.getBounds(), placed) << c.w << "x" << c.h;
    }
}

// The selector opens on the slot's chain, so that "+" goes to the chain after
// it; a typed number no chain has leaves the LCD on the slot's chain.
TEST_F (ChainSelector, OpensOnTheSlotsChainAndAnUnknownNumberLeavesTheLcdOnIt)
{
    auto& every = state->zt3.fxChainBank->store;
    const auto chains = every.PopulateBanks (4, 0);
    // Makes sure that rows 5 and 6, used below, exist.
    ASSERT_GT (chains.size(), 10);
    // The list shows the chains in this order, so the chain at index 5 is expected in row 5.
    const int slotChain = chains[5];

    panel->showFor (3, 2, slotChain, fullArea);
    EXPECT_EQ (panel->list->selectedRow(), 5);
    flush (*panel->list);
    panel->queue.clearQuick();

    press (buttonWithText (panel->keypadButtons, "+"));
    flush (*panel->list);
    // One step moves from row 5 to row 6 and reports that chain in two words, kind 14 before kind
    // 7; the order is part of the check.
    EXPECT_EQ (kindsAndValues (panel->queue), (std::vector<std::pair<int, int>> { { 14, chains[6] }, { 7, chains[6] } }));

    // Finds the lowest number from 1 up that no chain has, whatever the bank contains.
    int unknown = 1;
    while (chains.contains (unknown))
        ++unknown;

    panel->queue.clearQuick();
    typeDigits (panel->keypadButtons, juce::String (unknown));
    // Typed digits stay on the LCD as an unfinished entry until Enter decides about them.
    ASSERT_TRUE (panel->lcd->insertMode);
    press (buttonWithText (panel->keypadButtons, "Enter"));
    flush (*panel->list);
    EXPECT_TRUE (panel->queue.isEmpty());
    EXPECT_FALSE (panel->lcd->insertMode);
    // The LCD returns to the slot's chain, not to chains[6] highlighted by "+": the words of that
    // step were merely queued and then cleared here, so the slot itself never changed.
    EXPECT_EQ (panel->lcd->number, slotChain);
    EXPECT_EQ (panel->lcd->name, every.GetObjName (slotChain));
}
