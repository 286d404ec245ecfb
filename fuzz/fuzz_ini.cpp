// The INI reader and writer over arbitrary file bytes, in memory.
#include "platform/ini.h"

#include <cstdint>

using namespace vopal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const IniDocument doc =
        IniDocument::fromBytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const char *section : {"Options", "Cartouche", "CheminDossiers", "Echelle Editeur"}) {
        doc.read(QString::fromLatin1(section), QStringLiteral("Enaug"));
        doc.read(QString::fromLatin1(section), QStringLiteral("Nom"));
    }
    QStringList lines = doc.lines();
    iniApplyWrite(lines, QStringLiteral("Options"), QStringLiteral("Enaug"), QStringLiteral("1"));
    // A key just written reads back.
    if (iniRead(lines, QStringLiteral("Options"), QStringLiteral("Enaug")).text != QStringLiteral("1"))
        __builtin_trap();
    return 0;
}
