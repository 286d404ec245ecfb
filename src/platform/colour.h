#pragma once
#include <QColor>

namespace vopal {

// A colour written as &HBBGGRR, the way the forms and windows give colours
// (blue in the high byte, red in the low one).
inline QColor bgrColour(unsigned int bbggrr)
{
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

} // namespace vopal
