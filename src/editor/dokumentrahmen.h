#pragma once
#include <QList>

class THauptfenster;

// What a document window needs of the frame that holds it. The frame
// implements it; the document windows reach it through fenster().rahmen and
// never see the frame's own class.
class Dokumentrahmen
{
public:
    virtual ~Dokumentrahmen() = default;

    // True while the frame is creating an empty document ("Neu") rather
    // than loading a file.
    virtual bool neueDateiAngefordert() const = 0;
    // Number of document windows the frame holds.
    virtual int MDIChildCount() const = 0;
    // The document windows, in creation order.
    virtual QList<THauptfenster *> dokumente() const = 0;
    // The frame's tool bar and start panel, shown when the last document
    // window goes.
    virtual void startbildZeigen() = 0;
    // The frame's commands that the document window's menus repeat.
    virtual void Laden1Click() = 0;
    virtual void Neu2Click() = 0;
    virtual void Beenden1Click() = 0;
};
