#pragma once
// How a label lays out a text that names paths: where its lines begin, read
// as the driver reads them.
#include <QChar>
#include <QLabel>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace vopal::test {

// A mark of no width that only tells a line where it may end or not.
inline bool isBreakMark(QChar c)
{
    return c == QChar(0x200B) || c == QChar(0x2060);
}

// A text as the driver reads it: without the marks that only tell where a
// line may end (zero width space, word joiner, a blank no line ends at).
inline QString withoutBreakMarks(QString text)
{
    text.removeIf(isBreakMark);
    text.replace(QChar(QChar::Nbsp), u' ');
    return text;
}

// The label's text laid out as the label lays it out, at every width from
// half its room to its room: the first line that begins where `mayBegin`
// (one flag a character of the text as read) says none may, or that reads
// a mark alone (" ?", " !!", a full stop after a path); empty when none
// does.
inline QString lineBreakFault(const QLabel *label, const QList<bool> &mayBegin)
{
    const QString shown = label->text();
    // Where each character shown stands in the text as read.
    QList<qsizetype> readAt;
    qsizetype n = 0;
    for (const QChar c : shown)
        readAt << (isBreakMark(c) ? -1 : n++);
    if (n != mayBegin.size())
        return QStringLiteral("the label shows \"%1\"").arg(withoutBreakMarks(shown));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    const int room = label->contentsRect().width() - 2 * label->margin();
    qsizetype paragraphStart = 0;
    for (const QString &paragraph : shown.split(u'\n')) {
        QTextLayout layout(paragraph, label->font());
        layout.setTextOption(option);
        for (int width = room / 2; width <= room; ++width) {
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                qsizetype begins = paragraphStart + line.textStart();
                while (begins < shown.size() && readAt[begins] < 0)
                    ++begins;
                const QString reads = withoutBreakMarks(paragraph.mid(line.textStart(), line.textLength())).trimmed();
                if (!reads.isEmpty() && std::all_of(reads.cbegin(), reads.cend(), [](QChar c) {
                        return QStringLiteral(".:;!?").contains(c);
                    }))
                    return QStringLiteral("at %1 px a line reads \"%2\" alone").arg(width).arg(reads);
                if (line.textStart() > 0 && begins < shown.size() && !mayBegin[readAt[begins]])
                    return QStringLiteral("at %1 px a line ends with \"%2\" and the next begins with \"%3\"")
                        .arg(width)
                        .arg(withoutBreakMarks(shown.mid(qMax(paragraphStart, begins - 20),
                                                         qMin<qsizetype>(20, begins - paragraphStart))),
                             withoutBreakMarks(shown.mid(begins, 20)));
            }
            layout.endLayout();
        }
        paragraphStart += paragraph.size() + 1;
    }
    return QString();
}

} // namespace vopal::test
