#pragma once

#include <string_view>

// kiv-render's standard output, every write checked: the first failure is
// kept, and the end says it. A closed standard output is a failure too.

// Called first: a closed standard output is held open on /dev/null, so that
// no file opened later takes its number, and every write to it fails.
void GuardStandardOutput();
// Whether standard output was closed when kiv-render started.
bool StandardOutputClosed();
// Writes all of `text`; false, now and for every later write, once a write
// has failed.
bool WriteStandardOutput(std::string_view text);
// Flushes standard output; false, after saying why on standard error, when
// that or any write before it failed.
bool FinishStandardOutput();
