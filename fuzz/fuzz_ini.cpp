// The INI reader and writer over arbitrary file bytes.
#include "fuzzsupport.h"
#include "platform/ini.h"

using namespace vopal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Scratch &s = fuzz::scratch();
    const QString file = s.data(QStringLiteral("Config.ini"));
    s.put(file, data, size);
    for (const char *section : {"Options", "Cartouche", "CheminDossiers", "Echelle Editeur"}) {
        LectureINI(file, QString::fromLatin1(section), QStringLiteral("Enaug"));
        LectureINI(file, QString::fromLatin1(section), QStringLiteral("Nom"));
    }
    iniSections(file);
    EcritureINI(file, QStringLiteral("Options"), QStringLiteral("Enaug"), QStringLiteral("1"));
    const IniRead back = LectureINI(file, QStringLiteral("Options"), QStringLiteral("Enaug"));
    // A key just written reads back, unless the file was refused as too large.
    if (size < 1024 * 1024 && back.text != QStringLiteral("1"))
        __builtin_trap();
    return 0;
}
