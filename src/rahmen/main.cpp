#include "backup/backupstore.h"
#include "rahmen/anwendung.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication anwendung(argc, argv);
    AnwendungEinrichten();
    // No command-line arguments are read.
    FensterAnlegen();
    fenster().MDIForm1->show();
    const int ergebnis = anwendung.exec();
    // Backups still being made are finished, not cut off.
    SicherungenBeenden();
    FensterFreigeben();
    return ergebnis;
}
