#include <QChar>
#include <QString>

#include <map>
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
        // The character after the ampersand is read next, so the ampersand may not come last.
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

// The most variables each presentation takes, where fewer than a table may
// have: the README and kiv-render --help list them.
const std::map<std::string_view, int32_t> Limits = {
    {"MDNF", 16}, {"MinDNF", 12}, {"MinCNF", 12}, {"KMap", 6}, {"PrimeChart", 8}};

class PresentationLimits : public SurfaceFixture, public testing::WithParamInterface<PresentationT> {};

// Past its limit a presentation declines the table in the words its drawing
// shows and its text gives; at its limit it takes the table.
TEST_P(PresentationLimits, DeclineInTheWordsTheDrawingShows)
{
    const PresentationT &presentation = GetParam();
    const auto limit = Limits.find(presentation.name);
    const int32_t max = limit == Limits.end() ? 0 : limit->second;
    EXPECT_EQ(presentation.maxVarCount, max);
    if (max == 0) {
        SetOnes(17, {0, 5});
        EXPECT_FALSE(PresentationLimit(presentation, table).Refuses());
        return;
    }
    SetOnes(max, {0, 5});
    EXPECT_FALSE(PresentationLimit(presentation, table).Refuses());
    EXPECT_FALSE(PresentationDeclines(presentation, table).Refuses());

    SetOnes(max + 1, {0, 5});
    const RefusalT declined = PresentationDeclines(presentation, table);
    ASSERT_TRUE(declined.Refuses());
    EXPECT_EQ(declined.reason, PresentationLimit(presentation, table).reason);
    EXPECT_NE(declined.reason.find(" needs at most " + std::to_string(max) + " variables; this table has " +
                                   std::to_string(max + 1) + "."),
              std::string::npos)
        << declined.reason;
    std::string text;
    EXPECT_FALSE(WritePresentation(presentation, table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, declined.reason);
    // Drawn all the same, its line of refusal is the same sentence.
    EXPECT_FALSE(PresentationRefusal(presentation, table).Refuses());
    DrawForm(presentation);
    EXPECT_NE(trace.Text().find("\"" + declined.reason + "\""), std::string::npos) << trace.Text();
}

INSTANTIATE_TEST_SUITE_P(Forms, PresentationLimits, testing::ValuesIn(Presentations()), [](const auto &testCase) {
    std::string name(testCase.param.name);
    std::erase(name, '-');
    return name;
});

class EveryPresentation : public SurfaceFixture, public testing::WithParamInterface<PresentationT> {
protected:
    // The range the first surface was made for, read off the trace.
    int FirstRange() const
    {
        // at(0) throws on an empty trace, so a draw that recorded nothing fails here.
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
