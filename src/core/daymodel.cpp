/*
 * Holds the state of the day being edited and tells listeners what changed. Every setter first
 * compares the new value with the stored one and returns without a signal when they are equal.
 * Otherwise it stores the value, emits the signal of that part, then changed(). The bulk box
 * setters emit boxChanged for each box that really changed and a single changed() at the end.
 * clearVerso and reset are built from the single setters, so each part that changes still emits
 * its own signals.
 */
#include "daymodel.h"

namespace vopal {

DayModel::DayModel(QObject *parent) : QObject(parent) {}

void DayModel::setBox(int n, const QString &value)
{
    // n must lie in 0..kBoxCount-1; Q_ASSERT checks it only in debug builds.
    Q_ASSERT(n >= 0 && n < kBoxCount);
    QString &slot = m_boxes[size_t(n)];
    if (slot == value)
        return;
    slot = value;
    emit boxChanged(n);
    emit changed();
}

// The range is inclusive and first > last does nothing. For example, clearBoxes(3, 5) with only
// box 4 filled emits boxChanged(4), then one changed().
void DayModel::clearBoxes(int first, int last)
{
    bool any = false;
    for (int n = first; n <= last; ++n) {
        QString &slot = m_boxes[size_t(n)];
        if (slot.isEmpty())
            continue;
        slot.clear();
        any = true;
        emit boxChanged(n);
    }
    // A single changed() for the whole range, and none at all when every box in it was already
    // empty.
    if (any)
        emit changed();
}

void DayModel::setBoxes(const BoxValues &values)
{
    bool any = false;
    // Compares the boxes one by one, so only the boxes that differ get a boxChanged.
    for (int n = 0; n < kBoxCount; ++n) {
        QString &slot = m_boxes[size_t(n)];
        const QString &v = values[size_t(n)];
        if (slot == v)
            continue;
        slot = v;
        any = true;
        emit boxChanged(n);
    }
    if (any)
        emit changed();
}

void DayModel::setDate(const QDate &date)
{
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged(date);
    emit changed();
}

void DayModel::setVerso(const VersoTexts &verso)
{
    if (verso == m_verso)
        return;
    m_verso = verso;
    emit versoChanged();
    emit changed();
}

namespace {

// Maps a verso field to the string it edits. Array fields take `index` and return nullptr when it
// is out of range; txtD has 80 cells, so D with index 80 gives nullptr. Single-string fields
// ignore `index`.
QString *versoSlot(VersoTexts &v, VersoField field, int index)
{
    auto cell = [index](auto &array) -> QString * {
        return index >= 0 && size_t(index) < array.size() ? &array[size_t(index)] : nullptr;
    };
    switch (field) {
    case VersoField::D: return cell(v.txtD);
    case VersoField::E: return cell(v.txtE);
    case VersoField::NumTrainH: return &v.txtNumTrainH;
    case VersoField::ObsMecUP: return &v.txtObsMecUP;
    case VersoField::ObsMec: return &v.txtObsMec;
    case VersoField::I: return cell(v.txtI);
    case VersoField::J: return &v.txtJ;
    case VersoField::L: return cell(v.textL);
    }
    return nullptr;
}

} // namespace

QString DayModel::versoText(VersoField field, int index) const
{
    // The const_cast lets the getter reuse the same lookup; the pointer is only read here.
    const QString *s = versoSlot(const_cast<VersoTexts &>(m_verso), field, index);
    // An unknown field or an out-of-range cell reads as an empty string.
    return s ? *s : QString();
}

void DayModel::setVersoText(VersoField field, int index, const QString &text)
{
    QString *s = versoSlot(m_verso, field, index);
    Q_ASSERT(s);
    if (!s || *s == text)
        return;
    *s = text;
    emit versoChanged();
    emit changed();
}

void DayModel::clearVerso()
{
    // Both calls signal only when their part changes, so listeners can get versoChanged and
    // linesHChanged, each followed by its own changed().
    setVerso(VersoTexts());
    clearLinesH();
}

void DayModel::setLinesH(const QStringList &trainLines, const QStringList &obsLines)
{
    if (trainLines == m_trainLinesH && obsLines == m_obsLinesH)
        return;
    m_trainLinesH = trainLines;
    m_obsLinesH = obsLines;
    emit linesHChanged();
    emit changed();
}

void DayModel::setMention(const QString &mention)
{
    if (mention == m_mention)
        return;
    m_mention = mention;
    emit mentionChanged(mention);
    emit changed();
}

void DayModel::reset()
{
    // Each step emits its own signals, so one reset can produce several changed() calls.
    setBoxes(BoxValues());
    setDate(QDate());
    clearVerso();
    setMention(QString());
}

} // namespace vopal
