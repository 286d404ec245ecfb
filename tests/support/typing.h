#pragma once
// Typing any text into a widget, accented letters included (QTest::keyClicks
// takes ASCII only): one key press and release per character.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace vopal::test {

inline void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        const int key = c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode()
                      : c == u' '                          ? int(Qt::Key_Space)
                      : c.unicode() < 128                  ? c.unicode()
                                                           : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

} // namespace vopal::test
