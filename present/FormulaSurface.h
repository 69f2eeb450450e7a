#pragma once

#include "Canvas.h"
#include "Pictures.h"
#include "SurfaceHost.h"
#include "TruthTable.h"

#include <cstdint>
#include <string>

// Where a presentation's formula lines stand: the top of the first line and
// the distance from one line's top to the next.
struct LineLayoutT {
    int firstY = 30;
    int step = 20;
};

// The drawing surface of the presentations and the primitives every formula is
// built from. One object serves every presentation: each begins with
// PrepareSurface, which starts a fresh surface, and ends with Finish.
class FormulaSurfaceT {
public:
    // The surface is never taller than this; a presentation whose lines reach
    // past it stops there (see StopAtCap).
    static constexpr int MaxSurfaceHeight = 65536;
    static constexpr int LeftMargin = 20;
    static constexpr int SignAdvance = 16;

    FormulaSurfaceT(SurfaceHostT &host, const PicturesT &pictures, const TruthTableT &table)
        : host(host), pictures(pictures), table(table)
    {
    }

    CanvasT &Canvas() { return canvas; }
    const TruthTableT &Table() const { return table; }

    // Clears the picture, enables "Write Image", counts the rows whose value is
    // termValue, sets the scroll range to 20 x terms + 40 at position 0, makes a
    // fresh white surface the size of the image and writes the title at
    // (10, 10). Where lines laid out as `lines` would not all lie on that
    // surface, the range is raised to 30 px below the top of the last line.
    // Ranges and the surface stop at MaxSurfaceHeight. Returns the number of
    // terms; the pen is at the title's right end.
    int64_t PrepareSurface(const std::string &title, bool termValue, LineLayoutT lines = {});
    // The same for a surface that holds `terms` lines of its own counting.
    void PrepareSurfaceForTerms(const std::string &title, int64_t terms, LineLayoutT lines = {});

    void TextAtPen(const std::string &text);
    // "X<k>", barred when negated.
    void DrawLiteral(int k, bool negated);
    // A bar on the pen's row from the pen back to x0 (painted x0 + 1 .. pen).
    void DrawNegationBar(int x0);
    // A bar h px above the pen's row from the pen back to x0; the pen stays.
    void DrawLongBar(int x0, int h);
    // The sign's picture at the pen; the pen moves SignAdvance to the right.
    void DrawSign(SignT sign);
    // The pen goes to LeftMargin, `step` lower.
    void NextLine(int step);

    // Call before beginning each term, with the pen at the term's line and
    // termsLeft counting this term and all after it. When more than this one
    // are left and the next line would not lie on the surface, writes on this
    // line how many are not drawn ("... K more <noun> not drawn.") and returns
    // true: the presentation then stops.
    bool StopAtCap(int64_t termsLeft, const char *noun);

    // Sets the scroll range and makes the surface as tall as the image then is,
    // keeping what is drawn (both stop at MaxSurfaceHeight). A surface is never
    // made shorter.
    void GrowSurface(int64_t range);

    // Hands the surface to the host and schedules a repaint. Every
    // presentation ends with it.
    void Finish();
    // Finish, then paint it on screen now.
    void Repaint();

private:
    bool LineFits(int64_t top) const;
    static int CapRange(int64_t range);

    SurfaceHostT &host;
    const PicturesT &pictures;
    const TruthTableT &table;
    CanvasT canvas;
    int lineStep = 20;
};
