// records/dialogs/choice_fit.h: a dialog widened as it opens so that choices naming records show
// whole.
#pragma once

#include <initializer_list>

class CDialog;

/// Widens dialog, as far as the screen allows, by what the widest of the radio buttons `choices`
/// lacks to show its text whole: the controls `stretched` widen as much, and `centred` move by
/// half as much so that they stay centred.
void WidenForChoices(CDialog& dialog, std::initializer_list<int> choices,
                     std::initializer_list<int> stretched, std::initializer_list<int> centred);
