#include "WebbForm.h"

void DrawWebb(FormulaSurfaceT &surface)
{
    const TruthTableT &table = surface.Table();
    CanvasT &canvas = surface.Canvas();
    const int n = table.VarCount();
    const SurfaceDrawingT drawing = surface.PrepareSurface("Webb Function Presentation:", false, {30, 25});
    if (drawing.Terms() == 0) {
        // Glued to the title's colon; the line feed is drawn in line.
        surface.TextAtPen("No Webb Function Presentation \n for Constant 1.....");
        return;
    }
    const bool singleClause = drawing.Terms() == 1;
    canvas.MoveTo(20, singleClause ? 35 : 30);
    int barAnchor = 0;
    QPoint clauseEnd;
    surface.DrawTermPerRow(drawing.Terms(), false, {SignT::Pirs, 25, "clauses"}, [&](int64_t row) {
        surface.TextAtPen("( ");
        barAnchor = canvas.PenPos().x();
        for (int c = 0; c < n; ++c) {
            surface.DrawLiteral(c + 1, table.Argument(row, c));
            if (c < n - 1)
                surface.DrawSign(SignT::Pirs);
        }
        clauseEnd = canvas.PenPos();
        surface.TextAtPen(" ) ");
    });
    if (singleClause) {
        canvas.MoveTo(clauseEnd.x(), clauseEnd.y());
        canvas.LineTo(barAnchor, clauseEnd.y());
        canvas.MoveTo(clauseEnd.x(), clauseEnd.y());
    }
}
