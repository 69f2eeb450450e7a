/*
 * Draws a truth table's formula with the Pirs sign alone, taking bracketed clauses from the rows
 * where the function is 0. The sign joins literals and clauses alike; a lone clause, with nothing
 * to join, gets a line along its literals instead.
 */
#include "WebbForm.h"

void DrawWebb(FormulaSurfaceT &surface)
{
    const TruthTableT &table = surface.Table();
    CanvasT &canvas = surface.Canvas();
    const int n = table.VarCount();
    const char *title = "Webb Function Presentation:";
    // Glued to the title's colon; the line feed is drawn in line.
    const char *noClauses = "No Webb Function Presentation \n for Constant 1.....";
    const int64_t clauses = table.CountValue(false);
    const int64_t rightEnd = clauses == 0
                                 ? 10 + surface.TextAdvance(title) + surface.TextAdvance(noClauses)
                                 : FormulaSurfaceT::LeftMargin + surface.TextAdvance("( ") +
                                       surface.LiteralsAdvance(n) + (n - 1) * FormulaSurfaceT::SignAdvance +
                                       surface.TextAdvance(" ) ") + (clauses > 1 ? FormulaSurfaceT::SignAdvance : 0);
    const SurfaceDrawingT drawing = surface.PrepareSurfaceForTerms(title, clauses, {30, 25, rightEnd});
    // There is no MoveTo before this message, because it continues from the pen position left
    // after the title.
    if (drawing.Terms() == 0) {
        surface.TextAtPen(noClauses);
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
            // An argument of 1 negates the literal: arguments 0 1 give a plain first and a negated
            // second, so all literals are 0 on their own row.
            surface.DrawLiteral(c + 1, table.Argument(row, c));
            if (c < n - 1)
                surface.DrawSign(SignT::Pirs);
        }
        // Taken before the closing bracket, so the line ends with the last literal.
        clauseEnd = canvas.PenPos();
        surface.TextAtPen(" ) ");
    });
    if (singleClause) {
        canvas.MoveTo(clauseEnd.x(), clauseEnd.y());
        canvas.LineTo(barAnchor, clauseEnd.y());
        canvas.MoveTo(clauseEnd.x(), clauseEnd.y());
    }
}
