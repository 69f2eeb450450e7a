#pragma once

#include <string>
#include <string_view>
#include <vector>

// The drawing operations of a surface as text, one line each, in drawing order:
//   surface W H RANGE | fill X0 Y0 X1 Y1 | text X Y ADVANCE "TEXT" |
//   line X0 Y0 X1 Y1 | sign NAME X Y | repaint |
//   pen #RRGGBB | shade X0 Y0 X1 Y1 #RRGGBB | frame X0 Y0 X1 Y1 WIDTH SIDES
// Tests and kiv-render compare these lines instead of glyph pixels, which
// differ between font versions.
class TraceT {
public:
    void Add(std::string line) { lines.push_back(std::move(line)); }
    const std::vector<std::string> &Lines() const { return lines; }
    void Clear() { lines.clear(); }
    // All lines, each ended by '\n'.
    std::string Text() const;

private:
    std::vector<std::string> lines;
};

// TEXT of a text line: in double quotes, with backslash, double quote and
// line feed written \\, \" and \n.
std::string QuoteTraceText(std::string_view text);
