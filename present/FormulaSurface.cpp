/*
 * Prepares a surface the size of the host's image, draws on it from the canvas pen, and hands the
 * image back to the host. The host's image size follows its scroll range, so the range is always
 * set before the size is read. The object that the two prepare methods return calls Finish when it
 * is destroyed, so the drawing reaches the host when its holder's scope ends.
 */
#include "FormulaSurface.h"

#include <algorithm>

// The minimum is taken in 64 bits, before narrowing, so a huge term count can't overflow the int.
int FormulaSurfaceT::CapRange(int64_t range) { return static_cast<int>(std::min<int64_t>(range, MaxSurfaceHeight)); }

bool FormulaSurfaceT::LineFits(int64_t top) const { return top + CanvasT::TextHeight <= canvas.Size().height(); }

SurfaceDrawingT::~SurfaceDrawingT() { surface.Finish(); }

SurfaceDrawingT FormulaSurfaceT::PrepareSurface(const std::string &title, bool termValue, LineLayoutT lines)
{
    return PrepareSurfaceForTerms(title, table.CountValue(termValue), lines);
}

SurfaceDrawingT FormulaSurfaceT::PrepareSurfaceForTerms(const std::string &title, int64_t terms, LineLayoutT lines)
{
    const int previousRange = host.ScrollRange();
    int range = CapRange(20 * terms + 40);
    host.SetScrollRange(range);
    // Lines 25 px apart outgrow 20 px a term; only then the range is raised,
    // so every surface the plain rule makes tall enough keeps its size.
    if (terms > 0) {
        // With firstY 35, step 25 and 10 terms the first range is 240, but the last line's top is
        // at 35 + 225 = 260; if the image is too short for it, the range becomes 290.
        const int64_t lastTop = lines.firstY + int64_t{lines.step} * (terms - 1);
        if (lastTop + CanvasT::TextHeight > host.ImageSize().height()) {
            range = CapRange(lastTop + 30);
            host.SetScrollRange(range);
        }
    }
    const QSize size = host.ImageSize();
    try {
        canvas.NewSurface(size.width(), std::min(size.height(), MaxSurfaceHeight), range);
    } catch (const SurfaceAllocationErrorT &) {
        // The picture shown before stays, and with it its range.
        host.SetScrollRange(previousRange);
        throw;
    }
    // Nothing but the scroll range is changed on the host before this point, so a failed
    // allocation has only that to restore.
    host.ClearPicture();
    host.EnableWrite();
    host.SetScrollPosition(0);
    lineStep = lines.step;

    canvas.SetBrushColor(Qt::white);
    canvas.FillRect(0, 0, size.width(), canvas.Size().height());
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
    const int x0 = canvas.PenPos().x();
    TextAtPen("X" + std::to_string(k));
    if (negated)
        DrawNegationBar(x0);
}

void FormulaSurfaceT::DrawNegationBar(int x0)
{
    const QPoint pen = canvas.PenPos();
    canvas.MoveTo(pen.x(), pen.y());
    canvas.LineTo(x0, pen.y());
    // The pen returns to the right end of the bar, so the next sign or literal continues after the
    // text.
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
    canvas.MoveTo(pen.x() + SignAdvance, pen.y());
}

void FormulaSurfaceT::NextLine(int step) { canvas.MoveTo(LeftMargin, canvas.PenPos().y() + step); }

bool FormulaSurfaceT::StopAtCap(int64_t termsLeft, const char *noun)
{
    // A last term needs no line below it and is always drawn. Otherwise the notice takes this
    // term's own place, so termsLeft counts it too. The test uses the step given to
    // PrepareSurface; callers must move down by the same step.
    if (termsLeft <= 1 || LineFits(int64_t{canvas.PenPos().y()} + lineStep))
        return false;
    TextAtPen("... " + std::to_string(termsLeft) + " more " + noun + " not drawn.");
    return true;
}

void FormulaSurfaceT::GrowSurface(int64_t range)
{
    const int capped = CapRange(range);
    host.SetScrollRange(capped);
    const QSize size = host.ImageSize();
    const int height = std::min(size.height(), MaxSurfaceHeight);
    // Once the scroll bar shows, the image is narrower; the drawing keeps its
    // left edge there.
    if (height > canvas.Size().height())
        canvas.ResizeSurface(size.width(), height, capped);
}

void FormulaSurfaceT::Finish()
{
    // This may run many times for one drawing: Repaint calls it to show an unfinished surface, and
    // drawing then goes on.
    host.SetPicture(canvas.Image());
    host.PictureChanged();
}

void FormulaSurfaceT::Repaint()
{
    Finish();
    host.Repaint();
}
