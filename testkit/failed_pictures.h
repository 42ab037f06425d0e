#pragma once

#include <string>

// Where a failed comparison keeps its pictures for a look: the folder
// failed-frames/PROGRAM/NAME in the tests' build tree, beside the window
// tests' failures, and never under TMPDIR, which holds each run's scratch
// and is emptied after it. Removes what an earlier run kept there, so that it
// shows this run's failure alone; whoever saves the first picture makes it.
std::string failedPicturesFolder(const std::string& name);
