#include "blockcommands.h"
#include "editorhost.h"
#include "services.h"
#include "settings.h"
#include "shared.h"
#include "platform/dialogs.h"

namespace vopal {

namespace {

void redraw()
{
    if (EditorHost *e = activeEditor())
        e->redraw();
}

template <std::size_t N>
void eraseInto(std::array<QString, N> &copy, int first, int last)
{
    for (int box = first; box <= last; ++box) {
        copy[box - first] = g_BoxValues[box];
        g_BoxValues[box].clear();
    }
}

template <std::size_t N>
void restoreFrom(std::array<QString, N> &copy, int first, int last)
{
    for (int box = first; box <= last; ++box) {
        QString &kept = copy[box - first];
        if (kept.isEmpty())
            continue;
        g_BoxValues[box] = kept;
        kept.clear();
    }
}

bool current(int first, int last)
{
    return g_CurrentBoxNumber >= first && g_CurrentBoxNumber <= last;
}

// Erase of B1, B2 and C: the fields over a box of the block are emptied too.
template <std::size_t N>
void eraseBlock(std::array<QString, N> &copy, int first, int last)
{
    eraseInto(copy, first, last);
    redraw();
    if (current(first, last)) {
        if (EditorHost *e = activeEditor()) {
            e->setComboText(QString());
            e->setText1(QString());
        }
    }
}

template <std::size_t N>
void restoreBlock(std::array<QString, N> &copy, int first, int last)
{
    restoreFrom(copy, first, last);
    redraw();
    if (current(first, last)) {
        if (EditorHost *e = activeEditor()) {
            const QString value = g_BoxValues[g_CurrentBoxNumber];
            e->setComboText(value);
            e->setText1(value);
        }
    }
}

} // namespace

void Creer()
{
    EditorHost *e = activeEditor();
    const MsgResult r = showMessage(applicationTitle(), QStringLiteral(" NOUVELLE JOURNEE ?"), MsgIcon::None,
                                    MsgButtons::OkCancel, MsgResult::Ok);
    if (r != MsgResult::Ok) {
        if (e)
            e->replayClick();
        return;
    }
    ensurePrintTableLoaded();
    g_SavedJournee.clear();
    g_SavedRoulement.clear();
    if (e) {
        e->setText1(QString());
        e->clearComboList();
    }
    g_TrainLinesH.clear();
    g_ObsLinesH.clear();
    if (e) {
        e->setMentionVisible(false);
        e->setMentionCaption(QString());
    }
    for (int box = 7; box < kBoxCount; ++box)
        g_BoxValues[box].clear();
    unloadVerso();
    if (e)
        e->setDayDate(QDate::currentDate());
    else
        g_DayDate = QDate::currentDate();
    g_TabMode = 0;
    g_CurrentBoxNumber = 58;
    if (e) {
        e->setText1MaxLength(7);
        e->texteVisible();
        e->setText1Geometry(1030, 2780, 1080, 300);
    }
    redraw();
}

void EffaceA()
{
    g_SavedRoulement = g_BoxValues[7];
    g_SavedJournee = g_BoxValues[8];
    if (EditorHost *e = activeEditor()) {
        for (int box = 1; box <= 8; ++box) {
            if (!g_BoxValues[box].isEmpty() && g_BoxValues[box] == e->text1())
                e->setText1(QString());
        }
    }
    for (int box : {1, 2, 3, 4, 5, 7, 8})
        g_BoxValues[box].clear();
    redraw();
}

void EffaceB1(BlockCopies &copies) { eraseBlock(copies.b1, 9, 12); }
void EffaceB2(BlockCopies &copies) { eraseBlock(copies.b2, 13, 49); }
void EffaceC(BlockCopies &copies) { eraseBlock(copies.c, 57, 272); }

void EffaceB3(BlockCopies &copies)
{
    // Box 56 ("2 BS") has a frame of its own and stays.
    eraseInto(copies.b3, 50, 55);
    redraw();
    if (current(50, 55)) {
        if (EditorHost *e = activeEditor())
            e->setText1(QString());
    }
}

void Retablit_A()
{
    static const char *const keys[] = {"Nom", "Prenom", "Etablissement", "Residence", "Immatriculation"};
    for (int i = 0; i < 5; ++i)
        g_BoxValues[1 + i] = configText(QStringLiteral("Cartouche"), QString::fromLatin1(keys[i]));
    g_BoxValues[7] = g_SavedRoulement;
    g_BoxValues[8] = g_SavedJournee;
    redraw();
    if (current(1, 8)) {
        if (EditorHost *e = activeEditor())
            e->setText1(g_BoxValues[g_CurrentBoxNumber]);
    }
    g_SavedRoulement.clear();
    g_SavedJournee.clear();
}

void RetablitB1(BlockCopies &copies) { restoreBlock(copies.b1, 9, 12); }
void RetablitB2(BlockCopies &copies) { restoreBlock(copies.b2, 13, 49); }
void RetablitC(BlockCopies &copies) { restoreBlock(copies.c, 57, 272); }

void RetablitB3(BlockCopies &copies)
{
    restoreFrom(copies.b3, 50, 56);
    redraw();
    if (current(50, 55)) {
        if (EditorHost *e = activeEditor())
            e->setText1(g_BoxValues[g_CurrentBoxNumber]);
    }
}

} // namespace vopal
