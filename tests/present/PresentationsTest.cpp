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
