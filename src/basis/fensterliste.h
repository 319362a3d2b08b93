#pragma once
#include <QList>

class QWidget;
class TMDIForm1;
class THex_Suchfenster;
class TASCII_Suchfenster;
class TStartmeldung;
class Tstartmeldung1;
class TDruckerdialog;
class TDruckvorschau;
class TBK_loeschen;
class TMeldungsfenster;
class TBK_wiederherstellen;
class Tinfo_fenster;
class TDezHex;
class TDateninspektor;
class Tgehezu;
class TEinstellungen;
class TVergleichsfenster;
class Dokumentrahmen;

// The program's fixed window set: one instance of each, created hidden at
// start-up in this order and reachable from everywhere.
struct Fensterliste {
    TMDIForm1 *MDIForm1 = nullptr;
    THex_Suchfenster *Hex_Suchfenster = nullptr;
    TASCII_Suchfenster *ASCII_Suchfenster = nullptr;
    TStartmeldung *Startmeldung = nullptr;
    Tstartmeldung1 *startmeldung1 = nullptr;
    TDruckerdialog *Druckerdialog = nullptr;
    TDruckvorschau *Druckvorschau = nullptr;
    TBK_loeschen *BK_loeschen = nullptr;
    TMeldungsfenster *Meldungsfenster = nullptr;
    TBK_wiederherstellen *BK_wiederherstellen = nullptr;
    Tinfo_fenster *info_fenster = nullptr;
    TDezHex *DezHex = nullptr;
    TDateninspektor *Dateninspektor = nullptr;
    Tgehezu *gehezu = nullptr;
    TEinstellungen *Einstellungen = nullptr;
    TVergleichsfenster *Vergleichsfenster = nullptr;
    // The frame as the document windows see it (the same object as MDIForm1).
    Dokumentrahmen *rahmen = nullptr;

    // All of them in creation order.
    QList<QWidget *> reihenfolge;
};

Fensterliste &fenster();
