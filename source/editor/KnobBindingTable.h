#pragma once

#include "EditorLayout.h"
#include "PictureStore.h"

#include <array>

/**
    The window's own facts about each knob; what the knob sets, its name for the host and the texts
    it shows come from the parameter table, found by the state id. The window builds every knob, its
    look, bubble, menu, timer read and place in the Tab order by walking this table, so a new
    parameter's knob is one more row here (with its box in the layout and its strip of 128 frames).
*/
class KnobBindingTable final
{
public:
    struct Binding
    {
        /** The parameter's state id in ParameterTable. */
        const char* stateId;
        /** The knob's component name. */
        const char* componentName;
        /** The strip of frames the knob's FilmstripKnob look draws. */
        PictureStore::Id picture;
        zp44::layout::Box box;
        /** The normalised value a double-click, Alt-click, Home, Delete or the menu's Reset sets. */
        double doubleClickValue;
        /** The knob's place when Tab walks the window, from 1; the controls after the knobs follow them. */
        int focusOrder;
    };

    // Tab walks the knobs as their captions read: the two small ones, then the large one.
    static constexpr std::array<Binding, 3> bindings { {
        { "AMOUNT", "Amount", PictureStore::Id::amount, zp44::layout::amountKnob, 0.83, 3 },
        { "LP", "LP", PictureStore::Id::lp, zp44::layout::lpKnob, 1.0, 1 },
        { "MIX", "mix", PictureStore::Id::mix, zp44::layout::mixKnob, 0.5, 2 },
    } };

private:
    KnobBindingTable() = delete;
};
