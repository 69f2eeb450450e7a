#include "WebbForm.h"

namespace {

void DrawClauses(FormulaSurfaceT &surface)
{
    const TruthTableT &table = surface.Table();
    CanvasT &canvas = surface.Canvas();
    const int n = table.VarCount();
    const int64_t clauses = surface.PrepareSurface("Webb Function Presentation:", false, {30, 25});
    if (clauses == 0) {
        // Glued to the title's colon; the line feed is drawn in line.
        surface.TextAtPen("No Webb Function Presentation \n for Constant 1.....");
        return;
    }
    const bool singleClause = clauses == 1;
    canvas.MoveTo(20, singleClause ? 35 : 30);
    int64_t remaining = clauses;
    int barAnchor = 0;
    QPoint clauseEnd;
    for (int64_t row = table.NextRowWithValue(0, false); remaining > 0 && row < table.TableRows();
         row = table.NextRowWithValue(row + 1, false)) {
        if (surface.StopAtCap(remaining, "clauses"))
            return;
        --remaining;
        surface.TextAtPen("( ");
        barAnchor = canvas.PenPos().x();
        for (int c = 0; c < n; ++c) {
            surface.DrawLiteral(c + 1, table.Argument(row, c));
            if (c < n - 1) {
                surface.DrawSign(SignT::Pirs);
            } else {
                clauseEnd = canvas.PenPos();
                surface.TextAtPen(" ) ");
                if (remaining > 0) {
                    surface.DrawSign(SignT::Pirs);
                    surface.NextLine(25);
                }
            }
        }
    }
    if (singleClause) {
        canvas.MoveTo(clauseEnd.x(), clauseEnd.y());
        canvas.LineTo(barAnchor, clauseEnd.y());
        canvas.MoveTo(clauseEnd.x(), clauseEnd.y());
    }
}

} // namespace

void DrawWebb(FormulaSurfaceT &surface)
{
    DrawClauses(surface);
    surface.Finish();
}
