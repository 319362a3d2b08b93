/*
 * Builds the ASCII search dialog and keeps a hex row in step with each text field. Typing runs
 * Edit1Change or Edit2Change, which refill the row; BitBtn1Click then hands over the rows, not the
 * texts, as search and replacement chains. FormShow empties both fields and hides the replacement
 * controls.
 */
#include "search/ascii_suchfenster.h"

#include "search/suchfelder.h"
#include "search/suchpruefung.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {

void zeileFuellen(Zellenzeile *zeile, const QString &text)
{
    // Cleared first, or a shorter text would leave old bytes behind its end.
    zeile->leeren();
    const QStringList zellen = HexZeileAus(text);
    for (int i = 0; i < zellen.size(); ++i)
        zeile->setZelle(i, zellen[i]);
}

} // namespace

TASCII_Suchfenster::TASCII_Suchfenster(QWidget *eltern)
    : TSuchfenster(QStringLiteral("Suchen und Ersetzen (ASCII)"), QSize(694, 166),
                   QStringLiteral("Suchen und Ersetzen (ASCII)"), eltern)
{
    Label1->move(8, 12);
    Edit1 = new Textfeld(this);
    Edit1->setGeometry(64, 6, 227, 20);
    Edit1->setGrenze(32);
    StringGrid1 = new Zellenzeile(32, 17, false, this);
    StringGrid1->setGeometry(8, 32, 581, 29);

    Label2->move(6, 78);
    Edit2 = new Textfeld(this);
    Edit2->setGeometry(68, 70, 227, 20);
    StringGrid2 = new Zellenzeile(32, 17, false, this);
    StringGrid2->setGeometry(6, 96, 581, 29);
    setErsatzSteuerelemente({Edit2, StringGrid2, Label2});

    RadioGroup1->setGeometry(598, 8, 83, 53);
    BitBtn1->setGeometry(598, 72, 85, 25);
    BitBtn2->setGeometry(598, 102, 85, 25);
    BitBtn3->setGeometry(598, 133, 83, 25);
    tabReihenfolge(Edit1, Edit2);

    // Only the user's changes rebuild the hex rows.
    connect(Edit1, &QLineEdit::textEdited, this, &TASCII_Suchfenster::Edit1Change);
    connect(Edit2, &QLineEdit::textEdited, this, &TASCII_Suchfenster::Edit2Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TASCII_Suchfenster::BitBtn1Click);

    FormShow();
}

void TASCII_Suchfenster::showEvent(QShowEvent *ereignis)
{
    // Spontaneous show events come from the window system, such as on restoring a minimised
    // window, and must not wipe the entries.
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
    // The replacement's limit follows the length of the search text with every edit.
    Edit2->setGrenze(static_cast<int>(text.size()));
    zeileFuellen(StringGrid1, text);
}

void TASCII_Suchfenster::Edit2Change()
{
    zeileFuellen(StringGrid2, Edit2->text());
}

void TASCII_Suchfenster::BitBtn1Click()
{
    const int ls = static_cast<int>(Edit1->text().size());
    const int lr = static_cast<int>(Edit2->text().size());
    if (ersetzen() && lr < ls) {
        // Refusing returns before anything is padded or handed over.
        if (!auffuellenBestaetigt())
            return;
        // The field shows a "þ" for each added byte; the byte itself is 00.
        QString text = Edit2->text();
        // With search "ABCD" and replacement "xy", ls is 4 and lr 2: cells 2 and 3 become 00 and
        // the row reads 78 79 00 00.
        for (int i = lr; i < ls; ++i) {
            text.append(QChar(0xFE));
            StringGrid2->setZelle(i, QStringLiteral("00"));
        }
        // Text set in code emits no textEdited, so Edit2Change does not turn the padding into FE.
        Edit2->setzeText(text);
    }
    kettenUebergeben(StringGrid1, StringGrid2, ls);
}
