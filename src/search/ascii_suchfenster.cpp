#include "search/ascii_suchfenster.h"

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

namespace {


void zeileFuellen(Zellenzeile *zeile, const QString &text)
{
    zeile->leeren();
    const QStringList zellen = HexZeileAus(text);
    for (int i = 0; i < zellen.size(); ++i)
        zeile->setZelle(i, zellen[i]);
}

} // namespace

TASCII_Suchfenster::TASCII_Suchfenster(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Suchen und Ersetzen (ASCII)"), QSize(694, 166), Platz::Bildschirmmitte);
    setFixedSize(694, 166);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(suchSchrift());

    Label1 = ueberschrift(QStringLiteral("Suchen:"), this);
    Label1->move(8, 12);
    Edit1 = new Textfeld(this);
    Edit1->setGeometry(64, 6, 227, 20);
    Edit1->setGrenze(32);
    StringGrid1 = new Zellenzeile(32, 17, false, this);
    StringGrid1->setGeometry(8, 32, 581, 29);

    Label2 = ueberschrift(QStringLiteral("Ersetzen:"), this);
    Label2->move(6, 78);
    Edit2 = new Textfeld(this);
    Edit2->setGeometry(68, 70, 227, 20);
    StringGrid2 = new Zellenzeile(32, 17, false, this);
    StringGrid2->setGeometry(6, 96, 581, 29);

    RadioGroup1 = new Radiogruppe({QStringLiteral("Suchen"), QStringLiteral("Ersetzen")}, this);
    RadioGroup1->setGeometry(598, 8, 83, 53);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Start"), this);
    BitBtn1->setGeometry(598, 72, 85, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"), this);
    BitBtn2->setGeometry(598, 102, 85, 25);
    BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_MessageBoxQuestion), QStringLiteral("&Hilfe"), this);
    BitBtn3->setGeometry(598, 133, 83, 25);
    BitBtn3->setAutoDefault(false);

    // Keyboard: the search text, the mode, the replacement text, the buttons.
    setTabOrder(Edit1, RadioGroup1->knopf(0));
    setTabOrder(RadioGroup1->knopf(0), RadioGroup1->knopf(1));
    setTabOrder(RadioGroup1->knopf(1), Edit2);
    setTabOrder(Edit2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);

    // Only the user's changes rebuild the hex rows.
    connect(Edit1, &QLineEdit::textEdited, this, &TASCII_Suchfenster::Edit1Change);
    connect(Edit2, &QLineEdit::textEdited, this, &TASCII_Suchfenster::Edit2Change);
    connect(RadioGroup1, &Radiogruppe::gewechselt, this, &TASCII_Suchfenster::RadioGroup1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TASCII_Suchfenster::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TASCII_Suchfenster::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TASCII_Suchfenster::BitBtn3Click);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TASCII_Suchfenster::BitBtn3Click);

    FormShow();
}

void TASCII_Suchfenster::showEvent(QShowEvent *ereignis)
{
    if (!ereignis->spontaneous())
        FormShow();
    QDialog::showEvent(ereignis);
}

void TASCII_Suchfenster::FormShow()
{
    Edit1->setzeText(QString());
    Edit2->setzeText(QString());
    StringGrid1->leeren();
    StringGrid2->leeren();
    Edit2->hide();
    StringGrid2->hide();
    Label2->hide();
    RadioGroup1->setItemIndex(0);
    Edit2->setGrenze(1);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TASCII_Suchfenster::Edit1Change()
{
    const QString text = Edit1->text();
    Edit2->setGrenze(static_cast<int>(text.size()));
    zeileFuellen(StringGrid1, text);
}

void TASCII_Suchfenster::Edit2Change()
{
    zeileFuellen(StringGrid2, Edit2->text());
}

void TASCII_Suchfenster::RadioGroup1Click()
{
    const bool ersetzen = RadioGroup1->itemIndex() == 1;
    Edit2->setVisible(ersetzen);
    StringGrid2->setVisible(ersetzen);
    Label2->setVisible(ersetzen);
}

void TASCII_Suchfenster::BitBtn1Click()
{
    const bool ersetzen = RadioGroup1->itemIndex() == 1;
    const int ls = static_cast<int>(Edit1->text().size());
    const int lr = static_cast<int>(Edit2->text().size());
    if (ersetzen && lr < ls) {
        if (plattform().warnung(ErsatzKuerzer, false) != Antwort::Ja)
            return;
        // The field shows a "þ" for each added byte; the byte itself is 00.
        QString text = Edit2->text();
        for (int i = lr; i < ls; ++i) {
            text.append(QChar(0xFE));
            StringGrid2->setZelle(i, QStringLiteral("00"));
        }
        Edit2->setzeText(text);
    }
    QStringList suche, ersatz;
    for (int i = 0; i < ls; ++i) {
        suche.append(StringGrid1->zelle(i));
        ersatz.append(StringGrid2->zelle(i));
    }
    suchkette = KetteAus(suche, ls);
    ersatzkette = KetteAus(ersatz, ersetzen ? ls : 0);
    done(QDialog::Rejected);
}

void TASCII_Suchfenster::BitBtn2Click()
{
    done(SuchAbbruch);
}

void TASCII_Suchfenster::BitBtn3Click()
{
    plattform().hilfe(QStringLiteral("Suchen und Ersetzen (ASCII)"));
}

void TASCII_Suchfenster::keyPressEvent(QKeyEvent *ereignis)
{
    // Esc is the button "Abbruch"; closing through the window frame is not.
    if (ereignis->matches(QKeySequence::Cancel)) {
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}
