#include "backup/katalog.h"

#include "basis/abschliessen.h"
#include "basis/iofehler.h"
#include "basis/plattform.h"
#include "basis/programmordner.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

namespace {

const QByteArray bomUtf8("\xEF\xBB\xBF");
const QByteArray bomUtf16LE("\xFF\xFE");
const QByteArray bomUtf16BE("\xFE\xFF");

const QString katalogName = QStringLiteral("backup.lis");
// Between the backup name and the source path: a tab, eight spaces, a tab.
const QString Trenner = QStringLiteral("\t        \t");

// Windows-1252 both ways. The table is built once from the system's codec;
// encoding goes through the table so that a character the code page lacks
// is noticed (the codec would silently put SUB (0x1A) in its place).
struct AnsiTabelle {
    std::array<char16_t, 256> zuUnicode{};
    QHash<char16_t, char> zuAnsi;

    AnsiTabelle()
    {
        QByteArray alle(256, '\0');
        for (int i = 0; i < 256; ++i)
            alle[i] = static_cast<char>(i);
        QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
        QString text;
        if (decoder.isValid())
            text = decoder.decode(alle);
        if (text.size() != 256) // no codec available: Latin-1 is the nearest
            text = QString::fromLatin1(alle);
        for (int i = 0; i < 256; ++i) {
            zuUnicode[i] = text.at(i).unicode();
            zuAnsi.insert(zuUnicode[i], static_cast<char>(i));
        }
    }
};

const AnsiTabelle &ansi()
{
    static const AnsiTabelle tabelle;
    return tabelle;
}

QString ansiDekodieren(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(ansi().zuUnicode[static_cast<unsigned char>(bytes[i])]);
    return text;
}

// The lines with CR LF in Windows-1252; nothing when a character is not in
// the code page.
std::optional<QByteArray> ansiKodieren(const QStringList &zeilen)
{
    qsizetype laenge = 0;
    for (const QString &zeile : zeilen)
        laenge += zeile.size() + 2;
    QByteArray bytes(laenge, Qt::Uninitialized);
    char *ziel = bytes.data();
    const QHash<char16_t, char> &tabelle = ansi().zuAnsi;
    for (const QString &zeile : zeilen) {
        for (const QChar c : zeile) {
            const auto stelle = tabelle.constFind(c.unicode());
            if (stelle == tabelle.constEnd())
                return std::nullopt;
            *ziel++ = *stelle;
        }
        *ziel++ = '\r';
        *ziel++ = '\n';
    }
    return bytes;
}

bool beginntMitMarke(const QByteArray &bytes)
{
    return bytes.startsWith(bomUtf8) || bytes.startsWith(bomUtf16LE) || bytes.startsWith(bomUtf16BE);
}

QString dekodieren(QByteArrayView bytes, QStringConverter::Encoding kodierung)
{
    // Stateless: an incomplete sequence at the end becomes a replacement
    // character instead of vanishing; a second mark is kept as text.
    QStringDecoder decoder(kodierung, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// The lines, each followed by CR LF, behind the mark, encoded straight
// into one buffer.
QByteArray kodieren(const QStringList &zeilen, QStringConverter::Encoding kodierung, const QByteArray &marke)
{
    const QStringView ende = u"\r\n";
    QStringEncoder encoder(kodierung, QStringConverter::Flag::Stateless);
    qsizetype platz = marke.size();
    for (const QString &zeile : zeilen)
        platz += encoder.requiredSpace(zeile.size()) + encoder.requiredSpace(ende.size());
    QByteArray bytes(platz, Qt::Uninitialized);
    char *ziel = std::copy(marke.cbegin(), marke.cend(), bytes.data());
    for (const QString &zeile : zeilen) {
        ziel = encoder.appendToBuffer(ziel, zeile);
        ziel = encoder.appendToBuffer(ziel, ende);
    }
    bytes.truncate(ziel - bytes.constData());
    return bytes;
}

// errno is the system's reason when the failing call set it; Qt refuses some
// cases (a folder, a write-protected target) without a system call.
int fehlernummer(int gemeldet, const QString &pfad)
{
    if (gemeldet != 0)
        return gemeldet;
    const QFileInfo info(pfad);
    if (info.isDir())
        return EISDIR;
    if (!info.exists())
        return ENOENT;
    return EIO;
}

} // namespace

QString backupOrdner()
{
    return programmOrdner() + QStringLiteral("/BACKUP");
}

QString katalogPfad()
{
    return backupOrdner() + QLatin1Char('/') + katalogName;
}

Katalog katalogDekodieren(const QByteArray &inhalt)
{
    Katalog katalog;
    QString text;
    if (inhalt.startsWith(bomUtf8)) {
        katalog.kodierung = Katalogkodierung::Utf8;
        text = dekodieren(QByteArrayView(inhalt).sliced(bomUtf8.size()), QStringConverter::Utf8);
    } else if (inhalt.startsWith(bomUtf16LE)) {
        katalog.kodierung = Katalogkodierung::Utf16LE;
        text = dekodieren(QByteArrayView(inhalt).sliced(bomUtf16LE.size()), QStringConverter::Utf16LE);
    } else if (inhalt.startsWith(bomUtf16BE)) {
        katalog.kodierung = Katalogkodierung::Utf16BE;
        text = dekodieren(QByteArrayView(inhalt).sliced(bomUtf16BE.size()), QStringConverter::Utf16BE);
    } else {
        text = ansiDekodieren(inhalt);
    }

    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);

    qsizetype anfang = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            ++i;
            continue;
        }
        katalog.zeilen.append(text.mid(anfang, i - anfang));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        ++i;
        anfang = i;
    }
    if (anfang < text.size())
        katalog.zeilen.append(text.mid(anfang));
    return katalog;
}

QByteArray katalogKodieren(const Katalog &katalog)
{
    switch (katalog.kodierung) {
    case Katalogkodierung::Utf8:
        return kodieren(katalog.zeilen, QStringConverter::Utf8, bomUtf8);
    case Katalogkodierung::Utf16LE:
        return kodieren(katalog.zeilen, QStringConverter::Utf16LE, bomUtf16LE);
    case Katalogkodierung::Utf16BE:
        return kodieren(katalog.zeilen, QStringConverter::Utf16BE, bomUtf16BE);
    case Katalogkodierung::Ansi:
        break;
    }
    // Windows-1252 only where it reads back as written: every character
    // must be in the code page, and the first bytes must not look like a
    // byte-order mark (a first name beginning with "ÿþ", "þÿ" or "ï»¿").
    // Otherwise the whole catalogue goes to UTF-8 with its mark, which the
    // reader keeps from then on.
    if (std::optional<QByteArray> bytes = ansiKodieren(katalog.zeilen); bytes && !beginntMitMarke(*bytes))
        return *bytes;
    return kodieren(katalog.zeilen, QStringConverter::Utf8, bomUtf8);
}

bool KatalogLesen(Katalog &katalog)
{
    const QString pfad = katalogPfad();
    QFile datei(pfad);
    errno = 0;
    if (!datei.open(QIODevice::ReadOnly)) {
        plattform().anwendungsFehler(oeffnenFehlerText(pfad, fehlernummer(errno, pfad)));
        return false;
    }
    errno = 0;
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError) {
        plattform().anwendungsFehler(oeffnenFehlerText(pfad, errno != 0 ? errno : EIO));
        return false;
    }
    katalog = katalogDekodieren(inhalt);
    return true;
}

bool KatalogSchreiben(const Katalog &katalog)
{
    const QString pfad = katalogPfad();
    if (const int fehler = dateiErsetzen(pfad, katalogKodieren(katalog))) {
        plattform().anwendungsFehler(ersetzenFehlerText(pfad, fehler));
        return false;
    }
    return true;
}

QString katalogZeile(const QString &backupName, const QString &quellpfad)
{
    return backupName + Trenner + quellpfad;
}

bool katalogZeileMoeglich(const QString &backupName, const QString &quellpfad)
{
    const QString zeile = katalogZeile(backupName, quellpfad);
    return zeileWohlgeformt(zeile) && zeile.left(zeile.indexOf(QLatin1Char('\t'))) == backupName
           && quellpfadAusZeile(zeile) == quellpfad;
}

bool zeileWohlgeformt(const QString &zeile)
{
    // A line end would split the line when it is read again, a NUL end the
    // catalogue there.
    for (const QChar c : zeile)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return false;
    const qsizetype tab = zeile.indexOf(QLatin1Char('\t'));
    if (tab <= 0 || QStringView(zeile).mid(tab, Trenner.size()) != Trenner)
        return false;
    const QStringView name = QStringView(zeile).left(tab);
    const QStringView pfad = QStringView(zeile).mid(tab + Trenner.size());
    // Only an absolute path names a file to restore to.
    if (!pfad.startsWith(QLatin1Char('/')) || pfad.endsWith(QLatin1Char('/')))
        return false;
    const QStringView dateiname = pfad.mid(pfad.lastIndexOf(QLatin1Char('/')) + 1);
    if (dateiname.isEmpty() || dateiname == QLatin1String(".") || dateiname == QLatin1String(".."))
        return false;
    // The backup name is the source's file name, ".bak" and a number
    // without leading zeros (none for the first).
    if (!name.startsWith(dateiname) || !name.mid(dateiname.size()).startsWith(QLatin1String(".bak")))
        return false;
    const QStringView nummer = name.mid(dateiname.size() + 4);
    if (nummer.startsWith(QLatin1Char('0')))
        return false;
    for (const QChar c : nummer)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool zeileVerwendbar(const QString &zeile, const QString *folgezeile)
{
    return zeileWohlgeformt(zeile) && (!folgezeile || zeileWohlgeformt(*folgezeile));
}

QString backupPfadAusZeile(const QString &zeile)
{
    if (!zeileWohlgeformt(zeile))
        return QString();
    return backupOrdner() + QLatin1Char('/') + zeile.left(zeile.indexOf(QLatin1Char('\t')));
}

QString quellpfadAusZeile(const QString &zeile)
{
    if (!zeileWohlgeformt(zeile))
        return QString();
    return zeile.mid(zeile.indexOf(QLatin1Char('\t')) + Trenner.size());
}
