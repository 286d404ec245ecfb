/*
 * Builds a modal date picker whose calendar only allows dates from firstDayDate to lastDayDate,
 * opens on today and starts its weeks on Monday. A click on a date writes it into the DayModel and
 * accepts the dialog. Any other way of closing the dialog leaves the model untouched.
 */
#include "calendarwindow.h"
#include "core/dayfile.h"
#include "core/daymodel.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QVBoxLayout>

namespace vopal {

CalendarWindow::CalendarWindow(DayModel &day, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChoixDate"));
    setWindowTitle(QStringLiteral("CHOIX DE LA DATE"));
    auto *v = new QVBoxLayout(this);
    Label8 = new QLabel(QStringLiteral("CLIQUEZ SUR LA DATE "), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    // The dates the editors' date picker holds, and no other.
    MonthView1->setDateRange(firstDayDate(), lastDayDate());
    MonthView1->setSelectedDate(QDate::currentDate());
    MonthView1->setFirstDayOfWeek(Qt::Monday);
    v->addWidget(Label8);
    v->addWidget(MonthView1);
    // The lambda keeps a reference to day, which must outlive the window; showCalendarWindow keeps
    // the window inside the call that received day.
    connect(MonthView1, &QCalendarWidget::clicked, this, [this, &day](const QDate &date) {
        day.setDate(date);
        MonthView1->setSelectedDate(QDate::currentDate());
        accept();
    });
}

void showCalendarWindow(DayModel &day, QWidget *parent)
{
    CalendarWindow w(day, parent);
    w.exec();
}

} // namespace vopal
