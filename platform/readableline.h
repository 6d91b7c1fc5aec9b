#pragma once

class QLineEdit;

// A one-line text box whose whole text a screen reader reads.
//
// The toolkit's own description of a line edit answers every question for the
// text's attributes with an empty run at the asked offset. A reader that
// splits the line at the caret into runs of one language (Orca does, to pick
// a voice for each) joins those empty runs into one that ends at the last
// character's offset and so speaks the line without its last character:
// "Unbekann" for "Unbekannt". This description gives one run over the whole
// text, which has no attributes of its own, and answers everything else as
// the toolkit's does.
void MakeLineReadable(QLineEdit* field);
