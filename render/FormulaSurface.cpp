/*
 * Lays formulas out on a canvas in two runs: a description is first played to a meter that only
 * adds up advances, then, once the surface has its size, to the surface itself, which draws.
 * PrepareSurfaceForTerms settles the scroll range and width with the host, makes the surface and
 * draws the title; the SurfaceDrawingT it returns calls Finish when it goes out of scope, which
 * gives the drawing to the host. The meters must therefore move exactly as the drawing methods do,
 * or the surface comes out too narrow. Long lists end in a notice where the height cap is reached.
 */
#include "render/FormulaSurface.h"

#include <algorithm>

// The minimum is taken in 64 bits, before the cast, so a huge term count cannot overflow the int.
int FormulaSurfaceT::CapRange(int64_t range) { return static_cast<int>(std::min<int64_t>(range, MaxSurfaceHeight)); }

int FormulaSurfaceT::CapWidth(int64_t width) { return static_cast<int>(std::min<int64_t>(width, MaxSurfaceWidth)); }

int64_t FormulaSurfaceT::LiteralsAdvance(int n) const
{
    int64_t advance = 0;
    for (int k = 1; k <= n; ++k)
        advance += TextAdvance("X" + std::to_string(k));
    return advance;
}

// A line may end exactly at the bottom edge: with 13 px of text and a height of 100, top 87 fits
// and 88 does not.
bool FormulaSurfaceT::LineFits(int64_t top) const { return top + CanvasT::TextHeight <= canvas.Size().height(); }

// Covers the early returns of the term methods as well, such as the one for a list without terms.
SurfaceDrawingT::~SurfaceDrawingT() { surface.Finish(); }

namespace {

// How far a described term moves the pen, without drawing it.
class AdvanceMeterT : public FormulaWriterT {
public:
    explicit AdvanceMeterT(const FormulaSurfaceT &surface) : surface(surface) {}
    int64_t Advance() const { return advance; }

    // This meter is handed single terms, so the calls that start a whole list add nothing.
    void TermPerRow(const TruthTableT &, const TermFormulaT &, const DescribeTermT &) override {}
    void TermList(int64_t, const TermFormulaT &, const DescribeListedTermT &) override {}
    // Negation makes no difference: the bar lies over the letters and the pen returns to their
    // end.
    void Literal(int k, bool) override { advance += surface.TextAdvance("X" + std::to_string(k)); }
    void Constant(bool value) override { advance += surface.TextAdvance(value ? "1" : "0"); }
    void Sign(SignT) override { advance += FormulaSurfaceT::SignAdvance; }
    void OpenBracket() override { advance += surface.TextAdvance("( "); }
    void CloseBracket() override { advance += surface.TextAdvance(" ) "); }
    // Groups and their bars leave the pen where it was, so they have no advance.
    void BeginGroup() override {}
    void EndGroup() override {}
    void BarOverGroup(int) override {}

private:
    const FormulaSurfaceT &surface;
    int64_t advance = 0;
};

// How far right the lines of a description reach, without drawing them.
class LinesMeterT : public FormulaWriterT {
public:
    LinesMeterT(const FormulaSurfaceT &surface, int64_t x0) : surface(surface), x(x0), rightEnd(x0) {}
    int64_t RightEnd() const { return rightEnd; }

    void TermPerRow(const TruthTableT &, const TermFormulaT &, const DescribeTermT &) override {}
    void TermList(int64_t, const TermFormulaT &, const DescribeListedTermT &) override {}
    void Literal(int k, bool) override { Move(surface.TextAdvance("X" + std::to_string(k))); }
    void Constant(bool value) override { Move(surface.TextAdvance(value ? "1" : "0")); }
    void Sign(SignT) override { Move(FormulaSurfaceT::SignAdvance); }
    void OpenBracket() override { Move(surface.TextAdvance("( ")); }
    void CloseBracket() override { Move(surface.TextAdvance(" ) ")); }
    void BeginGroup() override {}
    void EndGroup() override {}
    void BarOverGroup(int) override {}
    // Only x goes back; rightEnd keeps the maximum. A line reaching 300 followed by one reaching
    // 180 yields 300.
    void LineBreak() override { x = FormulaSurfaceT::LeftMargin; }

private:
    void Move(int64_t advance)
    {
        x += advance;
        rightEnd = std::max(rightEnd, x);
    }

    const FormulaSurfaceT &surface;
    int64_t x;
    int64_t rightEnd;
};

} // namespace

int64_t FormulaSurfaceT::RightEndOf(const std::function<void(FormulaWriterT &)> &describe, int64_t x0) const
{
    LinesMeterT meter(*this, x0);
    describe(meter);
    return meter.RightEnd();
}

int64_t FormulaSurfaceT::NoTermsRightEnd(const TermFormulaT &shape) const
{
    // The 10 is the x at which PrepareSurfaceForTerms writes the title; the sentence continues
    // right behind it.
    return (shape.noTermsAtTitle ? 10 + TextAdvance(shape.title) : LeftMargin) + TextAdvance(shape.noTerms);
}

bool FormulaSurfaceT::StartTermLines(const TermFormulaT &shape, int64_t terms)
{
    if (terms == 0) {
        // With noTermsAtTitle the pen is left where the title ended, so nothing may be drawn
        // between the title and this call.
        if (!shape.noTermsAtTitle)
            canvas.MoveTo(LeftMargin, shape.firstY);
        TextAtPen(shape.noTerms);
        return false;
    }
    // A loneTermY of 0 means that a single term gets no line of its own choosing and starts at
    // firstY.
    canvas.MoveTo(LeftMargin, terms == 1 && shape.loneTermY ? shape.loneTermY : shape.firstY);
    return true;
}

void FormulaSurfaceT::TermPerRow(const TruthTableT &formulaTable, const TermFormulaT &shape,
                                 const DescribeTermT &describeTerm)
{
    const int64_t terms = formulaTable.CountValue(shape.termValue);
    // Every term has all the variables, so the first line is as long as any.
    int64_t rightEnd = 0;
    if (terms == 0) {
        rightEnd = NoTermsRightEnd(shape);
    } else {
        AdvanceMeterT meter(*this);
        describeTerm(meter, formulaTable.NextRowWithValue(0, shape.termValue), terms);
        // With more than one term, the line also needs room for the sign that joins it to the
        // next.
        rightEnd = LeftMargin + meter.Advance() + (terms > 1 ? SignAdvance : 0);
    }
    // The result needs a name: an unnamed one would be destroyed at once and call Finish before
    // any term is drawn.
    const SurfaceDrawingT drawing = PrepareSurfaceForTerms(shape.title, terms, {shape.firstY, shape.step, rightEnd});
    if (!StartTermLines(shape, terms))
        return;
    DrawTermPerRow(terms, shape.termValue, {shape.between, shape.step, shape.noun}, [&](int64_t row) {
        // Groups of the term before must not be left for a bar in this one.
        groups.Clear();
        describeTerm(*this, row, terms);
    });
}

void FormulaSurfaceT::TermList(int64_t terms, const TermFormulaT &shape, const DescribeListedTermT &describeTerm)
{
    // Terms differ in length: the line reaches as far as the longest of those
    // that can fit under the cap.
    int64_t rightEnd = 0;
    if (terms == 0) {
        rightEnd = NoTermsRightEnd(shape);
    } else {
        // Bounds the measuring for very long lists: a cap of 65,536 rows and a step of 20, say,
        // measure at most 3,277 terms. The step divides here, so it must not be 0.
        const int64_t measured = std::min<int64_t>(terms, MaxSurfaceHeight / shape.step + 1);
        for (int64_t term = 0; term < measured; ++term) {
            AdvanceMeterT meter(*this);
            describeTerm(meter, term);
            rightEnd = std::max(rightEnd, LeftMargin + meter.Advance() + (term + 1 < terms ? SignAdvance : 0));
        }
    }
    const SurfaceDrawingT drawing = PrepareSurfaceForTerms(shape.title, terms, {shape.firstY, shape.step, rightEnd});
    if (!StartTermLines(shape, terms))
        return;
    const TermLinesT lines{shape.between, shape.step, shape.noun};
    // The count passed on includes the term about to be drawn. A false result ends the list, and
    // `drawing` still finishes the picture.
    for (int64_t term = 0; term < terms; ++term)
        if (!DrawTermLine(terms - term, lines, [&] {
                groups.Clear();
                describeTerm(*this, term);
            }))
            return;
}

void FormulaSurfaceT::BarOverGroup(int h)
{
    const QPoint end = groups.Ended();
    // Drawn from right to left, h px above the text's top. LineTo leaves the pen at the group's
    // start, where the next opaque text would cover the group, so the pen is put back at its end.
    canvas.MoveTo(end.x(), end.y() - h);
    canvas.LineTo(groups.Begun().x(), end.y() - h);
    canvas.MoveTo(end.x(), end.y());
}

SurfaceDrawingT FormulaSurfaceT::PrepareSurface(const std::string &title, bool termValue, LineLayoutT lines)
{
    return PrepareSurfaceForTerms(title, table.CountValue(termValue), lines);
}

void FormulaSurfaceT::DrawRefusal(const std::string &title, const std::string &why)
{
    // No terms means a range of 40 and no raising of it, while the right end still makes room to
    // scroll to a long sentence.
    const SurfaceDrawingT drawing = PrepareSurfaceForTerms(title, 0, {30, 20, 20 + TextAdvance(why)});
    canvas.MoveTo(20, 30);
    TextAtPen(why);
}

SurfaceDrawingT FormulaSurfaceT::PrepareSurfaceForTerms(const std::string &title, int64_t terms, LineLayoutT lines)
{
    const int previousRange = host.ScrollRange();
    const int previousWidth = host.ScrollWidth();
    int range = CapRange(20 * terms + 40);
    host.SetScrollRange(range);
    // The width asked for by the picture before must not count for this one.
    host.SetScrollWidth(0);
    // A wide line brings the horizontal scroll bar, which shortens the view; a
    // raised range brings the vertical one, which narrows it: the second pass
    // settles both.
    for (int pass = 0; pass < 2; ++pass) {
        if (lines.rightEnd > host.ImageSize().width())
            host.SetScrollWidth(CapWidth(lines.rightEnd + LeftMargin));
        // Lines 25 px apart outgrow 20 px a term; only then the range is
        // raised, so every surface the plain rule makes tall enough keeps its
        // size.
        if (terms > 0) {
            // Ten terms from y 40 at step 25 put the last top at 40 + 25 * 9 = 265. Its cell ends
            // at 278, so an image 240 px high is too low and the range becomes 295.
            const int64_t lastTop = lines.firstY + int64_t{lines.step} * (terms - 1);
            if (lastTop + CanvasT::TextHeight > host.ImageSize().height()) {
                range = CapRange(lastTop + 30);
                host.SetScrollRange(range);
            }
        }
    }
    const QSize size = host.ImageSize();
    try {
        canvas.NewSurface(std::min(size.width(), MaxSurfaceWidth), std::min(size.height(), MaxSurfaceHeight), range);
    } catch (const SurfaceAllocationErrorT &) {
        // The picture shown before stays, and with it its range and width.
        host.SetScrollRange(previousRange);
        host.SetScrollWidth(previousWidth);
        throw;
    }
    // The host's old picture is dropped only now that the new surface exists; doing it earlier
    // would leave nothing to show after a failed allocation.
    host.ClearPicture();
    host.EnableWrite();
    host.SetScrollPosition(0);
    // StopAtCap measures the next line with this step, so it must be set before any term is drawn.
    lineStep = lines.step;
    capReached = false;

    canvas.SetBrushColor(Qt::white);
    // Recorded as an operation of its own. It is the white fill that DrawnBounds leaves out when a
    // drawing is cropped.
    canvas.FillRect(0, 0, canvas.Size().width(), canvas.Size().height());
    canvas.TextOut(10, 10, title);
    return {*this, terms};
}

void FormulaSurfaceT::TextAtPen(const std::string &text)
{
    const QPoint pen = canvas.PenPos();
    canvas.TextOut(pen.x(), pen.y(), text);
}

void FormulaSurfaceT::DrawLiteral(int k, bool negated)
{
    // Taken before the text is written, since writing moves the pen to the bar's right end.
    const int x0 = canvas.PenPos().x();
    TextAtPen("X" + std::to_string(k));
    if (negated)
        DrawNegationBar(x0);
}

void FormulaSurfaceT::DrawNegationBar(int x0)
{
    const QPoint pen = canvas.PenPos();
    canvas.MoveTo(pen.x(), pen.y());
    // The bar lies on the top row of the text's cell, so it has to come after the text, whose
    // opaque cell would paint it over.
    canvas.LineTo(x0, pen.y());
    canvas.MoveTo(pen.x(), pen.y());
}

void FormulaSurfaceT::DrawLongBar(int x0, int h)
{
    const QPoint pen = canvas.PenPos();
    canvas.MoveTo(pen.x(), pen.y() - h);
    canvas.LineTo(x0, pen.y() - h);
    canvas.MoveTo(pen.x(), pen.y());
}

void FormulaSurfaceT::DrawSign(SignT sign)
{
    const QPoint pen = canvas.PenPos();
    canvas.Draw(pen.x(), pen.y(), pictures.Sign(sign), SignName(sign));
    // Draw does not move the pen. The step is the same for every sign, with or without an image,
    // which is what the meters count.
    canvas.MoveTo(pen.x() + SignAdvance, pen.y());
}

void FormulaSurfaceT::NextLine(int step) { canvas.MoveTo(LeftMargin, canvas.PenPos().y() + step); }

bool FormulaSurfaceT::StopAtCap(int64_t termsLeft, const char *noun)
{
    // Looks one line ahead, because the notice needs a line too. At height 100, pen y 70 and step
    // 20, the next line would end at 103, so the notice takes row 70 in place of the term. The
    // last term needs no such reserve.
    if (termsLeft <= 1 || LineFits(int64_t{canvas.PenPos().y()} + lineStep))
        return false;
    CapNotice("... " + std::to_string(termsLeft) + " more " + noun + " not drawn.");
    return true;
}

void FormulaSurfaceT::CapNotice(const std::string &text)
{
    TextAtPen(text);
    capReached = true;
}

void FormulaSurfaceT::GrowSurface(int64_t range, int64_t rightEnd)
{
    const int capped = CapRange(range);
    host.SetScrollRange(capped);
    if (rightEnd > canvas.Size().width())
        host.SetScrollWidth(CapWidth(rightEnd + LeftMargin));
    // Read after both settings, as the scroll bars they bring change the room left for the image.
    // If it is neither higher nor wider than the surface, the canvas stays untouched; the height
    // never shrinks here.
    const QSize size = host.ImageSize();
    const int height = std::min(size.height(), MaxSurfaceHeight);
    const int width = std::min(size.width(), MaxSurfaceWidth);
    // Once the vertical scroll bar shows, the image is narrower; the drawing
    // keeps its left edge there.
    if (height > canvas.Size().height() || width > canvas.Size().width())
        canvas.ResizeSurface(width, std::max(height, canvas.Size().height()), capped);
}

void FormulaSurfaceT::Finish()
{
    // The list is shared, not copied; the canvas copies it first if drawing goes on. Image()
    // closes eager painting before the pixels are shared, and an on-demand canvas passes a null
    // image instead of drawing its pixels here.
    host.SetDrawing(canvas.SharedDisplayList(), canvas.Pixels() == CanvasT::PixelsT::Eager ? canvas.Image() : QImage());
    host.PictureChanged();
}

void FormulaSurfaceT::Repaint()
{
    // The host must hold the operations made so far before it repaints, or it would show an
    // earlier state.
    Finish();
    host.Repaint();
}
