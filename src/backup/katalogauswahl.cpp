#include "backup/katalogauswahl.h"

#include "backup/katalog.h"

#include <QHash>

#include <algorithm>

Katalogauswahl auswahlTreffen(const QStringList &zeilen, const QList<bool> &markiert)
{
    Katalogauswahl auswahl;
    const qsizetype n = std::min(zeilen.size(), markiert.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (!markiert[i])
            continue;
        if (zeilen[i].isEmpty())
            continue;
        // A blank line cannot be the rest of a line split by a line end:
        // such a split leaves the end of the name, which comes before the
        // tabs, on a line of its own, never a whole line and then nothing.
        const QString *folgezeile = i + 1 < zeilen.size() && !zeilen[i + 1].isEmpty() ? &zeilen[i + 1] : nullptr;
        if (zeileVerwendbar(zeilen[i], folgezeile))
            auswahl.gewaehlt.append(i);
        else
            auswahl.uebergangen.append(i);
    }
    return auswahl;
}

QList<qsizetype> nochImKatalog(const QStringList &aktuell, const QStringList &gewuenscht)
{
    QHash<QString, qsizetype> vorhanden;
    vorhanden.reserve(aktuell.size());
    for (const QString &zeile : aktuell)
        ++vorhanden[zeile];
    QList<qsizetype> treffer;
    for (qsizetype i = 0; i < gewuenscht.size(); ++i) {
        const auto stelle = vorhanden.find(gewuenscht[i]);
        if (stelle == vorhanden.end() || *stelle == 0)
            continue;
        --*stelle;
        treffer.append(i);
    }
    return treffer;
}

QStringList ohneErledigte(const QStringList &aktuell, const QStringList &erledigt)
{
    if (erledigt.isEmpty())
        return aktuell;
    QHash<QString, qsizetype> weg;
    weg.reserve(erledigt.size());
    for (const QString &zeile : erledigt)
        ++weg[zeile];
    QStringList bleibt;
    bleibt.reserve(aktuell.size());
    for (const QString &zeile : aktuell) {
        const auto stelle = weg.find(zeile);
        if (stelle != weg.end() && *stelle > 0) {
            --*stelle;
            continue;
        }
        bleibt.append(zeile);
    }
    return bleibt;
}

namespace {

// A line as a message quotes it: a long one with its middle cut out, never
// between the two halves of a character outside the basic plane.
QString zitat(const QString &zeile)
{
    constexpr qsizetype Laenge = 240;
    if (zeile.size() <= Laenge)
        return QStringLiteral("„%1“").arg(zeile);
    qsizetype vorne = Laenge / 2;
    qsizetype hinten = Laenge - vorne - 1;
    if (zeile.at(vorne - 1).isHighSurrogate())
        --vorne;
    if (zeile.at(zeile.size() - hinten).isLowSurrogate())
        --hinten;
    return QStringLiteral("„%1“").arg(zeile.left(vorne) + QChar(0x2026) + zeile.right(hinten));
}

} // namespace

QString uebergangenText(const QStringList &zeilen, qsizetype hoechstens)
{
    if (zeilen.isEmpty())
        return QString();
    QStringList zitiert;
    zitiert.reserve(std::min(zeilen.size(), hoechstens) + 1);
    for (const QString &zeile : zeilen.mid(0, hoechstens))
        zitiert.append(zitat(zeile));
    if (zeilen.size() > hoechstens)
        zitiert.append(QStringLiteral("… und %1 weitere.").arg(zeilen.size() - hoechstens));
    const QString kopf =
        zeilen.size() == 1
            ? QStringLiteral("Eine markierte Zeile des Backup-Katalogs wurde nicht verwendet, weil sie nicht die Form "
                             "hat, in der Tamberlinox eine Sicherung einträgt. Sie bleibt im Katalog:")
            : QStringLiteral("%1 markierte Zeilen des Backup-Katalogs wurden nicht verwendet, weil sie nicht die Form "
                             "haben, in der Tamberlinox eine Sicherung einträgt. Sie bleiben im Katalog:")
                  .arg(zeilen.size());
    return kopf + QLatin1Char('\n') + zitiert.join(QLatin1Char('\n'));
}

QString berichtText(const QStringList &meldungen, qsizetype hoechstens)
{
    QStringList gezeigt = meldungen.mid(0, hoechstens);
    if (meldungen.size() > hoechstens)
        gezeigt.append(QStringLiteral("… und %1 weitere Meldungen.").arg(meldungen.size() - hoechstens));
    return gezeigt.join(QStringLiteral("\n\n"));
}
