#pragma once
#include <QString>

namespace qv {

// The key table and the macro slots the program keeps from one run to the next, in the
// profile's "hotkeys.dat" and "macros.dat". A damaged file is never trusted: it gives the
// default key table or empty slots, with a note in the error protocol.

// Once a run, at the first editor: the key table (the profile's, else the program's default),
// then the macros.
void LoadEditorExtras();
// Reads them again at the next LoadEditorExtras; for tests that start a new profile.
void ForgetEditorExtras();

// Each writes its whole file in one step and says so when that fails; false then.
bool SaveKeyTable();
bool SaveMacros();

QString hotkeysPath();
QString macrosPath();
QString defaultHotkeysPath();

}  // namespace qv
