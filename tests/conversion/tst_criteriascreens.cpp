// The conversion criteria window on the screens the program opens on: every
// box shows the whole of the widest value it takes, and the window lies on
// its screen. The screens are those of the offscreen platform, one per run,
// each with its own size and dpi (the main below describes them); the run
// keeps Qt from scaling as the program does, so the window gets the screen's
// own pixels and type drawn at the screen's dpi. The rows with a larger font
// stand for a screen of the same size at a larger dpi.
#include "conversion/criteria.h"
#include "conversion/ui/frmreglagepara.h"
#include "core/ui/windowkit.h"
#include "platform/screen.h"
#include "support/offscreenscreen.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QRegularExpression>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// The screen of this run: "WIDTHxHEIGHT@DPI" (VOPAL_TEST_SCREEN; one run per
// screen, tests/CMakeLists.txt), the only screen of the offscreen platform.
struct TestScreen {
    int width = 800, height = 600, dpi = 96;
};
TestScreen screenOfTheRun()
{
    TestScreen t;
    const QString spec = qEnvironmentVariable("VOPAL_TEST_SCREEN", QStringLiteral("800x600@96"));
    const QStringList parts = spec.split(QRegularExpression(QStringLiteral("[x@]")));
    if (parts.size() == 3) {
        t.width = parts[0].toInt();
        t.height = parts[1].toInt();
        t.dpi = parts[2].toInt();
    }
    return t;
}

// The room a box leaves its text: its contents as its style lays them out,
// less its text margins and the two pixels a line edit keeps on each side.
int textRoom(const QLineEdit *box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).marginsRemoved(box->textMargins());
    return contents.width() - 2 * 2;
}

// The width a text takes in a box: its letters, the caret after them and
// the overhang of the letters at either end.
int textNeed(const QLineEdit *box, const QString &text)
{
    const QFontMetrics fm(box->font());
    return fm.horizontalAdvance(text) + 1 + qMax(0, -fm.minLeftBearing()) + qMax(0, -fm.minRightBearing());
}

} // namespace

class TestCriteriaScreens : public QObject {
    Q_OBJECT
    QFont m_font;
    const TestScreen m_screen = screenOfTheRun();

private slots:
    void initTestCase()
    {
        // As the program sees it: the screen's own pixels and its dpi,
        // nothing scaled.
        const QScreen *s = QGuiApplication::primaryScreen();
        const TestScreen &t = m_screen;
        QCOMPARE(s->geometry().size(), QSize(t.width, t.height));
        QCOMPARE(qRound(s->logicalDotsPerInch()), t.dpi);
        QCOMPARE(s->devicePixelRatio(), 1.0);
        m_font = QApplication::font();
    }
    void cleanup() { QApplication::setFont(m_font); }

    void boxesShowTheirWholeValues_data()
    {
        QTest::addColumn<double>("typeScale");
        QTest::newRow("as the screen gives it") << 1.0;
        // What the same screen gives at 120 and 100 dpi: the type larger by
        // the dpi (screens of 1024 pixels and more; the program opens on no
        // smaller one at those dpis).
        if (m_screen.dpi == 96 && m_screen.width >= 1024) {
            QTest::newRow("type of 120 dpi") << 1.25;
            QTest::newRow("type of 100 dpi") << 100.0 / 96;
        }
    }
    void boxesShowTheirWholeValues()
    {
        QFETCH(double, typeScale);
        if (typeScale != 1.0) {
            QFont f = m_font;
            f.setPointSizeF(f.pointSizeF() * typeScale);
            QApplication::setFont(f);
        }

        Sandbox box;
        ScriptedDialogs dialogs;
        // The widest values each box takes, and those a driver types.
        const QStringList widest{QStringLiteral("W"), QStringLiteral("M"), QStringLiteral("0"), QStringLiteral("8")};
        QStringList lines;
        const std::array<int, 4> widths{kPrefixWidth, kCategWidth, kIndCompoWidth, kAgentSeulWidth};
        const auto row = [&lines](int i, const QStringList &values) {
            lines << QStringLiteral("[Train %1]").arg(i) << QStringLiteral("NumeroTrain=") + values[0]
                  << QStringLiteral("Categ=") + values[1] << QStringLiteral("IndCompo=") + values[2]
                  << QStringLiteral("AgentSeul=") + values[3];
        };
        row(0, {QStringLiteral("876543"), QStringLiteral("BPB"), QStringLiteral("AUTOM"), QStringLiteral("ST")});
        for (int i = 0; i < widest.size(); ++i) {
            QStringList values;
            for (int width : widths)
                values << widest[i].repeated(width);
            row(i + 1, values);
        }
        box.writeLines(QStringLiteral("DataBul/ParaConvert.ini"), lines);

        FrmReglagePara *w = reglageParaWindow(box.ctx);
        bool checked = false;
        QTimer::singleShot(0, w, [&] {
            checked = true;
            QScreen *s = QGuiApplication::primaryScreen();
            const QRect frame = w->frameGeometry();
            QVERIFY2(s->availableGeometry().contains(frame),
                     qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(frame.x())
                                    .arg(frame.y())));
            for (int i = 0; i <= widest.size(); ++i)
                for (QLineEdit *b : {static_cast<QLineEdit *>(w->txtNumTrain(i)), static_cast<QLineEdit *>(w->txtCateg(i)),
                                     static_cast<QLineEdit *>(w->txtIndCompo(i)),
                                     static_cast<QLineEdit *>(w->txtAgentSeul(i))}) {
                    QVERIFY(!b->text().isEmpty());
                    QVERIFY2(textNeed(b, b->text()) <= textRoom(b),
                             qPrintable(QStringLiteral("%1 \"%2\" needs %3 pixels, has %4 (box %5 wide)")
                                            .arg(b->objectName(), b->text())
                                            .arg(textNeed(b, b->text()))
                                            .arg(textRoom(b))
                                            .arg(b->width())));
                }
            // The buttons under the rows lie inside the window.
            for (const char *name : {"cmdInfo", "cmdOk"}) {
                auto *button = w->findChild<QPushButton *>(QLatin1String(name));
                QVERIFY(button && w->rect().contains(button->geometry()));
            }
        });
        QTimer::singleShot(0, w, [w] { w->close(); });
        showReglagePara(box.ctx);
        deleteReglageParaWindow(box.ctx);
        QVERIFY(checked);
    }
};

int main(int argc, char *argv[])
{
    // The offscreen platform with the screen of the run as its only one.
    QTemporaryDir dir;
    const TestScreen t = screenOfTheRun();
    if (!vopal::test::useOneOffscreenScreen(dir, t.width, t.height, t.dpi))
        return 1;
    const ScalingEnvironment outside = keepQtFromScaling();
    QApplication app(argc, argv);
    outside.restore();
    TestCriteriaScreens test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_criteriascreens.moc"
