#pragma once
// The recto editor of a test as the start opens it: a fresh sandbox with the
// first start done, scripted dialogs, the screen the layout is made for, and
// the editor loaded, shown and active. A test class takes it as a second
// base beside QObject and drives the editor through `w`, as a driver does:
// clicks on the form, keys and typing into the control that has the focus.
#include "editor/editorwindow.h"
#include "support/editorprobe.h"
#include "layouts/editorlayout.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/xsession.h"
#include <QApplication>
#include <QtTest>
#include <memory>

namespace vopal::test {

class EditorFixture {
protected:
    virtual ~EditorFixture() = default;

    std::unique_ptr<Sandbox> box;
    std::unique_ptr<ScriptedDialogs> dlg;
    std::unique_ptr<EditorWindow> w;

    // The screen the start opens the layout on: narrower for the reduced
    // layout, larger type for the large-font one.
    void useScreenOf(LayoutKind kind)
    {
        box->ctx.screen.widthPx = kind == LayoutKind::Reduced ? 800 : 1280;
        box->ctx.screen.dpi = kind == LayoutKind::LargeFonts ? 120 : 96;
    }

    // A fresh sandbox with the first start done, and scripted dialogs.
    void openSandbox()
    {
        box = std::make_unique<Sandbox>();
        box->configured();
        dlg = std::make_unique<ScriptedDialogs>();
    }
    // The editor of the layout on the sandbox, loaded, shown and active (in
    // place of the one open, which closes once the new one is made).
    void openEditor(LayoutKind kind = LayoutKind::Standard)
    {
        useScreenOf(kind);
        w = std::make_unique<EditorWindow>(box->ctx, editorLayout(kind));
        w->load();
        w->show();
        w->activateWindow();
        VOPAL_VERIFY_ACTIVE(editorActive(), w.get());
        settle();
    }
    void closeEditor()
    {
        w.reset();
        dlg.reset();
        box.reset();
    }

    // Waits until the editor is the active window.
    virtual bool editorActive() { return QTest::qWaitForWindowActive(w.get()); }
    // Lets the events queued by the last action run.
    virtual void settle()
    {
        QTest::qWait(1);
        QCoreApplication::processEvents();
    }

    DayModel &day() { return box->day(); }
    // What the test reaches inside the editor beyond what other windows use.
    EditorProbe probe() const { return EditorProbe(*w); }
    int current() const { return probe().state().currentBox; }
    QWidget *focused() { return QApplication::focusWidget(); }

    // A click on the form of an editor at a point given in twips.
    void clickForm(EditorWindow *e, double x, double y)
    {
        const double k = EditorProbe(*e).layout().twipsPerPixel;
        QTest::mouseClick(
            EditorProbe(*e).surface(), Qt::LeftButton, Qt::NoModifier, QPoint(qRound(x / k), qRound(y / k)));
        settle();
    }
    // A click in the middle of a box of the form.
    void clickBox(int b)
    {
        const QPointF p = probe().layout().centreOf(b);
        QVERIFY2(!p.isNull(), "no rectangle");
        clickForm(w.get(), p.x(), p.y());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QVERIFY(focused());
        QTest::keyClick(focused(), k, m);
        settle();
    }
    void type(const QString &s)
    {
        QVERIFY(focused());
        QTest::keyClicks(focused(), s);
        settle();
    }
};

} // namespace vopal::test
