#pragma once
#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>

class THauptfenster;

// The progress window of a long step of a document window (loading, saving),
// put up when the step begins and taken down when it ends.
//
// The window belongs to the innermost running step: a step started from
// inside another one (in a second document window) takes it over and hands
// it back when it ends; only the outermost step takes it down.
//
// The window only shows how far the step is. Should the window system have
// given it the activation, the window that was active before gets it back
// when it goes (unless the user has moved to another window meanwhile), so
// that the keyboard and the active document stay where they were.
//
// 'Fenster' has the members 'dokument' (QPointer<THauptfenster>) and
// 'ProgressBar1'. A window with 'bool beschaeftigt' is kept from being
// closed while a step runs; one with 'zeichnen()' can be put on the screen
// before a step that lets no messages run.
template <class Fenster>
class Fortschrittsanzeige
{
public:
    Fortschrittsanzeige(Fenster *f, THauptfenster *dokument)
        : fenster(f), vorher(f ? f->dokument : nullptr), aktiv(QApplication::activeWindow())
    {
        if (!fenster)
            return;
        fenster->dokument = dokument;
        if constexpr (requires { fenster->beschaeftigt; })
            fenster->beschaeftigt = true;
        fenster->ProgressBar1->setValue(0);
        fenster->show();
    }
    ~Fortschrittsanzeige() { schliessen(); }
    Fortschrittsanzeige(const Fortschrittsanzeige &) = delete;
    Fortschrittsanzeige &operator=(const Fortschrittsanzeige &) = delete;

    void schliessen()
    {
        if (!fenster || geschlossen)
            return;
        geschlossen = true;
        fenster->dokument = vorher;
        if (vorher)
            return;
        if constexpr (requires { fenster->beschaeftigt; })
            fenster->beschaeftigt = false;
        const QWidget *jetzt = QApplication::activeWindow();
        const bool hatteAktivierung = jetzt == fenster.data() || jetzt == nullptr;
        fenster->hide();
        if (hatteAktivierung && aktiv && aktiv != fenster.data() && aktiv->isVisible())
            aktiv->activateWindow();
    }
    void setFortschritt(int wert)
    {
        if (fenster && !geschlossen)
            fenster->ProgressBar1->setValue(std::clamp(wert, 0, 100));
    }
    // Puts the window on the screen now.
    void zeichnen()
    {
        if constexpr (requires { fenster->zeichnen(); }) {
            if (fenster && !geschlossen)
                fenster->zeichnen();
        }
    }

private:
    QPointer<Fenster> fenster;
    QPointer<THauptfenster> vorher;
    QPointer<QWidget> aktiv;
    bool geschlossen = false;
};
