#pragma once
// The day being edited: the recto boxes, the date of the day, the verso texts,
// the wrapped box-H lines and the mention of the day file's name. One object
// holds it for the whole run; editors, the verso editor, previews, printing
// and day files read and write it, and views repaint on its signals. Closing,
// hiding or switching a window never loses it.
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

namespace vopal {

inline constexpr int kBoxCount = 327;
using BoxValues = std::array<QString, kBoxCount>;

// Texts of the back of the bulletin (boxes D, E, H, I, J, L and the residence
// line of box H). The day file carries them; the verso editor shows them.
struct VersoTexts {
    std::array<QString, 80> txtD;
    std::array<QString, 16> txtE;
    QString txtNumTrainH;   // several lines, CR LF between them
    QString txtObsMecUP;    // one line
    QString txtObsMec;      // several lines
    std::array<QString, 8> txtI;
    QString txtJ;
    std::array<QString, 30> textL;
    bool operator==(const VersoTexts &) const = default;
};

// The fields of the verso, for single edits.
enum class VersoField { D, E, NumTrainH, ObsMecUP, ObsMec, I, J, L };

class DayModel : public QObject {
    Q_OBJECT
public:
    explicit DayModel(QObject *parent = nullptr);

    // --- the recto: the text of every box ---
    const BoxValues &boxes() const { return m_boxes; }
    const QString &box(int n) const { return m_boxes[size_t(n)]; }
    // Writes one box; signals only when the value changes.
    void setBox(int n, const QString &value);
    // Empties boxes first..last.
    void clearBoxes(int first, int last);
    // Replaces the whole table; signals each box that changed.
    void setBoxes(const BoxValues &values);
    // Runs `edit` on a copy of the table, then stores the result: for the
    // procedures that work on a table of their own.
    template <class F>
    void editBoxes(F &&edit)
    {
        BoxValues copy = m_boxes;
        edit(copy);
        setBoxes(copy);
    }

    // --- the date of the day (shown by the editor's date picker) ---
    QDate date() const { return m_date; }
    void setDate(const QDate &date);

    // --- the verso ---
    const VersoTexts &verso() const { return m_verso; }
    void setVerso(const VersoTexts &verso);
    // One field (index: the cell of D, E, I and L; 0 for the others).
    QString versoText(VersoField field, int index = 0) const;
    void setVersoText(VersoField field, int index, const QString &text);
    // Every verso text and the wrapped lines emptied: what unloading the verso
    // editor does to the day.
    void clearVerso();

    // --- the wrapped lines of box H: train numbers and observations, one printed line each ---
    const QStringList &trainLinesH() const { return m_trainLinesH; }
    const QStringList &obsLinesH() const { return m_obsLinesH; }
    void setLinesH(const QStringList &trainLines, const QStringList &obsLines);
    void clearLinesH() { setLinesH({}, {}); }

    // --- the mention of the day file's name (shown beside the day number) ---
    QString mention() const { return m_mention; }
    void setMention(const QString &mention);

    // Everything back to an empty day (the state at program start).
    void reset();

signals:
    void boxChanged(int box);
    void dateChanged(const QDate &date);
    void versoChanged();
    void linesHChanged();
    void mentionChanged(const QString &mention);
    // After any of the above.
    void changed();

private:
    BoxValues m_boxes;
    QDate m_date;
    VersoTexts m_verso;
    QStringList m_trainLinesH;
    QStringList m_obsLinesH;
    QString m_mention;
};

} // namespace vopal
