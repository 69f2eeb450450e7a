/*
 * Joins the recorded lines into one text, and escapes drawn texts so that a line feed cannot split
 * a trace line.
 */
#include "render/Trace.h"

std::string TraceT::Text() const
{
    std::string all;
    for (const std::string &line : lines) {
        all += line;
        all += '\n';
    }
    return all;
}

std::string QuoteTraceText(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        // Escaping the backslash itself keeps a literal \n apart from a line feed.
        case '\\': quoted += "\\\\"; break;
        case '"': quoted += "\\\""; break;
        case '\n': quoted += "\\n"; break;
        default: quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}
