#include "ImplicativeForms.h"

namespace {

// The two forms differ in where the second long bar ends: ISNF-1 after
// X(N-1) when N > 3, ISNF-2 after XN when N > 2.
enum class ImplicativeVariantT { First, Second };

struct ImplicativeFormT {
    const char *title;
    bool clauseValue;
    const char *noClauses;
    SignT between;
    ImplicativeVariantT variant;
};

constexpr ImplicativeFormT isnf1{"ISNF-1 Presentation:", false, "No ISNF-1 Presentation for Constant 1.....",
                                 SignT::Conj, ImplicativeVariantT::First};
constexpr ImplicativeFormT isnf2{"ISNF-2 Presentation:", true, "No ISNF-2 Presentation for Constant 0.....",
                                 SignT::Disj, ImplicativeVariantT::Second};

bool SecondBarAfter(const ImplicativeFormT &form, int c, int n)
{
    switch (form.variant) {
    case ImplicativeVariantT::First: return c == n - 2 && n > 3;
    case ImplicativeVariantT::Second: return c == n - 1 && n > 2;
    }
    return false;
}

// Every clause has all n literals, so every line is as long as the first.
int64_t RightEnd(const FormulaSurfaceT &surface, const ImplicativeFormT &form, int n, int64_t clauses)
{
    if (clauses == 0)
        return FormulaSurfaceT::LeftMargin + surface.TextAdvance(form.noClauses);
    return FormulaSurfaceT::LeftMargin + surface.TextAdvance("( ") + surface.LiteralsAdvance(n) +
           (n - 1) * FormulaSurfaceT::SignAdvance + surface.TextAdvance(" ) ") +
           (clauses > 1 ? FormulaSurfaceT::SignAdvance : 0);
}

void Draw(FormulaSurfaceT &surface, const ImplicativeFormT &form)
{
    const TruthTableT &table = surface.Table();
    const int n = table.VarCount();
    const int64_t clauses = table.CountValue(form.clauseValue);
    const SurfaceDrawingT drawing =
        surface.PrepareSurfaceForTerms(form.title, clauses, {35, 25, RightEnd(surface, form, n, clauses)});
    surface.Canvas().MoveTo(20, 35);
    if (drawing.Terms() == 0) {
        surface.TextAtPen(form.noClauses);
        return;
    }
    surface.DrawTermPerRow(drawing.Terms(), form.clauseValue, {form.between, 25, "clauses"}, [&](int64_t row) {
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
            if (c < n - 1)
                surface.DrawSign(SignT::Implic);
        }
        surface.TextAtPen(" ) ");
    });
}

} // namespace

void DrawISNF1(FormulaSurfaceT &surface) { Draw(surface, isnf1); }
void DrawISNF2(FormulaSurfaceT &surface) { Draw(surface, isnf2); }
