#pragma once

#include "describe/FormulaWriter.h"
#include "render/Canvas.h"
#include "render/Pictures.h"
#include "render/SurfaceHost.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <string>

// Where a presentation's formula lines stand: the top of the first line, the
// distance from one line's top to the next, and the rightmost point any line
// reaches (each text counting its advance, each sign SignAdvance).
// The distance between two lines of text, in every layout that keeps one.
constexpr int LineStep = 20;

struct LineLayoutT {
    int firstY = 30;
    int step = LineStep;
    int64_t rightEnd = 0;
};

class FormulaSurfaceT;

// One presentation's drawing, from PrepareSurface to its end. When it goes the
// surface is handed to the host, on whichever path the presentation ends.
class [[nodiscard]] SurfaceDrawingT {
public:
    SurfaceDrawingT(FormulaSurfaceT &surface, int64_t terms) : surface(surface), terms(terms) {}
    ~SurfaceDrawingT();
    SurfaceDrawingT(const SurfaceDrawingT &) = delete;
    SurfaceDrawingT &operator=(const SurfaceDrawingT &) = delete;

    // The terms the surface was laid out for.
    int64_t Terms() const { return terms; }

private:
    FormulaSurfaceT &surface;
    int64_t terms;
};

// How a list of terms runs down the surface: the sign between two terms, the
// distance from one term's line to the next, and what the cap notice calls
// the terms it leaves out.
struct TermLinesT {
    SignT between;
    int step;
    const char *noun;
};

// The drawing surface of the presentations and the primitives every formula is
// built from. One object serves every presentation: each begins with
// PrepareSurface, which starts a fresh surface, and ends when the drawing it
// returns goes. As a formula writer it draws what a presentation says.
class FormulaSurfaceT : public FormulaWriterT {
public:
    // The surface is never taller than this; a presentation whose lines reach
    // past it stops there (see StopAtCap).
    static constexpr int MaxSurfaceHeight = 65536;
    static constexpr int MaxSurfaceWidth = 65536;
    static constexpr int LeftMargin = 20;
    static constexpr int SignAdvance = 16;

    FormulaSurfaceT(SurfaceHostT &host, const PicturesT &pictures, const TruthTableT &table,
                    CanvasT::PixelsT pixels = CanvasT::PixelsT::OnDemand)
        : host(host), pictures(pictures), table(table), canvas(pixels)
    {
    }

    CanvasT &Canvas() { return canvas; }
    const TruthTableT &Table() const { return table; }

    // Clears the picture, enables "Write Image", counts the rows whose value is
    // termValue, sets the scroll range to 20 x terms + 40 at position 0, makes a
    // fresh white surface the size of the image and writes the title at
    // (10, 10). Where lines laid out as `lines` would not all lie on that
    // surface, the range is raised to 30 px below the top of the last line.
    // Ranges and the surface stop at MaxSurfaceHeight. The surface is as wide
    // as the view while every line fits in it, else as wide as the rightmost
    // point of the lines plus LeftMargin (at most MaxSurfaceWidth). The drawing
    // knows the number of terms; the pen is at the title's right end.
    SurfaceDrawingT PrepareSurface(const std::string &title, bool termValue, LineLayoutT lines = {});
    // The same for a surface that holds `terms` lines of its own counting.
    SurfaceDrawingT PrepareSurfaceForTerms(const std::string &title, int64_t terms, LineLayoutT lines = {});
    // A presentation that declines the table: the title and, on the line
    // below it at (20, 30), why; the surface no taller than the view and as
    // wide as the text needs.
    void DrawRefusal(const std::string &title, const std::string &why);

    void TextAtPen(const std::string &text);
    // How far TextAtPen moves the pen for this text.
    int TextAdvance(const std::string &text) const { return canvas.TextAdvance(text); }
    // How far the literals X1 .. Xn, drawn one after the other, move the pen.
    int64_t LiteralsAdvance(int n) const;
    // The rightmost point that the lines of a description reach when drawn
    // from x0, each line after a LineBreak from LeftMargin.
    int64_t RightEndOf(const std::function<void(FormulaWriterT &)> &describe, int64_t x0 = LeftMargin) const;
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

    // The formula writer: a formula of one term per row from (20, firstY), on a
    // surface as wide as its lines; the bracket texts are "( " and " ) ".
    void TermPerRow(const TruthTableT &table, const TermFormulaT &shape, const DescribeTermT &describeTerm) override;
    void TermList(int64_t terms, const TermFormulaT &shape, const DescribeListedTermT &describeTerm) override;
    void Literal(int k, bool negated) override { DrawLiteral(k, negated); }
    void Constant(bool value) override { TextAtPen(value ? "1" : "0"); }
    void Sign(SignT sign) override { DrawSign(sign); }
    void OpenBracket() override { TextAtPen("( "); }
    void CloseBracket() override { TextAtPen(" ) "); }
    void BeginGroup() override { groups.Begin(canvas.PenPos()); }
    void EndGroup() override { groups.End(canvas.PenPos()); }
    void BarOverGroup(int h) override;
    // To the next line, as far down as the layout's step.
    void LineBreak() override { NextLine(lineStep); }

    // Call before beginning each term, with the pen at the term's line and
    // termsLeft counting this term and all after it. When more than this one
    // are left and the next line would not lie on the surface, writes on this
    // line how many are not drawn ("... K more <noun> not drawn.") and returns
    // true: the presentation then stops.
    bool StopAtCap(int64_t termsLeft, const char *noun);
    // Writes a cap notice of the presentation's own at the pen: the drawing
    // stops short of what it has, and says so.
    void CapNotice(const std::string &text);
    // Whether a line with its top at `top` lies on the surface.
    bool LineFits(int64_t top) const;
    // Since PrepareSurface: the height cap cut the drawing short.
    bool CapReached() const { return capReached; }

    // One term per row whose value is termValue, `terms` of them, from the pen
    // in row order: drawTerm(row) draws a term, and after every term but the
    // last the pen takes the sign and goes to the next line. Stops at the cap
    // (StopAtCap) with its notice.
    template <typename DrawTermF>
    void DrawTermPerRow(int64_t terms, bool termValue, const TermLinesT &lines, DrawTermF &&drawTerm)
    {
        int64_t left = terms;
        table.ForEachRowWithValue(termValue, [&](int64_t row) {
            if (left == 0 || !DrawTermLine(left, lines, [&] { drawTerm(row); }))
                return false;
            --left;
            return true;
        });
    }
    // One term of `left` still to draw, from the pen; then, unless it is the
    // last, the sign and the next line. False, drawing nothing but the cap
    // notice, when the cap stops it (StopAtCap).
    template <typename DrawF> bool DrawTermLine(int64_t left, const TermLinesT &lines, DrawF &&draw)
    {
        if (StopAtCap(left, lines.noun))
            return false;
        draw();
        if (left > 1) {
            DrawSign(lines.between);
            NextLine(lines.step);
        }
        return true;
    }

    // Sets the scroll range and makes the surface as tall as the image then is,
    // keeping what is drawn (both stop at MaxSurfaceHeight); when rightEnd lies
    // past the surface's right edge, makes it that wide plus LeftMargin. A
    // surface is never made shorter.
    void GrowSurface(int64_t range, int64_t rightEnd = 0);
    int ScrollRange() const { return host.ScrollRange(); }

    // A row of the table that no prime implicant covers: the host tells the
    // user, and the drawing goes on once it returns.
    void ShowNonCovered() { host.ShowNonCovered(); }

    // Hands the surface to the host and schedules a repaint; the drawing that
    // PrepareSurface returns does it at its end.
    void Finish();
    // Finish, then paint it on screen now.
    void Repaint();

private:
    // How far a formula's text for "no terms" reaches.
    int64_t NoTermsRightEnd(const TermFormulaT &shape) const;
    // On a surface prepared for a formula of `terms` terms: the text for no
    // terms and false, or the pen at the first term's line and true.
    bool StartTermLines(const TermFormulaT &shape, int64_t terms);
    static int CapRange(int64_t range);
    static int CapWidth(int64_t width);

    SurfaceHostT &host;
    const PicturesT &pictures;
    const TruthTableT &table;
    CanvasT canvas;
    int lineStep = LineStep;
    bool capReached = false;
    GroupMarksT<QPoint> groups;
};
