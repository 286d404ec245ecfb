#include "versohooks.h"
#include "platform/ui/qtdialogs.h"

#include <QPointer>
#include <QWidget>

namespace vopal {

namespace {
VersoDialogCommand &tuning()
{
    static VersoDialogCommand c;
    return c;
}
VersoDialogCommand &centring()
{
    static VersoDialogCommand c;
    return c;
}
} // namespace

void setVersoTuningCommand(VersoDialogCommand command)
{
    tuning() = std::move(command);
}

const VersoDialogCommand &versoTuningCommand()
{
    return tuning();
}

void setVersoCentringCommand(VersoDialogCommand command)
{
    centring() = std::move(command);
}

const VersoDialogCommand &versoCentringCommand()
{
    return centring();
}

DialogsOver::DialogsOver(QWidget *window) : m_before(dialogParent())
{
    setDialogParent(window ? window->window() : nullptr);
}

DialogsOver::~DialogsOver()
{
    setDialogParent(m_before);
}

} // namespace vopal
