/*
 * Builds one ordered menu list by joining the two inputs and sorting on the group number.
 */
#include "basis/menuegruppe.h"

#include <algorithm>

QList<QMenu *> menuesZusammenfuehren(const QList<MenueGruppe> &rahmen, const QList<MenueGruppe> &dokument)
{
    QList<MenueGruppe> alle = dokument;
    for (const MenueGruppe &r : rahmen) {
        const bool ersetzt = std::any_of(dokument.begin(), dokument.end(),
                                         [&](const MenueGruppe &d) { return d.gruppe == r.gruppe; });
        if (!ersetzt)
            alle.append(r);
    }
    // Stable, so equal numbers keep their input order: document groups 1, 3 and frame groups 1, 2
    // give 1, 2, 3.
    std::stable_sort(alle.begin(), alle.end(),
                     [](const MenueGruppe &a, const MenueGruppe &b) { return a.gruppe < b.gruppe; });
    QList<QMenu *> ergebnis;
    for (const MenueGruppe &m : alle)
        ergebnis.append(m.menue);
    return ergebnis;
}
