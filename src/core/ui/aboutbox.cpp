/*
 * Builds the About dialog: the application's icon beside the title, the version-and-resolution
 * line and an empty description label, then a separator, an empty warning label across the width,
 * and OK with a system-information button at the bottom right. aboutVersionLine formats the
 * version numbers with the screen size it is given. showAboutBox measures the screen with
 * LectureEcran and runs the dialog modally until OK closes it. StartSysInfo runs when its button
 * is clicked and shows a message box when the tool cannot be started.
 */
#include "aboutbox.h"
#include "core/settings.h"
#include "windowkit.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/sysinfo.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace vopal {

QString aboutVersionLine(const ScreenMetrics &screen)
{
    // Plain numbers: "01.2" reads as 1.2.0.
    QString version;
    // Fewer than three parts leave the missing ones empty, and any part after the third is
    // ignored.
    const QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    for (int i = 0; i < 3; ++i) {
        const QString p = i < parts.size() ? parts[i].trimmed() : QString();
        bool ok = false;
        // A part that is empty or not a whole number fails the conversion and counts as 0:
        // "2.x.15.7" gives "2.0.15".
        const qulonglong n = p.toULongLong(&ok);
        if (i > 0)
            version += u'.';
        version += QString::number(ok ? n : 0);
    }
    return QStringLiteral("Version ") + version + QStringLiteral("       Résolution écran ")
           + QString::number(screen.width) + u'/' + QString::number(screen.height)
           + QStringLiteral("  pixels");
}

AboutBox::AboutBox(const ScreenMetrics &screen, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("À propos de Vopal"));
    setModal(true);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // Without a window icon set on the application, the style's computer icon fills the label
    // instead.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icon.pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    const QColor yellow = bgrColour(0x00C0FFFF);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(dialogFont(12, true));
    setLabelBackground(lblTitle, yellow);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    setLabelBackground(lblVersion, yellow);
    // The description and the warning have no text of their own: their
    // labels keep their place and colour, empty.
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    setLabelBackground(lblDescription, yellow);
    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    // Without a minimum height, a label with no text would shrink to nothing; three lines of its
    // own font keep the layout's rows in place.
    for (QLabel *empty : {lblDescription, lblDisclaimer})
        empty->setMinimumHeight(3 * empty->fontMetrics().height());
    lblDisclaimer->setWordWrap(true);
    setLabelBackground(lblDisclaimer, bgrColour(0x00C0E0FF));

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    setButtonColour(cmdOK, bgrColour(0x0000C000));
    cmdSysInfo = new QPushButton(QStringLiteral("Infos &système..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Not auto-default, so Enter pressed while this button has the focus still goes to OK rather
    // than starting the tool.
    cmdSysInfo->setAutoDefault(false);
    setButtonColour(cmdSysInfo, bgrColour(0x008080FF));

    auto *grid = new QGridLayout(this);
    // The icon spans the three text rows in column 0, and column 1 takes all the extra width.
    grid->addWidget(picIcon, 0, 0, 3, 1);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(lblDescription, 2, 1);
    grid->addWidget(line, 3, 0, 1, 2);
    grid->addWidget(lblDisclaimer, 4, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // Esc and Enter both press OK, which closes the box.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    // Load.
    lblVersion->setText(aboutVersionLine(screen));
    lblTitle->setText(applicationTitle());
    cmdOK->setFocus(Qt::OtherFocusReason);
}

void AboutBox::StartSysInfo()
{
    // When the tool cannot be started, the message has no title and no icon.
    if (!startSystemInfoTool())
        showMessage(QString(), QStringLiteral("Les informations système ne sont pas disponibles pour l'instant"),
                    MsgIcon::None);
}

void showAboutBox()
{
    // The dialog lives on the stack, and exec blocks until OK closes it.
    AboutBox box(LectureEcran());
    box.exec();
}

} // namespace vopal
