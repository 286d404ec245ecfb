#include "demarrage.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "core/startcleaning.h"
#include "core/ui/identitydialog.h"
#include "core/ui/windowkit.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui/printerlist.h"
#include "printing/printerwarnings.h"
#include "printing/ui/printerfont.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace vopal {

namespace {

bool endsWithSep(const QString &s)
{
    return s.endsWith(sep());
}

// What the start is doing while it cleans what a killed run left, once that
// takes more than a moment: after a conversion or a back-up of thousands of
// files cut short, it takes seconds, and a start that shows nothing meanwhile
// reads as a program that does not start. A start with little or nothing to
// clean shows nothing.
class CleaningNotice {
public:
    CleaningNotice()
    {
        m_clock.start();
        // Shown on time also where the events are handled while the
        // cleaning waits (the cleaning itself looks at the clock).
        m_due.setSingleShot(true);
        QObject::connect(&m_due, &QTimer::timeout, [this] { show(); });
        m_due.start(kDelayMs);
    }
    CleaningNotice(const CleaningNotice &) = delete;
    CleaningNotice &operator=(const CleaningNotice &) = delete;

    // The cleaning has removed that many entries so far.
    void removed(int count)
    {
        m_count = count;
        if (!m_window) {
            if (m_clock.hasExpired(kDelayMs))
                show();
            return;
        }
        m_countLine->setText(countText());
        if (m_clock.elapsed() < m_nextPaint)
            return;
        m_nextPaint = m_clock.elapsed() + kPaintEveryMs;
        // The window painted and its bar moving; what the driver types or
        // clicks meanwhile waits for the start to end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    static constexpr int kDelayMs = 500;
    static constexpr int kPaintEveryMs = 100;

    QString countText() const
    {
        return QString::number(m_count)
            + (m_count < 2 ? QStringLiteral(" fichier enlevé") : QStringLiteral(" fichiers enlevés"));
    }

    void show()
    {
        if (m_window)
            return;
        m_due.stop();
        m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        m_window->setObjectName(QStringLiteral("frmNettoyage"));
        m_window->setWindowTitle(QStringLiteral("Démarrage de Vopal"));
        // It tells, it asks nothing: the keyboard stays where it is.
        m_window->setAttribute(Qt::WA_ShowWithoutActivating);
        auto *layout = new QVBoxLayout(m_window.get());
        auto *what = new QLabel(QStringLiteral("Nettoyage des fichiers laissés par un arrêt brutal du programme…\n"
                                               "Vopal démarre dès que c'est fini."),
                                m_window.get());
        what->setObjectName(QStringLiteral("lblNettoyage"));
        m_countLine = new QLabel(countText(), m_window.get());
        m_countLine->setObjectName(QStringLiteral("lblEnleves"));
        auto *moving = new QProgressBar(m_window.get());
        moving->setRange(0, 0);
        moving->setTextVisible(false);
        layout->addWidget(what);
        layout->addWidget(m_countLine);
        layout->addWidget(moving);
        m_window->adjustSize();
        placeOnScreen(m_window.get());
        m_window->show();
        m_nextPaint = m_clock.elapsed() + kPaintEveryMs;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    QElapsedTimer m_clock;
    QTimer m_due;
    std::unique_ptr<QWidget> m_window;
    QLabel *m_countLine = nullptr;
    qint64 m_nextPaint = 0;
    int m_count = 0;
};

} // namespace

void Demarr_age(PrinterQuestions &questions, Settings &s, DayModel &day, QWidget *dialogParent)
{
    // The print system is asked once for the whole start, within its bound.
    const OnePrinterAnswer oneStart(questions);
    // A default printer is expected; without one the start goes on.
    if (!printerInstalled(questions))
        warnNoPrinter(NoPrinterMoment::StartUp, questions.printerList().status);
    day.setDate(QDate::currentDate());
    // When it cannot be written the start goes on, untold: the folder the
    // run works in does not come from the file (below).
    static_cast<void>(s.configWrite(Setting::ProgramFolder, s.baseFolder()));
    s.loadCartoucheCondition();
    // The printer fonts, repaired from the printer where a setting is missing.
    s.loadFont(FontSide::Recto);
    ErreurPolice_Recto(questions, s);
    s.loadFont(FontSide::Verso);
    ErreurPolice_Verso(questions, s);
    // The very first start asks for the identity block.
    if (s.cartoucheCondition == 0)
        showIdentityDialog(day, s, true, dialogParent);
    const std::array<QString, 5> identity = s.identity();
    for (int i = 0; i < 5; ++i)
        day.setBox(1 + i, identity[size_t(i)]);
    // The application folder stays the one whose data folder this run took
    // at its start, before anything of it was read: the value read back
    // differs only where the file could not be written above, and then names
    // the folder of the installation the file was copied from, whose data
    // another run may hold.
    s.hdGenerique = s.configText(Setting::GenericFolder);
    if (!endsWithSep(s.hdGenerique))
        s.hdGenerique += sep();
    s.hdArchive = s.configText(Setting::ArchiveFolder);
    // Folders gone from the disk leave the roster-folder list.
    VerificationDosDem(s);
    // Only now does a missing folder become the default root.
    if (s.hdGenerique.isEmpty() || s.hdGenerique == sep())
        s.hdGenerique = defaultRoot();
    if (s.hdArchive.isEmpty() || s.hdArchive == sep())
        s.hdArchive = defaultRoot();
    // A run killed while it wrote left its temporary files beside the files
    // it writes: they go at the next start. What a live run (another
    // installation sharing a folder) is writing stays.
    {
        CleaningNotice notice;
        removeLeftoversAtStart(s, [&notice](int removed) { notice.removed(removed); });
    }
    s.loadOptions();
    s.chooseEngineListFile();
}

} // namespace vopal
