// The verso editor, driven headless: its cells show and edit the verso of the
// day, the keyboard ring, the typing limits, the scrolling of the panel on
// small screens, the return of the focus, the activation, the width and
// font of the observation field, the font command, and the way the recto
// editor opens, hides and unloads it.
#include "core/settings.h"
#include "core/ui/previewcontainer.h"
#include "editor/editorwindow.h"
#include "layouts/editorlayout.h"
#include "platform/paths.h"
#include "printing/ui/printerfont.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"
#include "support/xsession.h"
#include "tuning/modaldriver.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"
#include "verso/ui/frmverso.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QWindow>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

Q_DECLARE_METATYPE(vopal::VersoField)

namespace {

void settle()
{
    QTest::qWait(1);
    QCoreApplication::processEvents();
}

struct Screen {
    const char *name;
    int width;
    int dpi;
    bool echelle;
};
const Screen kStandard{"standard", 1280, 96, false};
const Screen kSmall{"800 pixels", 800, 96, false};

void useScreen(ScreenState &screen, const Screen &s)
{
    screen.widthPx = s.width;
    screen.heightPx = 1024;
    screen.dpi = s.dpi;
    screen.echelle = s.echelle;
}

const PrinterFontSettings kVersoFont{QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"),
                                     QStringLiteral("False")};

// Whether a cell is drawn light yellow (the cell that has the focus).
bool yellow(QWidget *cell)
{
    const QImage img = cell->grab().toImage();
    return img.pixelColor(img.width() / 2, 2) == QColor(255, 255, 192);
}

// The widget after w in the tab order.
QWidget *nextTab(QWidget *w)
{
    QWidget *n = w->nextInFocusChain();
    while (n != w && !(n->focusPolicy() & Qt::TabFocus))
        n = n->nextInFocusChain();
    return n;
}

} // namespace

class TestFrmVerso : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> sb;
    std::unique_ptr<ScriptedDialogs> dlg;

    FrmVerso *open(const Screen &s = kStandard)
    {
        useScreen(sb->ctx.screen, s);
        installVersoEditor(sb->ctx);
        VersoEditorView &v = sb->ctx.editors.versoEditor();
        v.showVerso();
        auto *w = static_cast<FrmVerso *>(v.widget());
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        settle();
        return w;
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    static void press(int k)
    {
        QTest::keyClick(focused(), Qt::Key(k));
        settle();
    }

private slots:
    void init()
    {
        sb = std::make_unique<Sandbox>();
        sb->configured();
        dlg = std::make_unique<ScriptedDialogs>();
        sb->settings().versoFont = kVersoFont;
        sb->seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Sans"), 10, false, false}};
    }
    void cleanup()
    {
        uninstallVersoEditor(sb->ctx);
        sb->ctx.previews.unloadContainer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sb->ctx.previews.setOpen(false);
        QLocale::setDefault(QLocale::c());
        dlg.reset();
        sb.reset();
    }

    void showsAndEditsTheDay()
    {
        DayModel &day = sb->day();
        day.setVersoText(VersoField::D, 12, QStringLiteral("847512"));
        day.setVersoText(VersoField::NumTrainH, 0, QStringLiteral("123456\r\n847512"));
        day.setVersoText(VersoField::E, 1, QStringLiteral("Composition non conforme : texte plus long que la case"));
        FrmVerso *w = open();
        QVERIFY(w);
        QCOMPARE(w->lineCell(VersoField::D, 12)->text(), QStringLiteral("847512"));
        QCOMPARE(w->txtNumTrainH()->toPlainText(), QStringLiteral("123456\n847512"));
        QCOMPARE(w->lineCell(VersoField::E, 1)->text(), day.versoText(VersoField::E, 1));

        // Typing goes to the day; lines typed in box H are kept with CR LF.
        w->lineCell(VersoField::J)->setFocus();
        QTest::keyClicks(focused(), QStringLiteral("Pluie"));
        QCOMPARE(day.versoText(VersoField::J), QStringLiteral("Pluie"));
        w->txtObsMec()->setFocus();
        QTest::keyClicks(focused(), QStringLiteral("RAS"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::keyClicks(focused(), QStringLiteral("fin"));
        QCOMPARE(day.versoText(VersoField::ObsMec), QStringLiteral("RAS\r\nfin"));
        // A change of the day shows at once.
        day.setVersoText(VersoField::L, 29, QStringLiteral("Motif"));
        QCOMPARE(w->lineCell(VersoField::L, 29)->text(), QStringLiteral("Motif"));

        // Hidden, shown, destroyed and made again: the day keeps its verso.
        w->hideVerso();
        sb->ctx.editors.unloadVersoEditor();
        FrmVerso *again = open();
        QVERIFY(again);
        QCOMPARE(again->lineCell(VersoField::J)->text(), QStringLiteral("Pluie"));
        QCOMPARE(again->txtObsMec()->toPlainText(), QStringLiteral("RAS\nfin"));
    }

    // A character that the day file cannot hold (outside Windows-1252) is
    // refused as it is typed or pasted, in one-line and several-line cells:
    // the verso shown is the verso saved.
    void charactersTheDayFileCannotHoldAreRefused_data()
    {
        QTest::addColumn<VersoField>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        using F = VersoField;
        QTest::newRow("D typed") << F::D << 60 << false << "ăœ€" << "œ€";
        QTest::newRow("D pasted") << F::D << 60 << true << "aă" << "";
        QTest::newRow("observations typed") << F::ObsMec << 0 << false << "ăœ€" << "œ€";
        QTest::newRow("observations pasted") << F::ObsMec << 0 << true << "aă" << "";
        QTest::newRow("train numbers pasted, Windows-1252") << F::NumTrainH << 0 << true << "é€" << "é€";
    }
    void charactersTheDayFileCannotHoldAreRefused()
    {
        QFETCH(VersoField, field);
        QFETCH(int, index);
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        FrmVerso *w = open();
        QVERIFY(w);
        w->cell(field, index)->setFocus();
        settle();
        if (pasted) {
            QGuiApplication::clipboard()->setText(input);
            QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
        } else {
            typeText(focused(), input);
        }
        settle();
        QCOMPARE(sb->day().versoText(field, index), kept);
    }

    void cellsOfTheForm()
    {
        FrmVerso *w = open();
        QVERIFY(w);
        // Every cell lies on the panel, at its place in millimetres.
        const double perMm = 56.7 / 15.0;
        for (const VersoCell &c : versoCells()) {
            QWidget *cell = w->cell(c.field, c.index);
            QVERIFY(cell);
            QCOMPARE(cell->objectName(), c.name);
            QVERIFY(w->PicVerso()->rect().contains(cell->geometry()));
            QVERIFY(qAbs(cell->x() - c.rect.x() * perMm) <= 1);
            QVERIFY(qAbs(cell->y() - c.rect.y() * perMm) <= 1);
        }
        QCOMPARE(int(versoCells().size()), 80 + 16 + 8 + 1 + 3 + 30);
        // The tab order runs D, E, I, J, the residence line, the train numbers
        // and the observations, and visits the columns of a row of box L in
        // the order 0, 4, 3, 2, 1, 5.
        QWidget *first = w->cell(VersoField::L, 6);
        QList<int> visited;
        QWidget *c = first;
        for (int k = 0; k < 6; ++k) {
            visited << c->property("index").toInt() - 6;
            c = nextTab(c);
        }
        QCOMPARE(visited, (QList<int>{0, 4, 3, 2, 1, 5}));
        QCOMPARE(nextTab(w->lineCell(VersoField::I, 7)), w->cell(VersoField::J));
        QCOMPARE(nextTab(w->cell(VersoField::J)), w->cell(VersoField::ObsMecUP));
        QCOMPARE(nextTab(w->cell(VersoField::ObsMecUP)), w->txtNumTrainH());
        QCOMPARE(nextTab(w->txtNumTrainH()), w->txtObsMec());
        QCOMPARE(w->windowTitle(), QStringLiteral("EDITEUR VERSO"));
    }

    void keyboardRing_data()
    {
        QTest::addColumn<VersoField>("from");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<VersoField>("to");
        QTest::addColumn<int>("toIndex");
        const int enter = Qt::Key_Return, back = Qt::Key_Backspace;
        using F = VersoField;
        QTest::newRow("Enter D 0") << F::D << 0 << enter << F::D << 1;
        QTest::newRow("Enter D 78") << F::D << 78 << enter << F::D << 79;
        QTest::newRow("Enter D 79") << F::D << 79 << enter << F::E << 0;
        QTest::newRow("Enter E 15") << F::E << 15 << enter << F::I << 0;
        QTest::newRow("Enter I 7") << F::I << 7 << enter << F::J << 0;
        QTest::newRow("Enter J") << F::J << 0 << enter << F::ObsMecUP << 0;
        QTest::newRow("Enter residence") << F::ObsMecUP << 0 << enter << F::NumTrainH << 0;
        QTest::newRow("Enter keypad L 28") << F::L << 28 << int(Qt::Key_Enter) << F::L << 29;
        QTest::newRow("Enter L 29") << F::L << 29 << enter << F::D << 0;
        QTest::newRow("Backspace D 0 stays") << F::D << 0 << back << F::D << 0;
        QTest::newRow("Backspace D 79") << F::D << 79 << back << F::D << 78;
        QTest::newRow("Backspace E 0") << F::E << 0 << back << F::D << 79;
        QTest::newRow("Backspace E 3") << F::E << 3 << back << F::E << 2;
        QTest::newRow("Backspace I 0") << F::I << 0 << back << F::E << 15;
        QTest::newRow("Backspace I 5") << F::I << 5 << back << F::I << 4;
        QTest::newRow("Backspace J") << F::J << 0 << back << F::I << 7;
        QTest::newRow("Backspace residence") << F::ObsMecUP << 0 << back << F::J << 0;
        QTest::newRow("Backspace L 0") << F::L << 0 << back << F::J << 0;
        QTest::newRow("Backspace L 7") << F::L << 7 << back << F::L << 6;
    }
    void keyboardRing()
    {
        QFETCH(VersoField, from);
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(VersoField, to);
        QFETCH(int, toIndex);
        // Every cell but the one left holds text: the caret goes to its end.
        DayModel &day = sb->day();
        for (const VersoCell &c : versoCells())
            if (!(c.field == from && c.index == index))
                day.setVersoText(c.field, c.index, QStringLiteral("ab"));
        FrmVerso *w = open();
        QVERIFY(w);
        w->cell(from, index)->setFocus();
        settle();
        press(key);
        QCOMPARE(focused(), w->cell(to, toIndex));
        if (key == Qt::Key_Return && to != VersoField::NumTrainH)
            QCOMPARE(w->lineCell(to, toIndex)->cursorPosition(), 2);
        // The cell left is white again, the one entered light yellow.
        if (!(from == to && index == toIndex))
            QVERIFY(!yellow(w->cell(from, index)));
        QVERIFY(yellow(w->cell(to, toIndex)));
    }

    void backspaceInATextOnlyEdits()
    {
        sb->day().setVersoText(VersoField::E, 5, QStringLiteral("ab"));
        FrmVerso *w = open();
        QVERIFY(w);
        w->cell(VersoField::E, 5)->setFocus();
        settle();
        press(Qt::Key_End);
        press(Qt::Key_Backspace);
        QCOMPARE(focused(), w->cell(VersoField::E, 5));
        QCOMPARE(sb->day().versoText(VersoField::E, 5), QStringLiteral("a"));
        // Enter in the multi-line cells starts a new line.
        w->txtNumTrainH()->setFocus();
        settle();
        QTest::keyClicks(focused(), QStringLiteral("1"));
        press(Qt::Key_Return);
        QCOMPARE(focused(), w->txtNumTrainH());
        QCOMPARE(sb->day().versoText(VersoField::NumTrainH), QStringLiteral("1\r\n"));
    }

    // Keys typed ahead, as a busy machine hands them over: "17402", Return
    // and "BB22200" all wait before the first is read, just after the window
    // first opened. The move Return asks for is made before the next key is
    // read: each text lands whole in its cell. The keys wait in the
    // program's own queue (posted to the window), or the window system hands
    // them over one after the other without the program's queue running
    // between them.
    void keysTypedAheadLandInTheNextCell_data()
    {
        QTest::addColumn<bool>("posted");
        QTest::newRow("posted together") << true;
        QTest::newRow("from the window system") << false;
    }
    void keysTypedAheadLandInTheNextCell()
    {
        QFETCH(bool, posted);
        FrmVerso *w = open();
        QVERIFY(w);
        QCOMPARE(focused(), w->cell(VersoField::D, 0));
        QWindow *window = w->windowHandle();
        for (const QChar c : QStringLiteral("17402\rBB22200")) {
            // Digits and capitals are their own key codes.
            const int key = c == u'\r' ? int(Qt::Key_Return) : int(c.unicode());
            for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
                if (posted) {
                    QCoreApplication::postEvent(window, new QKeyEvent(t, key, Qt::NoModifier, QString(c)));
                    continue;
                }
                // As the window system delivers it: to the window, which
                // hands it to the control that has the focus then.
                QKeyEvent e(t, key, Qt::NoModifier, QString(c));
                QSpontaneKeyEvent::setSpontaneous(&e);
                QApplication::instance()->notify(window, &e);
            }
        }
        settle();
        QCOMPARE(w->lineCell(VersoField::D, 0)->text(), QStringLiteral("17402"));
        QCOMPARE(w->lineCell(VersoField::D, 1)->text(), QStringLiteral("BB22200"));
        QCOMPARE(focused(), w->cell(VersoField::D, 1));
    }

    void typingLimits_data()
    {
        QTest::addColumn<VersoField>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("limited");
        using F = VersoField;
        QTest::newRow("D train number") << F::D << 6 << true;
        QTest::newRow("D engine number") << F::D << 7 << true;
        QTest::newRow("D free cell") << F::D << 60 << false;
        QTest::newRow("D train number, row 12") << F::D << 74 << true;
        QTest::newRow("D stations") << F::D << 8 << false;
        QTest::newRow("E train number") << F::E << 14 << true;
        QTest::newRow("E observation") << F::E << 15 << false;
        QTest::newRow("I train number") << F::I << 4 << true;
        QTest::newRow("I name") << F::I << 5 << false;
        QTest::newRow("J") << F::J << 0 << false;
        QTest::newRow("L train number") << F::L << 0 << false;
        QTest::newRow("residence") << F::ObsMecUP << 0 << false;
    }
    void typingLimits()
    {
        QFETCH(VersoField, field);
        QFETCH(int, index);
        QFETCH(bool, limited);
        FrmVerso *w = open();
        QVERIFY(w);
        w->cell(field, index)->setFocus();
        settle();
        QTest::keyClicks(focused(), QStringLiteral("12345678"));
        QCOMPARE(sb->day().versoText(field, index), limited ? QStringLiteral("1234567") : QStringLiteral("12345678"));
        // A longer text of the day is never cut.
        sb->day().setVersoText(field, index, QStringLiteral("1234567890"));
        QCOMPARE(w->lineCell(field, index)->text(), QStringLiteral("1234567890"));
        QCOMPARE(sb->day().versoText(field, index), QStringLiteral("1234567890"));
    }

    void layoutByScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("echelle");
        QTest::addColumn<bool>("fullPage");
        QTest::addColumn<bool>("moves");
        QTest::newRow("standard") << 1280 << 96 << false << true << false;
        QTest::newRow("1024 pixels") << 1024 << 96 << false << true << false;
        QTest::newRow("800 pixels") << 800 << 96 << false << false << true;
        QTest::newRow("reduced on a large screen") << 800 << 96 << true << true << false;
        QTest::newRow("large fonts") << 1280 << 120 << false << false << true;
        // Screens between the rows of the start's table, as the start keeps them.
        QTest::newRow("standard at 100 dpi") << 1280 << 100 << false << true << false;
        QTest::newRow("reduced on a 900-pixel screen at 100 dpi") << 800 << 100 << false << false << true;
    }
    void layoutByScreen()
    {
        QFETCH(int, width);
        QFETCH(int, dpi);
        QFETCH(bool, echelle);
        QFETCH(bool, fullPage);
        QFETCH(bool, moves);
        FrmVerso *w = open(Screen{"", width, dpi, echelle});
        QVERIFY(w);
        QCOMPARE(w->fullPage(), fullPage);
        QCOMPARE(w->panelRectMm().size(), fullPage ? QSizeF(275, 183) : QSizeF(10995 / 56.7, 7410 / 56.7));
        // The buttons of the layout are shown, the others not.
        QCOMPARE(w->button(QStringLiteral("cmdImprimer"), 1)->isVisible(), fullPage);
        QCOMPARE(w->button(QStringLiteral("cmdVueVerso"), 0)->isVisible(), fullPage);
        QCOMPARE(w->button(QStringLiteral("cmdImprimer"), 0)->isVisible(), !fullPage);
        QCOMPARE(w->button(QStringLiteral("cmdHD"))->isVisible(), !fullPage);
        const QRectF start = w->panelRectMm();
        // Left and up before any scroll move nothing; right twice moves once.
        w->cmdHG();
        w->cmdVH();
        QCOMPARE(w->panelRectMm(), start);
        w->cmdHD();
        w->cmdHD();
        w->cmdVB();
        if (moves) {
            QCOMPARE(w->scrollH(), 1);
            QCOMPARE(w->scrollV(), 1);
            // The right and bottom edges stay where they are.
            QCOMPARE(w->panelRectMm(), start.adjusted(-75, -46, 0, 0));
            QCOMPARE(w->PicVerso()->pos(), QPoint(qRound(-75 * 56.7 / (1440.0 / dpi)), qRound(-46 * 56.7 / (1440.0 / dpi))));
            w->cmdHG();
            w->cmdVH();
            QCOMPARE(w->panelRectMm(), start);
        } else {
            QCOMPARE(w->panelRectMm(), start);
            QCOMPARE(w->scrollH(), 0);
        }
    }

    void scrollButtonsGiveTheFocusBack()
    {
        FrmVerso *w = open(kSmall);
        QVERIFY(w);
        w->cell(VersoField::E, 3)->setFocus();
        settle();
        QTest::mouseClick(w->button(QStringLiteral("cmdHD")), Qt::LeftButton);
        settle();
        QCOMPARE(w->scrollH(), 1);
        QCOMPARE(focused(), w->cell(VersoField::E, 3));
        // A second click moves nothing but still gives the focus back.
        QTest::mouseClick(w->button(QStringLiteral("cmdHD")), Qt::LeftButton);
        settle();
        QCOMPARE(w->scrollH(), 1);
        QCOMPARE(focused(), w->cell(VersoField::E, 3));
        // A click on the panel's background too.
        QTest::mouseClick(w->PicVerso(), Qt::LeftButton, Qt::NoModifier, QPoint(w->PicVerso()->width() - 3, 3));
        settle();
        QCOMPARE(focused(), w->cell(VersoField::E, 3));
        // Box L keeps no cell: after it the arrows leave the focus where it is.
        w->cell(VersoField::L, 8)->setFocus();
        settle();
        QCOMPARE(sb->ctx.editors.versoFocus().boxCode, QStringLiteral("L"));
        QCOMPARE(sb->ctx.editors.versoFocus().focusIndex, 80 + 3);
        QTest::mouseClick(w->button(QStringLiteral("cmdHG")), Qt::LeftButton);
        settle();
        QCOMPARE(w->scrollH(), 0);
        QCOMPARE(focused(), static_cast<QWidget *>(w->button(QStringLiteral("cmdHG"))));
    }

    void automaticScrolling_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("800 pixels") << 800 << 96 << true;
        QTest::newRow("large fonts") << 1280 << 120 << true;
        QTest::newRow("standard") << 1280 << 96 << false;
    }
    void automaticScrolling()
    {
        QFETCH(int, width);
        QFETCH(int, dpi);
        QFETCH(bool, scrolls);
        FrmVerso *w = open(Screen{"", width, dpi, false});
        QVERIFY(w);
        // The first cell of the run took the focus: on a small screen that
        // used the scroll back up (nothing moved).
        QCOMPARE(focused(), w->cell(VersoField::D, 0));
        QCOMPARE(w->scrollPending(), scrolls ? 0 : 1);

        // Leaving E 15 by Enter: I 0 brings the lower left part into view.
        w->cmdHD();
        w->cell(VersoField::E, 15)->setFocus();
        settle();
        press(Qt::Key_Return);
        QCOMPARE(focused(), w->cell(VersoField::I, 0));
        QCOMPARE(w->scrollV(), scrolls ? 1 : 0);
        QCOMPARE(w->scrollH(), 0);
        QCOMPARE(w->scrollPending(), scrolls ? 0 : 1);

        // Through J to box L, and from its last cell back to D 0: the upper
        // left part comes back into view.
        w->cmdHD();
        w->cell(VersoField::J)->setFocus();
        settle();
        w->cell(VersoField::L, 29)->setFocus();
        settle();
        press(Qt::Key_Return);
        QCOMPARE(focused(), w->cell(VersoField::D, 0));
        QCOMPARE(w->scrollH(), 0);
        QCOMPARE(w->scrollV(), 0);
        QCOMPARE(w->scrollPending(), scrolls ? 0 : 1);

        // Enter from J into the residence line: the upper right part.
        w->cell(VersoField::J)->setFocus();
        settle();
        press(Qt::Key_Return);
        QCOMPARE(focused(), w->cell(VersoField::ObsMecUP));
        QCOMPARE(w->scrollH(), scrolls ? 1 : 0);
        QCOMPARE(w->scrollV(), 0);
        // Nothing pending: I 0 does not scroll again.
        w->cmdHG();
        w->cell(VersoField::I, 0)->setFocus();
        settle();
        QCOMPARE(w->scrollV(), 0);
    }

    void anyKeyInD43ScrollsUp()
    {
        FrmVerso *w = open(kSmall);
        QVERIFY(w);
        w->cmdVB();
        QCOMPARE(w->scrollV(), 1);
        w->cell(VersoField::D, 43)->setFocus();
        settle();
        QTest::keyClick(focused(), Qt::Key_A);
        settle();
        QCOMPARE(w->scrollV(), 0);
        QCOMPARE(focused(), w->cell(VersoField::D, 43));
        QCOMPARE(sb->day().versoText(VersoField::D, 43), QStringLiteral("a"));
    }

    void clicksScroll_data()
    {
        QTest::addColumn<bool>("echelle");
        QTest::newRow("800 pixels") << false;
        QTest::newRow("reduced scale") << true;
    }
    void clicksScroll()
    {
        QFETCH(bool, echelle);
        FrmVerso *w = open(Screen{"", 800, 96, echelle});
        QVERIFY(w);
        auto click = [&](QWidget *cell) {
            if (auto *edit = qobject_cast<QPlainTextEdit *>(cell))
                QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            else
                QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
            settle();
        };
        // The observations: the right part, once.
        click(w->txtObsMec());
        QCOMPARE(focused(), w->txtObsMec());
        QCOMPARE(w->scrollH(), echelle ? 0 : 1);
        click(w->txtObsMec());
        QCOMPARE(w->scrollH(), echelle ? 0 : 1);
        // A cell of box D: the upper left part.
        w->cmdVB();
        click(w->cell(VersoField::D, 5));
        QCOMPARE(focused(), w->cell(VersoField::D, 5));
        QCOMPARE(w->scrollH(), 0);
        QCOMPARE(w->scrollV(), 0);
        // A cell of box E: the lower left part.
        click(w->cell(VersoField::E, 2));
        QCOMPARE(focused(), w->cell(VersoField::E, 2));
        QCOMPARE(w->scrollH(), 0);
        QCOMPARE(w->scrollV(), echelle ? 0 : 1);
        // With the reduced scale the panel never moves: Backspace in the
        // empty residence line only takes the focus to J.
        if (echelle) {
            w->cell(VersoField::ObsMecUP)->setFocus();
            settle();
            press(Qt::Key_Backspace);
            QCOMPARE(focused(), w->cell(VersoField::J));
            QCOMPARE(w->panelRectMm().topLeft(), QPointF(0, 0));
        }
    }

    void focusStateOutlivesTheWindow()
    {
        FrmVerso *w = open();
        QVERIFY(w);
        w->cell(VersoField::I, 6)->setFocus();
        settle();
        QCOMPARE(sb->ctx.editors.versoFocus().boxCode, QStringLiteral("I"));
        QCOMPARE(sb->ctx.editors.versoFocus().focusIndex, 102);
        w->cell(VersoField::J)->setFocus();
        settle();
        QCOMPARE(sb->ctx.editors.versoFocus().boxCode, QStringLiteral("J"));
        QCOMPARE(sb->ctx.editors.versoFocus().focusIndex, 102);
        w->txtObsMec()->setFocus();
        settle();
        QCOMPARE(sb->ctx.editors.versoFocus().boxCode, QStringLiteral("Hobs"));
        QCOMPARE(sb->ctx.editors.versoFocus().focusIndex, 107);
        // The caret stands at the beginning of the observations.
        QCOMPARE(w->txtObsMec()->textCursor().position(), 0);
        sb->ctx.editors.unloadVersoEditor();
        FrmVerso *again = open();
        QVERIFY(again);
        QCOMPARE(focused(), again->txtObsMec());
    }

    void activationClosesAnOpenPreview()
    {
        FrmVerso *w = open();
        QVERIFY(w);
        w->cell(VersoField::E, 4)->setFocus();
        settle();
        QPointer<QWidget> preview = new QLabel(QStringLiteral("verso"));
        PreviewContainer *c = sb->ctx.previews.container();
        c->addPreview(preview);
        sb->ctx.previews.setOpen(true);
        // The driver comes back from the preview.
        c->activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(c), c);
        QVERIFY(sb->ctx.previews.open());
        w->activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(w), w);
        QVERIFY(!sb->ctx.previews.open());
        QVERIFY(!sb->ctx.previews.containerShown());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(preview.isNull());
        QCOMPARE(w->focusWidget(), w->cell(VersoField::E, 4));
        // With nothing open, only the focus comes back.
        w->cell(VersoField::D, 9)->setFocus();
        settle();
        sb->ctx.editors.versoFocus() = VersoFocusState{QStringLiteral("E"), 84};
        w->activation();
        QCOMPARE(w->focusWidget(), w->cell(VersoField::E, 4));
    }

    void observationFieldWidth()
    {
        // No table file: its first user, the verso editor, installs the
        // defaults and then sizes the field from the line length plus 6 mm.
        FrmVerso *w = open();
        QVERIFY(w);
        QVERIFY(sb->table().loaded());
        QCOMPARE(sb->table().obsLineLength(), 110.0);
        QCOMPARE(w->obsFieldWidthMm(), 116.0);
        QCOMPARE(w->txtObsMec()->width(), qRound(116 * 56.7 / 15));
        // Restored defaults: the length plus 5 mm.
        sb->table().setH(90, QStringLiteral("80"));
        DefautParaImpVerso(sb->table());
        QCOMPARE(w->obsFieldWidthMm(), 115.0);
        // A table loaded from its file before the window is made.
        sb->ctx.editors.unloadVersoEditor();
        sb->table().setH(90, QStringLiteral("60"));
        QVERIFY(SauveParametresImp(sb->table(), sb->data()));
        sb->table().clear();
        ChargeParaImp(sb->table(), sb->data());
        w = open();
        QVERIFY(w);
        QCOMPARE(w->obsFieldWidthMm(), 66.0);
    }

    void defaultsWaitForTheEditor()
    {
        useScreen(sb->ctx.screen, kStandard);
        installVersoEditor(sb->ctx);
        QVERIFY(!sb->ctx.editors.loadedVersoEditor());
        // A table file that cannot be read gives the defaults (a first start
        // does): no verso editor is made for them, and the one made later
        // sizes its field for them.
        ensureParamsLoaded(sb->table(), sb->data());
        QVERIFY(sb->table().loaded());
        QVERIFY(!sb->ctx.editors.loadedVersoEditor());
        auto *w = static_cast<FrmVerso *>(sb->ctx.editors.versoEditor().widget());
        QCOMPARE(w->obsFieldWidthMm(), 115.0);
        // Only once: the next editor made sizes its field from the table.
        sb->ctx.editors.unloadVersoEditor();
        w = static_cast<FrmVerso *>(sb->ctx.editors.versoEditor().widget());
        QCOMPARE(w->obsFieldWidthMm(), 116.0);
    }

    void observationFieldTakesTheVersoFont()
    {
        sb->settings().versoFont = PrinterFontSettings{QStringLiteral("DejaVu Serif"), 12, QStringLiteral("True"),
                                                       QString()};
        FrmVerso *w = open();
        QVERIFY(w);
        // The missing italic setting was completed from the printer and stored.
        QCOMPARE(sb->settings().versoFont.italic, QStringLiteral("False"));
        QCOMPARE(
            sb->settings().configText(QStringLiteral("PoliceImprimanteVerso"), QStringLiteral("PoliceFontItalicVerso")),
            QStringLiteral("False"));
        QCOMPARE(w->txtObsMec()->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(w->txtObsMec()->font().pointSize(), 12);
        QVERIFY(w->txtObsMec()->font().bold());
        QVERIFY(w->txtNumTrainH()->font().family() != QStringLiteral("DejaVu Serif"));
    }

    void fontCommand_data()
    {
        QTest::addColumn<double>("chosen");
        QTest::addColumn<int>("kept");
        QTest::newRow("10.5 points") << 10.5 << 10;
        QTest::newRow("11.5 points") << 11.5 << 12;
        QTest::newRow("9 points") << 9.0 << 9;
    }
    void fontCommand()
    {
        QFETCH(double, chosen);
        QFETCH(int, kept);
        // Regional settings with a decimal comma.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        FrmVerso *w = open();
        QVERIFY(w);
        w->cell(VersoField::E, 2)->setFocus();
        settle();
        dlg->answerFont(FontChoice{QStringLiteral("DejaVu Serif"), chosen, false, true});
        QTest::mouseClick(w->button(QStringLiteral("cmdPolice"), 1), Qt::LeftButton);
        settle();
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(sb->settings().versoFont.size, kept);
        QCOMPARE(sb->settings().versoFont.italic, QStringLiteral("True"));
        // The size is written as the whole number in force, which reads back the same.
        QCOMPARE(
            sb->settings().configText(QStringLiteral("PoliceImprimanteVerso"), QStringLiteral("PoliceFontSizeVerso")),
            QString::number(kept));
        Settings reread;
        reread.setBaseFolder(sb->base());
        reread.loadFont(FontSide::Verso);
        QCOMPARE(reread.versoFont.size, kept);
        // The observation field alone shows it; the focus is back.
        QCOMPARE(w->txtObsMec()->font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(w->cell(VersoField::ObsMecUP)->font().family() != QStringLiteral("DejaVu Serif"));
        QCOMPARE(focused(), w->cell(VersoField::E, 2));
    }

    // "Choix Police" on a data folder where "Config.ini" cannot be written:
    // the font chosen is in force for this run (printing, the observation
    // field) and the driver is told that it is not stored, and why.
    void fontThatConfigIniCannotKeepIsSaid()
    {
        FrmVerso *w = open();
        QVERIFY(w);
        const QByteArray config = fileBytes(sb->settings().configIni());
        sb->seams.writeFailure = [](const QString &path) { return path.endsWith(QStringLiteral("Config.ini")); };
        dlg->answerFont(FontChoice{QStringLiteral("DejaVu Serif"), 9, false, true});
        QTest::mouseClick(w->button(QStringLiteral("cmdPolice"), 1), Qt::LeftButton);
        settle();
        sb->seams.writeFailure = nullptr;
        QCOMPARE(fileBytes(sb->settings().configIni()), config);
        QCOMPARE(sb->settings().versoFont.name, QStringLiteral("DejaVu Serif"));
        QCOMPARE(sb->settings().versoFont.size, 9);
        QCOMPARE(w->txtObsMec()->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(dlg->messageTitles().size(), 1);
        QCOMPARE(dlg->lastMessage()->icon, MsgIcon::Exclamation);
        QCOMPARE(dlg->lastMessage()->text,
                 QStringLiteral("La police d'impression du verso n'a pas pu être enregistrée dans le fichier Config.ini."
                                "\r\nRaison : No space left on device"
                                "\r\nElle reste en vigueur jusqu'à la fermeture du logiciel."));
        QVERIFY(w->cursor().shape() != Qt::WaitCursor);
    }

    void fontTooLargeThenCancelKeepsTheFontOfBefore()
    {
        FrmVerso *w = open();
        QVERIFY(w);
        const PrinterFontSettings before = sb->settings().versoFont;
        dlg->answerFont(FontChoice{QStringLiteral("DejaVu Sans"), 500, false, false});
        dlg->answerFont(std::nullopt);
        w->cmdPolice();
        QCOMPARE(dlg->shown.size(), 3);
        QCOMPARE(dlg->shown[1].title, QStringLiteral("ERREUR : TAILLE DES POLICES SUPERIEURES AU MAXIMUM DES BOITES DE TEXTE "));
        QCOMPARE(dlg->shown[1].icon, MsgIcon::Exclamation);
        // The dialog came back preset with the refused font.
        QCOMPARE(dlg->shown[2].kind, Shown::Font);
        QCOMPARE(dlg->shown[2].title, QStringLiteral("DejaVu Sans"));
        QCOMPARE(dlg->shown[2].initial, QStringLiteral("500"));
        // Cancel: the font of before, in memory, in the file and on the field.
        QCOMPARE(sb->settings().versoFont.size, before.size);
        QCOMPARE(sb->settings().versoFont.name, before.name);
        QCOMPARE(
            sb->settings().configText(QStringLiteral("PoliceImprimanteVerso"), QStringLiteral("PoliceFontSizeVerso")),
            QString());
        QCOMPARE(w->txtObsMec()->font().pointSize(), before.size);
        QVERIFY(w->cursor().shape() != Qt::WaitCursor);
    }

    void tuningAndCentringOpenOverTheVersoEditor()
    {
        FrmVerso *w = open();
        QVERIFY(w);
        for (int i : {0, 1}) {
            QVERIFY(w->button(QStringLiteral("cmdReglage"), i)->isEnabled());
            QVERIFY(w->button(QStringLiteral("cmdCentrageBulVerso"), i)->isEnabled());
            QVERIFY(w->button(QStringLiteral("cmdPolice"), i)->isEnabled());
            QVERIFY(w->button(QStringLiteral("cmdExit"), i)->isEnabled());
        }
        // The tuning loads the table if needed, gives the focus back, and
        // opens over the verso editor; the centring opens as it is.
        QStringList calls;
        auto tuning = [&] {
            onModal<TuningMockup>([&](TuningMockup *m) {
                calls << QStringLiteral("tuning");
                QCOMPARE(m->parentWidget(), static_cast<QWidget *>(w));
                QVERIFY(sb->table().loaded());
                QCOMPARE(w->focusWidget(), w->cell(VersoField::I, 2));
                m->button(QStringLiteral("cmdOk"))->click();
            });
        };
        w->cell(VersoField::I, 2)->setFocus();
        settle();
        tuning();
        QTest::mouseClick(w->button(QStringLiteral("cmdReglage"), 1), Qt::LeftButton);
        sb->table().clear();
        tuning();
        QTest::mouseClick(w->button(QStringLiteral("cmdReglage"), 1), Qt::LeftButton);
        onModal<CentringDialog>([&](CentringDialog *d) {
            calls << QStringLiteral("centring");
            QCOMPARE(d->parentWidget(), static_cast<QWidget *>(w));
            d->cmdAnnuler->click();
        });
        QTest::mouseClick(w->button(QStringLiteral("cmdCentrageBulVerso"), 1), Qt::LeftButton);
        QCOMPARE(calls, (QStringList{QStringLiteral("tuning"), QStringLiteral("tuning"), QStringLiteral("centring")}));
    }

    void aLayoutSwitchMakesANewOneAndKeepsTheTexts()
    {
        useScreen(sb->ctx.screen, kStandard);
        installVersoEditor(sb->ctx);
        EditorWindow editor(sb->ctx, standardLayout());
        editor.load();
        editor.show();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(&editor), &editor);
        EditorProbe(editor).cmdVerso();
        QPointer<QWidget> old = sb->ctx.editors.loadedVersoEditor()->widget();
        sb->day().setVersoText(VersoField::J, 0, QStringLiteral("Beau temps"));
        EditorWindow *reduced = EditorProbe(editor).switchLayout(reducedLayout());
        QVERIFY(old.isNull());
        QVERIFY(!sb->ctx.editors.loadedVersoEditor());
        QCOMPARE(sb->day().versoText(VersoField::J), QStringLiteral("Beau temps"));
        EditorProbe(*reduced).cmdVerso();
        auto *w = static_cast<FrmVerso *>(sb->ctx.editors.loadedVersoEditor()->widget());
        QCOMPARE(w->lineCell(VersoField::J)->text(), QStringLiteral("Beau temps"));
        // The reduced scale: the whole page, as on a large screen.
        QVERIFY(w->fullPage());
        sb->ctx.editors.unloadVersoEditor();
        EditorProbe(*reduced).switchLayout(standardLayout());
    }

    void theRectoEditorOpensHidesAndUnloadsIt()
    {
        useScreen(sb->ctx.screen, kStandard);
        installVersoEditor(sb->ctx);
        EditorWindow editor(sb->ctx, standardLayout());
        editor.load();
        editor.show();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(&editor), &editor);
        QVERIFY(EditorProbe(editor).action(QStringLiteral("V_erso"))->isEnabled());
        QVERIFY(EditorProbe(editor).button(QStringLiteral("cmdVerso"))->isEnabled());

        // The verso menu loads the table and shows the verso editor.
        QTest::mouseClick(EditorProbe(editor).button(QStringLiteral("cmdVerso")), Qt::LeftButton);
        auto *w = static_cast<FrmVerso *>(sb->ctx.editors.loadedVersoEditor()->widget());
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(w), w);
        QVERIFY(sb->table().loaded());
        w->cell(VersoField::J)->setFocus();
        settle();
        QTest::keyClicks(focused(), QStringLiteral("Beau temps"));

        // Back to the recto: the verso editor hides, its text stays.
        QTest::mouseClick(w->button(QStringLiteral("cmdExit"), 1), Qt::LeftButton);
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(&editor), &editor);
        QVERIFY(!w->isVisible());
        QCOMPARE(sb->ctx.editors.loadedVersoEditor(), static_cast<VersoEditorView *>(w));
        // The recto editor's activation hides it too.
        EditorProbe(editor).action(QStringLiteral("V_erso"))->trigger();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(w), w);
        QCOMPARE(focused(), w->cell(VersoField::J));
        editor.activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(&editor), &editor);
        settle();
        QVERIFY(!w->isVisible());
        QCOMPARE(sb->day().versoText(VersoField::J), QStringLiteral("Beau temps"));

        // A new day unloads it: the verso is empty and a new one comes next.
        QPointer<QWidget> old = w;
        dlg->answerMessage(MsgResult::Ok);
        EditorProbe(editor).action(QStringLiteral("Creer"))->trigger();
        QVERIFY(old.isNull());
        QVERIFY(!sb->ctx.editors.loadedVersoEditor());
        QCOMPARE(sb->day().verso(), VersoTexts());
        EditorProbe(editor).action(QStringLiteral("V_erso"))->trigger();
        w = static_cast<FrmVerso *>(sb->ctx.editors.loadedVersoEditor()->widget());
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(w), w);
        QCOMPARE(w->lineCell(VersoField::J)->text(), QString());
        QCOMPARE(w->scrollPending(), 1);

        // Opening a day unloads it too, and the next one shows the day's verso.
        old = w;
        editor.activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(&editor), &editor);
        QDir(sb->base()).mkpath(QStringLiteral("roul"));
        const QString file = joinPath(sb->path(QStringLiteral("roul")), QStringLiteral("12.txt"));
        QVERIFY(QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/dayfile/small_day.txt"), file));
        dlg->answerFile(file);
        EditorProbe(editor).action(QStringLiteral("CharGene"))->trigger();
        settle();
        QVERIFY(old.isNull());
        EditorProbe(editor).action(QStringLiteral("V_erso"))->trigger();
        w = static_cast<FrmVerso *>(sb->ctx.editors.loadedVersoEditor()->widget());
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(w), w);
        QCOMPARE(w->lineCell(VersoField::J)->text(), QStringLiteral("Beau temps"));
        QCOMPARE(w->lineCell(VersoField::J)->text(), sb->day().versoText(VersoField::J));
        QCOMPARE(w->txtNumTrainH()->toPlainText(), QStringLiteral("12345"));
        // Closed by its title bar, it only hides.
        w->close();
        QVERIFY(!w->isVisible());
        QCOMPARE(sb->ctx.editors.loadedVersoEditor(), static_cast<VersoEditorView *>(w));
        sb->ctx.editors.unloadVersoEditor();
    }
};

QTEST_MAIN(TestFrmVerso)
#include "tst_frmverso.moc"
