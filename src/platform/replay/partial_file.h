// The file a recording is written to until it is closed whole: PATH.partial,
// beside the name PATH it then takes. It is held locked while the recording
// lasts, so a second copy of the game recording to the same name is told at
// its start instead of writing into the first one's file. What an earlier
// game left there (cut short by a crash or a kill) is a game too: it is
// moved aside to PATH.partial.N, the first free number, never written over.
#pragma once

#include <string>

struct PartialFile {
    int descriptor = -1;   // open for writing and locked; -1 when it could not be had
    bool created = false;  // made by this recording; else an empty one was there
    std::string keptAside; // where an earlier game's cut recording went; "" when none was there
};

// Called as a recording starts: PATH.partial, empty and locked, or a
// descriptor of -1 with the reason in `why` (a copy of the game recording to
// it, not a regular file, the system's reason). A cut recording found there
// is moved aside first, whatever its bytes; an empty file is taken as it is.
PartialFile openPartialFile(const std::string& partial, std::string& why);

// A recording that never started: its files as they were before
// openPartialFile, the cut recording back at its name; closes the descriptor.
void givePartialFileBack(const std::string& partial, PartialFile& file);

// The copy of the game that holds this lock is the only one writing the file
// open at `descriptor`; the system drops it as the process ends, however it
// ends. False only when another copy holds it: a file system that cannot
// lock lets the recording go on unguarded rather than refuse it.
bool lockAsTheOnlyRecorder(int descriptor);
