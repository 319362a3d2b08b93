#include "editor/vergleichslauf.h"

#include "dokument/gittergeometrie.h"
#include "editor/gittermodell.h"
#include "editor/stringgrid.h"
#include "vergleich/vergleich.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace {
// Changes closer than this to the gathered range join it: comparing the gap
// again costs less than a second pass.
constexpr qint64 Naehe = 64 * 1024;
} // namespace

Vergleichsmarken::Vergleichsmarken(const Vergleich &vergleich, StringGrid *hex, StringGrid *ascii)
    : vergleich(vergleich), gitter{hex, ascii}
{
    for (StringGrid *g : {hex, ascii}) {
        g->viewport()->installEventFilter(this);
        g->setMarkierung(Markierung::Verglichen, &marken);
    }
}

Vergleichsmarken::~Vergleichsmarken()
{
    for (const QPointer<StringGrid> &g : gitter)
        if (g && g->markierung(Markierung::Verglichen) == &marken)
            g->setMarkierung(Markierung::Verglichen, nullptr);
}

void Vergleichsmarken::erneuern()
{
    von = bis = 0;
    marken.leeren();
    for (const QPointer<StringGrid> &g : gitter)
        if (g)
            g->viewport()->update();
}

std::pair<qint64, qint64> Vergleichsmarken::sichtbar(const StringGrid *g)
{
    const int oben = std::max(1, g->obersteZeile());
    // A row more than fits, for the one cut at the bottom.
    return {Gitter::zeilenAdresse(oben), Gitter::zeilenAdresse(oben + g->sichtbareZeilen() + 2)};
}

void Vergleichsmarken::abdecken(const StringGrid *g)
{
    const auto [a, b] = sichtbar(g);
    if (a >= von && b <= bis)
        return;
    // Both grids' rows and a screenful either way, so that scrolling a
    // little fills nothing.
    qint64 neuVon = a, neuBis = b;
    for (const QPointer<StringGrid> &anderes : gitter)
        if (anderes && anderes != g) {
            const auto [c, d] = sichtbar(anderes);
            neuVon = std::min(neuVon, c);
            neuBis = std::max(neuBis, d);
        }
    const qint64 rand = neuBis - neuVon;
    von = std::max<qint64>(0, neuVon - rand);
    bis = neuBis + rand;
    laeufeEintragen(vergleich, von, bis, marken);
}

bool Vergleichsmarken::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::Paint)
        for (const QPointer<StringGrid> &g : gitter)
            if (g && g->viewport() == objekt)
                abdecken(g);
    return false;
}

Vergleichslauf::Vergleichslauf(std::unique_ptr<Vergleich> vergleich, GitterModell *modell, StringGrid *hex,
                               StringGrid *ascii)
    : v(std::move(vergleich))
{
    eigene = std::make_unique<Vergleichsmarken>(*v, hex, ascii);
    beobachten(modell);
}

Vergleichslauf::~Vergleichslauf() = default;

void Vergleichslauf::andereSeiteZeigen(GitterModell *modell, StringGrid *hex, StringGrid *ascii)
{
    fremde = std::make_unique<Vergleichsmarken>(*v, hex, ascii);
    beobachten(modell);
}

void Vergleichslauf::beobachten(GitterModell *modell)
{
    connect(modell, &GitterModell::zelleAktualisiert, this, [this](int spalte, int zeile) {
        // Column 0 is the address of a row, not a byte.
        if (spalte >= 1)
            vormerken(Gitter::positionHex(spalte, zeile), Gitter::positionHex(spalte, zeile) + 1);
    });
    // Rows taken away take their cells with them without a notice per cell;
    // the comparison sees the new length.
    connect(modell, &GitterModell::zeilenzahlAktualisiert, this, [this] { vormerken(0, 0); });
    connect(modell, &GitterModell::allesAktualisiert, this, [this] {
        alles = true;
        vormerken(0, 0);
    });
}

void Vergleichslauf::vormerken(qint64 von, qint64 bis)
{
    if (von < bis) {
        if (offen && offenVon < offenBis && (von > offenBis + Naehe || bis < offenVon - Naehe))
            nachholen();
        if (offen && offenVon < offenBis) {
            offenVon = std::min(offenVon, von);
            offenBis = std::max(offenBis, bis);
        } else {
            offenVon = von;
            offenBis = bis;
        }
    }
    offen = true;
    if (!geplant) {
        geplant = true;
        QTimer::singleShot(0, this, [this] {
            geplant = false;
            nachholen();
        });
    }
}

bool Vergleichslauf::nachholen()
{
    if (kaputt)
        return false;
    if (!offen)
        return true;
    const bool ganz = alles;
    const qint64 a = offenVon, b = offenBis;
    offen = alles = false;
    offenVon = offenBis = 0;
    const bool ok = ganz ? v->vergleichen() : v->aktualisieren(a, b);
    if (eigene)
        eigene->erneuern();
    if (fremde)
        fremde->erneuern();
    if (!ok) {
        kaputt = true;
        emit gescheitert(v->meldung());
        return false;
    }
    emit aktualisiert();
    return true;
}

void Vergleichslauf::aufgeben()
{
    kaputt = true;
    // The marks go now, the rest when the event loop turns.
    eigene.reset();
    fremde.reset();
    deleteLater();
}

const Vergleich &Vergleichslauf::vergleich()
{
    nachholen();
    return *v;
}
