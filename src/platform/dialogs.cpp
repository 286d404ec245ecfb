#include "dialogs.h"

#include <QCoreApplication>

namespace vopal {

QString applicationTitle()
{
    const QString n = QCoreApplication::applicationName();
    return n.isEmpty() ? QStringLiteral("Vopal") : n;
}

namespace {

Dialogs *&current()
{
    static Dialogs *d = nullptr;
    return d;
}

} // namespace

Dialogs &dialogs()
{
    // The program installs the real dialogs at start, tests their scripted
    // ones: a dialog asked for before either is a programming error.
    if (!current())
        qFatal("no dialogs installed");
    return *current();
}

void setDialogs(Dialogs *d)
{
    current() = d;
}

} // namespace vopal
