/*
 * Builds the about dialog once, in the constructor, from labels and frames at fixed pixel
 * positions. Links are ordinary labels made by verweis, which styles them and registers the dialog
 * as their event filter. A left click then runs through eventFilter to the matching click method,
 * which hands one of the static URLs to the platform's shell. The text a link shows and the URL it
 * opens are separate literals, so a changed address has to be changed in both places.
 */
#include "about/infofenster.h"

#include "basis/bilder.h"
#include "basis/fensterhilfe.h"
#include "basis/plattform.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// All positions below are worked out against this size: the upper panel spans y 8 to 212, the
// lower one 220 to 496, and the button 508 to 533.
constexpr int Breite = 418;
constexpr int Hoehe = 545;
const QColor Blassgelb(255, 255, 204);

// Sizes are in pixels rather than points so that the text keeps its proportion to the pixel
// rectangles at any font DPI.
QFont tahoma(int pixel, bool fett = false)
{
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    return schrift;
}

// Pass only the horizontal alignment; vertical centring is added here. Without fett no font is
// set, and the label inherits the dialog's. The parent widget owns the label.
QLabel *zeile(const QString &text, QWidget *eltern, const QRect &platz, Qt::Alignment ausrichtung,
              bool fett = false)
{
    auto *label = new QLabel(text, eltern);
    label->setGeometry(platz);
    label->setAlignment(ausrichtung | Qt::AlignVCenter);
    if (fett)
        label->setFont(tahoma(11, true));
    return label;
}

// Shown as plain text: each \n\n pair leaves a blank line between paragraphs, and the widget wraps
// the lines within them.
const QString Beschreibung = QStringLiteral(
    "Tamberlinox zeigt jede Datei als Tabelle von Hexadezimalwerten, 32 Bytes je Zeile, "
    "mit der Adresse am Anfang jeder Zeile und daneben denselben Bytes als Zeichen.\n\n"
    "Im Editmodus (F9) überschreiben Sie Bytes in der Hex-Tabelle und verlängern die Datei "
    "an ihrem Ende. Jede Änderung lässt sich rückgängig machen (Strg+Z) und wiederholen "
    "(Strg+Y); geänderte Bytes erscheinen bis zum Speichern in einer eigenen Farbe. "
    "Gespeichert wird über die Datei selbst (F3) oder unter einem neuen Namen (F5).\n\n"
    "Von jeder geladenen Datei legt das Programm gleich danach eine Sicherungskopie im Ordner "
    "BACKUP neben dem Programm an; über die Datei gespeichert wird erst, wenn die Kopie "
    "vollständig ist. Über das Menü „Tools“ lassen sich diese Kopien wiederherstellen "
    "oder löschen.\n\n"
    "„Gehe zu“ springt zu einer Adresse; der Hexadezimalkonvertierer rechnet Zahlen "
    "zwischen dezimaler und hexadezimaler Schreibweise um.");
} // namespace

Tinfo_fenster::Tinfo_fenster(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Info"), QSize(Breite, Hoehe), Platz::Bildschirmmitte);
    setFixedSize(Breite, Hoehe);
    // This call replaces the whole set of window flags, so Qt::Dialog must be named again or the
    // window would lose its dialog type. It stands before any showing because changing the flags
    // hides a visible window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // Child widgets without a font of their own take this one, which is why zeile can leave normal
    // lines alone.
    setFont(tahoma(11));
    // Window colours the dialog's surface, Base the description box. The text colours are fixed
    // along with them, since a dark desktop theme would otherwise put light text on pale yellow.
    QPalette farben = palette();
    farben.setColor(QPalette::Window, Blassgelb);
    farben.setColor(QPalette::Base, Blassgelb);
    farben.setColor(QPalette::WindowText, Qt::black);
    farben.setColor(QPalette::Text, Qt::black);
    setPalette(farben);
    setAutoFillBackground(true);

    // ---- Upper block: program and maker ----
    Panel1 = new QFrame(this);
    Panel1->setGeometry(8, 8, Breite - 16, 204);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // 418 - 16 = 402. The lower panel's children use this width too, so both panels must stay
    // equally wide.
    const int innen = Panel1->width();

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(8, 8, 51, 42);
    ProgramIcon->setAlignment(Qt::AlignCenter);
    ProgramIcon->setPixmap(programmIcon().pixmap(42, 42));

    Image1 = new QLabel(Panel1);
    Image1->setGeometry((innen - 200) / 2, 6, 200, 70);
    Image1->setPixmap(infoLogo());

    Version = zeile(QStringLiteral("Version 1.0"), Panel1, QRect(0, 80, innen, 26), Qt::AlignHCenter);
    Version->setFont(tahoma(19, true));
    QPalette gruen = Version->palette();
    gruen.setColor(QPalette::WindowText, QColor(0, 128, 0));
    Version->setPalette(gruen);

    Label1 = zeile(QStringLiteral("© 2026 Tamberlinox-Projekt"), Panel1, QRect(0, 112, innen, 16), Qt::AlignHCenter);
    Label2 = zeile(QStringLiteral("Ein Hex-Editor für Linux, geschrieben in C++ mit Qt 6"), Panel1,
                   QRect(0, 130, innen, 16), Qt::AlignHCenter);

    // The maker's two addresses, each a link.
    Label5 = zeile(QStringLiteral("Internet:"), Panel1, QRect(0, 156, 120, 16), Qt::AlignRight);
    // The captions end at x 120 and the links start at 128. A link is only moved, because verweis
    // has already sized it to its text.
    Label3 = verweis(QStringLiteral("www.tamberlinox.example"), Panel1);
    Label3->move(128, 156);
    Label6 = zeile(QStringLiteral("E-Mail:"), Panel1, QRect(0, 176, 120, 16), Qt::AlignRight);
    Label4 = verweis(QStringLiteral("info@tamberlinox.example"), Panel1);
    Label4->move(128, 176);

    // ---- Lower block: the program ----
    Panel2 = new QFrame(this);
    Panel2->setGeometry(8, 220, Breite - 16, 276);

    Image2 = new QLabel(Panel2);
    Image2->setGeometry(8, 6, 72, 72);
    Image2->setPixmap(infoBild());

    Label7 = new QLabel(QStringLiteral("Jede Datei –\nByte für Byte"), Panel2);
    Label7->setGeometry(96, 12, innen - 104, 52);
    Label7->setFont(tahoma(19, true));
    QPalette rot = Label7->palette();
    rot.setColor(QPalette::WindowText, QColor(192, 0, 0));
    Label7->setPalette(rot);

    Memo1 = new QPlainTextEdit(Beschreibung, Panel2);
    Memo1->setGeometry(8, 86, innen - 16, 96);
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab skips the description, yet a click still gives it the focus for selecting and scrolling.
    Memo1->setFocusPolicy(Qt::ClickFocus);

    Label8 = zeile(QStringLiteral("Sicherungskopie jeder Datei"), Panel2, QRect(8, 190, innen - 16, 16),
                   Qt::AlignLeft, true);
    Label9 = zeile(QStringLiteral("Suchen und Ersetzen in Hex und ASCII"), Panel2, QRect(8, 206, innen - 16, 16),
                   Qt::AlignLeft, true);
    Label12 = zeile(QStringLiteral("Drucken mit Seitenansicht"), Panel2, QRect(8, 222, innen - 16, 16),
                    Qt::AlignLeft, true);
    Label10 = zeile(QStringLiteral("Anleitungen zum Programm finden Sie im Internet:"), Panel2,
                    QRect(8, 244, innen - 16, 16), Qt::AlignLeft, true);
    Label11 = verweis(QStringLiteral("www.tamberlinox.example/anleitungen"), Panel2);
    Label11->move(8, 260);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry((Breite - 75) / 2, Hoehe - 37, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

QUrl Tinfo_fenster::webseite()
{
    return QUrl(QStringLiteral("https://www.tamberlinox.example/"));
}

QUrl Tinfo_fenster::mailadresse()
{
    return QUrl(QStringLiteral("mailto:info@tamberlinox.example"));
}

QUrl Tinfo_fenster::weitereSeite()
{
    return QUrl(QStringLiteral("https://www.tamberlinox.example/anleitungen/"));
}

// The label is plain text without an anchor, so Qt reports no link activation; clicks are noticed
// solely through the event filter installed here. A new link also needs its own branch in
// eventFilter.
QLabel *Tinfo_fenster::verweis(const QString &text, QWidget *eltern)
{
    auto *label = new QLabel(text, eltern);
    QFont schrift = tahoma(11, true);
    schrift.setUnderline(true);
    label->setFont(schrift);
    QPalette blau = label->palette();
    blau.setColor(QPalette::WindowText, QColor(0, 0, 192));
    label->setPalette(blau);
    label->setCursor(Qt::PointingHandCursor);
    // Must follow setFont, as the size depends on the bold font. The resulting rectangle is also
    // the clickable area, so it should fit the text closely.
    label->adjustSize();
    label->installEventFilter(this);
    return label;
}

void Tinfo_fenster::Label3Click()
{
    plattform().shellOeffnen(webseite());
}

void Tinfo_fenster::Label4Click()
{
    plattform().shellOeffnen(mailadresse());
}

void Tinfo_fenster::Label11Click()
{
    plattform().shellOeffnen(weitereSeite());
}

bool Tinfo_fenster::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The type is checked first because the cast to QMouseEvent is valid only for mouse events. It
    // also keeps the link members from being compared before the constructor has set them all, as
    // no release arrives until the dialog is shown.
    if (ereignis->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(ereignis)->button() == Qt::LeftButton) {
        // Qt sends the release to the label that took the press, even if the pointer has left it.
        // The position is relative to that label: dragging off to x = -3 falls outside its
        // rectangle and opens nothing.
        auto *label = qobject_cast<QLabel *>(objekt);
        // Only a release over the link counts, as with a button.
        if (label && label->rect().contains(static_cast<QMouseEvent *>(ereignis)->position().toPoint())) {
            if (label == Label3)
                Label3Click();
            else if (label == Label4)
                Label4Click();
            else if (label == Label11)
                Label11Click();
        }
    }
    // Opening a link does not consume the event; the base class decides whether it goes on to the
    // label.
    return QDialog::eventFilter(objekt, ereignis);
}
