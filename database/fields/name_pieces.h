// database/fields/name_pieces.h: the pieces of a personal name (NPFX, GIVN, SPFX, SURN, NSFX)
// following an edit of the name, so that no other program reads the old name from them.
#pragma once

#include <string_view>

class CDataNode;

/// Brings the pieces under name along when its text changes from oldName to newName. Each
/// name is split into its given, surname and suffix parts (SplitName); a piece and a part are
/// compared as lists of words, commas and white space both separating words, without regard to
/// case, so GIVN "John, Fitzgerald" agrees with the given part John Fitzgerald and SURN KENNEDY
/// with the surname Kennedy. A piece agrees with the old name when:
/// - NPFX: its words begin the given part; GIVN: its words are the rest of the given part
///   (all of it when the NPFX does not agree or is missing);
/// - SPFX and SURN: the same within the surname part;
/// - NSFX: its words are the suffix part.
/// A piece that agreed takes the words that stand in its place in the new name: an NPFX or
/// SPFX keeps its place while the new part begins with its words, else it is emptied (and
/// the whole new part goes to the GIVN or SURN). The new words are joined by ", " when the
/// piece had a comma, else by blanks, and upper-cased when the piece was in capitals while its
/// part was not. A piece whose words are unchanged, an empty piece, and one that said
/// something else than the old name are left as they are. Changed pieces are marked changed.
void FollowNameEdit(CDataNode& name, std::string_view oldName, std::string_view newName);
