// How a command that works on the files ended (generate, resume, verify, split), as every front
// end reports it: the command line turns it into an exit code and a stream, the window into a
// message box. Each engine maps its own result to it once.
#pragma once

#include <string>

namespace tarn {

struct Outcome {
    enum class Kind {
        Done,     // ran to its end: `text` is the report
        Stopped,  // stopped on request: `text` is the stop notice
        Refused,  // did not start (an entry, nothing to resume, damaged files): why not
        Failed,   // a file could not be read or written: the file and the system's reason
        Wrong,    // verify found a fault: the first one, by line and byte
    };
    Kind kind = Kind::Failed;
    std::string text;
    std::string note;  // a remark beside the text, such as a cut last record left out; or empty
};

}  // namespace tarn
