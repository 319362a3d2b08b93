/*
 * Stacks two auto-repeating arrow buttons whose clicks change a bounded position through schritt()
 * and then emit geklickt().
 */
#include "print/aufab.h"

#include <QToolButton>
#include <QVBoxLayout>

AufAb::AufAb(QWidget *eltern) : QWidget(eltern)
{
    auf = new QToolButton(this);
    ab = new QToolButton(this);
    auf->setArrowType(Qt::UpArrow);
    ab->setArrowType(Qt::DownArrow);
    for (QToolButton *k : {auf, ab}) {
        k->setAutoRepeat(true);
        k->setFocusPolicy(Qt::NoFocus);
    }
    // Each arrow takes one half of the control.
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    for (QToolButton *k : {auf, ab}) {
        // Ignored size hints let the layout shrink the buttons to half of a very small control.
        k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        spalte->addWidget(k);
    }
    connect(auf, &QToolButton::clicked, this, [this] { schritt(1); });
    connect(ab, &QToolButton::clicked, this, [this] { schritt(-1); });
    resize(17, 25);
}

void AufAb::setPosition(int neu)
{
    pos = qBound(1, neu, 1000);
}

// The signal follows the new position, so a slot can read position(); it is also sent when the
// limit stopped the step.
void AufAb::schritt(int richtung)
{
    setPosition(pos + richtung);
    emit geklickt();
}
