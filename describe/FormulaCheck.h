#pragma once

#include "describe/FormulaWriter.h"

#include <cstdint>
#include <functional>
#include <string>

class TruthTableT;

// Receives the formulas that a presentation draws, each as the description
// the presentation gives of it.
class FormulaVisitorT {
public:
    using DescribeT = std::function<void(FormulaWriterT &writer)>;

    virtual ~FormulaVisitorT() = default;
    // One formula. `name` tells it from the presentation's others ("necessary
    // part"); "" when it is the only one.
    virtual void Formula(const std::string &name, const DescribeT &describe) = 0;
    // What the formulas are together, for the line that says all of them
    // were checked: "prime implicants and necessary part", "all 3 forms".
    virtual void Summary(const std::string &text) = 0;
};

class DerivedResultsT;

// Tells a visitor the formulas that a presentation draws for a table; none
// for a table it refuses.
using TellFormulasT = void (*)(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor);

// Whether the formulas drawn equal F on every row of the table whose value is
// given, each evaluated from its description.
struct FormulaCheckT {
    // Refused: the presentation does not apply to the table (RefusalT).
    enum class VerdictT { Equal, Differs, Unreadable, TooLarge, Refused };

    VerdictT verdict = VerdictT::TooLarge;
    // The rows compared: 2^N less the don't-cares.
    int64_t rows = 0;
    // The table has don't-cares, so `rows` are the specified ones.
    bool specifiedOnly = false;
    // How many formulas were checked, and what they are together.
    int32_t formulas = 0;
    std::string summary;
    // For Differs and Unreadable: which formula ("" for the only one); for
    // Differs, the first row where it is not F and its value there; for
    // Unreadable, why; for Refused, the refusal's reason.
    std::string name;
    int64_t row = 0;
    bool formulaValue = false;
    std::string problem;

    bool Failed() const { return verdict == VerdictT::Differs || verdict == VerdictT::Unreadable; }
    // "Checked: equal to F on all 256 rows." ("on all 10 specified rows."
    // with don't-cares), "Check failed: row 37 gives 0, the table has 1.",
    // "Not checked: too large.", "Not checked: the table has no formula." and
    // the like.
    std::string Text() const;
};

// Evaluates every formula `tell` gives and compares it with the table, up to
// FormulaEvaluatorT::MaxVarCount variables and unless the drawing was cut by
// the height cap; a presentation that tells no formula, having refused the
// table as too large, is not checked either.
FormulaCheckT CheckFormulas(const TruthTableT &table, const std::function<void(FormulaVisitorT &visitor)> &tell,
                            bool drawingCut);
