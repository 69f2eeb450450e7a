#include "tests/tools/RenderFixture.h"

#include <QFile>

#include <string>
#include <vector>

namespace {

// Segment a of a BCD-to-7-segment decoder: lit for the digits 0, 2, 3, 5, 6,
// 7, 8 and 9; the codes 10 to 15 never come, so their rows are don't-cares.
// Typed as a list, as a row of values, as a PLA and as a formula with a
// second formula for the open rows, it is one function, and every form of it
// uses the open rows the same way.
class DontCareExercise : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        WriteTable("listed.tab", "4 Ones 0 2 3 5 6 7 8 9 DontCares 10 11 12 13 14 15\n");
        WriteTable("values.tab", "4 All 1 0 1 1 0 1 1 1 1 1 - - - - - -\n");
        WriteTable("segment.pla", ".i 4\n.o 1\n.ilb d c b a\n.ob seg_a\n.type fd\n"
                                  "0000 1\n001- 1\n01-1 1\n011- 1\n100- 1\n1010 -\n1011 -\n11-- -\n.e\n");
    }

    // The arguments that give kiv-render the table, before FORM.
    std::vector<QStringList> Sources() const
    {
        return {{"listed.tab"},
                {"values.tab"},
                {"segment.pla"},
                {"--formula", "¬X2 ∧ ¬X4 ∨ X3 ∨ X2 ∧ X4 ∨ X1 ∧ ¬X2 ∧ ¬X3", "--dont-care", "X1 ∧ (X2 ∨ X3)"}};
    }

    std::string Picture(const QStringList &source, const char *form)
    {
        const std::string name = "picture-" + std::to_string(++pictures) + ".png";
        const RunT run = Run(source + QStringList{form, "-o", QString::fromStdString(name)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        QFile file(QString::fromStdString(Path(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    int pictures = 0;
};

TEST_F(DontCareExercise, EveryFormUsesTheOpenRowsWhicheverWayTheTableCame)
{
    struct FormT {
        const char *form;
        const char *text;
        const char *check;
    };
    const std::vector<FormT> forms = {
        {"MinDNF", "X1 ∨ X3 ∨ X2 ∧ X4 ∨ ¬X2 ∧ ¬X4\n", "Checked: equal to F on all 10 specified rows.\n"},
        {"MinCNF", "(¬X2 ∨ X3 ∨ X4) ∧ (X1 ∨ X2 ∨ X3 ∨ ¬X4)\n", "Checked: equal to F on all 10 specified rows.\n"},
        {"KMap", "X1 ∨ X3 ∨ X2 ∧ X4 ∨ ¬X2 ∧ ¬X4\n", "Checked: equal to F on all 10 specified rows.\n"},
        {"PrimeChart",
         "Prime implicants: X1 ∨ X3 ∨ X2 ∧ X4 ∨ ¬X2 ∧ ¬X4\nEssential primes: X1, X3, X2 ∧ X4, ¬X2 ∧ ¬X4\n"
         "First minimal DNF: X1 ∨ X3 ∨ X2 ∧ X4 ∨ ¬X2 ∧ ¬X4\n",
         "Checked: prime implicants and the first minimal DNF, each equal to F on all 10 specified rows.\n"},
        {"MDNF",
         "Prime implicants: ¬X2 ∧ ¬X4 ∨ X2 ∧ X4 ∨ X3 ∨ X1\nNecessary part: ¬X2 ∧ ¬X4 ∨ X3 ∨ X2 ∧ X4 ∨ X1\n"
         "Variative part: none\n",
         "Checked: prime implicants and necessary part, each equal to F on all 10 specified rows.\n"},
    };
    for (const FormT &f : forms) {
        SCOPED_TRACE(f.form);
        const std::string first = Picture(Sources()[0], f.form);
        EXPECT_FALSE(first.empty());
        for (const QStringList &source : Sources()) {
            SCOPED_TRACE(source.join(' ').toStdString());
            const RunT text = Run(source + QStringList{f.form, "--text"});
            EXPECT_EQ(text.exitCode, 0) << text.err;
            EXPECT_EQ(text.out, f.text);
            const RunT check = Run(source + QStringList{f.form, "--check"});
            EXPECT_EQ(check.exitCode, 0) << check.err;
            EXPECT_EQ(check.out, f.check);
            EXPECT_EQ(Picture(source, f.form), first) << "the same picture from every source";
        }
    }
}

// The PLA written of the exercise reads back as the same function, and the
// table file written of the PLA too.
TEST_F(DontCareExercise, WrittenFilesReadBackAsTheSameFunction)
{
    ASSERT_EQ(Run({"segment.pla", "--save-table", "again.pla", "DSNF", "--text"}).exitCode, 0);
    ASSERT_EQ(Run({"again.pla", "--save-table", "again.tab", "DSNF", "--text"}).exitCode, 0);
    for (const char *source : {"again.pla", "again.tab"}) {
        SCOPED_TRACE(source);
        for (const char *form : {"DSNF", "KSNF", "MinDNF", "MDNF"})
            EXPECT_EQ(Run({source, form, "--text"}).out, Run({"listed.tab", form, "--text"}).out) << form;
    }
}

// What needs every value says how many are missing, on standard error, and
// fails, for every kind of output.
TEST_F(DontCareExercise, FormsThatNeedEveryValueSayHowManyAreOpen)
{
    for (const char *form : {"ANF", "Properties"})
        for (const char *output : {"--text", "--check", "-o"}) {
            SCOPED_TRACE(std::string(form) + " " + output);
            QStringList args{"listed.tab", form, output};
            if (std::string(output) == "-o")
                args << "out.png";
            const RunT run = Run(args);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.err.find("this table has 6 don't-cares"), std::string::npos) << run.err;
        }
}

} // namespace
