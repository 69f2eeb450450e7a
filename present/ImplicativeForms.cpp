#include "ImplicativeForms.h"

namespace {

struct ImplicativeFormT {
    const char *title;
    bool clauseValue;
    const char *noClauses;
    SignT between;
    bool second; // false: the 6 px bar after X(N-1) when N > 3; true: after XN when N > 2
};

constexpr ImplicativeFormT isnf1{"ISNF-1 Presentation:", false, "No ISNF-1 Presentation for Constant 1.....",
                                 SignT::Conj, false};
constexpr ImplicativeFormT isnf2{"ISNF-2 Presentation:", true, "No ISNF-2 Presentation for Constant 0.....",
                                 SignT::Disj, true};

bool SecondBarAfter(const ImplicativeFormT &form, int c, int n)
{
    return form.second ? c == n - 1 && n > 2 : c == n - 2 && n > 3;
}

void DrawClauses(FormulaSurfaceT &surface, const ImplicativeFormT &form)
{
    const TruthTableT &table = surface.Table();
    const int n = table.VarCount();
    const int64_t clauses = surface.PrepareSurface(form.title, form.clauseValue, {35, 25});
    surface.Canvas().MoveTo(20, 35);
    if (clauses == 0) {
        surface.TextAtPen(form.noClauses);
        return;
    }
    int64_t remaining = clauses;
    for (int64_t row = table.NextRowWithValue(0, form.clauseValue); remaining > 0 && row < table.TableRows();
         row = table.NextRowWithValue(row + 1, form.clauseValue)) {
        if (surface.StopAtCap(remaining, "clauses"))
            return;
        --remaining;
        surface.TextAtPen("( ");
        const int barAnchor = surface.Canvas().PenPos().x();
        for (int c = 0; c < n; ++c) {
            // X1 is plain when it is 1, every other variable when it is 0.
            const bool plain = table.Argument(row, c) == (c == 0);
            surface.DrawLiteral(c + 1, !plain);
            if (c == 1)
                surface.DrawLongBar(barAnchor, 3);
            if (SecondBarAfter(form, c, n))
                surface.DrawLongBar(barAnchor, 6);
            if (c < n - 1) {
                surface.DrawSign(SignT::Implic);
            } else {
                surface.TextAtPen(" ) ");
                if (remaining > 0) {
                    surface.DrawSign(form.between);
                    surface.NextLine(25);
                }
            }
        }
    }
}

void Draw(FormulaSurfaceT &surface, const ImplicativeFormT &form)
{
    DrawClauses(surface, form);
    surface.Finish();
}

} // namespace

void DrawISNF1(FormulaSurfaceT &surface) { Draw(surface, isnf1); }
void DrawISNF2(FormulaSurfaceT &surface) { Draw(surface, isnf2); }
