// The hex codec and the check of every entry typed into the hex grid. A
// document of a few rows is typed into in edit mode, key by key as a user
// would, with text of any kind put into the cell editor now and then; after
// every step the cells stay sound:
//   - every hex cell is empty or holds one or two digits "0".."9", "A".."F";
//   - the last row is never full;
//   - the stored bytes agree with the hex cells.

#include "fuzzhilfe.h"

#include "basis/fensterliste.h"
#include "basis/skriptplattform.h"
#include "editor/hauptfenster.h"
#include "editor/hexcodec.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

namespace {

Testumgebung *umgebung = nullptr;
THauptfenster *dokument = nullptr;
QString umgebungsOrdner;

constexpr int Spalten = Zellenspeicher::Spalten;

// Keys that act on the grid or its editor (the menu's function keys are
// left out: they open other windows).
const Qt::Key tasten[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,     Qt::Key_Right,
                          Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Home,     Qt::Key_End,
                          Qt::Key_PageUp,    Qt::Key_PageDown, Qt::Key_Tab,   Qt::Key_Backtab,
                          Qt::Key_Return,    Qt::Key_Escape};

const char zeichen[] = "0123456789abcdefABCDEFgxzGXZ -+.#0F";

QWidget *tastenziel()
{
    StringGrid *g = dokument->StringGrid1;
    return g->editorOffen() ? static_cast<QWidget *>(g->editor()) : static_cast<QWidget *>(g);
}

void codecPruefen(FuzzedDataProvider &eingabe)
{
    const auto b = eingabe.ConsumeIntegral<uint8_t>();
    PRUEFEN(HexWert(HexZelle(b)) == b);
    PRUEFEN(ZiffernWert(HexZiffer(b & 15).at(0)) == (b & 15));
    PRUEFEN(AsciiZeichen(b).size() == 1 && AsciiZeichen(b).at(0).unicode() == b);

    const auto offset = eingabe.ConsumeIntegralInRange<int32_t>(0, INT32_MAX);
    const QString adresse = AdressText(offset);
    PRUEFEN(adresse.size() == 9 && adresse.at(4) == QLatin1Char('x'));
    PRUEFEN(QString(adresse).remove(4, 1).toUInt(nullptr, 16) == static_cast<uint32_t>(offset));

    const QString text = QString::fromUtf8(eingabe.ConsumeRandomLengthString(4));
    const int wert = HexWert(text);
    PRUEFEN(wert >= 0 && wert <= 255);
    if (text.size() == 2 && ZiffernWert(text.at(0)) >= 0 && ZiffernWert(text.at(1)) >= 0)
        PRUEFEN(HexZelle(static_cast<uint8_t>(wert)) == text);
}

// The cells of rows 'von'..'bis' (1-based, clipped to the grid), and what
// holds for the whole document.
void zellenPruefen(int von, int bis)
{
    const Zellenspeicher &s = dokument->speicher;
    const int zeilen = s.zeilenzahl();
    PRUEFEN(zeilen >= 2);
    PRUEFEN(s.hexText(Spalten, zeilen - 1).isEmpty());
    const qint64 ende = (qint64(zeilen) - 1) * Spalten;
    PRUEFEN(s.zellen() <= ende);
    const qint64 erste = (qint64(qMax(von, 1)) - 1) * Spalten;
    const qint64 letzte = qMin(ende, qint64(qMin(bis, zeilen - 1)) * Spalten);
    for (qint64 p = erste; p < letzte; ++p) {
        const QString text = s.hexTextAn(p);
        PRUEFEN(text.size() <= 2);
        for (const QChar c : text)
            PRUEFEN(ZiffernWert(c) >= 0);
        if (p >= s.zellen())
            PRUEFEN(text.isEmpty());
        if (text.isEmpty())
            continue;
        PRUEFEN(s.byteAn(p) == HexWert(text));
        if (text.size() == 2)
            PRUEFEN(s.kanonisch(p) && static_cast<uint8_t>(s.rohdaten()[p]) == HexWert(text));
    }
    const qint64 n = letzte - erste;
    if (n <= 0)
        return;
    const QByteArray bytes = s.bytes(erste, n);
    PRUEFEN(bytes.size() == qMax<qint64>(0, qMin(n, s.zellen() - erste)));
    for (qint64 i = 0; i < bytes.size(); ++i)
        PRUEFEN(static_cast<uint8_t>(bytes[i]) == s.byteAn(erste + i));
}

void allesPruefen()
{
    zellenPruefen(1, dokument->speicher.zeilenzahl());
}

// A loaded file of these bytes, in the shape loading leaves.
void dokumentSetzen(const std::vector<char> &bytes)
{
    StringGrid *g = dokument->StringGrid1;
    g->editorSchliessen();
    g->setFocus();
    Zellenspeicher &s = dokument->speicher;
    s.leeren();
    s.anhaengen(bytes.data(), static_cast<qint64>(bytes.size()));
    s.setZeilenzahl(static_cast<int>(bytes.size() / Spalten) + 2);
    s.setErsteAdresseLeer(bytes.empty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_zellen";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // for the whole run
    umgebung = new Testumgebung;
    umgebungsOrdner = umgebung->ordner();
    std::atexit([] { QDir(umgebungsOrdner).removeRecursively(); });
    dokument = umgebung->neu();
    PRUEFEN(dokument);
    fenster().MDIForm1->activateWindow();
    PRUEFEN(QTest::qWaitForWindowActive(fenster().MDIForm1));
    dokument->Editmodus1->trigger();
    PRUEFEN(dokument->StringGrid1->modell()->istBearbeitbar());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    FuzzedDataProvider eingabe(daten, groesse);
    codecPruefen(eingabe);

    dokumentSetzen(eingabe.ConsumeBytes<char>(eingabe.ConsumeIntegralInRange<size_t>(0, 3 * Spalten)));
    allesPruefen();

    StringGrid *g = dokument->StringGrid1;
    for (int schritt = 0; schritt < 300 && eingabe.remaining_bytes() > 0; ++schritt) {
        const int vorher = g->zeile();
        switch (eingabe.ConsumeIntegralInRange(0, 5)) {
        case 0:
        case 1: {
            const char z = zeichen[eingabe.ConsumeIntegralInRange<size_t>(0, sizeof zeichen - 2)];
            QTest::keyClick(tastenziel(), z);
            break;
        }
        case 2:
            QTest::keyClick(tastenziel(), eingabe.PickValueInArray(tasten));
            break;
        case 3: {
            // Text of any kind, as pasted into the open editor.
            const QString text = QString::fromUtf8(eingabe.ConsumeRandomLengthString(6));
            if (!g->editorOffen())
                g->editorOeffnen();
            if (g->editorOffen())
                g->editor()->insert(text);
            break;
        }
        case 4: {
            // A click on any cell.
            const int spalte = eingabe.ConsumeIntegralInRange(1, Spalten);
            const int zeile = eingabe.ConsumeIntegralInRange(1, dokument->speicher.zeilenzahl() - 1);
            g->setAktuelleZelle(spalte, zeile);
            break;
        }
        case 5:
            // The focus goes to the ASCII grid and comes back.
            dokument->StringGrid2->setFocus();
            g->setFocus();
            break;
        }
        // A step changes the cells around the current one and the one left
        // (a full last cell adds a row); the whole document is looked at in
        // the end.
        zellenPruefen(vorher - 1, vorher + 1);
        zellenPruefen(g->zeile() - 1, g->zeile() + 1);
        zellenPruefen(dokument->speicher.zeilenzahl() - 2, dokument->speicher.zeilenzahl());
    }
    g->editorSchliessen();
    allesPruefen();

    QCoreApplication::processEvents();
    umgebung->skript().protokoll.clear();
    return 0;
}
