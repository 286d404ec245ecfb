#include "browsers.h"
#include "core/ui/keyboardrules.h"
#include "core/ui/windowkit.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/tempnames.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace vopal {

namespace {

bool isRoot(const QString &folder)
{
    return QDir(folder).isRoot();
}

// The folders from the root down to the folder, each as a clean path.
QStringList chain(const QString &folder, const QString &root)
{
    const QString f = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    QString r = root.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(root));
    const bool inside = !r.isEmpty() && (f == r || f.startsWith(r.endsWith(u'/') ? r : r + u'/'));
    QStringList out;
    QDir d(f);
    for (;;) {
        const QString p = QDir::cleanPath(d.absolutePath());
        out.prepend(p);
        if ((inside && p == r) || d.isRoot() || !d.cdUp())
            break;
    }
    return out;
}

} // namespace

QString shownFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(folder).absoluteFilePath()));
    if (isRoot(clean))
        return withTrailingSep(QDir::toNativeSeparators(clean));
    return QDir::toNativeSeparators(clean);
}

QStringList driveRoots()
{
    return platformSeams().driveRoots();
}

bool driveReady(const QString &root)
{
    const QFileInfo fi(root);
    return fi.exists() && fi.isDir() && fi.isReadable();
}

QString driveRootOf(const QString &folder)
{
    const QString f = QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(folder).absoluteFilePath()));
#if defined(Q_OS_WIN)
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    QString best;
    qsizetype bestLength = -1;
    for (const QString &root : driveRoots()) {
        const QString r = QDir::cleanPath(QDir::fromNativeSeparators(root));
        const QString prefix = r.endsWith(u'/') ? r : r + u'/';
        if ((f.compare(r, cs) == 0 || f.startsWith(prefix, cs)) && r.size() > bestLength) {
            best = root;
            bestLength = r.size();
        }
    }
    if (!best.isEmpty())
        return best;
    // Up by names, so that a folder that is gone still finds its root.
    QString p = f;
    for (QString up = QFileInfo(p).path(); up != p; up = QFileInfo(p).path())
        p = up;
    return withTrailingSep(QDir::toNativeSeparators(p));
}

// --- drives ---

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("Unité"));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kShownCharacters);
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        setToolTip(i >= 0 ? itemText(i) : QString());
        if (!m_quiet && i >= 0)
            emit changed(itemText(i));
    });
    setToolTip(currentText());
}

void DriveList::initShownOption(QStyleOptionComboBox *option) const
{
    initStyleOption(option);
    // The room the style gives the text: its edit field, less the icon and
    // the margin it draws the text with.
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxEditField, this);
    if (!option->currentIcon.isNull())
        field.setLeft(field.left() + option->iconSize.width() + 4);
    const int room = qMax(0, field.width() - 2);
    // A root is told by its end: a key's label, a folder's name.
    option->currentText = shownPath(fontMetrics(), option->currentText, room);
}

QString DriveList::shownText() const
{
    QStyleOptionComboBox option;
    initShownOption(&option);
    return option.currentText;
}

void DriveList::paintEvent(QPaintEvent *)
{
    // QComboBox's own painting, but with the text shortened where the box
    // would cut it in the middle of a letter.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initShownOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void DriveList::refresh()
{
    const QString keep = currentText();
    m_quiet = true;
    clear();
    addItems(driveRoots());
    const int i = findText(keep);
    setCurrentIndex(i >= 0 ? i : (keep.isEmpty() ? 0 : -1));
    if (i < 0 && !keep.isEmpty()) {
        addItem(keep);
        setCurrentIndex(count() - 1);
    }
    m_quiet = false;
    fitListToEntries();
}

void DriveList::setDrive(const QString &root)
{
    int i = findText(root);
    if (i < 0) {
        m_quiet = true;
        addItem(root);
        m_quiet = false;
        i = count() - 1;
        fitListToEntries();
    }
    setCurrentIndex(i);   // changed() only when it differs
}

void DriveList::showPopup()
{
    // The window may have moved to another screen since the list was filled.
    fitListToEntries();
    QComboBox::showPopup();
}

void DriveList::fitListToEntries()
{
    QAbstractItemView *list = view();
    // The widest entry as the list draws it, the list's frame and room for
    // its scroll bar.
    const int wanted = list->sizeHintForColumn(0) + 2 * list->frameWidth()
                       + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    const QScreen *s = screen();
    if (!s) {
        list->setMinimumWidth(wanted);
        return;
    }
    // The frame the list drops in adds its own border around it.
    int border = 0;
    QWidget *popup = list->window();
    if (popup != list && popup->layout()) {
        popup->layout()->activate();
        const int inside = list->minimumWidth() > 0 ? list->minimumWidth() : list->minimumSizeHint().width();
        border = qMax(0, popup->minimumWidth() - inside);
    }
    list->setMinimumWidth(qMin(wanted, s->availableGeometry().width() - border));
}

// --- folders ---

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Répertoire"));
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { openRow(row(item)); });
}

void FolderList::keyPressEvent(QKeyEvent *e)
{
    // Return or Enter opens the folder framed, as a double click does, and
    // goes no further (no button of the window runs).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)
        && currentRow() >= 0) {
        e->accept();
        if (!keyRepeats(e))
            openRow(currentRow());
        return;
    }
    QListWidget::keyPressEvent(e);
}

void FolderList::openRow(int r)
{
    QListWidgetItem *it = item(r);
    if (it)
        setPath(it->data(Qt::UserRole).toString(), m_root);
}

void FolderList::setPath(const QString &folder, const QString &driveRoot)
{
    if (!driveRoot.isEmpty())
        m_root = driveRoot;
    const QString shown = shownFolder(folder);
    const bool differs = shown != m_path;
    m_path = shown;
    refresh();
    if (differs)
        emit changed(m_path);
}

void FolderList::refresh()
{
    clear();
    if (m_path.isEmpty())
        return;
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QStringList up = chain(m_path, m_root);
    int depth = 0;
    for (const QString &p : up) {
        const QString name = depth == 0 ? QDir::toNativeSeparators(withTrailingSep(p)) : QFileInfo(p).fileName();
        auto *it = new QListWidgetItem(open, QString(depth * 2, u' ') + name, this);
        it->setData(Qt::UserRole, QDir::toNativeSeparators(p));
        ++depth;
    }
    if (count() > 0)
        setCurrentRow(count() - 1);
    const QDir dir(m_path);
    const QFileInfoList subs =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &s : subs) {
        if (isTemporaryName(s.fileName()))
            continue;
        auto *it = new QListWidgetItem(closed, QString(depth * 2, u' ') + s.fileName(), this);
        it->setData(Qt::UserRole, QDir::toNativeSeparators(s.absoluteFilePath()));
    }
}

// --- files ---

FileList::FileList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Fichier"));
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { emit fileClicked(item->text()); });
}

void FileList::keyPressEvent(QKeyEvent *e)
{
    const bool choose = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
                        && !(e->modifiers() & ~Qt::KeypadModifier);
    QListWidgetItem *it = currentItem();
    if (!choose || !it) {
        QListWidget::keyPressEvent(e);
        return;
    }
    // The file framed, reached by Tab or the arrows, is taken as a click
    // takes it, selected or not; the key goes no further (no button of the
    // window runs). A held key takes it once.
    e->accept();
    if (keyRepeats(e))
        return;
    if (selectionMode() != QAbstractItemView::NoSelection && !it->isSelected())
        setCurrentItem(it, QItemSelectionModel::ClearAndSelect);
    emit fileClicked(it->text());
}

void FileList::setPath(const QString &folder)
{
    const QString shown = shownFolder(folder);
    const bool differs = shown != m_path;
    m_path = shown;
    refresh();
    if (differs)
        emit pathChanged(m_path);
}

void FileList::refresh()
{
    clear();
    if (m_path.isEmpty())
        return;
    QStringList names = QDir(m_path).entryList(m_patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
    names.removeIf([](const QString &name) { return isTemporaryName(name); });
    addItems(names);
}

void FileList::setNameFilters(const QStringList &patterns)
{
    m_patterns = patterns;
    refresh();
}

void FileList::clickFile(const QString &name)
{
    const QList<QListWidgetItem *> found = findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    setCurrentItem(found.first());
    emit fileClicked(name);
}

QStringList FileList::names() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

QStringList FileList::selectedNames() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            out << item(i)->text();
    return out;
}

} // namespace vopal
