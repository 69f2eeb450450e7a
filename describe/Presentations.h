#pragma once

#include "describe/FormulaCheck.h"
#include "describe/Refusal.h"
#include "describe/TextWriter.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class DerivedResultsT;

// Describes a presentation's one formula to a writer: the surface draws it,
// the text writers write it and the evaluator checks it.
using DescribeFormulaT = void (*)(FormulaWriterT &writer, const TruthTableT &table, DerivedResultsT &derived);
// The formula written in `syntax`, its lines each ended by a line feed; false
// with the reason in `text` when the presentation refuses the table.
using WritePresentationT = bool (*)(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax,
                                    std::string &text);

// How a presentation is drawn: a formula, as its description says, or one of
// the pictures that lay out more than a formula (the Zhegalkin polynomial is
// its formula, and for a few variables the triangle that finds it below).
enum class LayoutT { Formula, MdnfReport, MinimalForms, KarnaughMap, PrimeChart, Zhegalkin, Properties };

// A presentation of the Tools menu and of kiv-render. A formula presentation
// is one Describe function and one row of the list in Presentations.cpp; its
// drawing, text and check all come from the description.
struct PresentationT {
    // On kiv-render's command line: "ISNF-1".
    std::string_view name;
    // The Tools item, with its mnemonic: "ISNF-&1".
    std::string_view menuText;
    // The Tools item's object name: "miISNF1".
    std::string_view actionName;
    // What it draws, in one line, for the Tools item's status tip.
    std::string_view summary;
    // For LayoutT::Formula and LayoutT::Zhegalkin: the formula.
    DescribeFormulaT describe = nullptr;
    // For the other layouts: what the picture says as text, and the formulas
    // it draws, for the check that they equal F.
    WritePresentationT write = nullptr;
    TellFormulasT formulas = nullptr;
    // Its terms are the rows whose value is termValue, and its first surface
    // is laid out for them.
    bool termValue = true;
    // How many terms (lines) its first surface is laid out for, where they
    // are no rows of termValue.
    int64_t (*termCount)(const TruthTableT &table, DerivedResultsT &derived) = nullptr;
    LayoutT layout = LayoutT::Formula;
    // Its text is its formulas, one a line, each after a label where it has
    // several; not so for a list of properties.
    bool writesFormulas = true;
    // The Tools menu has a separator before its item.
    bool separatorBefore = false;
    // For a presentation that applies to some tables only (Formula, to a
    // table made from one; those that need every value, to a table without
    // don't-cares): why it does not apply to this one. Without it,
    // it applies to every table, though it may draw its own line of refusal
    // for some (MDNF past 16 variables).
    RefusalT (*refusal)(const TruthTableT &table) = nullptr;
    // For tables of up to this many variables it shows the minimal forms of
    // the rows with termValue (DerivedResults.h), whose search can take
    // seconds; 0: it shows none.
    int32_t minimalFormsUpTo = 0;
    // The most variables it draws more than its line of refusal for, so that
    // the window disables its item past them; 0: no bound.
    int32_t maxVarCount = 0;
};

// Every presentation, in the Tools menu's order.
std::span<const PresentationT> Presentations();
// The presentation of that command-line name; null when there is none.
const PresentationT *FindPresentation(std::string_view name);

// What the presentation is called in sentences: its Tools item's text
// without the mnemonic ("Karnaugh Map").
std::string PresentationTitle(const PresentationT &presentation);
// Why the window's item of the presentation is off for the table, as its
// status tip says it: the refusal's sentence, or "Karnaugh Map: at most 6
// variables"; empty when the presentation draws the table.
std::string UnavailableText(const PresentationT &presentation, const TruthTableT &table);

// Why the presentation does not apply to the table; none when it does. What
// follows asks it first: a refused table is written as its reason (false),
// tells no formula, has no terms and is not checked.
RefusalT PresentationRefusal(const PresentationT &presentation, const TruthTableT &table);
// Past its most variables (maxVarCount): a refusal whose reason is the line
// the presentation draws for the table, "Karnaugh Map needs at most 6
// variables; this table has 7."; none for a table of no more.
RefusalT PresentationLimit(const PresentationT &presentation, const TruthTableT &table);
// What kiv-render declines: the presentation's refusal, else its limit.
RefusalT PresentationDeclines(const PresentationT &presentation, const TruthTableT &table);
// What the presentation draws, as text in `syntax`; false with the refusal.
bool WritePresentation(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived,
                       const TextSyntaxT &syntax, std::string &text);
// Tells the visitor the formulas the presentation draws for the table.
void TellPresentationFormulas(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived,
                              FormulaVisitorT &visitor);
// How many terms the presentation's formula has: termCount's, or the rows
// whose value is termValue.
int64_t TermCount(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived);
// The check of what the presentation drew (see CheckFormulas).
FormulaCheckT CheckPresentation(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived,
                                bool drawingCut);
