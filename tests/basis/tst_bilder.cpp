#include "basis/bilder.h"

#include <QImage>
#include <QTest>

class TestBilder : public QObject
{
    Q_OBJECT
private slots:
    // Every picture a tool bar uses exists, is drawn for the tool bar sizes
    // instead of being scaled, and differs from every other picture.
    void werkzeugbilder()
    {
        QList<QPair<QString, QIcon>> bilder;
        for (int i = 0; i <= 13; ++i)
            bilder.append({QStringLiteral("hauptBild(%1)").arg(i), hauptBild(i)});
        bilder.append({QStringLiteral("rahmenBild(0)"), rahmenBild(0)});
        for (int i : {1, 3, 12, 13})
            bilder.append({QStringLiteral("rahmenBild(%1)").arg(i), rahmenBild(i)});

        QList<QImage> gesehen;
        for (const auto &[name, icon] : bilder) {
            QVERIFY2(!icon.isNull(), qPrintable(name));
            for (int groesse : {18, 20, 24})
                QVERIFY2(icon.availableSizes().contains(QSize(groesse, groesse)), qPrintable(name));
            const QImage bild = icon.pixmap(QSize(24, 24)).toImage();
            if (name.startsWith(QLatin1String("rahmenBild(")) && name != QLatin1String("rahmenBild(0)"))
                continue;  // the frame shares these with the document window
            for (int j = 0; j < gesehen.size(); ++j)
                QVERIFY2(bild != gesehen[j], qPrintable(name + QStringLiteral(" equals picture %1").arg(j)));
            gesehen.append(bild);
        }
        // The frame's first button ends the program; it is not the
        // document window's close picture.
        QVERIFY(rahmenBild(0).pixmap(24, 24).toImage() != hauptBild(0).pixmap(24, 24).toImage());
    }

    void unbekannterIndex()
    {
        QVERIFY(hauptBild(-1).isNull());
        QVERIFY(hauptBild(14).isNull());
        QVERIFY(rahmenBild(14).isNull());
    }

    void titelbildUndProgrammIcon()
    {
        const QImage titel = titelbild().toImage();
        QCOMPARE(titel.size(), QSize(400, 400));
        // Not an empty plate: the name is written in light letters on the
        // dark ground, so the middle band holds both kinds of pixels.
        int hell = 0, dunkel = 0;
        for (int y = 200; y < 260; ++y) {
            for (int x = 40; x < 360; ++x) {
                const int l = qGray(titel.pixel(x, y));
                hell += l > 200;
                dunkel += l < 90;
            }
        }
        QVERIFY(hell > 500);
        QVERIFY(dunkel > 500);

        const QIcon icon = programmIcon();
        for (int groesse : {16, 32, 48, 256})
            QVERIFY(icon.availableSizes().contains(QSize(groesse, groesse)));
    }
};

QTEST_MAIN(TestBilder)
#include "tst_bilder.moc"
