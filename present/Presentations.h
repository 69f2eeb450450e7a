#pragma once

#include "FormulaSurface.h"

#include <span>
#include <string_view>

using DrawPresentationT = void (*)(FormulaSurfaceT &);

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
    // Its terms are the rows whose value is termValue.
    bool termValue;
};

// Every presentation, in the Tools menu's order.
std::span<const PresentationT> Presentations();
// The presentation of that command-line name; null when there is none.
const PresentationT *FindPresentation(std::string_view name);
