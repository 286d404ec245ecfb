#pragma once
// An editor for tests of the procedures that act on the active editor:
// it keeps what it is told and counts the redraws.
#include "core/editorhost.h"
#include "core/shared.h"
#include <QStringList>

namespace vopal::test {

class FakeEditor : public EditorHost {
public:
    FakeEditor() { setActiveEditor(this); }
    ~FakeEditor() override
    {
        if (activeEditor() == this)
            setActiveEditor(nullptr);
    }

    int redraws = 0;
    int placements = 0;
    int replays = 0;
    int rosterListClears = 0;
    int comboListClears = 0;
    int calendars = 0;
    QString text1Value, comboValue, rosterValue, mention;
    bool mentionShown = false;
    bool textShown = true;
    bool busy = false;
    int maxLength = 0;
    int help = 0;
    QList<std::pair<double, double>> clicks;
    QStringList log;   // names of the calls, in order

    void redraw() override { ++redraws; log << "redraw"; }
    void placeField() override { ++placements; log << "placeField"; }
    void texteVisible() override { textShown = true; log << "texteVisible"; }
    void comboVisible() override { textShown = false; log << "comboVisible"; }
    QString text1() const override { return text1Value; }
    void setText1(const QString &t) override { text1Value = t; log << "setText1"; }
    bool text1Visible() const override { return textShown; }
    void setText1MaxLength(int n) override { maxLength = n; }
    void setText1Geometry(int, int, int, std::optional<int>) override {}
    void selectAllText1() override {}
    void setText1SelLength(int) override {}
    QString comboText() const override { return comboValue; }
    void setComboText(const QString &t) override { comboValue = t; log << "setComboText"; }
    bool comboIsVisible() const override { return !textShown; }
    void clearComboList() override { ++comboListClears; comboValue.clear(); log << "clearComboList"; }
    void selectAllCombo() override { log << "selectAllCombo"; }
    void setComboSelLength(int) override {}
    QString rosterText() const override { return rosterValue; }
    void setRosterText(const QString &t) override { rosterValue = t; log << "setRosterText"; }
    void clearRosterList() override { ++rosterListClears; log << "clearRosterList"; }
    void setDayDate(const QDate &d) override { g_DayDate = d; log << "setDayDate"; }
    QString mentionCaption() const override { return mention; }
    void setMentionCaption(const QString &c) override { mention = c; }
    void setMentionVisible(bool v) override { mentionShown = v; }
    void setBusy(bool b) override { busy = b; }
    void setHelpContext(int c) override { help = c; }
    int helpContext() const override { return help; }
    QWidget *widget() override { return nullptr; }
    void replayClick() override { ++replays; log << "replayClick"; }
    void clickAt(double x, double y) override { clicks.append({x, y}); log << "clickAt"; }
    void tabSwitch() override { log << "tabSwitch"; }
    void showCalendar() override { ++calendars; log << "showCalendar"; }
};

} // namespace vopal::test
