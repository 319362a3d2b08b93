#pragma once
#include "backup/katalog.h"

#include <QDialog>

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
    // messages run during the action) and shows the busy cursor. False when
    // the action must not run: one is running already, or no catalogue was
    // read when the dialog was shown (the dialog then just closes with OK).
    bool aktionBeginnen();
    // The lines of the marked entries the action may use, in the list's
    // order (see auswahlTreffen). Marked lines left alone are named in the
    // report.
    QStringList gewaehlteZeilen();
    // Reads the catalogue under 'sperre', which the caller holds for the
    // read-modify-write and nothing longer. False (the failure in the
    // report) when it cannot be locked or read.
    bool gesperrtLesen(const Katalogsperre &sperre, Katalog &katalog);
    // Writes the catalogue back; a failure goes to the report.
    void schreiben(const Katalog &katalog);
    // A failure of the action, shown at its end.
    void melden(const QString &text);
    // Hides the status window, closes the dialog with OK, and only then
    // shows what failed, in one box: no box is ever shown while the
    // catalogue is locked, so other instances never wait for the user.
    void aktionBeenden();

    // Status window text; zeigen also shows the window. Pending messages
    // run afterwards when the pump is due (at most every 15 ms); with
    // sofort the text is on the screen before the call returns, for a text
    // that announces a long step.
    void statusMelden(const QString &text, bool zeigen, Nachrichtenpumpe &pumpe, bool sofort = false);
    bool markiert(int i) const;
    // The whole catalogue line of entry i.
    QString zeile(int i) const;

private:
    void sperren(bool gesperrt);

    QString hilfe;
    QStringList bericht;
    QStringList uebergangen;
    bool katalogGelesen = false;
    bool vorExecGelesen = false;
    bool laeuft = false;
};
