// The save's write loop on its own: what is written, when progress is shown,
// and how a failed write or the caller stops it.
#include "dokument/speicherschleife.h"

#include <QTest>

#include <cerrno>

namespace {

// What one run leaves behind: the bytes accepted by the write callback, the row count passed at
// each progress call, and the loop's own result to hold against both.
struct Lauf {
    QByteArray datei;
    QList<qint64> fortschritte;
    Speicherergebnis ergebnis;
};

// Runs the loop over 'laenge' counting bytes in rows of 4 bytes, 2 rows per
// block. 'faellig' answers the clock's question in turn (the last answer
// repeats), 'antworten' the progress; a write that would pass 'grenze'
// bytes fails.
Lauf laufen(qint64 laenge, QList<bool> faellig, QList<Weiter> antworten, qint64 grenze = -1)
{
    // The callbacks refer to this local and to the by-value lists, which they use up, so they must
    // not be called after this function returns.
    Lauf lauf;
    Speicherschritte s;
    s.bytes = [](qint64 pos, qint64 anzahl) {
        QByteArray b;
        // Each byte depends only on its position (modulo 256), so a block fetched from a wrong
        // position shows up in the file.
        for (qint64 i = pos; i < pos + anzahl; ++i)
            b += char(i);
        return b;
    };
    s.schreiben = [&](const QByteArray &stueck) {
        // A refused block leaves nothing behind. With a limit of 10, the first 8 bytes pass; the
        // next block would make 16, so the file stays at 8. A negative limit turns this off.
        if (grenze >= 0 && lauf.datei.size() + stueck.size() > grenze)
            return int(ENOSPC);
        lauf.datei += stueck;
        return 0;
    };
    // The last answer stays in the list and so repeats; an empty list means progress is due every
    // time.
    s.faellig = [&] { return faellig.size() > 1 ? faellig.takeFirst() : faellig.value(0, true); };
    s.fortschritt = [&](qint64 zeilen) {
        // Recorded before the answer is given, so the call that stops the loop is listed too.
        lauf.fortschritte << zeilen;
        return antworten.size() > 1 ? antworten.takeFirst() : antworten.value(0, Weiter::Ja);
    };
    lauf.ergebnis = speicherSchleife(laenge, 4, 2, s);
    return lauf;
}

// Builds the same byte pattern from position 0, so comparing it with the file reveals gaps,
// repeats and wrong order.
QByteArray zaehlen(qint64 laenge)
{
    QByteArray b;
    for (qint64 i = 0; i < laenge; ++i)
        b += char(i);
    return b;
}

} // namespace

class TestSpeicherschleife : public QObject
{
    Q_OBJECT
private slots:
    void ablauf_data()
    {
        QTest::addColumn<qint64>("laenge");
        QTest::addColumn<QList<bool>>("faellig");
        QTest::addColumn<QList<Weiter>>("antworten");
        QTest::addColumn<qint64>("grenze");
        QTest::addColumn<qint64>("geschrieben");
        QTest::addColumn<QList<qint64>>("fortschritte");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<bool>("abgebrochen");
        // The ll suffix matters: a value's type must match its column's, here qint64.
        QTest::newRow("nothing to write") << 0ll << QList<bool>{} << QList<Weiter>{} << -1ll << 0ll
                                          << QList<qint64>{} << 0 << false;
        QTest::newRow("whole blocks, progress at each") << 16ll << QList<bool>{} << QList<Weiter>{} << -1ll << 16ll
                                                        << QList<qint64>{2, 4} << 0 << false;
        // Blocks end at 8, 16 and 19 bytes. The last 3 bytes complete no row, so the count stays
        // at 4 and is not reported again.
        QTest::newRow("a partial row adds no progress") << 19ll << QList<bool>{} << QList<Weiter>{} << -1ll << 19ll
                                                        << QList<qint64>{2, 4} << 0 << false;
        QTest::newRow("the last block ends a row") << 12ll << QList<bool>{} << QList<Weiter>{} << -1ll << 12ll
                                                   << QList<qint64>{2, 3} << 0 << false;
        // The clock's answers fall on the blocks ending at 8, 16 and 24 bytes; only the second is
        // true, hence the single report of 4 rows.
        QTest::newRow("only when due") << 24ll << QList<bool>{false, true, false} << QList<Weiter>{} << -1ll << 24ll
                                       << QList<qint64>{4} << 0 << false;
        QTest::newRow("a failed write stops at its block") << 24ll << QList<bool>{} << QList<Weiter>{} << 10ll << 8ll
                                                           << QList<qint64>{2} << int(ENOSPC) << false;
        // The stop comes after the second block is written, so its bytes count: 16 in all, with no
        // error code.
        QTest::newRow("the caller stops") << 24ll << QList<bool>{} << QList<Weiter>{Weiter::Ja, Weiter::Abbrechen}
                                          << -1ll << 16ll << QList<qint64>{2, 4} << 0 << true;
        QTest::newRow("on without progress") << 24ll << QList<bool>{} << QList<Weiter>{Weiter::OhneAnzeige} << -1ll
                                             << 24ll << QList<qint64>{2} << 0 << false;
    }
    void ablauf()
    {
        QFETCH(qint64, laenge);
        QFETCH(QList<bool>, faellig);
        QFETCH(QList<Weiter>, antworten);
        QFETCH(qint64, grenze);
        QFETCH(qint64, geschrieben);
        QFETCH(QList<qint64>, fortschritte);
        QFETCH(int, fehler);
        QFETCH(bool, abgebrochen);
        const Lauf lauf = laufen(laenge, faellig, antworten, grenze);
        QCOMPARE(lauf.datei, zaehlen(geschrieben));
        QCOMPARE(lauf.ergebnis.geschrieben, geschrieben);
        QCOMPARE(lauf.fortschritte, fortschritte);
        QCOMPARE(lauf.ergebnis.fehler, fehler);
        QCOMPARE(lauf.ergebnis.abgebrochen, abgebrochen);
    }
};

// Provides a QCoreApplication but no GUI, as the loop is driven through callbacks alone.
QTEST_GUILESS_MAIN(TestSpeicherschleife)
#include "tst_speicherschleife.moc"
