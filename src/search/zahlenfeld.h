#pragma once
class QLineEdit;
class QString;

// Puts Ablagewert(ablage) into 'feld' at the caret, replacing its selection;
// a clipboard of blanks and line ends only changes nothing.
void AblagewertEinfuegen(QLineEdit *feld, const QString &ablage);

// Makes the field's own ways of pasting the clipboard (Ctrl+V, Shift+Ins,
// "Einfügen" in its context menu) go through AblagewertEinfuegen.
void RandlosEinfuegen(QLineEdit *feld);
