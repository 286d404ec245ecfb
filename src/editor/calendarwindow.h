#pragma once
#include <QDialog>

class QCalendarWidget;
class QLabel;

namespace vopal {

// The calendar window: a click on a date sets the date of the day on the
// active editor and closes the window; closing it otherwise changes nothing.
class CalendarWindow : public QDialog {
    Q_OBJECT
public:
    explicit CalendarWindow(QWidget *parent = nullptr);
    QCalendarWidget *MonthView1 = nullptr;
    QLabel *Label8 = nullptr;
};

// Shows the calendar window modally.
void showCalendarWindow(QWidget *parent);

} // namespace vopal
