#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a line of an input script asks for.
enum class ScriptOp {
    Wait,         ///< wait SECONDS
    Frames,       ///< frames N
    Tap,          ///< tap X Y
    TapNode,      ///< tap-node PATTERN
    Press,        ///< press X Y [FINGER]
    Move,         ///< move X Y [FINGER]
    Release,      ///< release X Y [FINGER]
    Drag,         ///< drag X1 Y1 X2 Y2 SECONDS
    Pinch,        ///< pinch X Y FROM_DISTANCE TO_DISTANCE SECONDS
    Background,   ///< background
    Foreground,   ///< foreground
    Screenshot,   ///< screenshot FILE
    Dump,         ///< dump FILE
    ExpectNode,   ///< expect-node PATTERN
    ExpectNoNode, ///< expect-no-node PATTERN
    ExpectText,   ///< expect-text PATTERN TEXT
    WaitNode,     ///< wait-node PATTERN (until an active node matches; fails after 30 s)
    TapGui,       ///< tap-gui LABEL (an item of the debug overlay)
    ExpectGui,    ///< expect-gui LABEL
    Type,         ///< type TEXT (into the debug overlay's focused field)
    Mark,         ///< mark TEXT (a line on standard output, for timing a run from outside)
    Quit,         ///< quit
};

/// One parsed script line. Plain value.
struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;                ///< 1-based line number in the script
    std::string source;          ///< the line as written (trimmed), for messages
    std::vector<double> numbers; ///< coordinates, seconds, distances, frame counts in order
    int finger = 0;              ///< press/move/release
    std::string pattern;         ///< tap-node, expect-node, expect-text
    std::string argument;        ///< the file of screenshot/dump, the text of expect-text, type and
                                 ///< mark, the label of tap-gui and expect-gui
};

/// A parsed script, or every problem found (each "SOURCE:LINE: problem").
struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

/// Reads an input script: one command per line, blank lines and lines starting with '#'
/// skipped; `source` names the script in errors. Pure function.
ScriptParse parseScript(std::string_view text, const std::string& source);

/// The name of an operation as scripts write it ("tap-node").
std::string_view scriptOpName(ScriptOp op);

} // namespace engine
