#include "backup/katalog.h"

#include "basis/abschliessen.h"
#include "basis/iofehler.h"
#include "basis/programmordner.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A byte that has no character of its own in the catalogue's encoding (an
// invalid UTF-8 sequence, a Windows-1252 code the codec leaves undefined) is
// held as the unpaired low surrogate U+DC00 + byte, and written back as that
// byte. So every line keeps its bytes through a read and a write.
constexpr char16_t Bytezeichen = 0xDC00;

bool istBytezeichen(QChar c)
{
    return c.unicode() >= Bytezeichen + 0x80 && c.unicode() <= Bytezeichen + 0xFF;
}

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
            char16_t c = text.at(i).unicode();
            // A code without a character of its own stays a byte.
            if (c == 0xFFFD || zuAnsi.contains(c))
                c = char16_t(Bytezeichen + i);
            zuUnicode[i] = c;
            zuAnsi.insert(c, static_cast<char>(i));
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

// UTF-8, strictly (no overlong forms, no surrogates, nothing above
// U+10FFFF); each byte of anything else becomes a byte character.
QString utf8Dekodieren(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            text.append(QChar(char16_t(c)));
            ++i;
            continue;
        }
        int laenge = 0;
        char32_t zeichen = 0, kleinstes = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            laenge = 2, zeichen = c & 0x1F, kleinstes = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            laenge = 3, zeichen = c & 0x0F, kleinstes = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            laenge = 4, zeichen = c & 0x07, kleinstes = 0x10000;
        }
        bool gut = laenge > 0 && i + laenge <= n;
        for (int k = 1; gut && k < laenge; ++k) {
            const auto f = static_cast<unsigned char>(bytes[i + k]);
            gut = (f & 0xC0) == 0x80;
            zeichen = (zeichen << 6) | (f & 0x3F);
        }
        if (gut && (zeichen < kleinstes || zeichen > 0x10FFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF)))
            gut = false;
        if (!gut) {
            text.append(QChar(char16_t(Bytezeichen + c)));
            ++i;
            continue;
        }
        if (zeichen >= 0x10000) {
            text.append(QChar(QChar::highSurrogate(zeichen)));
            text.append(QChar(QChar::lowSurrogate(zeichen)));
        } else {
            text.append(QChar(char16_t(zeichen)));
        }
        i += laenge;
    }
    return text;
}

void utf8Anhaengen(QByteArray &bytes, const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        char32_t zeichen = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            zeichen = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        } else if (istBytezeichen(c)) {
            bytes.append(static_cast<char>(c.unicode() - Bytezeichen));
            continue;
        } else if (c.isSurrogate()) {
            zeichen = 0xFFFD; // UTF-8 cannot hold it
        }
        if (zeichen < 0x80) {
            bytes.append(static_cast<char>(zeichen));
        } else if (zeichen < 0x800) {
            bytes.append(static_cast<char>(0xC0 | (zeichen >> 6)));
            bytes.append(static_cast<char>(0x80 | (zeichen & 0x3F)));
        } else if (zeichen < 0x10000) {
            bytes.append(static_cast<char>(0xE0 | (zeichen >> 12)));
            bytes.append(static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F)));
            bytes.append(static_cast<char>(0x80 | (zeichen & 0x3F)));
        } else {
            bytes.append(static_cast<char>(0xF0 | (zeichen >> 18)));
            bytes.append(static_cast<char>(0x80 | ((zeichen >> 12) & 0x3F)));
            bytes.append(static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F)));
            bytes.append(static_cast<char>(0x80 | (zeichen & 0x3F)));
        }
    }
}

// UTF-16 code unit by code unit, unpaired surrogates included, so that the
// text is exactly the file's units. An odd last byte is no whole unit.
QString utf16Dekodieren(QByteArrayView bytes, bool grossEndian)
{
    const qsizetype einheiten = bytes.size() / 2;
    QString text(einheiten, Qt::Uninitialized);
    for (qsizetype i = 0; i < einheiten; ++i) {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = QChar(char16_t(grossEndian ? (a << 8) | b : (b << 8) | a));
    }
    if (bytes.size() % 2)
        text.append(QChar(QChar::ReplacementCharacter));
    return text;
}

void utf16Anhaengen(QByteArray &bytes, const QString &text, bool grossEndian)
{
    for (const QChar c : text) {
        const char hoch = static_cast<char>(c.unicode() >> 8), tief = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(grossEndian ? hoch : tief);
        bytes.append(grossEndian ? tief : hoch);
    }
}

bool beginntMitMarke(const QByteArray &bytes)
{
    return bytes.startsWith(bomUtf8) || bytes.startsWith(bomUtf16LE) || bytes.startsWith(bomUtf16BE);
}

// The lines, each followed by CR LF, behind the mark.
QByteArray kodieren(const QStringList &zeilen, Katalogkodierung kodierung, const QByteArray &marke)
{
    QByteArray bytes = marke;
    qsizetype platz = marke.size();
    for (const QString &zeile : zeilen)
        platz += 3 * zeile.size() + 4;
    bytes.reserve(platz);
    for (const QString &zeile : zeilen) {
        if (kodierung == Katalogkodierung::Utf8) {
            utf8Anhaengen(bytes, zeile);
            utf8Anhaengen(bytes, QStringLiteral("\r\n"));
        } else {
            utf16Anhaengen(bytes, zeile, kodierung == Katalogkodierung::Utf16BE);
            utf16Anhaengen(bytes, QStringLiteral("\r\n"), kodierung == Katalogkodierung::Utf16BE);
        }
    }
    return bytes;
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
        text = utf8Dekodieren(QByteArrayView(inhalt).sliced(bomUtf8.size()));
    } else if (inhalt.startsWith(bomUtf16LE)) {
        katalog.kodierung = Katalogkodierung::Utf16LE;
        text = utf16Dekodieren(QByteArrayView(inhalt).sliced(bomUtf16LE.size()), false);
    } else if (inhalt.startsWith(bomUtf16BE)) {
        katalog.kodierung = Katalogkodierung::Utf16BE;
        text = utf16Dekodieren(QByteArrayView(inhalt).sliced(bomUtf16BE.size()), true);
    } else {
        text = ansiDekodieren(inhalt);
    }

    // A NUL is kept like any other character: the lines after it are the
    // user's too.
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
        return kodieren(katalog.zeilen, Katalogkodierung::Utf8, bomUtf8);
    case Katalogkodierung::Utf16LE:
        return kodieren(katalog.zeilen, Katalogkodierung::Utf16LE, bomUtf16LE);
    case Katalogkodierung::Utf16BE:
        return kodieren(katalog.zeilen, Katalogkodierung::Utf16BE, bomUtf16BE);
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
    return kodieren(katalog.zeilen, Katalogkodierung::Utf8, bomUtf8);
}

Katalogergebnis KatalogLesen(Katalog &katalog)
{
    const QString pfad = katalogPfad();
    // Without blocking, and only a regular file is read: a FIFO or device
    // put in the catalogue's place must not hold the program.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {false, lesenFehlerText(pfad, errno)};
    QByteArray inhalt;
    int fehler = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        fehler = errno;
    } else if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {false, oeffnenFehlerText(pfad, keineDateiGrund(keineDatei(st.st_mode)))};
    } else {
        inhalt.reserve(qsizetype(st.st_size) + 1);
        char block[65536];
        for (;;) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                fehler = errno;
                break;
            }
            if (n == 0)
                break;
            inhalt.append(block, n);
        }
    }
    ::close(fd);
    if (fehler)
        return {false, oeffnenFehlerText(pfad, fehler)};
    katalog = katalogDekodieren(inhalt);
    return {};
}

Katalogergebnis KatalogSchreiben(const Katalog &katalog)
{
    const QString pfad = katalogPfad();
    if (const int fehler = dateiErsetzen(pfad, katalogKodieren(katalog)))
        return {false, ersetzenFehlerText(pfad, fehler)};
    return {};
}

Katalogsperre::Katalogsperre()
{
    // The backup folder itself carries the lock: the catalogue is replaced
    // by a rename, so a lock on its file would be left behind on the old one.
    const QString ordner = backupOrdner();
    fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        meldung = oeffnenFehlerText(katalogPfad(), errno);
        return;
    }
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        meldung = oeffnenFehlerText(katalogPfad(), errno);
        ::close(fd);
        fd = -1;
        return;
    }
}

Katalogsperre::~Katalogsperre()
{
    if (fd >= 0)
        ::close(fd); // releases the lock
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
