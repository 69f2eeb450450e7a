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

constexpr PerfectFormT dsnf{"DSNF Presentation:", true,        false,
                            SignT::Conj,          SignT::Disj, "No DSNF Presentation for Constant 0....."};
constexpr PerfectFormT psnf{"PSNF Presentation:", true,        false,
                            SignT::Conj,          SignT::Plus, "No PSNF Presentation for Constant 0....."};
constexpr PerfectFormT ksnf{"KSNF Presentation:", false,       true,
                            SignT::Disj,          SignT::Conj, "No KSNF Presentation for Constant 1....."};
constexpr PerfectFormT apsnf{"APSNF Presentation:", false,        true,
                             SignT::Disj,           SignT::Equiv, "No APSNF Presentation for Constant 1....."};

void DrawTerms(FormulaSurfaceT &surface, const PerfectFormT &form)
{
    const TruthTableT &table = surface.Table();
    const int n = table.VarCount();
    const int64_t terms = surface.PrepareSurface(form.title, form.termValue, {30, 20});
    surface.Canvas().MoveTo(20, 30);
    if (terms == 0) {
        surface.TextAtPen(form.noTerms);
        return;
    }
    int64_t remaining = terms;
    for (int64_t row = table.NextRowWithValue(0, form.termValue); remaining > 0 && row < table.TableRows();
         row = table.NextRowWithValue(row + 1, form.termValue)) {
        if (surface.StopAtCap(remaining, "terms"))
            return;
        --remaining;
        if (form.brackets)
            surface.TextAtPen("( ");
        for (int k = 1; k <= n; ++k) {
            surface.DrawLiteral(k, table.Argument(row, k - 1) != form.termValue);
            if (k < n)
                surface.DrawSign(form.inside);
        }
        if (form.brackets)
            surface.TextAtPen(" ) ");
        if (remaining > 0) {
            surface.DrawSign(form.between);
            surface.NextLine(20);
        }
    }
}

void Draw(FormulaSurfaceT &surface, const PerfectFormT &form)
{
    DrawTerms(surface, form);
    surface.Finish();
}

} // namespace

void DrawDSNF(FormulaSurfaceT &surface) { Draw(surface, dsnf); }
void DrawPSNF(FormulaSurfaceT &surface) { Draw(surface, psnf); }
void DrawKSNF(FormulaSurfaceT &surface) { Draw(surface, ksnf); }
void DrawAPSNF(FormulaSurfaceT &surface) { Draw(surface, apsnf); }
