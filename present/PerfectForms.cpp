/*
 * Draws four normal forms of a truth table with one routine, steered by a constant record for each
 * form. The record's value picks the rows that become terms, and its signs and brackets say how
 * the parts are joined. Draw counts those rows, prepares the surface for the width from RightEnd,
 * then writes the form's message or passes DrawTermPerRow a callback for one term.
 */
#include "PerfectForms.h"

namespace {

struct PerfectFormT {
    const char *title;
    bool termValue; // the rows that make terms; a literal is plain when its argument equals it
    bool brackets;
    SignT inside;
    SignT between;
    const char *noTerms;
};

constexpr PerfectFormT dsnf{.title = "DSNF Presentation:",
                            .termValue = true,
                            .brackets = false,
                            .inside = SignT::Conj,
                            .between = SignT::Disj,
                            .noTerms = "No DSNF Presentation for Constant 0....."};
// Has the same terms as dsnf with another sign between them. Two different full conjunctions are
// never both 1 on one input, so their sum modulo 2 equals their disjunction.
constexpr PerfectFormT psnf{.title = "PSNF Presentation:",
                            .termValue = true,
                            .brackets = false,
                            .inside = SignT::Conj,
                            .between = SignT::Plus,
                            .noTerms = "No PSNF Presentation for Constant 0....."};
constexpr PerfectFormT ksnf{.title = "KSNF Presentation:",
                            .termValue = false,
                            .brackets = true,
                            .inside = SignT::Disj,
                            .between = SignT::Conj,
                            .noTerms = "No KSNF Presentation for Constant 1....."};
constexpr PerfectFormT apsnf{.title = "APSNF Presentation:",
                             .termValue = false,
                             .brackets = true,
                             .inside = SignT::Disj,
                             .between = SignT::Equiv,
                             .noTerms = "No APSNF Presentation for Constant 1....."};

// Every term has all n literals, so every line is as long as the first.
int64_t RightEnd(const FormulaSurfaceT &surface, const PerfectFormT &form, int n, int64_t terms)
{
    if (terms == 0)
        return FormulaSurfaceT::LeftMargin + surface.TextAdvance(form.noTerms);
    int64_t end = FormulaSurfaceT::LeftMargin + surface.LiteralsAdvance(n) + (n - 1) * FormulaSurfaceT::SignAdvance;
    if (form.brackets)
        end += surface.TextAdvance("( ") + surface.TextAdvance(" ) ");
    // Room for one joining sign, needed only when there is a second term.
    if (terms > 1)
        end += FormulaSurfaceT::SignAdvance;
    return end;
}

void Draw(FormulaSurfaceT &surface, const PerfectFormT &form)
{
    const TruthTableT &table = surface.Table();
    const int n = table.VarCount();
    const int64_t terms = table.CountValue(form.termValue);
    const SurfaceDrawingT drawing =
        surface.PrepareSurfaceForTerms(form.title, terms, {30, 20, RightEnd(surface, form, n, terms)});
    // TextAtPen takes no position, so the pen must be placed before the message below is written.
    surface.Canvas().MoveTo(20, 30);
    if (drawing.Terms() == 0) {
        surface.TextAtPen(form.noTerms);
        return;
    }
    surface.DrawTermPerRow(drawing.Terms(), form.termValue, {form.between, 20, "terms"}, [&](int64_t row) {
        if (form.brackets)
            surface.TextAtPen("( ");
        for (int k = 1; k <= n; ++k) {
            // Literals are numbered from 1 but table columns from 0. For arguments 0 1, termValue
            // true negates the first literal only, so the conjunction is 1 on just that row;
            // termValue false negates the second only, so the disjunction is 0 on just that row.
            surface.DrawLiteral(k, table.Argument(row, k - 1) != form.termValue);
            if (k < n)
                surface.DrawSign(form.inside);
        }
        if (form.brackets)
            surface.TextAtPen(" ) ");
    });
}

} // namespace

void DrawDSNF(FormulaSurfaceT &surface) { Draw(surface, dsnf); }
void DrawPSNF(FormulaSurfaceT &surface) { Draw(surface, psnf); }
void DrawKSNF(FormulaSurfaceT &surface) { Draw(surface, ksnf); }
void DrawAPSNF(FormulaSurfaceT &surface) { Draw(surface, apsnf); }
