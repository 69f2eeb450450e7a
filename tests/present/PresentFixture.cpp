/*
 * Builds the trace lines that the drawing tests expect and fills the fixture's table. TextLine and
 * BarLine write single lines; ExpectedLineT chains them while moving a pen, so each call depends
 * on the calls before it. Tests compare these strings with the trace exactly, so coordinate order
 * and spacing count.
 */
#include "tests/present/PresentFixture.h"

#include "table/FormulaParser.h"
#include "table/FormulaProgram.h"

#include <QFont>
#include <QFontMetrics>

#include <bit>

int TextWidth(const std::string &text)
{
    QFont font("DejaVu Sans");
    // A size in pixels, unlike one in points, does not vary with the screen's resolution.
    font.setPixelSize(11);
    return QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
}

PicturesT TestPictures()
{
    // Each sign gets a colour of its own, so a mixed-up sign shows in the pixels.
    auto picture = [](QRgb colour) {
        QImage image(12, 13, QImage::Format_RGB32);
        image.fill(colour);
        return PictureT(image);
    };
    PicturesT pictures;
    pictures.StartPicture = picture(qRgb(200, 200, 0));
    pictures.SignConj = picture(qRgb(255, 0, 0));
    pictures.SignDisj = picture(qRgb(0, 160, 0));
    pictures.SignEquiv = picture(qRgb(0, 0, 255));
    pictures.SignImplic = picture(qRgb(255, 0, 255));
    pictures.SignPlus = picture(qRgb(0, 200, 200));
    pictures.SignPirs = picture(qRgb(128, 64, 0));
    pictures.SignShefer = picture(qRgb(64, 64, 64));
    return pictures;
}

std::string TextLine(int x, int y, const std::string &text)
{
    return "text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(TextWidth(text)) + " " +
           QuoteTraceText(text);
}

std::string BarLine(int x0, int y0, int x1, int y1)
{
    return "line " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " +
           std::to_string(y1);
}

std::vector<std::string> SurfaceStart(int width, int height, int range, const std::string &title)
{
    return {
        "surface " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(range),
        "fill 0 0 " + std::to_string(width) + " " + std::to_string(height),
        TextLine(10, 10, title),
    };
}

ExpectedLineT &ExpectedLineT::Text(const std::string &text)
{
    lines.push_back(TextLine(x, y, text));
    x += TextWidth(text);
    return *this;
}

ExpectedLineT &ExpectedLineT::Literal(int k, bool barred)
{
    // Text moves the pen, so the left end is kept first. If X1 is 14 px wide and starts at 20, the
    // bar runs from 34 back to 20.
    const int x0 = x;
    Text("X" + std::to_string(k));
    if (barred)
        lines.push_back(BarLine(x, y, x0, y));
    return *this;
}

ExpectedLineT &ExpectedLineT::Sign(const char *name)
{
    lines.push_back(std::string("sign ") + name + " " + std::to_string(x) + " " + std::to_string(y));
    x += 16;
    return *this;
}

ExpectedLineT &ExpectedLineT::Anchor()
{
    // Writes no line; until it is called, LongBar runs back to x = 0.
    anchor = x;
    return *this;
}

ExpectedLineT &ExpectedLineT::LongBar(int h) { return LongBarTo(anchor, h); }

ExpectedLineT &ExpectedLineT::LongBarTo(int x0, int h)
{
    lines.push_back(BarLine(x, y - h, x0, y - h));
    return *this;
}

void Append(std::vector<std::string> &to, const std::vector<std::string> &lines)
{
    to.insert(to.end(), lines.begin(), lines.end());
}

void SurfaceFixture::SetOnes(int n, std::initializer_list<int64_t> ones)
{
    table.Reset(n, false);
    for (int64_t row : ones)
        table.SetValue(row, true);
}

void SurfaceFixture::SetFormula(const std::string &text, int n)
{
    FormulaParseResultT parsed = ParseFormula(text, n);
    // A failed ASSERT leaves only this helper, so the calling test goes on with the table it had.
    ASSERT_FALSE(parsed.parseFailed) << parsed.error;
    MakeFormulaTable(std::move(parsed.formula), table);
}

void SurfaceFixture::SetColumn(const std::string &column)
{
    // The length must be a power of two, as its trailing zero bits give n: "0110" has length 4, so
    // n = 2.
    const int n = std::countr_zero(column.size());
    table.Reset(n, false);
    for (size_t row = 0; row < column.size(); ++row)
        table.SetValue(static_cast<int64_t>(row), column[row] == '1');
}
