// database/gedcom/kept_continuations.h: the CONC and CONT lines kept below a cross-reference in a
// text field, joined into its text once it is plain text.
#pragma once

#include <functional>
#include <string_view>

class CDataNode;
class CTextValueNode;

/// The node whose GEDCOM line holds a text field's value: a note record for its text, the field
/// itself otherwise.
CDataNode& LineOfText(CTextValueNode& text);

/// Once a text field's cross-reference has become plain text: each continuation line kept below
/// its line as a line of its own (a CONC or CONT the line allows, refused while the value was a
/// cross-reference; the line is a note record's for its text, the field's otherwise) is joined
/// into the text, in order, as the next load of the saved file joins it, so that a save writes
/// what that load reads back. A kept line that holds lines below it (no GEDCOM line belongs
/// there) is joined when linesBelow is given, which is told its tag before those lines go with
/// it; without linesBelow the joining stops before it. True when a line was joined.
bool JoinKeptContinuations(CTextValueNode& text,
                           const std::function<void(std::string_view tag)>& linesBelow);
