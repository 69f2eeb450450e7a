#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <initializer_list>
#include <string>
#include <vector>

#include "describe/DerivedResults.h"
#include "describe/Presentations.h"
#include "render/DrawPresentation.h"
#include "render/FormulaSurface.h"
#include "render/HeadlessHost.h"
#include "render/Pictures.h"
#include "render/Trace.h"
#include "table/TruthTable.h"

// A failing case of a presentation names it.
inline void PrintTo(const PresentationT &presentation, std::ostream *os) { *os << presentation.name; }

// Draws a presentation on a surface, with derived results of its own.
inline void DrawForm(FormulaSurfaceT &surface, const PresentationT &presentation)
{
    DerivedResultsT derived;
    DrawPresentation(presentation, surface, derived);
}
inline void DrawForm(FormulaSurfaceT &surface, std::string_view name) { DrawForm(surface, *FindPresentation(name)); }

// What a presentation writes, with derived results of its own.
inline bool WriteForm(const PresentationT &presentation, const TruthTableT &table, const TextSyntaxT &syntax,
                      std::string &text)
{
    DerivedResultsT derived;
    return WritePresentation(presentation, table, derived, syntax, text);
}

// The check of what a presentation draws, with derived results of its own.
inline FormulaCheckT CheckForm(const PresentationT &presentation, const TruthTableT &table, bool drawingCut = false)
{
    DerivedResultsT derived;
    return CheckPresentation(presentation, table, derived, drawingCut);
}

// Width of a text in the canvas font, measured here on its own.
int TextWidth(const std::string &text);

// Small coloured stand-ins for the sign pictures, 12 x 13 px.
PicturesT TestPictures();

std::string TextLine(int x, int y, const std::string &text);
std::string BarLine(int x0, int y0, int x1, int y1);

// The first three trace lines of every presentation.
std::vector<std::string> SurfaceStart(int width, int height, int range, const std::string &title);

// The trace of one formula line, built from the layout rules alone: a text
// advances the pen by its width, a sign by 16 px; a negation bar runs on the
// line's top row from a literal's right end back to its left end; a long bar
// runs h px higher from the pen back to the anchor.
class ExpectedLineT {
public:
    ExpectedLineT(int x, int y) : x(x), y(y) {}
    ExpectedLineT &Text(const std::string &text);
    ExpectedLineT &Literal(int k, bool barred = false);
    ExpectedLineT &Sign(const char *name);
    ExpectedLineT &Anchor();
    ExpectedLineT &LongBar(int h);
    // A long bar back to x0 rather than to the anchor.
    ExpectedLineT &LongBarTo(int x0, int h);
    int X() const { return x; }
    int AnchorX() const { return anchor; }
    const std::vector<std::string> &Lines() const { return lines; }

private:
    int x;
    int y;
    int anchor = 0;
    std::vector<std::string> lines;
};

void Append(std::vector<std::string> &to, const std::vector<std::string> &lines);

// One presentation surface on the headless host, with its trace.
class SurfaceFixture : public testing::Test {
protected:
    explicit SurfaceFixture(CanvasT::PixelsT pixels = CanvasT::PixelsT::OnDemand)
        : surface(host, pictures, table, pixels)
    {
        surface.Canvas().SetTrace(&trace);
    }

    // A table of n variables whose function is 1 exactly in `ones`.
    void SetOnes(int n, std::initializer_list<int64_t> ones);
    // A table from its function column written out, row 0 first: "0110".
    void SetColumn(const std::string &column);
    // The table of a formula, which it keeps, of n variables or the
    // formula's own; the formula must read.
    void SetFormula(const std::string &text, int n = 1);
    // Draws a presentation on the surface, with the fixture's derived results.
    void DrawForm(const PresentationT &presentation) { DrawPresentation(presentation, surface, derived); }
    void DrawForm(std::string_view name) { DrawForm(*FindPresentation(name)); }

    TraceT trace;
    HeadlessHostT host{&trace};
    PicturesT pictures = TestPictures();
    TruthTableT table;
    DerivedResultsT derived;
    FormulaSurfaceT surface;
};
