#pragma once
#include <QDialog>

class QCalendarWidget;
class QLabel;

namespace vopal {

class DayModel;

// The calendar window: a click on a date makes it the date of the day and
// closes the window; closing it otherwise changes nothing.
class CalendarWindow : public QDialog {
    Q_OBJECT
public:
    explicit CalendarWindow(DayModel &day, QWidget *parent = nullptr);
    QCalendarWidget *MonthView1 = nullptr;
    QLabel *Label8 = nullptr;
};

// Shows the calendar window modally.
void showCalendarWindow(DayModel &day, QWidget *parent);

} // namespace vopal
