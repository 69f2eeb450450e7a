#include "render/MdnfReport.h"

#include "describe/MdnfFormulas.h"
#include "minimise/MdnfRun.h"

#include <algorithm>

namespace {

constexpr const char *Title = "Creating MDNF Presentation:";
// Room the surface keeps below the top of its last line.
constexpr int BottomMargin = 30;

// A list's lines; a list within the variative bound, or of the primes of
// sixteen variables, has far fewer than INT32_MAX.
int32_t LineCount(const std::vector<CubeT> &list) { return static_cast<int32_t>(list.size()); }

// A titled list of the report: the title at (10, top), the list from
// (20, top + LineStep), one member a line.
struct SectionT {
    int64_t top;
    int32_t lines;

    int64_t ListTop() const { return top + LineStep; }
    // The top of the list's last line.
    int64_t Bottom() const { return ListTop() + int64_t{LineStep} * (lines > 0 ? lines - 1 : 0); }
    // A section of `count` lines right under this one as planned.
    SectionT Below(int32_t count) const { return {Bottom() + LineStep, count}; }
};

// One run of the report: the minimisation's steps, each announced by a
// progress line that is on screen while the step computes, and the lists they
// give, in titled sections one under the other.
class MdnfReportT {
public:
    explicit MdnfReportT(FormulaSurfaceT &surface) : surface(surface), canvas(surface.Canvas()), run(surface.Table()) {}

    void Draw()
    {
        if (run.Refuses() && surface.Table().CountValue(true) > 0) {
            DrawRefusal();
            return;
        }
        const SurfaceDrawingT drawing = surface.PrepareSurface(Title, true);
        canvas.MoveTo(20, 30);
        if (drawing.Terms() == 0) {
            surface.TextAtPen("No MDNF Presentation for Constant 0.....");
            return;
        }
        run.SetErrorBox([this] { surface.ShowNonCovered(); });
        const int primesEnd = FindPrimes();
        const int necessaryTop = Minimise(primesEnd);
        DrawParts(necessaryTop);
    }

private:
    // One line of text: no surface as tall as the rows with F = 1 would make.
    void DrawRefusal() { surface.DrawRefusal(Title, run.RefusalText()); }

    // The implicants and their gluing, then the prime implicants drawn. Returns
    // the top of the primes' last line.
    int FindPrimes()
    {
        Progress(20, 30, "1) Creating Implicants...", [this] { run.CreateImplicants(); });
        Progress(20, 50, "2) Sticking Implicants...", [this] { run.StickImplicants(); });
        // The three progress lines of the next steps go under the primes.
        const SectionT primes{70, LineCount(run.SdnfList())};
        KeepOnSurface(primes.Bottom() + 3 * LineStep, ListRightEnd(run.SdnfList()));
        return DrawSection(primes.top, "SDNF Presentation:", [this] { DrawImplicantList(surface, run.SdnfList()); });
    }

    // The cover steps under the primes ending at primesEnd; a single prime is
    // its own cover. Returns the top of the necessary part's section.
    int Minimise(int primesEnd)
    {
        const bool minimise = run.SdnfList().size() > 1;
        TextAt(20, primesEnd + 20, "3) Minimising SDNF:");
        Progress(25, primesEnd + 40, "- Nessesary Part...", [this, minimise] {
            if (minimise)
                run.FindNecessaryPart();
        });
        Progress(25, primesEnd + 60, "- Variative Part...", [this, minimise] {
            if (minimise)
                run.FindVariativePart();
        });
        return primesEnd + 80;
    }

    // The necessary and the variative part, the surface grown once for both.
    void DrawParts(int necessaryTop)
    {
        const SectionT necessary{necessaryTop, LineCount(run.NecessaryList())};
        const int32_t variativeLines = run.VariativeBoundPassed() ? 1 : LineCount(run.VariativeList());
        const int64_t variativeEnd = run.VariativeBoundPassed() ? 20 + surface.TextAdvance(run.VariativeBoundText())
                                                                : ListRightEnd(run.VariativeList());
        KeepOnSurface(necessary.Below(variativeLines).Bottom(),
                      std::max(ListRightEnd(run.NecessaryList()), variativeEnd));

        const int necessaryEnd = DrawSection(necessary.top, "Nessesary Part of MDNF Presentation:", [this] {
            DrawImplicantList(surface, run.NecessaryList());
        });
        DrawSection(necessaryEnd + LineStep, "Variative Part of MDNF Presentation:", [this] {
            if (run.VariativeBoundPassed())
                surface.TextAtPen(run.VariativeBoundText());
            else
                DrawImplicantList(surface, run.VariativeList());
        });
    }

    // The line, on screen, while the step computes; "done." after it.
    template <typename StepF> void Progress(int x, int y, const char *text, StepF &&step)
    {
        TextAt(x, y, text);
        surface.Repaint();
        step();
        surface.TextAtPen("done.");
    }

    // The title at (10, top) and the list drawn from (20, top + LineStep).
    // Returns the top of the line the list ended on.
    template <typename DrawListF> int DrawSection(int64_t top, const char *title, DrawListF &&drawList)
    {
        // Tops come from the pen or from a plan that the surface was grown to
        // hold, so they lie within its height.
        const int y = static_cast<int>(top);
        TextAt(10, y, title);
        canvas.MoveTo(20, y + LineStep);
        drawList();
        return canvas.PenPos().y();
    }

    // Grows the surface, and the scroll range with it, when a line with its top
    // at lastTop would not lie on it, and widens it when a line reaches past
    // rightEnd; a report that fits keeps its range.
    void KeepOnSurface(int64_t lastTop, int64_t rightEnd)
    {
        if (lastTop + CanvasT::TextHeight > canvas.Size().height())
            surface.GrowSurface(lastTop + BottomMargin, rightEnd);
        else if (rightEnd > canvas.Size().width())
            surface.GrowSurface(surface.ScrollRange(), rightEnd);
    }

    // The rightmost point of DrawImplicantList's lines from x = 20.
    int64_t ListRightEnd(const std::vector<CubeT> &list) const
    {
        const int32_t n = run.VarCount();
        int64_t widest = 0;
        size_t left = list.size();
        for (const CubeT &implicant : list) {
            --left;
            int64_t end = 20 + (left > 0 ? FormulaSurfaceT::SignAdvance : 0);
            int literals = 0;
            for (int32_t k = 1; k <= n; ++k)
                if (implicant.care & (uint32_t{1} << (n - k))) {
                    end += surface.TextAdvance("X" + std::to_string(k));
                    ++literals;
                }
            end += (literals > 0 ? literals - 1 : 0) * FormulaSurfaceT::SignAdvance;
            widest = std::max(widest, literals > 0 ? end : 20 + surface.TextAdvance("Constant 1."));
        }
        return widest;
    }

    void TextAt(int x, int y, const std::string &text) { canvas.TextOut(x, y, text); }

    FormulaSurfaceT &surface;
    CanvasT &canvas;
    MdnfRunT run;
};

} // namespace

void DrawImplicantList(FormulaSurfaceT &surface, const std::vector<CubeT> &list)
{
    if (list.size() == 1 && list.front().care == 0) {
        surface.TextAtPen("Constant 1.");
        return;
    }
    const int32_t n = surface.Table().VarCount();
    auto left = static_cast<int64_t>(list.size());
    for (const CubeT &implicant : list) {
        if (surface.StopAtCap(left, "implicants"))
            return;
        --left;
        DescribeImplicant(surface, implicant, n);
        if (left > 0) {
            surface.DrawSign(SignT::Disj);
            surface.NextLine(LineStep);
        }
    }
}

void DrawMDNF(FormulaSurfaceT &surface) { MdnfReportT(surface).Draw(); }
