#pragma once
// A slider and its text box coupled both ways, in tenths of a millimetre:
// a change of the text (typed or set by the program) puts the slider at the
// number it starts with, rounded half to even; a change of the slider writes
// its value into the text with a leading blank. A number beyond the slider's
// range holds the slider at its bound and the text follows it: nothing
// overflows. The caret goes to the end of the text after each change.
#include <QObject>
#include <functional>

class QLineEdit;
class QSlider;

namespace vopal {

struct SliderRange {
    int min = 0;
    int max = 0;
    int tick = 100;
};

class CoupledSlider : public QObject {
    Q_OBJECT
public:
    // A vertical slider shows its minimum at the top.
    CoupledSlider(QSlider *slider, QLineEdit *text, const SliderRange &range, QObject *parent = nullptr);

    // Runs after each change of the slider's value, before the text follows
    // (the dialogs that write the table at once store the value here).
    std::function<void(int value)> onValueChanged;

    QSlider *slider() const { return m_slider; }
    QLineEdit *text() const { return m_text; }

private:
    void textChanged(const QString &text);
    void sliderChanged(int value);

    QSlider *m_slider;
    QLineEdit *m_text;
    SliderRange m_range;
};

} // namespace vopal
