// tests/database/gedcom/fuzz/kept_lines.h: whether a save kept what every line of the file it was
// loaded from held, but for the lines the load's exception report lists.
#pragma once

#include <string>
#include <string_view>

namespace gedcom_fuzz {

/// What of input the save lacks: the entries of input, one a line, that saved does not hold
/// (at most a few), or empty when it holds them all. report is the exception report of input's
/// load, savedReport that of saved's. Both files are read with the program's line reader, so
/// in any character set, and compared on what a writer must keep, whatever it may do in its
/// own right:
/// - the lines make fields as the loader makes them: a CONC or CONT line that the field above
///   it takes adds its value there, one it does not take (under a single-line field, or a lone
///   cross-reference) is a field of its own; each field is an entry: its record's tag, the tags
///   down to it, and its value without white space (values are cut anew into CONC and CONT
///   lines, blanks trimmed and tidied), "@@" read as "@"; entries are compared as a multiset,
///   since a record's fields are put in the table's order;
/// - a lone cross-reference counts as "@>" (records are renumbered): in a link of the table with
///   the blanks around it, in a field the table lacks only as its whole value; a name without
///   its slashes (a missing one is added); a date, age, number, rectangle or enumeration the
///   table reads, and the record's change date, which become the program's own forms, as the
///   line alone, whatever they hold; the header's FILE and CHAR lines are written anew;
/// - the BLOB lines of all multimedia records count as the characters they hold, all records
///   together: their text is cut anew, continuation records numbered anew and chained records
///   joined; so the level-0 lines of multimedia records without a value and their "Continued
///   in" lines are not compared, nor the other fields of a record that continues another's
///   data (the loader reports them, but for the format the chain's first record holds alike);
/// - a line the report lists is left out with the lines below it, but for those it lists as
///   kept ("l.N - Kept ...": a line it lists as kept in a user-defined field is read so) or as
///   loaded without their zero bytes; so is a text field's cross-reference the report names as
///   left out ("Reference to a skipped record left out with the lines below it: _X @F2@ ...",
///   control characters written as "\x" and two digits), and a structure the table writes only
///   with a field below it once the report left out all of them;
/// - identifiers are read as the loader reads them: each record type learns a prefix from the
///   first identifier met for it (a record's, or a link's until the first record teaches
///   another), and one of that prefix and a number names a record by the number ("S00001" is
///   S1); a cross-reference in a field the table lacks that names the records of one type is a
///   link; one naming none (or several types) is plain text when a record of the saved file
///   could carry it ("F12"), taking in the CONC and CONT lines below it, which it refused while
///   the file loaded (the lines below those are left out, and reported), else kept as read.
std::string LostLines(std::string_view input, std::string_view report, std::string_view saved,
                      std::string_view savedReport);

} // namespace gedcom_fuzz
