#include "backup/backupdialog.h"

#include "backup/katalogauswahl.h"
#include "backup/meldungsfenster.h"
#include "basis/fensterliste.h"
#include "basis/nachrichtenpumpe.h"
#include "basis/plattform.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStyle>

namespace {

// Tahoma where it is installed; otherwise Liberation Sans, whose widths come
// closer to it than the system's default sans font, so the captions fit.
QFont tahoma(int pixel)
{
    QFont schrift;
    schrift.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    schrift.setPixelSize(pixel);
    return schrift;
}

} // namespace

Backupdialog::Backupdialog(QWidget *eltern, const QString &hilfeStichwort) : QDialog(eltern), hilfe(hilfeStichwort)
{
    setFont(tahoma(11));

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setFont(tahoma(13));
    CheckListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every entry is one line of one font: the list need not measure each
    // of a long catalogue's entries to lay them out.
    CheckListBox1->setUniformItemSizes(true);

    Button1 = new QPushButton(QStringLiteral("alle auswählen"), this);
    Button2 = new QPushButton(QStringLiteral("Auswahl rückgängig machen"), this);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"), this);
    BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_MessageBoxQuestion), QStringLiteral("&Hilfe"), this);

    connect(Button1, &QPushButton::clicked, this, &Backupdialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Backupdialog::Button2Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Backupdialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &Backupdialog::BitBtn3Click);
}

bool Backupdialog::FormShow()
{
    // A long catalogue takes a moment to read and list.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto zurueck = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    CheckListBox1->clear();
    Katalog katalog;
    const Katalogergebnis gelesen = KatalogLesen(katalog);
    katalogGelesen = gelesen.ok;
    if (!katalogGelesen) {
        zurueck.dismiss();
        QGuiApplication::restoreOverrideCursor();
        plattform().anwendungsFehler(gelesen.meldung);
        return false;
    }
    // The entry shows the line cut to a length that is laid out at once;
    // the whole line stays with it for the action and for writing back.
    // An entry joins the list only when it is complete: one created with
    // the list as its parent is searched for among all entries before it is
    // added, which made filling the list quadratic in the catalogue's size.
    for (const QString &z : std::as_const(katalog.zeilen)) {
        auto *eintrag = new QListWidgetItem(gekuerzt(z));
        eintrag->setData(Qt::UserRole, z);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
        CheckListBox1->addItem(eintrag);
    }
    return true;
}

QString Backupdialog::gekuerzt(const QString &text)
{
    if (text.size() <= Anzeigelaenge)
        return text;
    // Start and end stay visible: the backup name and the source's file name.
    qsizetype vorne = Anzeigelaenge / 2;
    qsizetype hinten = Anzeigelaenge - vorne - 1;
    // Never cut a character outside the basic plane in two.
    if (text.at(vorne - 1).isHighSurrogate())
        --vorne;
    if (text.at(text.size() - hinten).isLowSurrogate())
        --hinten;
    return text.left(vorne) + QChar(0x2026) + text.right(hinten);
}

void Backupdialog::Button1Click()
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Checked);
}

void Backupdialog::Button2Click()
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
}

void Backupdialog::BitBtn3Click()
{
    plattform().hilfe(hilfe);
}

int Backupdialog::exec()
{
    if (!FormShow())
        return QDialog::Rejected;
    vorExecGelesen = true;
    const int ergebnis = QDialog::exec();
    vorExecGelesen = false;
    return ergebnis;
}

void Backupdialog::showEvent(QShowEvent *ereignis)
{
    // exec() has read the catalogue already; any other showing reads it
    // here and closes again when it cannot. A window system's show (after
    // minimising) keeps the list as it is.
    if (!ereignis->spontaneous()) {
        if (vorExecGelesen)
            vorExecGelesen = false;
        else if (!FormShow())
            QMetaObject::invokeMethod(this, &Backupdialog::reject, Qt::QueuedConnection);
    }
    QDialog::showEvent(ereignis);
}

void Backupdialog::keyPressEvent(QKeyEvent *ereignis)
{
    if (ereignis->key() == Qt::Key_F1 && ereignis->modifiers() == Qt::NoModifier) {
        BitBtn3Click();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void Backupdialog::reject()
{
    if (!laeuft)
        QDialog::reject();
}

bool Backupdialog::aktionBeginnen()
{
    if (laeuft)
        return false;
    // The OK result holds even when writing the catalogue fails at the end.
    setResult(QDialog::Accepted);
    // Without a catalogue read there is nothing to act on and nothing that
    // may be written back.
    if (!katalogGelesen) {
        accept();
        return false;
    }
    laeuft = true;
    bericht.clear();
    uebergangen.clear();
    sperren(true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return true;
}

QStringList Backupdialog::gewaehlteZeilen()
{
    const int n = CheckListBox1->count();
    QStringList zeilen;
    QList<bool> marken;
    zeilen.reserve(n);
    marken.reserve(n);
    for (int i = 0; i < n; ++i) {
        zeilen.append(zeile(i));
        marken.append(markiert(i));
    }
    const Katalogauswahl auswahl = auswahlTreffen(zeilen, marken);
    QStringList gewaehlt;
    gewaehlt.reserve(auswahl.gewaehlt.size());
    for (const qsizetype i : auswahl.gewaehlt)
        gewaehlt.append(zeilen[i]);
    for (const qsizetype i : auswahl.uebergangen)
        uebergangen.append(zeilen[i]);
    return gewaehlt;
}

bool Backupdialog::gesperrtLesen(const Katalogsperre &sperre, Katalog &katalog)
{
    // The action works on the catalogue as it is now: another instance may
    // have added or removed lines since the dialog was shown.
    const Katalogergebnis gelesen = sperre.gesperrt() ? KatalogLesen(katalog) : Katalogergebnis{false, sperre.meldung};
    if (!gelesen.ok)
        melden(gelesen.meldung);
    return gelesen.ok;
}

void Backupdialog::schreiben(const Katalog &katalog)
{
    if (const Katalogergebnis geschrieben = KatalogSchreiben(katalog); !geschrieben.ok)
        melden(geschrieben.meldung);
}

void Backupdialog::melden(const QString &text)
{
    bericht.append(text);
}

void Backupdialog::aktionBeenden()
{
    // The status window goes first, so it does not stand over an error box.
    if (TMeldungsfenster *status = fenster().Meldungsfenster)
        status->hide();
    // The entries are read again at the next showing.
    CheckListBox1->clear();
    QGuiApplication::restoreOverrideCursor();
    sperren(false);
    laeuft = false;
    accept();
    QStringList meldungen = bericht;
    if (!uebergangen.isEmpty())
        meldungen.append(uebergangenText(uebergangen));
    bericht.clear();
    uebergangen.clear();
    if (!meldungen.isEmpty())
        plattform().anwendungsFehler(berichtText(meldungen));
}

void Backupdialog::statusMelden(const QString &text, bool zeigen, Nachrichtenpumpe &pumpe, bool sofort)
{
    TMeldungsfenster *status = fenster().Meldungsfenster;
    if (status) {
        status->Label1->setText(gekuerzt(text));
        if (zeigen && !status->isVisible())
            status->show();
    }
    if (sofort)
        pumpe.sofortPumpen(status);
    else if (pumpe.faellig())
        pumpe.pumpen();
}

bool Backupdialog::markiert(int i) const
{
    return CheckListBox1->item(i)->checkState() == Qt::Checked;
}

QString Backupdialog::zeile(int i) const
{
    return CheckListBox1->item(i)->data(Qt::UserRole).toString();
}

void Backupdialog::sperren(bool gesperrt)
{
    // Pending messages run during the action; the list and the buttons
    // must not change the marks or start a second action meanwhile.
    for (QWidget *w : {static_cast<QWidget *>(CheckListBox1), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button2), static_cast<QWidget *>(BitBtn1),
                       static_cast<QWidget *>(BitBtn2), static_cast<QWidget *>(BitBtn3)})
        w->setEnabled(!gesperrt);
}
