#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <initializer_list>
#include <string>
#include <vector>

#include "FormulaSurface.h"
#include "HeadlessHost.h"
#include "Pictures.h"
#include "Presentations.h"
#include "Trace.h"
#include "TruthTable.h"

// A failing case of a presentation names it.
inline void PrintTo(const PresentationT &presentation, std::ostream *os) { *os << presentation.name; }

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

    TraceT trace;
    HeadlessHostT host{&trace};
    PicturesT pictures = TestPictures();
    TruthTableT table;
    FormulaSurfaceT surface;
};
