// Where the printer's positions start: the printable margins of the sheet in
// landscape, from what a print device reports for each orientation.
#include "printing/ui/printersurface.h"

#include <QtTest>

using namespace vopal;

class TestPrinterOrigin : public QObject {
    Q_OBJECT
private slots:
    void landscapeMargins_data()
    {
        QTest::addColumn<QMarginsF>("portrait");    // left, top, right, bottom (mm)
        QTest::addColumn<QMarginsF>("landscape");   // as the device reports it
        QTest::addColumn<QMarginsF>("expected");
        // Four different margins, the same for both orientations (Qt's CUPS
        // device): the page's left edge is the sheet's bottom edge, its top
        // edge the sheet's left edge, its right edge the sheet's top edge.
        const QMarginsF p(3.53, 10.58, 7.06, 14.11);
        QTest::newRow("not turned by the device") << p << p << QMarginsF(14.11, 3.53, 10.58, 7.06);
        QTest::newRow("the same, rounded apart") << p << QMarginsF(3.532, 10.578, 7.06, 14.114)
                                                 << QMarginsF(14.11, 3.53, 10.58, 7.06);
        // A device that turns them itself is believed, whichever way it turns.
        QTest::newRow("turned by the device") << p << QMarginsF(14.11, 3.53, 10.58, 7.06)
                                              << QMarginsF(14.11, 3.53, 10.58, 7.06);
        QTest::newRow("turned the other way") << p << QMarginsF(10.58, 7.06, 14.11, 3.53)
                                              << QMarginsF(10.58, 7.06, 14.11, 3.53);
        QTest::newRow("equal margins") << QMarginsF(5, 5, 5, 5) << QMarginsF(5, 5, 5, 5) << QMarginsF(5, 5, 5, 5);
        QTest::newRow("none (PDF file)") << QMarginsF() << QMarginsF() << QMarginsF();
    }
    void landscapeMargins()
    {
        QFETCH(QMarginsF, portrait);
        QFETCH(QMarginsF, landscape);
        QFETCH(QMarginsF, expected);
        const QMarginsF m = landscapePrintableMargins(portrait, landscape);
        QCOMPARE(m.left(), expected.left());
        QCOMPARE(m.top(), expected.top());
        QCOMPARE(m.right(), expected.right());
        QCOMPARE(m.bottom(), expected.bottom());
    }
};

QTEST_MAIN(TestPrinterOrigin)
#include "tst_printerorigin.moc"
