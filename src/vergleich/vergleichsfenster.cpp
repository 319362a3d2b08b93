/*
 * Lets the user pick what to compare the document with, or end a running comparison. The
 * constructor builds the widgets once, while each opening fills them from angebote, auswahl,
 * ergebnis and laeuft, so these must be set before the dialog is shown. The caller learns the
 * choice from the dialog's result: accepted with the row in auswahl, Beenden, or rejected.
 */
#include "vergleich/vergleichsfenster.h"

#include "basis/fensterhilfe.h"
#include "basis/plattform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

TVergleichsfenster::TVergleichsfenster(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Vergleichen"), QSize(560, 300), Platz::Bildschirmmitte);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("Das Dokument vergleichen &mit:"), this);
    ListBox1 = new QListWidget(this);
    Label1->setBuddy(ListBox1);
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);

    BitBtn1 = new QPushButton(QStringLiteral("&Vergleichen"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Vergleich &beenden"), this);
    BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"), this);
    BitBtn4 = new QPushButton(QStringLiteral("&Hilfe"), this);
    // Enter always compares, whichever button has the focus.
    for (QPushButton *knopf : {BitBtn2, BitBtn3, BitBtn4})
        knopf->setAutoDefault(false);
    BitBtn1->setDefault(true);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BitBtn4);
    knoepfe->addWidget(BitBtn3);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(Label1);
    spalte->addWidget(ListBox1, 1);
    spalte->addWidget(Label2);
    spalte->addLayout(knoepfe);

    connect(BitBtn1, &QPushButton::clicked, this, &TVergleichsfenster::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(Beenden); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TVergleichsfenster::BitBtn4Click);
    // Activating an entry in the list does the same as the compare button.
    connect(ListBox1, &QListWidget::itemActivated, this, &TVergleichsfenster::BitBtn1Click);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TVergleichsfenster::BitBtn4Click);
}

void TVergleichsfenster::showEvent(QShowEvent *ereignis)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; refilling then would discard the row the user has just picked.
    if (!ereignis->spontaneous()) {
        // The choices belong to the document that opened the dialog, so
        // they are filled anew at every opening.
        ListBox1->clear();
        ListBox1->addItems(angebote);
        // A remembered row that no longer exists falls back to the first: auswahl 5 with three
        // offers selects row 0.
        ListBox1->setCurrentRow(auswahl >= 0 && auswahl < angebote.size() ? auswahl : 0);
        Label2->setText(ergebnis.isEmpty() ? QString() : QStringLiteral("Laufender Vergleich: ") + ergebnis);
        Label2->setVisible(!ergebnis.isEmpty());
        BitBtn1->setEnabled(!angebote.isEmpty());
        BitBtn2->setEnabled(laeuft);
        ListBox1->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(ereignis);
}

void TVergleichsfenster::BitBtn1Click()
{
    const int zeile = ListBox1->currentRow();
    // With an empty list there is no current row (-1), and the dialog stays open.
    if (zeile < 0 || zeile >= angebote.size())
        return;
    // Stored only on acceptance, so cancelling keeps the earlier choice.
    auswahl = zeile;
    accept();
}

void TVergleichsfenster::BitBtn4Click()
{
    plattform().hilfe(QStringLiteral("Vergleichen"));
}
