#pragma once
// The commands of the conversion wizard, apart from its windows: choosing an
// export (acceptance test, header, period question) and converting it into a
// new roster folder. Each shows its messages through the dialogs interface
// and returns what happened; the windows act on the outcome.
#include "criteria.h"
#include "dayconversion.h"
#include "voltaneexport.h"
#include "platform/dialogs.h"

#include <QDate>
#include <QString>

namespace vopal {

// --- choosing the export ---

struct ExportChoice {
    enum class Status {
        Chosen,      // an export; its period is chosen
        Refused,     // not an export, or too large to convert (the driver was told)
        Unreadable,  // the file could not be read (the driver was told)
        Cancelled    // the period question was left empty or cancelled
    };
    Status status = Status::Refused;
    RosterHeader header;
    int period = 1;
    QString letter = QStringLiteral("A");   // PeriodLetter of the period
};

// Tests the file, reads its header and, when it has several periods, asks
// which one to convert until the answer is right or empty.
ExportChoice chooseExport(const QString &path);

// The prompt of the period question for this header.
QString periodQuestion(const RosterHeader &header);

// The refusal of a file that is no export.
QString notAnExportTitle();
QString notAnExportText();

// The refusal of a file over the size limit of an export, naming its size
// and the limit (shown under notAnExportTitle()).
QString exportTooLargeText(qint64 bytes);

// --- converting ---

// What the first step of the wizard hands to the second.
struct ConversionSource {
    QString path;                  // the chosen export ("" when none)
    QString roster;                // ROUL of its header
    QString period;                // PeriodLetter of the chosen period
    ConversionCriteria criteria;   // the criteria in force
};

struct ConvertOutcome {
    enum class Status {
        NoName,            // no folder name typed
        FolderExists,      // a folder of that name is already on the drive
        FolderRefused,     // the folder could not be created (name or medium)
        ExportUnreadable,  // the export could not be read again
        NoDay,             // no day could be converted: no folder made
        Stopped,           // a day could not be written: the conversion stopped, no folder made
        Converted
    };
    Status status = Status::NoName;
    QString target;                // the new roster folder
    ConversionReport report;
};

// Creates the folder `folderName` at the root `driveRoot` and converts the
// export into it, then shows the final report. Nothing is written outside
// the new folder.
ConvertOutcome convertToNewFolder(const ConversionSource &source, const QString &driveRoot,
                                  const QString &folderName, const QDate &today);

// The final message: the count of days converted, then the days that failed,
// that were written with what fits, that were replaced, those whose end was
// missing in the export, and the damaged days left out. Where any day was
// not converted or must be checked, a first sentence says so before the
// count, and the box bears the warning icon (finalReportIcon).
QString finalReportText(const ConversionReport &report, const QString &target);
MsgIcon finalReportIcon(const ConversionReport &report);

// The message of a conversion that made no folder because it converted no
// day: none in the export, none of the chosen period, or only damaged ones.
QString noDayText(const ConversionReport &report, const QString &target);

// The message of a conversion stopped by a day file it could not write.
QString conversionStoppedText(const ConversionReport &report, const QString &target);
// The message of a conversion whose new folder was removed by something else
// while it was filled, with the writer's reason.
QString conversionFolderRemovedText(const QString &target, const QString &reason);

// The message refusing a new folder name too long for the disk, or empty
// when the name fits.
QString folderNameTooLongText(const QString &folderName);

} // namespace vopal
