#pragma once
#include <QAbstractSpinBox>

// The zoom box: a text box with up and down arrows. The arrows step by 10
// between 10 and 200; typed values are taken as they are.
class Zoomfeld : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit Zoomfeld(QWidget *eltern = nullptr);
    // Position of the arrows (10..200): the typed value within those
    // bounds, or the last one when the text is no number.
    int position() const;
    void setPosition(int neu);
    // Puts a text into the box as if typed.
    void setText(const QString &text);
    void stepBy(int schritte) override;
    QValidator::State validate(QString &eingabe, int &stelle) const override;
    // The zoom of a text: its leading digits after blanks, 0 if there are none.
    static int zoomwert(const QString &text);

signals:
    void textGeaendert();

protected:
    StepEnabled stepEnabled() const override;

private:
    int letzte = 100;
};
