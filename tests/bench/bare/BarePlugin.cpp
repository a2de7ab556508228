// The least a JUCE instrument with this many parameters costs: what the
// hosted bench sets the plug-in's figures against. As a host's simplest
// plug-in has them: each parameter added directly, the state the values
// themselves, the editor a fill and a line of text.

#include <juce_audio_processors/juce_audio_processors.h>

#include "controller/DATA_OPER.h"

#include <cstring>

namespace
{
    /** A plain editor: the usual fill and one line of text. */
    class BareEditor  : public juce::AudioProcessorEditor
    {
    public:
        // Binds the editor to its processor, which the base class keeps as a reference, so the
        // processor must outlive the editor.
        explicit BareEditor (juce::AudioProcessor& p)  : juce::AudioProcessorEditor (p)
        {
            // JUCE needs an editor to have its size by the end of its constructor, because the
            // wrapper reads it to size the host's window.
            setSize (1028, 730);
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff2a3440));
            g.setColour (juce::Colours::white);
            g.setFont (15.0f);
            g.drawFittedText ("Bare", getLocalBounds(), juce::Justification::centred, 1);
        }
    };

    // Parameter i has the ID i, sits at position i in the vector and fills the i-th integer of the
    // saved state. Changing the order of creation therefore changes what an old state means.
    class BareProcessor  : public juce::AudioProcessor
    {
    public:
        // The false on each bus leaves it disabled by default, so a host has to enable the stereo
        // input or output before it carries channels.
        BareProcessor()
            : juce::AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), false)
                                                     .withOutput ("Output", juce::AudioChannelSet::stereo(), false))
        {
            for (int i = 0; i < DATA_OPER::numParameters; ++i)
            {
                const auto range = DATA_OPER::rangeOf (i);
                // The default is pulled into the range first: with a range of 0 to 127, an initial
                // value of -1 would become 0.
                auto parameter = std::make_unique<juce::AudioParameterInt> (juce::ParameterID (juce::String (i), 1),
                                                                            "Parameter " + juce::String (i),
                                                                            range.minimum, range.maximum,
                                                                            juce::jlimit (range.minimum, range.maximum,
                                                                                          DATA_OPER::initialValue (i)));
                // The raw pointer is taken before release() empties the unique_ptr; addParameter
                // then takes ownership.
                parameters.push_back (parameter.get());
                addParameter (parameter.release());
            }
        }

        const juce::String getName() const override                          { return "Varesk Bare"; }
        void prepareToPlay (double, int) override                           {}
        void releaseResources() override                                    {}
        // Clearing the buffer keeps incoming events from being passed on as output, since the
        // processor also declares that it produces MIDI.
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer& midi) override  { midi.clear(); }
        using juce::AudioProcessor::processBlock;
        double getTailLengthSeconds() const override                        { return 0.0; }
        bool acceptsMidi() const override                                   { return true; }
        bool producesMidi() const override                                  { return true; }
        juce::AudioProcessorEditor* createEditor() override                 { return new BareEditor (*this); }
        bool hasEditor() const override                                     { return true; }
        int getNumPrograms() override                                       { return 1; }
        int getCurrentProgram() override                                    { return 0; }
        void setCurrentProgram (int) override                               {}
        const juce::String getProgramName (int) override                    { return {}; }
        void changeProgramName (int, const juce::String&) override          {}

        // The values as they are, one integer each.
        void getStateInformation (juce::MemoryBlock& destData) override
        {
            // No count or header is written, so a value is known only by its position.
            for (auto* p : parameters)
            {
                const auto value = p->get();
                destData.append (&value, sizeof (value));
            }
        }

        void setStateInformation (const void* data, int sizeInBytes) override
        {
            const auto* bytes = static_cast<const char*> (data);

            // Stops at the first value that is not wholly there. With four-byte integers, 10 bytes
            // restore two values, as the third would need 12; later parameters keep what they had.
            for (size_t i = 0; i < parameters.size() && (int) ((i + 1) * sizeof (int)) <= sizeInBytes; ++i)
            {
                int value;
                // Copied rather than read through an int pointer, because the host's block need
                // not be aligned for an int.
                std::memcpy (&value, bytes + i * sizeof (int), sizeof (int));
                *parameters[i] = value;
            }
        }

    private:
        std::vector<juce::AudioParameterInt*> parameters;     // owned by the processor
    };
}

// The plug-in wrapper calls this for each new instance and owns the result.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BareProcessor();
}
