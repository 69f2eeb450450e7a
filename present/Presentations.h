#pragma once

#include "FormulaCheck.h"
#include "FormulaSurface.h"
#include "TextWriter.h"

#include <span>
#include <string>
#include <string_view>

using DrawPresentationT = void (*)(FormulaSurfaceT &);
// The formula written in `syntax`, its lines each ended by a line feed; false
// with the reason in `text` when the presentation refuses the table.
using WritePresentationT = bool (*)(const TruthTableT &table, const TextSyntaxT &syntax, std::string &text);

// A presentation of the Tools menu and of kiv-render: one entry here and one
// draw function are all a new presentation needs.
struct PresentationT {
    // On kiv-render's command line: "ISNF-1".
    std::string_view name;
    // The Tools item, with its mnemonic: "ISNF-&1".
    std::string_view menuText;
    // The Tools item's object name: "miISNF1".
    std::string_view actionName;
    // Draws it on a fresh surface, from PrepareSurface to Finish.
    DrawPresentationT draw;
    // Writes what it draws as text.
    WritePresentationT write;
    // Tells the formulas it draws, for the check that they equal F.
    TellFormulasT formulas;
    // Its terms are the rows whose value is termValue, and its first surface
    // is laid out for them.
    bool termValue;
    // The Tools menu has a separator before its item.
    bool separatorBefore = false;
    // For tables of up to this many variables it shows the minimal forms of
    // the rows with termValue (MinimalFormsMemo.h), whose search can take
    // seconds; 0: it shows none.
    int32_t minimalFormsUpTo = 0;
};

// Every presentation, in the Tools menu's order.
std::span<const PresentationT> Presentations();
// The presentation of that command-line name; null when there is none.
const PresentationT *FindPresentation(std::string_view name);
