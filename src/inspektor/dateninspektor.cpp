/*
 * Shows the bytes at a document's cursor as labelled lines and hands typed values back to the
 * document. A source arrives through setQuelle; aktualisieren, a change of byte order and showing
 * the window all lead to anzeigen, which reads a fresh window of bytes, compares it with what the
 * lines hold and rewrites only the lines whose text differs. Enter runs the other way through
 * WertEingegeben: encode, check, let the source write, read back. The gezeigt members record the
 * state on screen, and veraltet makes the next pass skip that comparison.
 */
#include "inspektor/dateninspektor.h"

#include "basis/fensterhilfe.h"
#include "basis/fensterliste.h"
#include "basis/plattform.h"
#include "inspektor/inspektorquelle.h"
#include "search/dezhex.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace {

// A line that cannot be typed into has the window's background, so that the
// lines that take a value stand out in edit mode.
void schreibgeschuetzt(QLineEdit *feld, bool an)
{
    // The colours come from the parent because the field's own Base may already have been replaced
    // by an earlier call. The field therefore needs a parent.
    const QPalette &umgebung = feld->parentWidget()->palette();
    const QColor grund = umgebung.color(an ? QPalette::Window : QPalette::Base);
    feld->setReadOnly(an);
    // This runs for every line at each full refresh, so the palette is only set when the colour
    // really changes.
    if (feld->palette().color(QPalette::Base) == grund)
        return;
    QPalette farben = feld->palette();
    farben.setColor(QPalette::Base, grund);
    feld->setPalette(farben);
}

bool gleich(const Bytefenster &a, const Bytefenster &b)
{
    // The whole array is compared, including bytes past anzahl. A difference there counts as a
    // change and costs one more refresh, nothing else.
    return a.position == b.position && a.anzahl == b.anzahl && std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

const QString NurLesen = QStringLiteral("Nur lesen: Werte ändern Sie im Editmodus (F9).");
const QString Schreiben
    = QStringLiteral("Neuen Wert eingeben und mit der Eingabetaste an der Schreibmarke schreiben.");
const QString KeinDokument = QStringLiteral("Kein Dokument geöffnet.");

} // namespace

TDateninspektor::TDateninspektor(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("Dateninspektor"));
    setWindowTitle(QStringLiteral("Dateninspektor"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Shown from a document, it leaves the keys with the document: holding
    // an arrow key there moves the cursor and the lines follow.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(fensterschrift(QStringLiteral("Tahoma"), 11));

    auto *spalte = new QVBoxLayout(this);

    auto *folge = new QGroupBox(QStringLiteral("Bytefolge"), this);
    auto *folgeZeile = new QHBoxLayout(folge);
    LittleEndian = new QRadioButton(QStringLiteral("Little Endian (Intel)"), folge);
    BigEndian = new QRadioButton(QStringLiteral("Big Endian (Motorola)"), folge);
    folgeZeile->addWidget(LittleEndian);
    folgeZeile->addWidget(BigEndian);
    folgeZeile->addStretch(1);
    auto *folgen = new QButtonGroup(this);
    folgen->addButton(LittleEndian);
    folgen->addButton(BigEndian);
    // Checked before buttonToggled is connected below, so the initial choice starts no refresh
    // while the lines do not exist yet.
    LittleEndian->setChecked(true);
    spalte->addWidget(folge);

    auto *raster = new QGridLayout;
    raster->setColumnStretch(1, 1);
    int r = 0;
    for (const Wertzeile &w : Wertzeilen()) {
        auto *titel = new QLabel(QString::fromUtf16(w.titel) + QLatin1Char(':'), this);
        auto *wert = new QLineEdit(this);
        wert->setObjectName(QStringLiteral("Wert%1").arg(r));
        schreibgeschuetzt(wert, true);
        wert->setMinimumWidth(230);
        titel->setBuddy(wert);
        wert->installEventFilter(this);
        raster->addWidget(titel, r, 0);
        raster->addWidget(wert, r, 1);
        zeilen.push_back({w.art, titel, wert, QString()});
        // The slot captures the kind of value and not the Zeile, because zeilen is still growing
        // here and may move its elements.
        const Wertart art = w.art;
        connect(wert, &QLineEdit::returnPressed, this, [this, art] { WertEingegeben(art); });
        ++r;
    }
    spalte->addLayout(raster);

    Hinweis = new QLabel(KeinDokument, this);
    Hinweis->setWordWrap(true);
    // Room for the longest of its texts, whichever it shows first.
    Hinweis->setMinimumHeight(2 * Hinweis->fontMetrics().lineSpacing());
    spalte->addWidget(Hinweis);

    auto *knoepfe = new QHBoxLayout;
    Uebernehmen = new QPushButton(QStringLiteral("In Konverter übernehmen"), this);
    Hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    Schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    for (QPushButton *k : {Uebernehmen, Hilfe, Schliessen}) {
        k->setAutoDefault(false);
        knoepfe->addWidget(k);
    }
    spalte->addLayout(knoepfe);

    // One change of byte order toggles two buttons, one off and one on. Reacting only to the one
    // switched on gives a single refresh.
    connect(folgen, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool an) {
        if (an)
            anzeigen();
    });
    connect(Uebernehmen, &QPushButton::clicked, this, &TDateninspektor::UebernehmenClick);
    connect(Hilfe, &QPushButton::clicked, this, &TDateninspektor::HilfeClick);
    connect(Schliessen, &QPushButton::clicked, this, &QWidget::hide);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TDateninspektor::HilfeClick);
    // The key that shows it from a document hides it again from here.
    auto *ctrlI = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    ctrlI->setContext(Qt::WindowShortcut);
    connect(ctrlI, &QShortcut::activated, this, &QWidget::hide);

    // Needs the lines and the Uebernehmen button, so it comes after both are built.
    setGewaehlteZeile(gewaehlt);
    anzeigen();
    adjustSize();
}

void TDateninspektor::setRahmen(QWidget *neu)
{
    rahmen = neu;
}

void TDateninspektor::setQuelle(QObject *besitzer, Inspektorquelle *neu)
{
    // Owner and source are kept as a pair: if either is missing, both are cleared.
    if (!besitzer || !neu) {
        besitzer = nullptr;
        neu = nullptr;
    }
    if (besitzer == dokument && neu == quelle)
        return;
    dokument = besitzer;
    quelle = neu;
    // The new document may hold the same bytes at the same position, so the comparison in anzeigen
    // must not decide here.
    veraltet = true;
    anzeigen();
}

void TDateninspektor::quelleEntfernen(QObject *besitzer)
{
    // A document that is not the one shown may go without disturbing the display.
    if (besitzer && besitzer == dokument)
        setQuelle(nullptr, nullptr);
}

void TDateninspektor::aktualisieren(QObject *besitzer, qint64 position)
{
    if (!zeigt(besitzer))
        return;
    // A changed cell matters only among the eight the lines read.
    if (position >= 0 && !veraltet && gezeigt.position >= 0
        && (position < gezeigt.position || position >= gezeigt.position + 8))
        return;
    // With the window at 16, a change in cells 16 to 23 gets here and one in cell 24 does not. The
    // span is eight even where fewer bytes were read, since a cell filled behind the old end makes
    // more lines readable.
    veraltet = true;
    anzeigen();
}

Inspektorquelle *TDateninspektor::aktiveQuelle() const
{
    // quelle is a plain pointer and would outlive its document. The QPointer dokument turns null
    // when the owner is destroyed, so the source must only be used through this method.
    return dokument ? quelle : nullptr;
}

Bytefolge TDateninspektor::bytefolge() const
{
    return BigEndian->isChecked() ? Bytefolge::Big : Bytefolge::Little;
}

// Takes effect through the button group: a newly checked button emits buttonToggled, which calls
// anzeigen. Setting the order already in force does nothing.
void TDateninspektor::setBytefolge(Bytefolge folge)
{
    (folge == Bytefolge::Big ? BigEndian : LittleEndian)->setChecked(true);
}

// The pointer stays valid after the constructor, since zeilen is filled there and not resized
// later.
TDateninspektor::Zeile *TDateninspektor::zeileVon(Wertart art)
{
    for (Zeile &z : zeilen)
        if (z.art == art)
            return &z;
    return nullptr;
}

const TDateninspektor::Zeile *TDateninspektor::zeileVon(Wertart art) const
{
    for (const Zeile &z : zeilen)
        if (z.art == art)
            return &z;
    return nullptr;
}

QLineEdit *TDateninspektor::feld(Wertart art) const
{
    const Zeile *z = zeileVon(art);
    return z ? z->wert : nullptr;
}

QString TDateninspektor::text(Wertart art) const
{
    const Zeile *z = zeileVon(art);
    // This is the text standing in the field, so it can be a half-typed value that differs from
    // gezeigt.
    return z ? z->wert->text() : QString();
}

void TDateninspektor::setGewaehlteZeile(Wertart art)
{
    gewaehlt = art;
    for (Zeile &z : zeilen) {
        QFont schrift = z.titel->font();
        schrift.setBold(z.art == art);
        z.titel->setFont(schrift);
    }
    // Judged by the bytes last displayed, without reading the document again. Floating-point lines
    // and lines short of bytes give no whole number and disable the button.
    Uebernehmen->setEnabled(Ganzzahlwert(gewaehlt, gezeigt, gezeigteFolge).has_value());
}

// Brings the lines up to date with the document; calling it when nothing changed is cheap and
// leaves typed text alone.
void TDateninspektor::anzeigen()
{
    // A hidden window reads nothing; it catches up when it is shown.
    if (!isVisible()) {
        veraltet = true;
        return;
    }
    Inspektorquelle *q = aktiveQuelle();
    const Bytefenster f = q ? BytefensterLesen(q->inspektorSpeicher(), q->inspektorPosition()) : Bytefenster();
    const Bytefolge folge = bytefolge();
    const bool bearbeitbar = q && q->inspektorBearbeitbar() && f.position >= 0;
    // The byte order and the edit state are part of the comparison because either changes the
    // lines even when the bytes are the same.
    if (!veraltet && gleich(f, gezeigt) && folge == gezeigteFolge && bearbeitbar == gezeigtBearbeitbar)
        return;
    veraltet = false;
    gezeigt = f;
    gezeigteFolge = folge;
    gezeigtBearbeitbar = bearbeitbar;
    for (Zeile &z : zeilen) {
        const QString t = Deutung(z.art, f, folge);
        // Compared with the text last put there, not with the field's present text. Otherwise each
        // refresh would wipe out what the user is typing.
        if (t != z.gezeigt) {
            z.gezeigt = t;
            z.wert->setText(t);
            // setText leaves the cursor at the end; moving it to the front keeps the start of a
            // long value in view.
            z.wert->setCursorPosition(0);
        }
        schreibgeschuetzt(z.wert, !(bearbeitbar && WertzeileVon(z.art).schreibbar));
    }
    Hinweis->setText(!q ? KeinDokument : bearbeitbar ? Schreiben : NurLesen);
    Uebernehmen->setEnabled(Ganzzahlwert(gewaehlt, f, folge).has_value());
}

void TDateninspektor::zeileZuruecksetzen(Zeile &z)
{
    z.wert->setText(z.gezeigt);
    z.wert->selectAll();
}

void TDateninspektor::WertEingegeben(Wertart art)
{
    Zeile *z = zeileVon(art);
    if (!z || z->wert->isReadOnly())
        return;
    // Refreshes first, so that gezeigtBearbeitbar tested below describes the document as it is
    // now.
    anzeigen();
    Inspektorquelle *q = aktiveQuelle();
    if (!q || !gezeigtBearbeitbar || !WertzeileVon(art).schreibbar)
        return;
    const qint64 position = q->inspektorPosition();
    const Kodierung k = WertKodieren(art, z->wert->text(), bytefolge());
    QString fehler = k.fehler;
    // Only a value that could be encoded has a length to check; the first error found is the one
    // reported.
    if (fehler.isEmpty())
        fehler = SchreibenPruefen(q->inspektorSpeicher(), position, static_cast<int>(k.bytes.size()));
    if (!fehler.isEmpty()) {
        // Nothing changes; the line shows the document's value again.
        QPointer<TDateninspektor> wache(this);
        // Events may be handled while the message is up, and the inspector may be destroyed
        // meanwhile. No member is touched afterwards until wache confirms that it still exists.
        plattform().fehler(fehler);
        if (!wache)
            return;
        if (Zeile *nachher = zeileVon(art))
            zeileZuruecksetzen(*nachher);
        return;
    }
    q->inspektorSchreiben(position, k.bytes);
    // The document reports the cells it changed; the line shows the value
    // as read back, even where the same text was typed.
    veraltet = true;
    anzeigen();
    if (Zeile *nachher = zeileVon(art)) {
        // Done even though anzeigen has just run: with 16 shown and 0x10 typed, the value text is
        // unchanged, so anzeigen leaves 0x10 standing and this line turns it back into 16.
        nachher->wert->setText(nachher->gezeigt);
        nachher->wert->selectAll();
    }
}

void TDateninspektor::UebernehmenClick()
{
    // The button may be pressed on stale lines, so the bytes are read again before the number is
    // taken.
    anzeigen();
    const std::optional<qint64> wert = Ganzzahlwert(gewaehlt, gezeigt, gezeigteFolge);
    if (!wert)
        return;
    // The converter opens on its own, decimal to hex, with the value typed
    // in; the caller reads nothing back.
    TDezHex *konverter = fenster().DezHex;
    if (!konverter)
        return;
    konverter->uebernehmen = false;
    konverter->setRichtung(0);
    konverter->Edit1->setText(QString::number(*wert));
    konverter->exec();
}

void TDateninspektor::HilfeClick()
{
    plattform().hilfe(QStringLiteral("Dateninspektor"));
}

void TDateninspektor::zeigen()
{
    if (isVisible())
        raise();
    else
        show();
}

QPoint TDateninspektor::anfangsplatz() const
{
    // Right of the frame where the screen has room, otherwise inside its
    // right edge.
    if (!rahmen)
        return pos();
    const QRect r = rahmen->frameGeometry();
    QScreen *bildschirm = rahmen->screen();
    const QRect frei = bildschirm ? bildschirm->availableGeometry() : QRect();
    const QSize groesse = frameGeometry().size();
    // QRect::right() is the last column inside the rectangle, so one more is the first column
    // beside the frame.
    QPoint p(r.right() + 1, r.top());
    // With a frame ending at column 1599, a screen 1920 wide and an inspector 400 wide, 1600 + 400
    // exceeds 1920, and x becomes 1200, inside the frame's right edge. The maximum keeps the left
    // edge on the screen.
    if (frei.isValid() && p.x() + groesse.width() > frei.right() + 1)
        p.setX(std::max(frei.left(), r.right() + 1 - groesse.width()));
    if (frei.isValid() && p.y() + groesse.height() > frei.bottom() + 1)
        p.setY(std::max(frei.top(), frei.bottom() + 1 - groesse.height()));
    return p;
}

void TDateninspektor::showEvent(QShowEvent *ereignis)
{
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window. They must neither move the window nor report a change of visibility.
    if (!ereignis->spontaneous()) {
        // It stays above the frame, not above every other program.
        if (rahmen && windowHandle() && rahmen->windowHandle())
            windowHandle()->setTransientParent(rahmen->windowHandle());
        move(platzBekannt ? platz : anfangsplatz());
        veraltet = true;
    }
    QWidget::showEvent(ereignis);
    if (!ereignis->spontaneous()) {
        anzeigen();
        emit sichtbarkeitGeaendert(true);
    }
}

void TDateninspektor::hideEvent(QHideEvent *ereignis)
{
    QWidget::hideEvent(ereignis);
    if (!ereignis->spontaneous()) {
        // pos() and move() both include the window frame, so the next show lands on exactly this
        // place.
        platz = pos();
        platzBekannt = true;
        emit sichtbarkeitGeaendert(false);
    }
}

bool TDateninspektor::eventFilter(QObject *objekt, QEvent *ereignis)
{
    for (Zeile &z : zeilen) {
        if (objekt != z.wert)
            continue;
        // The mouse press is needed besides FocusIn because a click into a field that already has
        // the focus brings no new focus event.
        if (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::MouseButtonPress)
            setGewaehlteZeile(z.art);
        else if (ereignis->type() == QEvent::KeyPress
                 && static_cast<QKeyEvent *>(ereignis)->key() == Qt::Key_Escape) {
            // Esc drops what was typed; on an unchanged line it closes.
            if (z.wert->text() != z.gezeigt)
                zeileZuruecksetzen(z);
            else
                hide();
            // Esc is used up here; other events go on to the field.
            return true;
        }
        break;
    }
    return QWidget::eventFilter(objekt, ereignis);
}
