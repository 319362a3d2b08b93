#include "backup/katalogauswahl.h"

#include "backup/katalog.h"

#include <QHash>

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

QString liste(const QStringList &eintraege, qsizetype hoechstens, const QString &trenner)
{
    QStringList gezeigt = eintraege.mid(0, hoechstens);
    if (eintraege.size() > hoechstens)
        gezeigt.append(QStringLiteral("… und %1 weitere.").arg(eintraege.size() - hoechstens));
    return gezeigt.join(trenner);
}

} // namespace

QString uebergangenText(const QStringList &zeilen, qsizetype hoechstens)
{
    if (zeilen.isEmpty())
        return QString();
    QStringList gezeigt;
    gezeigt.reserve(std::min(zeilen.size(), hoechstens));
    for (const QString &zeile : zeilen.mid(0, hoechstens))
        gezeigt.append(QStringLiteral("„%1“").arg(zeile));
    if (zeilen.size() > hoechstens)
        gezeigt.append(QStringLiteral("… und %1 weitere.").arg(zeilen.size() - hoechstens));
    return QStringLiteral("%1 markierte Zeile(n) des Backup-Katalogs wurden nicht verwendet, weil sie nicht die Form "
                          "haben, in der Tamberlinox eine Sicherung einträgt. Sie bleiben im Katalog:\n%2")
        .arg(zeilen.size())
        .arg(gezeigt.join(QLatin1Char('\n')));
}

QString berichtText(const QStringList &meldungen, qsizetype hoechstens)
{
    return liste(meldungen, hoechstens, QStringLiteral("\n\n"));
}
