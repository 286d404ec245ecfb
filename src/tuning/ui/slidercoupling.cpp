/*
 * Couples each slider with its box. The constructor gives the slider its range, steps of 1 and 10
 * and its ticks, then connects the box's and the slider's change signals to two handlers, each
 * updating the other control.
 */
#include "slidercoupling.h"
#include "platform/numbers.h"
#include "tuning/tuning.h"

#include <QLineEdit>
#include <QSlider>

namespace vopal {

CoupledSlider::CoupledSlider(QSlider *slider, QLineEdit *text, const SliderRange &range, QObject *parent)
    : QObject(parent), m_slider(slider), m_text(text), m_range(range)
{
    slider->setRange(range.min, range.max);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setTickInterval(range.tick);
    if (slider->orientation() == Qt::Vertical) {
        // The minimum at the top, and the Up key moves the handle up.
        slider->setInvertedAppearance(true);
        slider->setInvertedControls(true);
        slider->setTickPosition(QSlider::TicksRight);
    } else {
        slider->setTickPosition(QSlider::TicksBelow);
    }
    connect(text, &QLineEdit::textChanged, this, &CoupledSlider::textChanged);
    connect(slider, &QSlider::valueChanged, this, &CoupledSlider::sliderChanged);
}

void CoupledSlider::textChanged(const QString &text)
{
    const int wanted = wholeNumber(leadingNumber(text));
    const int value = sliderValueOf(text, m_range.min, m_range.max);
    // A number outside the range sets the slider to its bound or, when the slider already sits
    // there, rewrites the text. With range −50 to 50, typing "80" gives 50, and the box ends up
    // showing " 50".
    if (m_slider->value() != value)
        m_slider->setValue(value);           // the text follows the slider
    else if (wanted != value)
        m_text->setText(tenthsText(value));  // out of range: the text shows the bound
    m_text->setCursorPosition(int(m_text->text().size()));
}

void CoupledSlider::sliderChanged(int value)
{
    if (onValueChanged)
        onValueChanged(value);
    m_text->setText(tenthsText(value));
    m_text->setCursorPosition(int(m_text->text().size()));
}

} // namespace vopal
