/*
 * Presents the minimal DNF and CNF of a table in three ways: drawn on a surface, written as text
 * and told to a visitor. Each way first turns away a table above MaxMinimalFormsVarCount, then
 * takes the forms from MinimalFormsOf and passes them by index to DescribeMinimalForm, so all
 * three give the same formulas in the same order. The public functions differ only in the
 * termValue they hand on, true for DNF and false for CNF.
 */
#include "MinimalNormalForms.h"

#include "MinimalFormsMemo.h"

#include <algorithm>

namespace {

constexpr int LineStep = 20;
constexpr int FirstTop = 30;

const char *Kind(bool termValue) { return termValue ? "Minimal DNF" : "Minimal CNF"; }

// Only 1 takes the singular, so a constant's title reads "0 literals".
std::string Counted(uint64_t count, const char *one, const char *many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

std::string RefusalText(bool termValue, int32_t n)
{
    return TooManyVariablesText(Kind(termValue), MaxMinimalFormsVarCount, n);
}

// A form is the constant when it has no terms, or its one term no literal.
bool IsConstant(const MinimalFormsT &forms) { return forms.literals == 0; }

// The heading line and one line a term, since DescribeMinimalForm breaks the line between terms: a
// form of three terms takes 4.
int64_t LineCount(const MinimalFormsT &forms, size_t form)
{
    return 1 + static_cast<int64_t>(forms.forms[form].size());
}

// Measures before it draws: the line count and the rightmost end of title, headings and forms size
// the surface, then the forms are drawn from the top until one would not fit.
void DrawMinimalForms(FormulaSurfaceT &surface, bool termValue)
{
    const TruthTableT &table = surface.Table();
    if (table.VarCount() > MaxMinimalFormsVarCount) {
        surface.DrawRefusal(std::string(Kind(termValue)) + ":", RefusalText(termValue, table.VarCount()));
        return;
    }
    const MinimalFormsT &forms = MinimalFormsOf(table, termValue);
    const std::string title = MinimalFormsTitle(forms);
    CanvasT &canvas = surface.Canvas();

    int64_t rightEnd = 10 + surface.TextAdvance(title);
    int64_t lines = 1;
    if (!IsConstant(forms)) {
        lines = 0;
        for (size_t f = 0; f < forms.forms.size(); ++f) {
            lines += LineCount(forms, f);
            rightEnd = std::max<int64_t>(rightEnd, 10 + surface.TextAdvance("Form " + std::to_string(f + 1) + ":"));
            rightEnd = std::max(
                rightEnd, surface.RightEndOf([&](FormulaWriterT &writer) { DescribeMinimalForm(writer, forms, f); }));
        }
    }
    // The first range is the program's rule for every presentation; the
    // lines then take what they need.
    const SurfaceDrawingT drawing = surface.PrepareSurface(title, termValue, {FirstTop, LineStep, rightEnd});
    // The top of the last line: two forms of three terms make 8 lines, so 30 + 20 * 7 = 170. The
    // loop below still tests each form, as it does not rely on the growth having made room for all
    // of them.
    const int64_t lastTop = FirstTop + int64_t{LineStep} * (lines - 1);
    if (!surface.LineFits(lastTop))
        surface.GrowSurface(lastTop + 30, rightEnd);

    // A constant has no "Form 1:" heading and takes the single line counted for it above.
    if (IsConstant(forms)) {
        canvas.MoveTo(20, FirstTop);
        DescribeMinimalForm(surface, forms, 0);
        return;
    }
    int64_t top = FirstTop;
    for (size_t f = 0; f < forms.forms.size(); ++f) {
        // A form is drawn whole or not at all, with room below it for the
        // notice that would follow it.
        const int64_t last = top + int64_t{LineStep} * (LineCount(forms, f) - 1);
        // Nothing follows the last form, so only its own lines have to fit.
        const bool more = f + 1 < forms.forms.size();
        if (!surface.LineFits(last) || (more && !surface.LineFits(last + LineStep))) {
            // The notice takes the place of this form's heading; from the second form on, the pass
            // before has checked that this line fits. The count includes form f itself: of 10
            // forms, stopping at f = 7 reports 3.
            canvas.MoveTo(10, static_cast<int>(top));
            const size_t left = forms.forms.size() - f;
            surface.CapNotice("... " + Counted(left, "more form", "more forms") + " not drawn.");
            return;
        }
        const int y = static_cast<int>(top);
        canvas.TextOut(10, y, "Form " + std::to_string(f + 1) + ":");
        canvas.MoveTo(20, y + LineStep);
        DescribeMinimalForm(surface, forms, f);
        top = last + LineStep;
    }
}

// Gives one line a form, each from its own writer. On refusal the text is the reason and the
// result false.
bool WriteMinimalForms(const TruthTableT &table, bool termValue, const TextSyntaxT &syntax, std::string &text)
{
    if (table.VarCount() > MaxMinimalFormsVarCount) {
        text = RefusalText(termValue, table.VarCount());
        return false;
    }
    const MinimalFormsT &forms = MinimalFormsOf(table, termValue);
    text.clear();
    for (size_t f = 0; f < forms.forms.size(); ++f) {
        TextWriterT writer(syntax);
        writer.Term([&](FormulaWriterT &term) { DescribeMinimalForm(term, forms, f); });
        text += writer.Text() + "\n";
    }
    return true;
}

// A table with too many variables tells the visitor nothing, not even a summary. A sole form gets
// an empty label, several are numbered from 1.
void TellMinimalForms(const TruthTableT &table, bool termValue, FormulaVisitorT &visitor)
{
    if (table.VarCount() > MaxMinimalFormsVarCount)
        return;
    const MinimalFormsT &forms = MinimalFormsOf(table, termValue);
    visitor.Summary("all " + std::to_string(forms.forms.size()) + " forms");
    for (size_t f = 0; f < forms.forms.size(); ++f)
        visitor.Formula(forms.forms.size() == 1 ? "" : "form " + std::to_string(f + 1),
                        [&](FormulaWriterT &writer) { DescribeMinimalForm(writer, forms, f); });
}

} // namespace

// An unproven result ends the title before any count of forms. Otherwise the count kind picks the
// wording: 4 literals with 10 forms listed of exactly 25 give "Minimal DNF: 4 literals, first 10
// of 25 forms".
std::string MinimalFormsTitle(const MinimalFormsT &forms)
{
    std::string title = std::string(Kind(forms.termValue)) + ": " +
                        Counted(static_cast<uint64_t>(forms.literals), "literal", "literals");
    if (!forms.proven)
        return title + ", not proven minimal";
    const uint64_t listed = forms.forms.size();
    switch (forms.countKind) {
    case CoverCountT::Exact:
        return title + ", " +
               (forms.formCount == listed
                    ? Counted(listed, "form", "forms")
                    : "first " + std::to_string(listed) + " of " + std::to_string(forms.formCount) + " forms");
    case CoverCountT::MoreThan:
        return title + ", first " + std::to_string(listed) + " of more than " + std::to_string(forms.formCount) +
               " forms";
    // Leaves the switch for the last return, which names only the listed forms and leaves the
    // total open.
    case CoverCountT::AtLeast: break;
    }
    return title + ", " + Counted(listed, "form", "forms") + " and maybe more";
}

// Writes one cube as a conjunction for DNF or a bracketed disjunction for CNF. With N = 3, care
// 101 and value 100 in binary, DNF gives X1 and not X3, CNF gives not X1 or X3.
void DescribeMinimalTerm(FormulaWriterT &writer, const MinimalFormsT &forms, int32_t prime)
{
    const CubeT &cube = forms.primes[static_cast<size_t>(prime)];
    // A cube that fixes no variable covers every row, so the function is termValue everywhere.
    if (cube.care == 0) {
        writer.Constant(forms.termValue);
        return;
    }
    if (!forms.termValue)
        writer.OpenBracket();
    bool first = true;
    for (int k = 1; k <= forms.varCount; ++k) {
        // X1 is the highest of the varCount bits: for N = 4 it is 8, and X4 is 1.
        const auto bit = static_cast<uint16_t>(1u << (forms.varCount - k));
        if (!(cube.care & bit))
            continue;
        if (!first)
            writer.Sign(forms.termValue ? SignT::Conj : SignT::Disj);
        first = false;
        // Plain where the cube's rows have the value of the form's terms.
        writer.Literal(k, ((cube.value & bit) != 0) != forms.termValue);
    }
    if (!forms.termValue)
        writer.CloseBracket();
}

// A form without terms covers no row, so the function is the opposite constant: 0 for DNF, 1 for
// CNF. Between terms the sign comes before the line break, so each line but the last ends in it.
void DescribeMinimalForm(FormulaWriterT &writer, const MinimalFormsT &forms, size_t form)
{
    const std::vector<int32_t> &terms = forms.forms[form];
    if (terms.empty()) {
        writer.Constant(!forms.termValue);
        return;
    }
    for (size_t i = 0; i < terms.size(); ++i) {
        DescribeMinimalTerm(writer, forms, terms[i]);
        if (i + 1 < terms.size()) {
            writer.Sign(forms.termValue ? SignT::Disj : SignT::Conj);
            writer.LineBreak();
        }
    }
}

void DrawMinDNF(FormulaSurfaceT &surface) { DrawMinimalForms(surface, true); }
void DrawMinCNF(FormulaSurfaceT &surface) { DrawMinimalForms(surface, false); }

bool WriteMinDNF(const TruthTableT &table, const TextSyntaxT &syntax, std::string &text)
{
    return WriteMinimalForms(table, true, syntax, text);
}
bool WriteMinCNF(const TruthTableT &table, const TextSyntaxT &syntax, std::string &text)
{
    return WriteMinimalForms(table, false, syntax, text);
}

void TellMinDNF(const TruthTableT &table, FormulaVisitorT &visitor) { TellMinimalForms(table, true, visitor); }
void TellMinCNF(const TruthTableT &table, FormulaVisitorT &visitor) { TellMinimalForms(table, false, visitor); }
