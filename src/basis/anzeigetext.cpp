/*
 * Control characters are replaced one for one, so length and positions stay: tab 0x09 becomes
 * 0x2409.
 */
#include "basis/anzeigetext.h"

QString Einzeilig(const QString &text)
{
    QString ergebnis = text;
    for (QChar &c : ergebnis) {
        const char16_t u = c.unicode();
        if (u < 0x20)
            c = QChar(char16_t(0x2400 + u));
        else if (u == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return ergebnis;
}
