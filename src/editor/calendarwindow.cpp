#include "calendarwindow.h"
#include "core/editorhost.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QVBoxLayout>

namespace vopal {

CalendarWindow::CalendarWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChoixDate"));
    setWindowTitle(QStringLiteral("CHOIX DE LA DATE"));
    auto *v = new QVBoxLayout(this);
    Label8 = new QLabel(QStringLiteral("CLIQUEZ SUR LA DATE "), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setSelectedDate(QDate::currentDate());
    MonthView1->setFirstDayOfWeek(Qt::Monday);
    v->addWidget(Label8);
    v->addWidget(MonthView1);
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate &date) {
        if (EditorHost *e = activeEditor())
            e->setDayDate(date);
        MonthView1->setSelectedDate(QDate::currentDate());
        accept();
    });
}

void showCalendarWindow(QWidget *parent)
{
    CalendarWindow w(parent);
    w.exec();
}

} // namespace vopal
