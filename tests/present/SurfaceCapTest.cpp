/*
 * Draws tables with just enough terms to fill the tallest surface, then with one more, and reads
 * the traced operations back to see where the texts stand. LineSlots computes how many lines fit,
 * and the parameterized tests take their term counts and expected positions from it. A last case
 * overflows the surface with a full table of 20 variables.
 */
#include <cstdio>

#include "describe/PerfectForms.h"
#include "describe/Presentations.h"
#include "tests/present/PresentFixture.h"

namespace {

// Tables whose terms outgrow the tallest surface.
class SurfaceHeightCap : public SurfaceFixture {};

// Where a presentation's lines stand and what its cap notice calls them.
struct CappedFormT {
    const char *name;
    int firstY;
    int step;
    const char *noun;
    const PresentationT &Presentation() const { return *FindPresentation(name); }
    friend void PrintTo(const CappedFormT &value, std::ostream *os) { *os << value.name; }
};

const CappedFormT cappedForms[] = {
    {"DSNF", 30, 20, "terms"},     {"KSNF", 30, 20, "terms"},   {"ISNF-1", 35, 25, "clauses"},
    {"ISNF-2", 35, 25, "clauses"}, {"Webb", 30, 25, "clauses"},
};

// The lines whose 13 px cell lies on the tallest surface.
int LineSlots(const CappedFormT &form)
{
    // With firstY 30 and step 20, a height of 100 would give (100 - 13 - 30) / 20 + 1 = 3 lines,
    // at 30, 50 and 70; one at 90 would end at 103.
    return (FormulaSurfaceT::MaxSurfaceHeight - 13 - form.firstY) / form.step + 1;
}

struct TextAtT {
    int x = 0;
    int y = 0;
    std::string text;
};

bool ParseText(const std::string &line, TextAtT &text)
{
    int advance = 0;
    int used = 0;
    // %n stores how many characters were read and does not count in the result, so success is 3;
    // the blank before it skips to the start of the text.
    if (std::sscanf(line.c_str(), "text %d %d %d %n", &text.x, &text.y, &advance, &used) != 3)
        return false;
    text.text = line.substr(used);
    return true;
}

class SurfaceCap : public SurfaceFixture, public testing::WithParamInterface<CappedFormT> {
protected:
    // A table of 12 variables with `terms` term rows, drawn.
    void Draw(int64_t terms)
    {
        const PresentationT &form = GetParam().Presentation();
        table.Reset(12, !form.termValue);
        // Spreads the terms evenly: 4 of them take rows 0, 1024, 2048 and 3072. The rows stay
        // distinct only up to 4096 terms.
        for (int64_t row = 0; row < terms; ++row)
            table.SetValue(row * 4096 / terms, form.termValue);
        DrawForm(form);
    }
    void ExpectNothingBelowTheSurface()
    {
        for (const std::string &line : trace.Lines()) {
            TextAtT text;
            if (ParseText(line, text)) {
                ASSERT_LE(text.y + 13, host.Picture().height()) << line;
            }
        }
    }
};

TEST_P(SurfaceCap, AllTermsThatFitAreDrawn)
{
    const int lineCount = LineSlots(GetParam());
    Draw(lineCount);
    EXPECT_LE(host.Picture().height(), FormulaSurfaceT::MaxSurfaceHeight);
    std::vector<int> termStarts;
    for (const std::string &line : trace.Lines()) {
        TextAtT text;
        // A line's first text stands at x 20, so this counts lines, not texts.
        if (ParseText(line, text) && text.x == 20) {
            termStarts.push_back(text.y);
            EXPECT_EQ(text.text.find("not drawn"), std::string::npos) << line;
        }
    }
    ASSERT_EQ(termStarts.size(), static_cast<size_t>(lineCount));
    EXPECT_EQ(termStarts.back(), GetParam().firstY + GetParam().step * (lineCount - 1));
    ExpectNothingBelowTheSurface();
}

TEST_P(SurfaceCap, TheLastLineSaysHowManyAreNotDrawn)
{
    const int lineCount = LineSlots(GetParam());
    // One term too many gives the last slot to the notice, so lineCount - 1 terms are drawn and 2
    // are left over.
    Draw(lineCount + 1);
    EXPECT_EQ(host.ScrollRange(), FormulaSurfaceT::MaxSurfaceHeight);
    EXPECT_EQ(host.Picture().height(), FormulaSurfaceT::MaxSurfaceHeight);
    const std::vector<std::string> &lines = trace.Lines();
    TextAtT note;
    ASSERT_TRUE(ParseText(lines.back(), note));
    EXPECT_EQ(note.x, 20);
    EXPECT_EQ(note.y, GetParam().firstY + GetParam().step * (lineCount - 1));
    EXPECT_EQ(note.text, std::string("\"... 2 more ") + GetParam().noun + " not drawn.\"");
    EXPECT_TRUE(lines[lines.size() - 2].starts_with("sign ")) << "the line above ends with its connective";
    ExpectNothingBelowTheSurface();
}

INSTANTIATE_TEST_SUITE_P(Forms, SurfaceCap, testing::ValuesIn(cappedForms), [](const auto &testCase) {
    std::string name = testCase.param.name;
    // GoogleTest allows only letters, digits and underscores here, so ISNF-1 becomes ISNF1.
    std::erase(name, '-');
    return name;
});

TEST_F(SurfaceHeightCap, DenseTableStopsAtTheCap)
{
    // Each of the 2^20 rows is a term; the notice counts all but the lineCount - 1 drawn.
    table.Reset(20, true);
    DrawForm("DSNF");
    const int lineCount = (FormulaSurfaceT::MaxSurfaceHeight - 13 - 30) / 20 + 1;
    EXPECT_EQ(host.ScrollRange(), FormulaSurfaceT::MaxSurfaceHeight);
    EXPECT_EQ(host.Picture().height(), FormulaSurfaceT::MaxSurfaceHeight);
    TextAtT note;
    ASSERT_TRUE(ParseText(trace.Lines().back(), note));
    EXPECT_EQ(note.y, 30 + 20 * (lineCount - 1));
    EXPECT_EQ(note.text, "\"... " + std::to_string((1 << 20) - (lineCount - 1)) + " more terms not drawn.\"");
}

} // namespace
