/*
 * Typing and arrow steps both change the line edit's text, and each change updates the arrow
 * position before textGeaendert goes out. The text may hold any value; only the position is kept
 * within 10 to 200.
 */
#include "print/zoomfeld.h"

#include <QLineEdit>

Zoomfeld::Zoomfeld(QWidget *eltern) : QAbstractSpinBox(eltern)
{
    // Set before the connection, so the initial text emits no textGeaendert.
    lineEdit()->setText(QStringLiteral("100"));
    setAccelerated(false);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString rest = text.trimmed();
        if (!rest.isEmpty() && rest.front().isDigit())
            letzte = qBound(10, zoomwert(text), 200);
        emit textGeaendert();
    });
}

int Zoomfeld::zoomwert(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    // Capped after each digit, so even a very long number cannot overflow.
    qint64 wert = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        wert = wert * 10 + (text.at(i).unicode() - '0');
        // Beyond this no page can grow: widgets end at 16777215 pixels.
        if (wert > 1000000)
            wert = 1000000;
    }
    return int(wert);
}

int Zoomfeld::position() const
{
    return letzte;
}

void Zoomfeld::setPosition(int neu)
{
    letzte = qBound(10, neu, 200);
    lineEdit()->setText(QString::number(letzte));
}

void Zoomfeld::setText(const QString &text)
{
    lineEdit()->setText(text);
}

void Zoomfeld::stepBy(int schritte)
{
    // Typing 500 leaves the position at 200, so one step down gives 190.
    setPosition(position() + 10 * schritte);
}

QValidator::State Zoomfeld::validate(QString &, int &) const
{
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled Zoomfeld::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}
