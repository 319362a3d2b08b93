#include "dokument/zelleneingabe.h"

#include "dokument/hexcodec.h"

QString zuLangText()
{
    return QStringLiteral("Das Dokument kann nicht länger als 2147483647 Bytes (2 GiB - 1 Byte) "
                          "werden. Die Eingabe wurde nicht übernommen.");
}

QString falscheEingabeText()
{
    return QStringLiteral("False Eingabe - nur Ziffern von 0 bis 9 bzw. A,B,C,D,E,F eingegaben!");
}

QChar EingabeZeichen(QChar zeichen)
{
    if (zeichen >= QLatin1Char('a') && zeichen <= QLatin1Char('f'))
        return zeichen.toUpper();
    return zeichen;
}

HexEingabe HexEingabePruefen(const QString &text)
{
    HexEingabe e;
    e.falsch = (text.size() >= 1 && ZiffernWert(text.at(0)) < 0) || (text.size() >= 2 && ZiffernWert(text.at(1)) < 0);
    e.text = e.falsch ? text : text.left(2);
    if (!e.falsch && e.text.size() == 2)
        e.wert = HexWert(e.text);
    return e;
}

bool EingabeZuLang(const Zellenspeicher &s, int spalte, int zeile)
{
    const qint64 p = Gitter::positionHex(spalte, zeile);
    // Offsets count from 0, so the last allowed one is groessteLaenge - 1.
    return p >= Zellenspeicher::groessteLaenge && !s.hexTextAn(p - 1).isEmpty();
}

bool EingabePruefen(Zellenspeicher &s, int spalte, int zeile, const QString &vorher,
                    const std::function<void()> &falschMelden)
{
    const int vorgaengerSpalte = spalte == 1 ? Gitter::Spalten : spalte - 1;
    const int vorgaengerZeile = spalte == 1 ? zeile - 1 : zeile;
    if (vorgaengerZeile >= 1 && s.hexText(vorgaengerSpalte, vorgaengerZeile).isEmpty())
        s.setHexText(spalte, zeile, QString());

    const HexEingabe e = HexEingabePruefen(s.hexText(spalte, zeile));
    const bool falsch = e.falsch;
    if (!falsch && s.hexText(spalte, zeile) != e.text)
        s.setHexText(spalte, zeile, e.text);

    if (falsch) {
        // The message comes while the cell still shows what was typed.
        if (falschMelden)
            falschMelden();
        s.setHexText(spalte, zeile, vorher);
    } else {
        if (e.wert >= 0)
            s.setAsciiText(Gitter::zeichenSpalte(spalte), zeile, AsciiZeichen(static_cast<uint8_t>(e.wert)));
        else if (e.text.isEmpty())
            s.setAsciiText(Gitter::zeichenSpalte(spalte), zeile, QString());
    }

    if (!s.hexText(Gitter::Spalten, s.zeilenzahl() - 1).isEmpty())
        s.ZeileAnhaengen();
    return !falsch;
}

void ZelleAuffuellen(Zellenspeicher &s, int spalte, int zeile)
{
    if (spalte < 1 || zeile < 1)
        return;
    QString text = s.hexText(spalte, zeile);
    if (text.size() == 1) {
        text.prepend(QLatin1Char('0'));
        s.setAsciiText(Gitter::zeichenSpalte(spalte), zeile, AsciiZeichen(static_cast<uint8_t>(HexWert(text))));
    }
    s.setHexText(spalte, zeile, text);
}
