#include "basis/qtplattform.h"

#include "basis/hilfefenster.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

#include <memory>

namespace {

std::unique_ptr<Plattform> &aktuelle()
{
    static std::unique_ptr<Plattform> p;
    return p;
}

QWidget *elternfenster()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}

// One message box with German buttons; returns which button closed it.
Antwort zeigeMeldung(QMessageBox::Icon symbol, const QString &titel, const QString &text,
                     bool ja, bool nein, bool abbrechen, bool ok)
{
    QMessageBox box(symbol, titel, meldungstextAnzeigen(text), QMessageBox::NoButton, elternfenster());
    QPushButton *jaKnopf = nullptr, *neinKnopf = nullptr, *abbrechenKnopf = nullptr;
    if (ja)
        jaKnopf = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    if (nein)
        neinKnopf = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    if (abbrechen)
        abbrechenKnopf = box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    if (ok) {
        QPushButton *okKnopf = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(okKnopf);
        box.setEscapeButton(okKnopf);
    }
    if (jaKnopf)
        box.setDefaultButton(jaKnopf);
    if (abbrechenKnopf)
        box.setEscapeButton(abbrechenKnopf);
    else if (neinKnopf)
        box.setEscapeButton(neinKnopf);
    box.exec();
    QAbstractButton *geklickt = box.clickedButton();
    if (geklickt && geklickt == jaKnopf)
        return Antwort::Ja;
    if (geklickt && geklickt == neinKnopf)
        return Antwort::Nein;
    if (abbrechenKnopf)
        return Antwort::Abbrechen;
    if (neinKnopf)
        return Antwort::Nein;
    return Antwort::OK;
}

} // namespace

Plattform &plattform()
{
    if (!aktuelle())
        aktuelle() = std::make_unique<QtPlattform>();
    return *aktuelle();
}

void setzePlattform(Plattform *neu)
{
    aktuelle().reset(neu);
}

QString meldungstextAnzeigen(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void QtPlattform::fehler(const QString &text)
{
    zeigeMeldung(QMessageBox::Critical, QStringLiteral("Fehler"), text, false, false, false, true);
}

void QtPlattform::anwendungsFehler(const QString &text)
{
    zeigeMeldung(QMessageBox::Critical, QStringLiteral("Tamberlinox"), text, false, false, false, true);
}

Antwort QtPlattform::warnung(const QString &text, bool mitAbbrechen)
{
    return zeigeMeldung(QMessageBox::Warning, QStringLiteral("Warnung"), text, true, true, mitAbbrechen, false);
}

Antwort QtPlattform::bestaetigen(const QString &text)
{
    return zeigeMeldung(QMessageBox::Question, QStringLiteral("Bestätigen"), text, true, true, false, false);
}

QString QtPlattform::dateiOeffnen(QWidget *eltern)
{
    return QFileDialog::getOpenFileName(eltern);
}

QString QtPlattform::dateiSpeichern(QWidget *eltern, const QString &vorgabe)
{
    // No overwrite question here: the program asks its own.
    return QFileDialog::getSaveFileName(eltern, QString(), vorgabe, QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtPlattform::zwischenablageSetzen(const QString &text, QString *grund)
{
    QClipboard *ablage = QGuiApplication::clipboard();
    if (!ablage) {
        if (grund)
            *grund = QStringLiteral("Keine Zwischenablage verfügbar");
        return false;
    }
    ablage->setText(text);
    return true;
}

QString QtPlattform::zwischenablageText()
{
    QClipboard *ablage = QGuiApplication::clipboard();
    return ablage ? ablage->text() : QString();
}

void QtPlattform::zwischenablageBeobachten(QObject *empfaenger, std::function<void()> melden)
{
    if (QClipboard *ablage = QGuiApplication::clipboard())
        QObject::connect(ablage, &QClipboard::dataChanged, empfaenger, std::move(melden));
}

void QtPlattform::hilfe(const QString &stichwort)
{
    HilfeZeigen(stichwort);
}

void QtPlattform::shellOeffnen(const QUrl &adresse)
{
    QDesktopServices::openUrl(adresse);
}
