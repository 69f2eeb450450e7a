/*
 * Drives a truth table grid with synthetic key and mouse events and checks its cells, pixels,
 * scroll position, selection and signals. Tests build the grid through Show, which fills the
 * fixture's table, hands the grid a pointer to it and lets the layout settle; the event helpers
 * then act on that grid. RecordRequests has to follow Show, because it connects to the grid that
 * exists at that moment. Two row numberings meet here: table rows count from 0, grid rows from 1
 * with the header as row 0, so table row 2 is grid row 3.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <memory>
#include <optional>
#include <vector>

#include "app/TruthTableGrid.h"
#include "table/TruthTable.h"

namespace {

// A column's width and a row's height, each with its grid line.
constexpr int ColumnStep = TTruthTableGrid::DefaultColWidth + TTruthTableGrid::GridLineWidth;
// Grid row r starts at y = r * RowStep, the header being row 0, so 2 * RowStep + 3 is a point
// inside grid row 2. Column c likewise starts at c * ColumnStep, less the horizontal scroll while
// it is an argument.
constexpr int RowStep = TTruthTableGrid::DefaultRowHeight + TTruthTableGrid::GridLineWidth;
// The grid's size in the window from five variables on.
constexpr QSize WindowGrid(5 * ColumnStep, 424);

// A table of n variables whose F is 1 in the given rows only.
void MakeTable(TruthTableT &table, int n, std::initializer_list<int64_t> ones)
{
    // Reset comes first because it sets the number of variables, and with it which rows SetValue
    // may address.
    table.Reset(n);
    for (const int64_t row : ones)
        table.SetValue(row, true);
}

// Lets the scroll area show or hide its scroll bars, which it does later.
void Settle()
{
    // Handling one round of events can queue another, such as a resize after a scroll bar appears,
    // so a single pass might leave the viewport width unsettled.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Guards the picture comparisons: two blank images would be equal too, so a reference has to
// contain at least one dark pixel before a match with it means something.
bool HasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                return true;
    return false;
}

class GridTest : public testing::Test {
protected:
    // Replaces the grid with a new one over a refilled table; the selection then starts at grid
    // row 1, column 0. Connections made to the former grid are gone afterwards.
    TTruthTableGrid &Show(int n, std::initializer_list<int64_t> ones, QSize size = WindowGrid)
    {
        // The former grid goes first, since it still points at the table about to be refilled.
        grid.reset();
        MakeTable(table, n, ones);
        grid = std::make_unique<TTruthTableGrid>();
        grid->resize(size);
        grid->SetTable(&table);
        grid->show();
        Settle();
        return *grid;
    }

    // Sends a key press without a release straight to the grid. sendEvent returns after the event
    // is handled, so a test can check the result on the next line.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(grid.get(), &press);
    }

    // The point is in viewport coordinates, so the header and the scrolled position count: y below
    // RowStep hits the header. The press alone has to select, as no release follows.
    void Click(QPoint at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
    }

    // Sends the whole sequence a real double click produces: press, release, double click,
    // release. The first press thus selects the cell before the double click is handled. A release
    // has its button as the cause but no longer among those held down.
    void DoubleClick(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint global = grid->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, button, button, Qt::NoModifier);
        for (QMouseEvent *event : {&press, &release, &twice, &release})
            QApplication::sendEvent(grid->viewport(), event);
    }

    // Every request for a new F, as (grid row, value).
    std::vector<std::pair<int64_t, RowValueT>> &RecordRequests()
    {
        // The grid is also the context object, so the connection ends with it. A second call for
        // the same grid would record each request twice.
        QObject::connect(grid.get(), &TTruthTableGrid::functionValueRequested, grid.get(),
                         [this](int64_t row, RowValueT value) { requests.emplace_back(row, value); });
        // The reference stays live: later requests appear in it, and clearing the member empties
        // what the caller sees.
        return requests;
    }

    QScrollBar &Horizontal() { return *grid->horizontalScrollBar(); }
    int ViewWidth() const { return grid->viewport()->width(); }
    // Grabs the viewport alone, without the scroll bars, so x = 0 in the picture is the left edge
    // of the cells.
    QImage View() const { return grid->viewport()->grab().toImage(); }
    // Whether the current argument column is wholly in view, left of F.
    bool CurrentArgumentInView()
    {
        // Meant for argument columns. F is frozen and does not move with the scroll, so for its
        // column this position would be wrong.
        const int left = grid->Col() * ColumnStep - Horizontal().value();
        return left >= 0 && left + ColumnStep <= ViewWidth() - ColumnStep;
    }

    // The F column of a one-variable grid, which nothing scrolls: its header
    // and its third row (F = 1), which is not selected.
    struct FunctionPictureT {
        QImage header, one;
    };
    // Destroys the grid it draws, so a test calls it before its own Show. The size holds exactly
    // the header and two rows by two columns; table row 1 is drawn as grid row 2, while the
    // selection rests on grid row 1.
    FunctionPictureT ReferenceFunctionColumn()
    {
        Show(1, {1}, {2 * ColumnStep, 3 * RowStep});
        const QImage view = View();
        FunctionPictureT f{view.copy(ColumnStep, 0, ColumnStep, RowStep),
                           view.copy(ColumnStep, 2 * RowStep, ColumnStep, RowStep)};
        grid.reset();
        return f;
    }

    // Declared before the grid and so destroyed after it, which keeps the grid's pointer valid for
    // the grid's whole life.
    TruthTableT table;
    std::unique_ptr<TTruthTableGrid> grid;
    std::vector<std::pair<int64_t, RowValueT>> requests;
};

using RequestsT = std::vector<std::pair<int64_t, RowValueT>>;
constexpr RowValueT Zero = RowValueT::Zero, One = RowValueT::One, DontCare = RowValueT::DontCare;

TEST_F(GridTest, FunctionColumnStaysAtTheRightEdgeWhateverTheScroll)
{
    // Taken first, because it leaves no grid behind.
    const FunctionPictureT reference = ReferenceFunctionColumn();
    ASSERT_TRUE(HasInk(reference.header)) << "the header shows F";
    ASSERT_TRUE(HasInk(reference.one));

    Show(12, {1});
    ASSERT_TRUE(Horizontal().isVisible());
    // Twelve arguments share the view width less one column: 12 * ColumnStep - (ViewWidth() -
    // ColumnStep) gives the 13 * ColumnStep - ViewWidth() expected below.
    const int maximum = Horizontal().maximum();
    // Only the arguments scroll, in what F leaves of the width.
    EXPECT_EQ(maximum, 13 * ColumnStep - ViewWidth());
    const QImage start = View();
    // Covers both ends, the positions one pixel inside them, and offsets that leave a column cut
    // at F's left edge.
    for (const int scroll : {0, 1, 64, 65, maximum / 2, maximum - 1, maximum}) {
        SCOPED_TRACE(scroll);
        Horizontal().setValue(scroll);
        const QImage view = View();
        const int right = ViewWidth() - ColumnStep;
        EXPECT_EQ(view.copy(right, 0, ColumnStep, RowStep), reference.header);
        EXPECT_EQ(view.copy(right, 2 * RowStep, ColumnStep, RowStep), reference.one);
        // A column cut where it goes beneath F still ends in a grid line.
        const QRgb line = grid->palette().color(QPalette::Mid).rgb();
        EXPECT_EQ(view.pixel(right - 1, RowStep / 2), line);
        EXPECT_EQ(view.pixel(right - 1, 3 * RowStep + RowStep / 2), line);
        // A difference in the header is demanded only once a whole column has scrolled away; F is
        // left out of the comparison since it must not change.
        if (scroll >= ColumnStep) {
            EXPECT_NE(view.copy(0, 0, right, RowStep), start.copy(0, 0, right, RowStep)) << "the arguments scroll";
        }
    }
}

TEST_F(GridTest, FunctionColumnFollowsTheArgumentsWhenAllFit)
{
    const FunctionPictureT reference = ReferenceFunctionColumn();
    // Three columns leave room to spare in 400 pixels, so F is expected at 2 * ColumnStep,
    // directly after the arguments, and not at the right edge.
    Show(2, {1}, {400, 200});
    EXPECT_FALSE(Horizontal().isVisible());
    const QImage view = View();
    EXPECT_EQ(view.copy(2 * ColumnStep, 0, ColumnStep, RowStep), reference.header);
    EXPECT_EQ(view.copy(2 * ColumnStep, 2 * RowStep, ColumnStep, RowStep), reference.one);

    Click({3 * ColumnStep + 10, 2 * RowStep + 5}); // right of F: no cell
    // Row 1 and column 0 are the starting selection, so the click changed nothing.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 0);
}

TEST_F(GridTest, ColumnsThatFitNeedNoHorizontalScrollBar)
{
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // Exactly n arguments and F, with no pixel to spare: one pixel too many in the grid's own
        // sum would bring up the scroll bar.
        const int width = (n + 1) * ColumnStep;
        Show(n, {0}, {width, 424});
        EXPECT_FALSE(Horizontal().isVisible());
        EXPECT_EQ(Horizontal().maximum(), 0);
        EXPECT_EQ(ViewWidth(), width);
        // F's right grid line is the last pixel column, beside F's header.
        const QImage view = View();
        const QRgb line = grid->palette().color(QPalette::Mid).rgb();
        EXPECT_EQ(view.pixel(width - 1, RowStep / 2), line);
        // The header's fill right beside the line shows that the line is one pixel wide and is not
        // drawn twice.
        EXPECT_EQ(view.pixel(width - 2, RowStep / 2), grid->palette().color(QPalette::Button).rgb());
        EXPECT_EQ(view.pixel(width - 1, RowStep + RowStep / 2), line);
    }
}

TEST_F(GridTest, FourVariablesScrollOnlyWhatTheVerticalBarTakes)
{
    // Seventeen rows are taller than the window's grid: the vertical bar takes
    // its width from the arguments, and exactly that much of them scrolls.
    Show(4, {0});
    // Five columns fill the given width exactly, so without the vertical bar the maximum would be
    // 0.
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_EQ(Horizontal().maximum(), 5 * ColumnStep - ViewWidth());
    EXPECT_GT(Horizontal().maximum(), 0);
}

TEST_F(GridTest, KeysReachEveryColumnBesideTheFrozenOne)
{
    Show(12, {});
    Key(Qt::Key_End);
    // Columns count from 0, so with twelve arguments F is column 12 and the last argument column
    // 11.
    EXPECT_EQ(grid->Col(), 12);
    EXPECT_EQ(Horizontal().value(), Horizontal().maximum()) << "the last arguments beside F";
    Key(Qt::Key_Left);
    EXPECT_EQ(grid->Col(), 11);
    EXPECT_TRUE(CurrentArgumentInView());
    Key(Qt::Key_Home);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(Horizontal().value(), 0);

    for (int c = 1; c <= 12; ++c) {
        Key(Qt::Key_Right);
        ASSERT_EQ(grid->Col(), c);
        // F is skipped, as the helper judges arguments alone.
        if (c < 12) {
            EXPECT_TRUE(CurrentArgumentInView()) << c;
        }
    }
    // Pressing Right on F, the last column, must neither move the selection nor scroll the
    // arguments.
    const int scrollAtF = Horizontal().value();
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 12);
    EXPECT_EQ(Horizontal().value(), scrollAtF);
    for (int c = 11; c >= 0; --c) {
        Key(Qt::Key_Left);
        ASSERT_EQ(grid->Col(), c);
        EXPECT_TRUE(CurrentArgumentInView()) << c;
    }
    EXPECT_EQ(grid->Row(), 1) << "moving along the row keeps it";
}

TEST_F(GridTest, KeysMoveThroughTheRowsInEveryColumn)
{
    Show(12, {});
    // Whole rows below the header; the integer division drops a row cut at the bottom. A page key
    // moves by this count, from row 1 to 1 + visible.
    const int visible = (grid->viewport()->height() - RowStep) / RowStep;
    ASSERT_GT(visible, 1);
    Key(Qt::Key_End);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(grid->Row(), 1 + visible);
    EXPECT_EQ(grid->Col(), 12);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(grid->Row(), 1);
    Key(Qt::Key_End, Qt::ControlModifier);
    // Twelve variables give 2^12 = 4096 rows. With the last one at the bottom, the top row is 4096
    // - visible + 1.
    EXPECT_EQ(grid->Row(), 4096);
    EXPECT_EQ(grid->Col(), 12);
    EXPECT_EQ(grid->TopRow(), 4096 - visible + 1);
    // Home alone goes to the first column; with Control it goes to the first row and keeps the
    // column, here 1.
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->TopRow(), 1);
}

TEST_F(GridTest, ClicksSelectTheCellUnderThePointer)
{
    Show(12, {});
    const int functionLeft = ViewWidth() - ColumnStep;
    Click({functionLeft + 10, 3 * RowStep + 5});
    EXPECT_EQ(grid->Col(), 12);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(Horizontal().value(), 0) << "F is in view: the arguments stay";

    // With the arguments scrolled fully, a click on F must still give column 12, and one just left
    // of it column 11.
    Horizontal().setValue(Horizontal().maximum());
    Click({functionLeft + ColumnStep - 2, RowStep + 1});
    EXPECT_EQ(grid->Col(), 12);
    EXPECT_EQ(grid->Row(), 1);
    Click({functionLeft - 2, 2 * RowStep + 3});
    EXPECT_EQ(grid->Col(), 11) << "the last argument sits beside F";
    EXPECT_EQ(grid->Row(), 2);
    Click({5, 4 * RowStep + 3});
    // An argument is found by adding the scroll to x before dividing by the column step.
    EXPECT_EQ(grid->Col(), (5 + Horizontal().maximum()) / ColumnStep);
    EXPECT_EQ(grid->Row(), 4);

    // A column half beneath F comes out from under it.
    Horizontal().setValue(30);
    Click({functionLeft - 3, 2 * RowStep + 3});
    // The expected column uses the scroll of 30 at the time of the click, although selecting the
    // column then scrolls it into view.
    EXPECT_EQ(grid->Col(), (functionLeft - 3 + 30) / ColumnStep);
    EXPECT_TRUE(CurrentArgumentInView());

    Click({functionLeft + 10, 5}); // the header selects nothing
    // Row 2 is left from the click before.
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(GridTest, TellsEveryChangeOfTheSelectedRow)
{
    // The connection is made after Show, so the initial selection of row 1 is not among the rows
    // told.
    Show(3, {}, {4 * ColumnStep, 424});
    std::vector<int64_t> told;
    QObject::connect(grid.get(), &TTruthTableGrid::currentRowChanged, grid.get(), [&](int64_t row) {
        EXPECT_EQ(row, grid->Row()) << "told after the change";
        told.push_back(row);
    });

    Key(Qt::Key_Up); // already the first row
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_End);
    Click({10, 5 * RowStep + 3});
    Click({ColumnStep + 10, 5 * RowStep + 3}); // the same row, another column
    grid->SetCurrent(2, 7);
    grid->SetCurrent(0, 7);
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_PageDown); // already the last row
    Key(Qt::Key_Home, Qt::ControlModifier);
    // Down gives 2, the first click 5, SetCurrent 7, Control+End 8 and Control+Home 1. Moves
    // within a row or against an end tell nothing.
    EXPECT_EQ(told, (std::vector<int64_t>{2, 5, 7, 8, 1}));

    told.clear();
    TruthTableT other;
    MakeTable(other, 2, {3});
    grid->SetTable(&other); // the first row again, but of another table
    grid->SetCurrent(1, 4);
    // Also detaches the grid from the local table, which is destroyed before the fixture's grid.
    // The row becomes 0, and that change is told.
    grid->SetTable(nullptr);
    EXPECT_EQ(grid->Row(), 0);
    grid->SetCurrent(0, 2); // no table: nothing to select
    EXPECT_EQ(told, (std::vector<int64_t>{1, 4, 0}));
}

// 0 and 1 set F of the selected row, Space toggles it, in whichever column
// the selection is; the grid only asks, and the table stays as it was.
TEST_F(GridTest, KeysAskForANewFunctionValue)
{
    Show(3, {2}, {4 * ColumnStep, 424});
    // Since nothing here carries out a request, F keeps its value between keys: Space on grid row
    // 1 asks for 1, and the 0 key asks for 0 although F is 0 already.
    const RequestsT &asked = RecordRequests();
    Key(Qt::Key_Space);
    Key(Qt::Key_1);
    Key(Qt::Key_0);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Space); // row 3 is table row 2, F = 1
    Key(Qt::Key_End);
    Key(Qt::Key_1, Qt::KeypadModifier);
    Key(Qt::Key_0, Qt::ControlModifier);
    Key(Qt::Key_1, Qt::AltModifier);
    Key(Qt::Key_Space, Qt::ControlModifier);
    Key(Qt::Key_2);
    // The last four keys add nothing: 0, 1 and Space with Control or Alt, and the digit 2. The
    // keypad modifier does not stop a digit.
    EXPECT_EQ(asked, (RequestsT{{1, One}, {1, One}, {1, Zero}, {3, Zero}, {3, One}}));
    EXPECT_EQ(table.CountValue(true), 1);
    EXPECT_TRUE(table.Value(2));
    // Grid row 3 is table row 2, binary 010, so its first argument is 0.
    EXPECT_EQ(grid->Cell(0, 3), "0") << "the arguments stay";
}

TEST_F(GridTest, ADoubleClickSelectsTheRowAndTogglesItsFunctionValue)
{
    Show(3, {4}, {4 * ColumnStep, 424});
    const RequestsT &asked = RecordRequests();
    DoubleClick({10, 5 * RowStep + 3}); // row 5 is table row 4, F = 1
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(grid->Col(), 0);
    DoubleClick({3 * ColumnStep + 10, 2 * RowStep + 3}); // F of row 2
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 3);
    DoubleClick({10, 5}); // the header
    DoubleClick({10, 7 * RowStep + 3}, Qt::RightButton);
    // Row 5 held 1 and asks for 0, row 2 held 0 and asks for 1; the header and the right button
    // ask for nothing.
    EXPECT_EQ(asked, (RequestsT{{5, Zero}, {2, One}}));
    EXPECT_EQ(grid->Row(), 7) << "a right click still selects";
    EXPECT_EQ(table.CountValue(true), 1);
}

// - and x ask for a don't-care, shown as "-"; Space and a double click on a
// don't-care ask for 1, 0 and 1 for themselves.
TEST_F(GridTest, KeysAskForDontCares)
{
    Show(2, {1});
    table.SetDontCare(2);
    // The table was changed directly, behind the grid, so the grid has to be told to refresh its
    // cells.
    grid->UpdateCells();
    EXPECT_EQ(grid->Cell(2, 3), "-");
    EXPECT_EQ(grid->Cell(2, 2), "1");
    // An empty `asked` means the key must cause no request. Grid rows 1, 2 and 3 hold 0, 1 and a
    // don't-care, so the three Space cases cover each kind of value.
    struct CaseT {
        int64_t gridRow;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<RowValueT> asked;
    };
    const std::vector<CaseT> cases = {
        {1, Qt::Key_Minus, Qt::NoModifier, DontCare},
        {2, Qt::Key_Minus, Qt::KeypadModifier, DontCare},
        {1, Qt::Key_X, Qt::NoModifier, DontCare},
        {1, Qt::Key_X, Qt::ShiftModifier, DontCare},
        {3, Qt::Key_Space, Qt::NoModifier, One},
        {3, Qt::Key_0, Qt::NoModifier, Zero},
        {3, Qt::Key_1, Qt::NoModifier, One},
        {3, Qt::Key_Minus, Qt::NoModifier, DontCare},
        {2, Qt::Key_Space, Qt::NoModifier, Zero},
        {1, Qt::Key_Space, Qt::NoModifier, One},
        {1, Qt::Key_X, Qt::ControlModifier, std::nullopt},
        {1, Qt::Key_Minus, Qt::ControlModifier, std::nullopt},
        {1, Qt::Key_X, Qt::AltModifier, std::nullopt},
        {1, Qt::Key_Minus, Qt::MetaModifier, std::nullopt},
    };
    const RequestsT &asked = RecordRequests();
    for (const CaseT &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.gridRow << ", key " << c.key);
        // Each case starts from an empty record, so one unexpected request cannot spoil the cases
        // after it.
        requests.clear();
        grid->SetCurrent(2, c.gridRow);
        Key(c.key, c.modifiers);
        EXPECT_EQ(asked, (c.asked ? RequestsT{{c.gridRow, *c.asked}} : RequestsT{}));
    }
    requests.clear();
    DoubleClick({2 * ColumnStep + 10, 3 * RowStep + 3});
    EXPECT_EQ(asked, (RequestsT{{3, One}}));
    EXPECT_TRUE(table.IsDontCare(2)) << "the grid only asks";
}

TEST_F(GridTest, WithoutATableNothingIsAsked)
{
    Show(2, {});
    // Removed after Show, so the grid has had rows and a selection and must give them up; keys and
    // a double click then have no row to ask for.
    grid->SetTable(nullptr);
    const RequestsT &asked = RecordRequests();
    Key(Qt::Key_Space);
    Key(Qt::Key_1);
    DoubleClick({10, 2 * RowStep + 3});
    EXPECT_TRUE(asked.empty());
}

} // namespace
