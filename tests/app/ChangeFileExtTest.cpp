/*
 * Checks the exchange of a path's extension against a table of paths and expected results.
 */
#include <gtest/gtest.h>

#include "app/ChangeFileExt.h"

TEST(ChangeFileExt, ReplacesOrAppendsTheExtension)
{
    // Only the last dot after the last slash begins an extension: a.b.tab becomes a.b.bmp, while
    // the dot in table.v2/f belongs to the folder and .bmp is appended. A dot at the end is
    // replaced, not doubled.
    const struct {
        const char *path;
        const char *expected;
    } cases[] = {
        {"/home/u/parity.tab", "/home/u/parity.bmp"},
        {"/home/u/f.txt", "/home/u/f.bmp"},
        {"/home/u/f", "/home/u/f.bmp"},
        {"/home/u/table.v2/f", "/home/u/table.v2/f.bmp"},
        {"/home/u/table.v2/f.tab", "/home/u/table.v2/f.bmp"},
        {"/home/u/a.b.tab", "/home/u/a.b.bmp"},
        {"/home/u/f.", "/home/u/f.bmp"},
        {"f.tab", "f.bmp"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChangeFileExt(c.path, ".bmp").toStdString(), c.expected) << c.path;
}
