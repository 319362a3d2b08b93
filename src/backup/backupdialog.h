#pragma once
#include "backup/katalog.h"

#include <QDialog>

#include <memory>

class QListWidget;
class QPushButton;
class Nachrichtenpumpe;

// What the delete and the restore dialog share: a check list holding the
// catalogue's lines, "alle auswählen", "Auswahl rückgängig machen", the
// action, abort and help buttons, and reading the catalogue at every
// showing. Each dialog places the controls and does its own action.
class Backupdialog : public QDialog
{
    Q_OBJECT
public:
    Backupdialog(QWidget *eltern, const QString &hilfeStichwort);

    QListWidget *CheckListBox1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

    // Reads the catalogue into the check list, replacing all entries, every
    // check mark cleared. False when the catalogue could not be read; the
    // error has then been shown.
    bool FormShow();
    // Checks, respectively clears, every entry.
    void Button1Click();
    void Button2Click();
    // Help at the dialog's keyword (also F1).
    void BitBtn3Click();

    // Longest text an entry or the status window shows; longer lines are
    // shown with their middle cut out ("…"). Lines the program writes are
    // shorter, so they show whole.
    static constexpr qsizetype Anzeigelaenge = 4608;
    static QString gekuerzt(const QString &text);

    // Reads the catalogue first; when it cannot be read the dialog does not
    // open and the result is Rejected.
    int exec() override;
    // Ignored while the action runs: the action finishes and then closes
    // the dialog itself.
    void reject() override;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;

    // Start of an action: sets the OK result, locks the controls (pending
    // messages run during the action), locks the catalogue and reads it
    // again. False when the action must not run: one is running already, or
    // no catalogue was read or can be read now (the error is shown; the
    // dialog then just closes with OK).
    bool aktionBeginnen();
    // Whether entry i's line is still in the catalogue as read by
    // aktionBeginnen; a line another instance has removed meanwhile is not
    // acted on.
    bool imKatalog(int i) const;
    // Hides the status window, writes the catalogue read by aktionBeginnen
    // without the lines handled (an error is shown), releases the lock and
    // closes the dialog with OK.
    void aktionBeenden();

    // Status window text; zeigen also shows the window. Pending messages
    // run afterwards when the pump is due (at most every 15 ms); with
    // sofort the text is on the screen before the call returns, for a text
    // that announces a long step.
    void statusMelden(const QString &text, bool zeigen, Nachrichtenpumpe &pumpe, bool sofort = false);
    bool markiert(int i) const;
    // The whole catalogue line of entry i.
    QString zeile(int i) const;
    // Whether entry i may be used to copy or delete a file (see
    // zeileVerwendbar; the entry after it is the line after it).
    bool verwendbar(int i) const;
    // Removes entry i, and during an action its line from the catalogue.
    void eintragEntfernen(int i);

private:
    void sperren(bool gesperrt);

    QString hilfe;
    std::unique_ptr<Katalogsperre> sperre;
    Katalog aktuell;
    bool katalogGelesen = false;
    bool vorExecGelesen = false;
    bool laeuft = false;
};
