/*
 * Builds the controls that the search dialogs share and hands the finished chains to the caller.
 * RadioGroup1 holds the mode, and ersetzen() reads it to decide which controls are visible and
 * whether a replacement chain goes along. The outcome is suchkette, ersatzkette and the dialog's
 * result code, so the chains must be filled before done() ends the dialog.
 */
#include "search/suchfenster.h"

#include "basis/fensterhilfe.h"
#include "basis/plattform.h"
#include "search/suchfelder.h"
#include "search/suchpruefung.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>

TSuchfenster::TSuchfenster(const QString &titel, QSize groesse, const QString &hilfethema, QWidget *eltern)
    : QDialog(eltern), hilfethema(hilfethema)
{
    fensterEinrichten(this, titel, groesse, Platz::Bildschirmmitte);
    setFixedSize(groesse);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(suchSchrift());

    Label1 = ueberschrift(QStringLiteral("Suchen:"), this);
    Label2 = ueberschrift(QStringLiteral("Ersetzen:"), this);
    RadioGroup1 = new Radiogruppe({QStringLiteral("Suchen"), QStringLiteral("Ersetzen")}, this);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Start"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"), this);
    BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_MessageBoxQuestion), QStringLiteral("&Hilfe"), this);
    // Without autoDefault, Enter pressed on this button goes to the default button Start instead
    // of opening the help.
    BitBtn3->setAutoDefault(false);

    connect(RadioGroup1, &Radiogruppe::gewechselt, this, &TSuchfenster::RadioGroup1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TSuchfenster::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TSuchfenster::BitBtn3Click);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TSuchfenster::BitBtn3Click);
}

bool TSuchfenster::ersetzen() const
{
    return RadioGroup1->itemIndex() == 1;
}

void TSuchfenster::setErsatzSteuerelemente(const QList<QWidget *> &steuerelemente)
{
    // Only stores the list; nothing is shown or hidden until RadioGroup1Click runs. The pointers
    // are used at every change of mode, so the widgets must still exist then.
    ersatzTeile = steuerelemente;
}

void TSuchfenster::RadioGroup1Click()
{
    const bool sichtbar = ersetzen();
    for (QWidget *teil : ersatzTeile)
        teil->setVisible(sichtbar);
}

void TSuchfenster::tabReihenfolge(QWidget *suche, QWidget *ersatz)
{
    // Each call puts its second widget right behind its first, so the pairs are linked from front
    // to back.
    setTabOrder(suche, RadioGroup1->knopf(0));
    setTabOrder(RadioGroup1->knopf(0), RadioGroup1->knopf(1));
    setTabOrder(RadioGroup1->knopf(1), ersatz);
    setTabOrder(ersatz, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
}

bool TSuchfenster::auffuellenBestaetigt()
{
    return plattform().warnung(ErsatzKuerzer, false) == Antwort::Ja;
}

void TSuchfenster::kettenUebergeben(const Zellenzeile *suche, const Zellenzeile *ersatz, int n)
{
    QStringList suchtexte, ersatztexte;
    for (int i = 0; i < n; ++i) {
        suchtexte.append(suche->zelle(i));
        ersatztexte.append(ersatz->zelle(i));
    }
    suchkette = KetteAus(suchtexte, n);
    // In search mode the length 0 gives an empty replacement chain, although the loop has read the
    // cells of ersatz; that pointer must be valid in both modes.
    ersatzkette = KetteAus(ersatztexte, ersetzen() ? n : 0);
    done(QDialog::Rejected);
}

void TSuchfenster::BitBtn2Click()
{
    done(SuchAbbruch);
}

void TSuchfenster::BitBtn3Click()
{
    plattform().hilfe(hilfethema);
}

void TSuchfenster::keyPressEvent(QKeyEvent *ereignis)
{
    // Esc is the button "Abbruch"; closing through the window frame is not.
    if (ereignis->matches(QKeySequence::Cancel)) {
        // QDialog would answer Esc with reject(), and Rejected is also the result of Start, so the
        // caller could not tell the two apart.
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}
