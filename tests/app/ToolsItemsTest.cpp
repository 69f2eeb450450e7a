/*
 * Checks the Tools items of the running window against the list that Presentations() returns, so a
 * presentation added there is covered without a new test. A test starts the window, opens a small
 * table file and then looks up the QAction of a presentation by its object name. One test compares
 * enabled state and tips with the limits on the variable count, one checks the form of the
 * summaries, and one follows the check mark through drawing, reloading and opening another table.
 */
#include "tests/app/AppFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <map>
#include <string>

#include "describe/Presentations.h"

namespace {

class ToolsItemsTest : public AppFixture {
protected:
    // Needs a started window. The result is null when no action has that object name, and the
    // callers use it unchecked, so a presentation and its menu item must agree on the name.
    QAction *Item(const PresentationT &presentation)
    {
        return window->findChild<QAction *>(QString::fromUtf8(presentation.actionName));
    }
    // The object names of the checked Tools items.
    QStringList Checked()
    {
        // Collects every checked item instead of stopping at the first, so two marks at once fail
        // a comparison with a one-name list.
        QStringList checked;
        for (const PresentationT &presentation : Presentations())
            if (Item(presentation)->isChecked())
                checked << Item(presentation)->objectName();
        return checked;
    }
};

// An item that cannot draw the table is off and says why; the others say
// what they draw.
TEST_F(ToolsItemsTest, ItemsPastTheirLimitAreOffAndSayWhy)
{
    const std::string noFormula = "The table has no formula: it was read from a file or edited since.";
    const std::map<std::string, std::string> past6 = {{"miFormula", noFormula},
                                                      {"miKMap", "Karnaugh Map: at most 6 variables"}};
    // Each map copies the one before and adds to it, as an item past its limit stays off for
    // larger tables: at 13 variables past12 holds miFormula, miKMap, miPrimeChart and both minimal
    // forms.
    auto past8 = past6;
    past8["miPrimeChart"] = "Prime Chart: at most 8 variables";
    auto past12 = past8;
    past12["miMinDNF"] = "Minimal DNF: at most 12 variables";
    past12["miMinCNF"] = "Minimal CNF: at most 12 variables";
    auto past16 = past12;
    past16["miMDNF"] = "MDNF: at most 16 variables";
    const struct {
        int varCount;
        // Keyed by action name; an item not listed here must be enabled.
        std::map<std::string, std::string> off;
    } cases[] = {
        {1, {{"miFormula", noFormula}}},
        {6, {{"miFormula", noFormula}}},
        {7, past6},
        {8, past6},
        {9, past8},
        {12, past8},
        {13, past12},
        {16, past12},
        {17, past16},
        {20, past16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.varCount);
        Start();
        // One row with F = 1 is enough, since only the variable count differs between the cases.
        Open(WriteFile("t.tab", QByteArray::number(c.varCount) + " Ones 0"));
        for (const PresentationT &presentation : Presentations()) {
            QAction *item = Item(presentation);
            const auto off = c.off.find(std::string(presentation.actionName));
            SCOPED_TRACE(presentation.actionName);
            if (off == c.off.end()) {
                EXPECT_TRUE(item->isEnabled());
                EXPECT_EQ(item->statusTip().toStdString(), presentation.summary);
                EXPECT_EQ(item->toolTip(), item->statusTip());
            } else {
                EXPECT_FALSE(item->isEnabled());
                EXPECT_EQ(item->statusTip().toStdString(), off->second);
                EXPECT_EQ(item->toolTip().toStdString(), off->second);
            }
        }
    }
}

// Every item's status tip is one line that names its presentation.
TEST_F(ToolsItemsTest, EachStatusTipSaysInOneLineWhatItDraws)
{
    Start();
    Open(WriteFile("t.tab", "3 Ones 1"));
    EXPECT_EQ(Item(*FindPresentation("DSNF"))->statusTip(),
              "DSNF: the disjunction of the full conjunctions of the rows with F = 1");
    for (const PresentationT &presentation : Presentations()) {
        const std::string tip(presentation.summary);
        EXPECT_TRUE(tip.starts_with(PresentationTitle(presentation) + ": ")) << tip;
        // The separator takes two of the ten characters, so at least nine must follow it.
        EXPECT_GT(tip.size(), PresentationTitle(presentation).size() + 10) << tip;
        EXPECT_EQ(tip.find('\n'), std::string::npos) << tip;
    }
}

// One check mark, on the presentation drawn; none before the first drawing
// of a table.
TEST_F(ToolsItemsTest, TheCheckMarkFollowsThePresentationDrawn)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "3 Ones 1 2"));
    QActionGroup *group = w.findChild<QAction *>("miDSNF")->actionGroup();
    ASSERT_NE(group, nullptr);
    for (const PresentationT &presentation : Presentations())
        EXPECT_EQ(Item(presentation)->actionGroup(), group) << presentation.actionName;
    EXPECT_EQ(Checked(), QStringList{});
    Trigger("miDSNF");
    EXPECT_EQ(Checked(), QStringList{"miDSNF"});
    Trigger("miKMap");
    EXPECT_EQ(Checked(), QStringList{"miKMap"});
    // Chosen again, it stays checked.
    Trigger("miKMap");
    EXPECT_EQ(Checked(), QStringList{"miKMap"});
    Trigger("miReload");
    // A reload reads the same file again and keeps the mark, while opening another file clears it.
    EXPECT_EQ(Checked(), QStringList{"miKMap"});
    Open(WriteFile("u.tab", "3 Ones 4"));
    EXPECT_EQ(Checked(), QStringList{});
}

} // namespace
