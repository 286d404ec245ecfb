/*
 * Keeps the tuning and centring commands in function-local statics, each empty until the program
 * sets it. A later set replaces the stored command, and each getter returns a reference to the
 * stored one.
 */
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

} // namespace vopal
