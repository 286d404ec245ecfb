#pragma once
// Driving the conversion's folder windows the way the driver does: a button
// by its object name, a sub-folder by a double click on its row.
#include "conversion/ui/browsers.h"
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace vopal::test {

// Clicks the push button of that object name in the window.
inline void click(QWidget *w, const QString &name)
{
    QPushButton *b = w->findChild<QPushButton *>(name);
    QVERIFY2(b, qPrintable(name));
    b->click();
}

// Opens the sub-folder of that name in a folder list, by a double click on its row.
inline void openFolder(FolderList *list, const QString &name)
{
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->text().trimmed() == name) {
            list->openRow(r);
            return;
        }
    QFAIL(qPrintable("no folder " + name));
}

} // namespace vopal::test
