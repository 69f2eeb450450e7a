/*
 * Runs the minimisation stage by stage and draws its report as it goes. A progress line is drawn
 * and repainted before its stage computes, and "done." is then written at the pen, so nothing may
 * move the pen in between. Room is made before each list is drawn, and whatever follows a list is
 * placed from where the pen ended.
 */
#include "MdnfReport.h"

#include "MdnfRun.h"

namespace {

constexpr int LineStep = 20;
// Room the surface keeps below the top of its last line.
constexpr int BottomMargin = 30;

// Gives the top of the last line: three lines from 90 end at 130. An empty list counts as one
// line, so the result never lies above firstTop.
int64_t ListBottom(int64_t firstTop, int32_t count)
{
    return firstTop + int64_t{LineStep} * (count > 0 ? count - 1 : 0);
}

void TextAt(FormulaSurfaceT &surface, int x, int y, const std::string &text) { surface.Canvas().TextOut(x, y, text); }

// Grows the surface, and the scroll range with it, when a line with its top
// at lastTop would not lie on it; a report that fits keeps its range.
void KeepOnSurface(FormulaSurfaceT &surface, int64_t lastTop)
{
    if (lastTop + CanvasT::TextHeight > surface.Canvas().Size().height())
        surface.GrowSurface(lastTop + BottomMargin);
}

} // namespace

void DrawImplicantList(FormulaSurfaceT &surface, const ImpListT &list)
{
    if (list.Count() == 1 && list.begin()->mask == 0) {
        surface.TextAtPen("Constant 1.");
        return;
    }
    int64_t left = list.Count();
    for (const ImplicantT &implicant : list) {
        // This comes before the decrement because StopAtCap counts the current implicant among
        // those left.
        if (surface.StopAtCap(left, "implicants"))
            return;
        --left;
        int drawn = 0;
        // Bit 7 stands for X1 and bit 0 for X8. The mask tells which variables occur, the value
        // which of them are plain: mask 0xC0 with value 0x80 gives X1 and a barred X2.
        for (int bit = 7; bit >= 0; --bit) {
            if (!(implicant.mask & (1 << bit)))
                continue;
            surface.DrawLiteral(8 - bit, !(implicant.value & (1 << bit)));
            // The implicant's count must equal the number of bits in its mask, since it decides
            // which literal is the last. After the last implicant left is 0, so no sign follows
            // and the pen stays on that line for the caller to read.
            if (++drawn < implicant.count) {
                surface.DrawSign(SignT::Conj);
            } else if (left > 0) {
                surface.DrawSign(SignT::Disj);
                surface.NextLine(LineStep);
            }
        }
    }
}

void DrawMDNF(FormulaSurfaceT &surface, const std::function<void()> &showErrorBox)
{
    const char *title = "Creating MDNF Presentation:";
    MdnfRunT run(surface.Table());
    CanvasT &canvas = surface.Canvas();
    // A table without rows at 1 passes on to the constant's own message below, even if the run
    // refuses it.
    if (run.Refuses() && surface.Table().CountValue(true) > 0) {
        // One line of text: no surface as tall as the rows with F = 1 would make.
        surface.PrepareSurfaceForTerms(title, 0);
        canvas.MoveTo(20, 30);
        surface.TextAtPen(run.RefusalText());
        surface.Finish();
        return;
    }
    const int64_t ones = surface.PrepareSurface(title, true);
    canvas.MoveTo(20, 30);
    if (ones == 0) {
        surface.TextAtPen("No MDNF Presentation for Constant 0.....");
        surface.Finish();
        return;
    }
    run.SetErrorBox(showErrorBox);

    TextAt(surface, 20, 30, "1) Creating Implicants...");
    surface.Repaint();
    run.CreateImplicants();
    surface.TextAtPen("done.");

    TextAt(surface, 20, 50, "2) Sticking Implicants...");
    surface.Repaint();
    run.StickImplicants();
    surface.TextAtPen("done.");

    // The primes and the progress lines under them must lie on the surface
    // before they are drawn.
    const int32_t primes = run.SdnfList().Count();
    // The 60 covers the three progress lines at 20, 40 and 60 below the list: with 3 primes the
    // list ends at 130 and the last progress line is at 190.
    KeepOnSurface(surface, ListBottom(90, primes) + 60);
    TextAt(surface, 10, 70, "SDNF Presentation:");
    canvas.MoveTo(20, 90);
    DrawImplicantList(surface, run.SdnfList());
    // Read from the pen, not computed, because the list may have stopped early at the height cap.
    const int y1 = canvas.PenPos().y();

    const bool minimise = primes > 1;
    TextAt(surface, 20, y1 + 20, "3) Minimising SDNF:");
    TextAt(surface, 25, y1 + 40, "- Nessesary Part...");
    surface.Repaint();
    if (minimise)
        run.FindNecessaryPart();
    surface.TextAtPen("done.");

    TextAt(surface, 25, y1 + 60, "- Variative Part...");
    surface.Repaint();
    if (minimise)
        run.FindVariativePart();
    surface.TextAtPen("done.");

    const int32_t necessary = run.NecessaryList().Count();
    // When the bound was passed, a single line of text stands in for the list.
    const int32_t variative = run.VariativeBoundPassed() ? 1 : run.VariativeList().Count();
    const int64_t y2Expected = ListBottom(int64_t{y1} + 100, necessary);
    // With y1 = 130, 2 necessary and 3 variative implicants, the first list ends at 250, the
    // second starts at 290 and ends at 330, which is the top that must fit.
    KeepOnSurface(surface, ListBottom(y2Expected + 40, variative));

    TextAt(surface, 10, y1 + 80, "Nessesary Part of MDNF Presentation:");
    canvas.MoveTo(20, y1 + 100);
    DrawImplicantList(surface, run.NecessaryList());
    const int y2 = canvas.PenPos().y();

    TextAt(surface, 10, y2 + 20, "Variative Part of MDNF Presentation:");
    canvas.MoveTo(20, y2 + 40);
    if (run.VariativeBoundPassed())
        surface.TextAtPen(run.VariativeBoundText());
    else
        DrawImplicantList(surface, run.VariativeList());
    surface.Finish();
}
