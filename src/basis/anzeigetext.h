#pragma once
#include <QString>

// A text for one line of the screen (a status bar field, a window caption):
// the control characters U+0000 to U+001F and U+007F, which a file name may
// hold, become their visible symbols (U+2400 to U+241F and U+2421: a line
// feed shows as "␊", a tab as "␉"), so that the line stays one line and the
// character can still be seen. Every other character stays as it is.
QString Einzeilig(const QString &text);
