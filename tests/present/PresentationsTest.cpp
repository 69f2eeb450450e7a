#include <QChar>
#include <QString>

#include <set>
#include <sstream>

#include "tests/present/PresentFixture.h"

namespace {

TEST(Presentations, NamesMenuItemsAndMnemonicsAreEachOne)
{
    std::set<std::string_view> names, actions;
    std::set<QChar> mnemonics;
    for (const PresentationT &presentation : Presentations()) {
        SCOPED_TRACE(presentation.name);
        EXPECT_TRUE(names.insert(presentation.name).second);
        EXPECT_TRUE(actions.insert(presentation.actionName).second);
        EXPECT_TRUE(presentation.actionName.starts_with("mi"));
        const QString text = QString::fromUtf8(presentation.menuText);
        ASSERT_EQ(text.count('&'), 1);
        const qsizetype at = text.indexOf('&');
        ASSERT_LT(at + 1, text.size());
        EXPECT_TRUE(mnemonics.insert(text[at + 1].toUpper()).second) << "one key reaches one item";
        EXPECT_EQ(FindPresentation(presentation.name), &presentation);
    }
    EXPECT_EQ(FindPresentation("dsnf"), nullptr);
    EXPECT_EQ(FindPresentation(""), nullptr);
}

// The window disables an item past its limit: at the limit the presentation
// draws the table, one variable past it, it only says it cannot.
TEST(Presentations, AnItemsLimitIsWhereItsPresentationRefuses)
{
    int limited = 0;
    for (const PresentationT &presentation : Presentations()) {
        if (presentation.maxVarCount == 0)
            continue;
        SCOPED_TRACE(presentation.name);
        ++limited;
        const std::string title = PresentationTitle(presentation);
        for (const int32_t n : {presentation.maxVarCount, presentation.maxVarCount + 1}) {
            TruthTableT table;
            table.Reset(n);
            table.SetValue(0, true);
            DerivedResultsT derived;
            std::string text;
            ASSERT_TRUE(WritePresentation(presentation, table, derived, PlainTextSyntax, text) ||
                        n > presentation.maxVarCount);
            if (n <= presentation.maxVarCount) {
                EXPECT_EQ(UnavailableText(presentation, table), "");
                EXPECT_EQ(text.find("needs at most"), std::string::npos) << text;
            } else {
                EXPECT_EQ(UnavailableText(presentation, table),
                          title + ": at most " + std::to_string(presentation.maxVarCount) + " variables");
                EXPECT_EQ(text, TooManyVariablesText(title, presentation.maxVarCount, n)) << text;
            }
        }
    }
    EXPECT_EQ(limited, 5) << "MDNF, the minimal forms, the map and the chart";
}

// The status tips: one line, after the item's name.
TEST(Presentations, EachSaysInOneLineWhatItDraws)
{
    std::set<std::string_view> summaries;
    for (const PresentationT &presentation : Presentations()) {
        SCOPED_TRACE(presentation.name);
        const std::string title = PresentationTitle(presentation);
        EXPECT_EQ(title.find('&'), std::string::npos);
        EXPECT_TRUE(presentation.summary.starts_with(title + ": ")) << presentation.summary;
        EXPECT_EQ(presentation.summary.find('\n'), std::string_view::npos);
        EXPECT_LE(presentation.summary.size(), 100u) << "a status bar's line";
        EXPECT_TRUE(summaries.insert(presentation.summary).second);
    }
}

class EveryPresentation : public SurfaceFixture, public testing::WithParamInterface<PresentationT> {
protected:
    // The range the first surface was made for, read off the trace.
    int FirstRange() const
    {
        std::istringstream first(trace.Lines().at(0));
        std::string word;
        int width = 0, height = 0, range = -1;
        first >> word >> width >> height >> range;
        EXPECT_EQ(word, "surface");
        return range;
    }
};

// Two rows with F = 1 and six with F = 0: the range of 20 px a term tells
// which rows a presentation counted. The table is made from a formula, for
// the presentation of the formula, which is one line whatever the rows.
TEST_P(EveryPresentation, CountsTheRowsOfItsTermValue)
{
    SetFormula("¬X2 ∧ X3", 3);
    ASSERT_EQ(table.CountValue(true), 2);
    ASSERT_TRUE(table.Value(1) && table.Value(5));
    DrawForm(GetParam());
    // Terms that are no rows are counted by the presentation itself.
    const int64_t terms = GetParam().termCount ? TermCount(GetParam(), table, derived) : GetParam().termValue ? 2 : 6;
    EXPECT_EQ(FirstRange(), 20 * terms + 40);
    EXPECT_TRUE(host.WriteEnabled());
    EXPECT_FALSE(host.Picture().isNull()) << "the surface is handed to the host at the end";
}

// Nothing of one presentation carries over into the next.
TEST_P(EveryPresentation, ReplacesWhateverWasDrawnBefore)
{
    // 01101001, and a formula for the presentation of it.
    SetFormula("X1 ⊕ X2 ⊕ X3");
    for (const PresentationT &before : Presentations()) {
        SCOPED_TRACE(before.name);
        DrawForm(before);
        trace.Clear();
        DrawForm(GetParam());
        const QImage afterBoth = host.Picture();

        TraceT freshTrace;
        HeadlessHostT freshHost(&freshTrace);
        FormulaSurfaceT fresh(freshHost, pictures, table);
        fresh.Canvas().SetTrace(&freshTrace);
        ::DrawForm(fresh, GetParam());
        EXPECT_EQ(afterBoth, freshHost.Picture());
        EXPECT_EQ(host.ScrollRange(), freshHost.ScrollRange());
        EXPECT_EQ(trace.Lines(), freshTrace.Lines());
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPresentation, testing::ValuesIn(Presentations()), [](const auto &testCase) {
    std::string name(testCase.param.name);
    std::erase(name, '-');
    return name;
});

} // namespace
