#pragma once
// What a driver does with the mouse and the keyboard, sent through the X
// server as one run (xdotool commands one after the other). The program does
// not run while xdotool does, so that it finds every click and key of the run
// waiting at once, as a machine busy with other work hands them over.
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vopal::test {

class XInput {
public:
    XInput &click(QPoint global)
    {
        m_args << QStringLiteral("mousemove") << QString::number(global.x()) << QString::number(global.y())
               << QStringLiteral("click") << QStringLiteral("1");
        return *this;
    }
    // Two clicks `apartMs` apart at the same point: a double click when that
    // is within the double-click interval.
    XInput &clickTwice(QPoint global, int apartMs)
    {
        m_args << QStringLiteral("mousemove") << QString::number(global.x()) << QString::number(global.y())
               << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2")
               << QStringLiteral("--delay") << QString::number(apartMs) << QStringLiteral("1");
        return *this;
    }
    XInput &key(const QString &name)
    {
        m_args << QStringLiteral("key") << name;
        return *this;
    }
    // Text typed key after key on the keyboard of the X server: the last of
    // a run (xdotool takes every word after it for text).
    XInput &type(const QString &text)
    {
        m_args << QStringLiteral("type") << text;
        return *this;
    }
    bool send() const { return QProcess::execute(QStringLiteral("xdotool"), m_args) == 0; }

private:
    QStringList m_args;
};

} // namespace vopal::test
