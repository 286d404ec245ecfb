// Enter on the focused push button presses it in every window of the
// program whose push buttons take the focus (those of the editor and of the
// preview never do), each opened as the driver opens it: the windows of the
// editor's menus, the second step of the conversion wizard, its criteria and
// the verso editor. The walk takes each button's own handlers off first, so
// that it counts presses and runs no command.
#include "conversion/ui/frmreglagepara.h"
#include "conversion/ui/wizard.h"
#include "core/ui/windowkit.h"
#include "editor/formsurface.h"
#include "support/editorfixture.h"
#include "tuning/modaldriver.h"
#include "verso/ui/frmverso.h"

#include <QPushButton>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Enter on each push button of the window that the driver can reach (shown,
// enabled, taking the focus, opening no menu); the buttons it did not press
// once, by name and caption.
QStringList notPressedByEnter(QWidget *window)
{
    QStringList missed;
    int tried = 0;
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (!b->isVisible() || !b->isEnabled() || b->menu() || b->focusPolicy() == Qt::NoFocus)
            continue;
        ++tried;
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        int presses = 0;
        QObject::connect(b, &QAbstractButton::clicked, b, [&presses] { ++presses; });
        QTest::keyClick(b, Qt::Key_Return);
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        if (presses != 1)
            missed << b->objectName() + QStringLiteral(" \"") + b->text() + u'"';
    }
    if (tried == 0)
        missed << QStringLiteral("(no button to press in %1)").arg(window->objectName());
    return missed;
}

// The shown top-level window of that name.
QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name)
            return w;
    return nullptr;
}

} // namespace

class TestButtonKeys : public QObject, public EditorFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installButtonFocus();
    }
    void init()
    {
        openSandbox();
        installVersoEditor(box->ctx);
        openEditor();
    }
    void cleanup()
    {
        uninstallVersoEditor(box->ctx);
        closeEditor();
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("command");   // the editor's menu entry, or the window opened straight
        QTest::addColumn<QString>("window");    // a window that stays open beside the editor
        QTest::newRow("identity block") << "ModCar" << QString();
        QTest::newRow("options") << "O_ptions" << QString();
        QTest::newRow("about") << "A_propos" << QString();
        QTest::newRow("list editor") << "G_ares" << QString();
        QTest::newRow("automatism") << "A_utomatisme" << QString();
        QTest::newRow("conversion wizard") << "ConvertVoltane" << QString();
        QTest::newRow("conversion wizard, second step") << "frmCheminDossier" << QString();
        QTest::newRow("conversion criteria") << "frmReglagePara" << QString();
        QTest::newRow("file manager") << "G_estionFchiers" << QString();
        QTest::newRow("folder manager") << "Gestion_Dossiers" << QString();
        QTest::newRow("table import") << "ImportPara" << QString();
        QTest::newRow("table export") << "ExportPara" << QString();
        QTest::newRow("tuning mock-up") << "ReglaBul" << QString();
        QTest::newRow("centring") << "Centrage_bulletin" << QString();
        QTest::newRow("verso editor") << "V_erso" << "frmVerso";
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QStringList missed;
        if (window.isEmpty()) {
            bool walked = false;
            onModal<QDialog>([&](QDialog *d) {
                missed = notPressedByEnter(d);
                walked = true;
                forceClose(d);
            });
            if (command == u"frmCheminDossier")
                cheminDossierWindow(box->ctx)->exec();
            else if (command == u"frmReglagePara")
                showReglagePara(box->ctx);
            else
                EditorProbe(*w).action(command)->trigger();
            QVERIFY(walked);
        } else {
            EditorProbe(*w).action(command)->trigger();
            QWidget *opened = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (opened = shownWindow(window)) != nullptr; }, 30000));
            missed = notPressedByEnter(opened);
            opened->close();
        }
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("not pressed by Enter: ") + missed.join(u", ")));
    }
};

QTEST_MAIN(TestButtonKeys)
#include "tst_buttonkeys.moc"
