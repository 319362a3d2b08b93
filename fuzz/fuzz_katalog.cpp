// The backup catalogue. Any bytes in backup.lis are read without a crash;
// written back in the file's own encoding, every line keeps its bytes
// exactly (NUL, invalid UTF-8 and unpaired surrogates included; only line
// ends become CR LF); the lines read, written in any other encoding
// (Windows-1252, UTF-8, UTF-16 LE/BE with their marks), read back as the
// same lines; and no line leads outside the backup folder.

#include "fuzzhilfe.h"

#include "backup/katalog.h"
#include "basis/skriptplattform.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

namespace {

SkriptPlattform *skript = nullptr;

// Whether every line is proper UTF-16 (no unpaired surrogate): only such
// text can be written in an encoding other than UTF-16 and come back.
bool gueltigesUnicode(const QStringList &zeilen)
{
    for (const QString &zeile : zeilen) {
        for (qsizetype i = 0; i < zeile.size(); ++i) {
            const QChar c = zeile.at(i);
            if (c.isHighSurrogate() && i + 1 < zeile.size() && zeile.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                return false;
        }
    }
    return true;
}

Katalog lesen()
{
    Katalog katalog;
    PRUEFEN(KatalogLesen(katalog).ok);
    return katalog;
}

const char *name(Katalogkodierung k)
{
    switch (k) {
    case Katalogkodierung::Ansi:
        return "Windows-1252";
    case Katalogkodierung::Utf8:
        return "UTF-8";
    case Katalogkodierung::Utf16LE:
        return "UTF-16LE";
    case Katalogkodierung::Utf16BE:
        return "UTF-16BE";
    }
    return "?";
}

// The catalogue written in 'kodierung' reads back as 'zeilen'; otherwise
// the first line that differs is shown.
void rundreise(Katalogkodierung kodierung, const QStringList &zeilen)
{
    PRUEFEN(KatalogSchreiben(Katalog{kodierung, zeilen, {}}).ok);
    const QStringList zurueck = lesen().zeilen;
    if (zurueck == zeilen)
        return;
    for (qsizetype i = 0; i < qMax(zeilen.size(), zurueck.size()); ++i) {
        const QString vorher = zeilen.value(i), nachher = zurueck.value(i);
        if (vorher != nachher || i >= zeilen.size() || i >= zurueck.size()) {
            std::fprintf(stderr, "written as %s, line %lld was \"%s\", read back \"%s\" (%lld lines, now %lld)\n",
                         name(kodierung), static_cast<long long>(i), vorher.toUtf8().toPercentEncoding(" /").constData(),
                         nachher.toUtf8().toPercentEncoding(" /").constData(),
                         static_cast<long long>(zeilen.size()), static_cast<long long>(zurueck.size()));
            break;
        }
    }
    PRUEFEN(zurueck == zeilen);
}

// The file as the program writes it back: the same mark, each line's code
// units unchanged, every line ended by CR LF; in UTF-16 an odd byte at the
// end, no whole code unit, stays the last byte.
QByteArray erwarteteBytes(QByteArray datei)
{
    int einheit = 1;
    bool gross = false;
    qsizetype marke = 0;
    if (datei.startsWith("\xEF\xBB\xBF")) {
        marke = 3;
    } else if (datei.startsWith("\xFF\xFE") || datei.startsWith("\xFE\xFF")) {
        marke = 2;
        einheit = 2;
        gross = datei.startsWith("\xFE\xFF");
    }
    QByteArray rest;
    if ((datei.size() - marke) % einheit != 0) {
        rest = datei.right(1);
        datei.chop(1);
    }
    const auto zeichen = [&](qsizetype i) -> unsigned {
        if (einheit == 1)
            return static_cast<unsigned char>(datei[i]);
        const auto a = static_cast<unsigned char>(datei[i]), b = static_cast<unsigned char>(datei[i + 1]);
        return gross ? (a << 8) | b : (b << 8) | a;
    };
    const QByteArray cr = einheit == 1 ? QByteArray("\r") : gross ? QByteArray("\0\r", 2) : QByteArray("\r\0", 2);
    const QByteArray lf = einheit == 1 ? QByteArray("\n") : gross ? QByteArray("\0\n", 2) : QByteArray("\n\0", 2);
    QByteArray bytes = datei.left(marke);
    qsizetype anfang = marke;
    qsizetype i = marke;
    while (i < datei.size()) {
        const unsigned c = zeichen(i);
        if (c != '\r' && c != '\n') {
            i += einheit;
            continue;
        }
        bytes += datei.mid(anfang, i - anfang) + cr + lf;
        if (c == '\r' && i + einheit < datei.size() && zeichen(i + einheit) == '\n')
            i += einheit;
        i += einheit;
        anfang = i;
    }
    if (anfang < datei.size())
        bytes += datei.mid(anfang) + cr + lf;
    return bytes + rest;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    skript = &fuzzumgebungAnlegen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const char *bytes = reinterpret_cast<const char *>(daten);
    const auto anzahl = static_cast<qsizetype>(groesse);
    dateiSetzen(katalogPfad(), bytes, anzahl);

    const Katalog gelesen = lesen();
    PRUEFEN(gelesen.zeilen == katalogDekodieren(QByteArray::fromRawData(bytes, anzahl)).zeilen);

    // The catalogue as the program writes it back after a change.
    rundreise(gelesen.kodierung, gelesen.zeilen);
    const QByteArray erwartet = erwarteteBytes(QByteArray(bytes, anzahl));
    const QByteArray geschrieben = katalogKodieren(gelesen);
    if (geschrieben != erwartet)
        std::fprintf(stderr, "written back as\n%s\nexpected\n%s\n", geschrieben.toHex(' ').constData(),
                     erwartet.toHex(' ').constData());
    PRUEFEN(geschrieben == erwartet);

    // The same lines in every encoding.
    if (gueltigesUnicode(gelesen.zeilen)) {
        for (const Katalogkodierung kodierung : {Katalogkodierung::Ansi, Katalogkodierung::Utf8,
                                                 Katalogkodierung::Utf16LE, Katalogkodierung::Utf16BE})
            rundreise(kodierung, gelesen.zeilen);
    }

    // A line names a backup file only by a plain name inside the folder,
    // and a source only by an absolute path.
    const QString ordner = QDir::cleanPath(backupOrdner());
    for (const QString &zeile : gelesen.zeilen) {
        const QString backup = backupPfadAusZeile(zeile);
        if (!backup.isEmpty()) {
            const QFileInfo info(backup);
            PRUEFEN(QDir::cleanPath(info.absolutePath()) == ordner);
            PRUEFEN(info.fileName() != QLatin1String(".") && info.fileName() != QLatin1String(".."));
            PRUEFEN(backup != katalogPfad());
        }
        const QString quelle = quellpfadAusZeile(zeile);
        PRUEFEN(quelle.isEmpty() || QDir::isAbsolutePath(quelle));
    }

    // Every failure above would have shown an error box.
    PRUEFEN(skript->protokoll.isEmpty());
    return 0;
}
