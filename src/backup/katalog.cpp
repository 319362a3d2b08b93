#include "backup/katalog.h"

#include "basis/abschliessen.h"
#include "basis/iofehler.h"
#include "basis/plattform.h"
#include "basis/programmordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cerrno>

namespace {

const QByteArray bomUtf8("\xEF\xBB\xBF");
const QByteArray bomUtf16LE("\xFF\xFE");
const QByteArray bomUtf16BE("\xFE\xFF");

const QString katalogName = QStringLiteral("backup.lis");

// Windows-1252 both ways. The table is built once from the system's codec;
// encoding goes through the table because the codec substitutes SUB (0x1A)
// for unrepresentable characters, while the code page's replacement is "?".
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

QByteArray ansiKodieren(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane (a surrogate pair) is one
        // character and becomes one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append(ansi().zuAnsi.value(c.unicode(), '?'));
    }
    return bytes;
}

QString dekodieren(const QByteArray &bytes, QStringConverter::Encoding kodierung)
{
    // Stateless: an incomplete sequence at the end becomes a replacement
    // character instead of vanishing; a second mark is kept as text.
    QStringDecoder decoder(kodierung, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray kodieren(const QString &text, QStringConverter::Encoding kodierung)
{
    QStringEncoder encoder(kodierung, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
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
        text = dekodieren(inhalt.mid(bomUtf8.size()), QStringConverter::Utf8);
    } else if (inhalt.startsWith(bomUtf16LE)) {
        katalog.kodierung = Katalogkodierung::Utf16LE;
        text = dekodieren(inhalt.mid(bomUtf16LE.size()), QStringConverter::Utf16LE);
    } else if (inhalt.startsWith(bomUtf16BE)) {
        katalog.kodierung = Katalogkodierung::Utf16BE;
        text = dekodieren(inhalt.mid(bomUtf16BE.size()), QStringConverter::Utf16BE);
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
    QString text;
    for (const QString &zeile : katalog.zeilen)
        text += zeile + QStringLiteral("\r\n");

    switch (katalog.kodierung) {
    case Katalogkodierung::Utf8:
        return bomUtf8 + kodieren(text, QStringConverter::Utf8);
    case Katalogkodierung::Utf16LE:
        return bomUtf16LE + kodieren(text, QStringConverter::Utf16LE);
    case Katalogkodierung::Utf16BE:
        return bomUtf16BE + kodieren(text, QStringConverter::Utf16BE);
    case Katalogkodierung::Ansi:
        break;
    }
    return ansiKodieren(text);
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
    return backupName + QStringLiteral("\t        \t") + quellpfad;
}

QString backupPfadAusZeile(const QString &zeile)
{
    const qsizetype tab = zeile.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return QString();
    const QString name = zeile.left(tab);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QChar(0)) || name == katalogName)
        return QString();
    return backupOrdner() + QLatin1Char('/') + name;
}

QString quellpfadAusZeile(const QString &zeile)
{
    const qsizetype erster = zeile.indexOf(QLatin1Char('\t'));
    if (erster < 0)
        return QString();
    const qsizetype zweiter = zeile.indexOf(QLatin1Char('\t'), erster + 1);
    if (zweiter < 0)
        return QString();
    const QString pfad = zeile.mid(zweiter + 1);
    // ":" would name a Qt resource, which is not a file to restore to.
    if (pfad.startsWith(QLatin1Char(':')) || !QDir::isAbsolutePath(pfad))
        return QString();
    return pfad;
}
