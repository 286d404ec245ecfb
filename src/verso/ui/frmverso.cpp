#include "frmverso.h"
#include "platform/ui/qtdialogs.h"
#include "frmafficheverso.h"
#include "versofont.h"
#include "versoprint.h"
#include "core/ui/activation.h"
#include "core/ui/afterhandler.h"
#include "core/ui/previewcontainer.h"
#include "core/ui/windowkit.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "printing/positiontable.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/rectoprint.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>

namespace vopal {

namespace {

const QColor kPanelGreen(192, 255, 192);
const QColor kRuleColour(0, 70, 0);

// The window before any layout, and the full-page layout (twips).
constexpr int kInitialClientWidth = 11130;
constexpr int kInitialClientHeight = 8490;
constexpr int kInitialPanelWidth = 10995;
constexpr int kInitialPanelHeight = 7410;
constexpr int kFullPageOuterWidth = 15300;
constexpr int kFullPageOuterHeight = 10750;
// The border and the title bar of a fixed window, taken from its outer size.
constexpr int kFrameTwipsWide = 90;
constexpr int kFrameTwipsHigh = 435;
constexpr double kFullPagePanelWidth = 275;
constexpr double kFullPagePanelHeight = 183;
// One scroll step of the panel.
constexpr double kScrollStepH = 75;
constexpr double kScrollStepV = 46;


// A single-line cell: the typing limit of the dialogs' boxes, and its focus,
// key and click events handed to the window.
class VersoLineEdit : public DialogLineEdit {
public:
    VersoLineEdit(FrmVerso *window, int cell, QWidget *parent)
        : DialogLineEdit(parent), m_window(window), m_cell(cell)
    {
        keyDown = [this](QKeyEvent *e) {
            m_window->cellKeyDown(m_cell, e->key());
            return false;
        };
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        DialogLineEdit::keyPressEvent(e);
        // The key has had its effect here: a move it asked for is made now,
        // before the keys typed after it are read.
        runAfterHandlerNow(this);
    }
    void focusInEvent(QFocusEvent *e) override
    {
        QLineEdit::focusInEvent(e);
        m_window->cellGotFocus(m_cell);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        if (!windowSwitch(e->reason()))
            m_window->cellLostFocus(m_cell);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLineEdit::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_window->cellClicked(m_cell);
    }

private:
    FrmVerso *m_window;
    int m_cell;
};

// A multi-line cell (the train numbers and the observations of box H).
class VersoTextEdit : public QPlainTextEdit {
public:
    VersoTextEdit(FrmVerso *window, int cell, QWidget *parent)
        : QPlainTextEdit(parent), m_window(window), m_cell(cell)
    {
        setTabChangesFocus(true);
        viewport()->installEventFilter(this);
    }

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        QPlainTextEdit::focusInEvent(e);
        m_window->cellGotFocus(m_cell);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        if (!windowSwitch(e->reason()))
            m_window->cellLostFocus(m_cell);
    }
    // A character that the day file cannot hold is refused, typed, pasted or
    // dropped: the file would give it back as "?".
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!fitsCp1252(e->text())) {
            e->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (source->hasText() && !fitsCp1252(source->text()))
            return;
        QPlainTextEdit::insertFromMimeData(source);
    }
    void inputMethodEvent(QInputMethodEvent *e) override
    {
        if (fitsCp1252(e->commitString())) {
            QPlainTextEdit::inputMethodEvent(e);
            return;
        }
        QInputMethodEvent kept(e->preeditString(), e->attributes());
        QPlainTextEdit::inputMethodEvent(&kept);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == viewport() && e->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(e);
            if (me->button() == Qt::LeftButton && viewport()->rect().contains(me->position().toPoint()))
                QTimer::singleShot(0, this, [this] { m_window->cellClicked(m_cell); });
        }
        return QPlainTextEdit::eventFilter(o, e);
    }

private:
    FrmVerso *m_window;
    int m_cell;
};

// Model text (CR LF between lines) and the text of a multi-line cell.
QString toEditor(const QString &model)
{
    QString t = model;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QString toModel(const QString &editor)
{
    QString t = editor;
    t.replace(u'\n', kCrLf);
    return t;
}

// A thin frame round every cell, as the squares of the paper form; the cell
// that has the focus is light yellow, the others have the window colour.
QString cellStyle(bool focused)
{
    return focused ? QStringLiteral("border: 1px solid rgb(0, 110, 0); background: rgb(255, 255, 192);")
                   : QStringLiteral("border: 1px solid rgb(0, 110, 0);");
}

double twipsToMm(int twips)
{
    return twips / kTwipsPerMm;
}

} // namespace

// The panel PicVerso: light green, the paper verso drawn on it, the cells on top.
class VersoPanel : public QWidget {
public:
    VersoPanel(FrmVerso *window) : QWidget(window), m_window(window)
    {
        setObjectName(QStringLiteral("PicVerso"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kPanelGreen);
        setPalette(pal);
        // A click on its background hands the focus back to the current cell.
        setFocusPolicy(Qt::ClickFocus);
    }

    // Millimetres of the panel to its pixels.
    double scale = 1;
    std::function<QRectF(int)> cellRect;

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        QWidget::focusInEvent(e);
        if (!windowSwitch(e->reason()))
            QTimer::singleShot(0, m_window, [w = m_window] { w->focusReturn(); });
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, false);
        const VersoPanelForm &form = versoPanelForm();
        auto r = [this](const QRectF &mm) {
            return QRectF(mm.x() * scale, mm.y() * scale, mm.width() * scale, mm.height() * scale);
        };
        QPen frame(kRuleColour);
        frame.setWidthF(1.5);
        p.setPen(frame);
        p.setBrush(Qt::NoBrush);
        for (const QRectF &f : form.frames)
            p.drawRect(r(f));
        p.setPen(QPen(kRuleColour, 1));
        for (const QLineF &l : form.rules)
            p.drawLine(QLineF(l.x1() * scale, l.y1() * scale, l.x2() * scale, l.y2() * scale));
        // The words of the form; a word too wide for its place is drawn smaller.
        p.setPen(kRuleColour);
        for (const PanelText &t : form.texts) {
            const QRectF area = r(t.rect);
            QFont f = dialogFont(t.pointSize, t.bold);
            f.setPixelSize(qMax(6, qRound(t.pointSize * scale * 25.4 / 72.0)));
            if (!(t.flags & Qt::TextWordWrap)) {
                const double w = QFontMetricsF(f).horizontalAdvance(t.text);
                if (w > area.width() && w > 0)
                    f.setPixelSize(qMax(6, int(f.pixelSize() * area.width() / w)));
            }
            p.setFont(f);
            p.drawText(area, t.flags, t.text);
        }
    }

private:
    FrmVerso *m_window;
};

FrmVerso::FrmVerso(AppContext &context, QWidget *parent) : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("frmVerso"));
    setWindowTitle(QStringLiteral("EDITEUR VERSO"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Watching the activations from now on, so that the first one is placed.
    m_ctx.editors.activationSource();

    // Defaults installed before this window was made size its field at the
    // end; defaults its own first load of the print table installs do not.
    const bool defaultsPending = m_ctx.editors.takeVersoDefaultsPending();
    ensureParamsLoaded(m_ctx.table, m_ctx.settings.dataFolder());
    static_cast<void>(m_ctx.editors.takeVersoDefaultsPending());
    m_scrollPending = 1;
    m_scrollH = 0;
    m_scrollV = 0;
    m_ctx.table.setObsLineLength(m_ctx.table.h(kParamVersoSpacing));
    m_obsWidthMm = m_ctx.table.obsLineLength() + 6;

    buildPanel();
    buildButtons();
    chooseLayout();
    applyObsFont();
    loadCells();
    // The window shows the verso of the day: every change of it shows here.
    connect(&m_ctx.day, &DayModel::versoChanged, this, [this] { loadCells(); });
    if (defaultsPending)
        versoDefaultsInstalled();
}

FrmVerso::~FrmVerso()
{
    m_ctx.editors.versoEditorGone(this);
}

int FrmVerso::px(double mm) const
{
    return qRound(mm * kTwipsPerMm / twipsPerPixel(m_ctx.screen));
}

void FrmVerso::buildPanel()
{
    m_panel = new VersoPanel(this);
    m_panel->scale = kTwipsPerMm / twipsPerPixel(m_ctx.screen);
    const std::vector<VersoCell> &cells = versoCells();
    m_cells.resize(cells.size(), nullptr);
    m_panel->cellRect = [this](int i) {
        QRectF r = versoCells()[size_t(i)].rect;
        if (versoCells()[size_t(i)].field == VersoField::ObsMec)
            r.setWidth(m_obsWidthMm);
        return r;
    };
    const QFont cellFont = dialogFont(8);
    for (size_t i = 0; i < cells.size(); ++i) {
        const VersoCell &c = cells[i];
        QWidget *w = nullptr;
        if (c.multiLine) {
            auto *edit = new VersoTextEdit(this, int(i), m_panel);
            edit->setFrameShape(QFrame::NoFrame);
            edit->setVerticalScrollBarPolicy(c.field == VersoField::ObsMec ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            connect(edit, &QPlainTextEdit::textChanged, this, [this, i] { storeCell(int(i)); });
            if (c.field == VersoField::NumTrainH)
                m_trainH = edit;
            else
                m_obs = edit;
            w = edit;
        } else {
            auto *edit = new VersoLineEdit(this, int(i), m_panel);
            edit->setFrame(false);
            edit->setTypingLimit(c.maxLength);
            edit->setAlignment(c.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            connect(edit, &QLineEdit::textChanged, this, [this, i] { storeCell(int(i)); });
            w = edit;
        }
        w->setObjectName(c.name);
        w->setProperty("index", c.index);
        w->setStyleSheet(cellStyle(false));
        w->setFont(cellFont);
        m_cells[i] = w;
    }
    // The tab order of the cells; the buttons come between the observations
    // and box L.
    for (size_t i = 1; i < cells.size(); ++i)
        if (cells[i].field != VersoField::L || cells[i - 1].field == VersoField::L)
            setTabOrder(m_cells[i - 1], m_cells[i]);
}

void FrmVerso::buildButtons()
{
    struct Place {
        const char *name;
        int index;
        const char *caption;
        double left, top, width, height;
        QRgb colour;
        bool inPanel;
    };
    const QRgb red = qRgb(255, 128, 128), blue = qRgb(192, 192, 255), green = qRgb(0, 255, 0),
               pink = qRgb(255, 192, 255);
    const Place places[] = {
        {"cmdImprimer", 0, "Imprimer", 2.4, 132.6, 15.1, 9.8, red, false},
        {"cmdCentrageBulVerso", 0, "Centrage du bulletin", 24.3, 134.4, 21.4, 8.7, blue, false},
        {"cmdReglage", 0, "Réglage Bulletin sur imprimante", 50.8, 133.3, 27.8, 9.8, blue, false},
        {"cmdHG", 0, nullptr, 84.9, 134.9, 8.7, 9.8, blue, false},
        {"cmdVH", 0, nullptr, 95.0, 131.0, 9.8, 8.7, blue, false},
        {"cmdVB", 0, nullptr, 95.0, 140.8, 9.8, 8.7, blue, false},
        {"cmdHD", 0, nullptr, 106.1, 134.9, 8.7, 9.8, blue, false},
        {"cmdExit", 0, "Retour Editeur Recto", 119.1, 132.3, 15.1, 11.1, green, false},
        {"cmdPolice", 0, "Choix Police", 141.8, 131.5, 15.1, 9.8, blue, false},
        {"cmdVueVerso", 2, "Aperçu bulletin verso", 162.5, 131.8, 15.1, 11.9, pink, false},
        {"cmdImprimer", 1, "Imprimer", 1.6, 168.0, 15.1, 9.8, red, true},
        {"cmdReglage", 1, "Réglage Bulletin sur imprimante", 19.6, 168.0, 27.8, 9.8, blue, true},
        {"cmdCentrageBulVerso", 1, "Centrage du bulletin", 50.3, 168.3, 21.4, 8.7, blue, true},
        {"cmdPolice", 1, "Choix Police", 76.2, 168.3, 15.1, 9.8, blue, true},
        {"cmdVueVerso", 0, "Aperçu bulletin verso", 95.8, 166.7, 15.1, 11.9, pink, true},
        {"cmdExit", 1, "Retour Editeur Recto", 114.3, 166.7, 15.1, 11.1, green, true},
    };
    const QFont font = dialogFont(8);
    for (const Place &pl : places) {
        QAbstractButton *b = nullptr;
        const QString name = QString::fromLatin1(pl.name);
        if (!pl.caption) {
            auto *arrow = new QToolButton(this);
            // A click takes the focus, as on the command buttons.
            arrow->setFocusPolicy(Qt::StrongFocus);
            arrow->setArrowType(name == u"cmdHG"   ? Qt::LeftArrow
                                : name == u"cmdHD" ? Qt::RightArrow
                                : name == u"cmdVH" ? Qt::UpArrow
                                                   : Qt::DownArrow);
            b = arrow;
        } else {
            b = new WrapButton(QString::fromUtf8(pl.caption), pl.inPanel ? static_cast<QWidget *>(m_panel) : this);
        }
        b->setObjectName(name);
        b->setProperty("index", pl.index);
        b->setFont(font);
        b->setGeometry(px(pl.left), px(pl.top), px(pl.width), px(pl.height));
        setButtonColour(b, QColor(pl.colour));
        b->setVisible(!pl.inPanel);
        m_buttons.insert(name + QString::number(pl.index), b);
    }
    auto wire = [this](const char *name, void (FrmVerso::*command)()) {
        for (int i = 0; i < 3; ++i)
            if (QAbstractButton *b = button(QString::fromLatin1(name), i))
                connect(b, &QAbstractButton::clicked, this, command);
    };
    wire("cmdHD", &FrmVerso::cmdHD);
    wire("cmdHG", &FrmVerso::cmdHG);
    wire("cmdVB", &FrmVerso::cmdVB);
    wire("cmdVH", &FrmVerso::cmdVH);
    wire("cmdImprimer", &FrmVerso::cmdImprimer);
    wire("cmdVueVerso", &FrmVerso::cmdVueVerso);
    wire("cmdReglage", &FrmVerso::cmdReglage);
    wire("cmdPolice", &FrmVerso::cmdPolice);
    wire("cmdCentrageBulVerso", &FrmVerso::cmdCentrageBulVerso);
    wire("cmdExit", &FrmVerso::cmdExit);
}

void FrmVerso::chooseLayout()
{
    const ScreenState &s = m_ctx.screen;
    // The standard editor runs up to 100 dpi (the large-font one above).
    m_fullPage = isStandardScreen(s.widthPx, s.dpi) || s.echelle;
    const double tpp = twipsPerPixel(m_ctx.screen);
    m_panelMm = QRectF(0, 0, twipsToMm(kInitialPanelWidth), twipsToMm(kInitialPanelHeight));
    QSize client(qRound(kInitialClientWidth / tpp), qRound(kInitialClientHeight / tpp));
    if (m_fullPage) {
        client = QSize(qRound((kFullPageOuterWidth - kFrameTwipsWide) / tpp),
                       qRound((kFullPageOuterHeight - kFrameTwipsHigh) / tpp));
        m_panelMm.setSize(QSizeF(kFullPagePanelWidth, kFullPagePanelHeight));
        for (QAbstractButton *b : std::as_const(m_buttons)) {
            // The panel covers the window's own buttons and arrows, and shows its own.
            const bool inPanel = b->parentWidget() == m_panel;
            b->setVisible(inPanel);
        }
    }
    setFixedSize(client);
    placePanel();
    m_panel->raise();
}

void FrmVerso::placePanel()
{
    m_panel->setGeometry(px(m_panelMm.x()), px(m_panelMm.y()), px(m_panelMm.width()), px(m_panelMm.height()));
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const QRectF r = m_panel->cellRect(int(i));
        m_cells[i]->setGeometry(px(r.x()), px(r.y()), px(r.width()), px(r.height()));
    }
    m_panel->update();
}

void FrmVerso::setObsFieldWidthMm(double mm)
{
    m_obsWidthMm = mm;
    placePanel();
}

void FrmVerso::versoDefaultsInstalled()
{
    setObsFieldWidthMm(m_ctx.table.obsLineLength() + 5);
}

void FrmVerso::applyObsFont()
{
    PrinterFontSettings &font = m_ctx.settings.versoFont;
    if (!fontComplete(font))
        ErreurPolice_Verso(m_ctx.printerQuestions, m_ctx.settings);
    // Still unusable after the repair: the field keeps the window's font.
    if (fontComplete(font))
        m_obs->setFont(printerFont(font));
}

// ------------------------------------------------------------ the day's texts

void FrmVerso::loadCells()
{
    if (m_loading)
        return;
    m_loading = true;
    const std::vector<VersoCell> &cells = versoCells();
    for (size_t i = 0; i < cells.size(); ++i) {
        const QString text = m_ctx.day.versoText(cells[i].field, cells[i].index);
        if (auto *line = qobject_cast<QLineEdit *>(m_cells[i])) {
            if (line->text() != text)
                line->setText(text);
        } else if (auto *edit = qobject_cast<QPlainTextEdit *>(m_cells[i])) {
            if (toModel(edit->toPlainText()) != text)
                edit->setPlainText(toEditor(text));
        }
    }
    m_loading = false;
}

void FrmVerso::storeCell(int i)
{
    if (m_loading)
        return;
    const VersoCell &c = versoCells()[size_t(i)];
    QString text;
    if (auto *line = qobject_cast<QLineEdit *>(m_cells[size_t(i)]))
        text = line->text();
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(m_cells[size_t(i)]))
        text = toModel(edit->toPlainText());
    m_loading = true;
    m_ctx.day.setVersoText(c.field, c.index, text);
    m_loading = false;
}

// ------------------------------------------------------------ cells and focus

int FrmVerso::cellIndex(VersoField field, int index) const
{
    const std::vector<VersoCell> &cells = versoCells();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].field == field && cells[i].index == index)
            return int(i);
    return -1;
}

QWidget *FrmVerso::cell(VersoField field, int index) const
{
    const int i = cellIndex(field, index);
    return i < 0 ? nullptr : m_cells[size_t(i)];
}

QLineEdit *FrmVerso::lineCell(VersoField field, int index) const
{
    return qobject_cast<QLineEdit *>(cell(field, index));
}

QWidget *FrmVerso::PicVerso() const
{
    return m_panel;
}

QWidget *FrmVerso::currentCell() const
{
    return m_focusedCell < 0 ? nullptr : m_cells[size_t(m_focusedCell)];
}

QAbstractButton *FrmVerso::button(const QString &name, int index) const
{
    return m_buttons.value(name + QString::number(index));
}

bool FrmVerso::smallScreen() const
{
    const ScreenState &s = m_ctx.screen;
    return (isReducedScreen(s.widthPx) && !s.echelle) || isLargeFont(s.dpi);
}

bool FrmVerso::scrollMoves() const
{
    const ScreenState &s = m_ctx.screen;
    return (isReducedScreen(s.widthPx) && !s.echelle) || isLargeFontScreen(s.widthPx, s.dpi);
}

void FrmVerso::cellGotFocus(int i)
{
    // Coming back to the cell that had the focus (the window shown or
    // activated again) is no new arrival.
    if (m_focusedCell == i)
        return;
    if (m_focusedCell >= 0)
        cellLostFocus(m_focusedCell);
    m_focusedCell = i;
    const VersoCell &c = versoCells()[size_t(i)];
    m_cells[size_t(i)]->setStyleSheet(cellStyle(true));
    VersoFocusState &focus = m_ctx.editors.versoFocus();
    focus.boxCode = c.boxCode;
    if (c.keepsFocusIndex)
        focus.focusIndex = c.tabPosition;
    if (c.field == VersoField::ObsMec) {
        // The beginning of the observations shows.
        m_obs->moveCursor(QTextCursor::Start);
    }
    if (m_scrollPending != 1 || !smallScreen())
        return;
    if (c.field == VersoField::D && c.index == 0) {
        m_scrollPending = 0;
        cmdVH();
        cmdHG();
    } else if (c.field == VersoField::I && c.index == 0) {
        m_scrollPending = 0;
        cmdVB();
        cmdHG();
    } else if (c.field == VersoField::NumTrainH || c.field == VersoField::ObsMec || c.field == VersoField::ObsMecUP) {
        m_scrollPending = 0;
        cmdVH();
        cmdHD();
    }
}

void FrmVerso::cellLostFocus(int i)
{
    if (m_focusedCell != i)
        return;
    m_focusedCell = -1;
    const VersoCell &c = versoCells()[size_t(i)];
    m_cells[size_t(i)]->setStyleSheet(cellStyle(false));
    if ((c.field == VersoField::E && c.index == 15) || c.field == VersoField::J)
        m_scrollPending = 1;
}

void FrmVerso::moveFocusLater(VersoField field, int index, Caret caret)
{
    QPointer<QWidget> target = cell(field, index);
    runAfterHandler(this, [target, caret] {
        if (!target)
            return;
        target->setFocus(Qt::OtherFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(target.data())) {
            const int n = int(line->text().size());
            if (caret == Caret::End) {
                line->setCursorPosition(n);
            } else if (caret == Caret::SelectToEnd) {
                // The length of the text selected from the caret: up to the end.
                const int from = line->cursorPosition();
                line->setSelection(from, n - from);
            }
        } else if (auto *edit = qobject_cast<QPlainTextEdit *>(target.data())) {
            if (caret == Caret::End)
                edit->moveCursor(QTextCursor::End);
        }
    });
}

void FrmVerso::cellKeyDown(int i, int key)
{
    const VersoCell &c = versoCells()[size_t(i)];
    if (c.field == VersoField::D && c.index == 43)
        cmdVH();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool backspace = key == Qt::Key_Backspace;
    if (!enter && !backspace)
        return;
    if (backspace) {
        auto *line = qobject_cast<QLineEdit *>(m_cells[size_t(i)]);
        if (!line || !line->text().isEmpty())
            return;
    }
    const int n = c.index;
    switch (c.field) {
    case VersoField::D:
        if (enter)
            moveFocusLater(n < 79 ? VersoField::D : VersoField::E, n < 79 ? n + 1 : 0, Caret::End);
        else if (n > 0)
            moveFocusLater(VersoField::D, n - 1, Caret::Keep);
        break;
    case VersoField::E:
        if (enter)
            moveFocusLater(n < 15 ? VersoField::E : VersoField::I, n < 15 ? n + 1 : 0, Caret::End);
        else if (n > 0)
            moveFocusLater(VersoField::E, n - 1, Caret::SelectToEnd);
        else
            moveFocusLater(VersoField::D, 79, Caret::End);
        break;
    case VersoField::I:
        if (enter)
            moveFocusLater(n < 7 ? VersoField::I : VersoField::J, n < 7 ? n + 1 : 0, Caret::End);
        else if (n > 0)
            moveFocusLater(VersoField::I, n - 1, Caret::SelectToEnd);
        else
            moveFocusLater(VersoField::E, 15, Caret::End);
        break;
    case VersoField::J:
        moveFocusLater(enter ? VersoField::ObsMecUP : VersoField::I, enter ? 0 : 7, Caret::End);
        break;
    case VersoField::ObsMecUP:
        if (enter) {
            moveFocusLater(VersoField::NumTrainH, 0, Caret::End);
        } else {
            cmdHG();
            cmdVB();
            moveFocusLater(VersoField::J, 0, Caret::Keep);
        }
        break;
    case VersoField::L:
        if (enter)
            moveFocusLater(n < 29 ? VersoField::L : VersoField::D, n < 29 ? n + 1 : 0, Caret::End);
        else if (n > 0)
            moveFocusLater(VersoField::L, n - 1, Caret::Keep);
        else
            moveFocusLater(VersoField::J, 0, Caret::End);
        break;
    case VersoField::NumTrainH:
    case VersoField::ObsMec:
        break;
    }
}

void FrmVerso::cellClicked(int i)
{
    const VersoCell &c = versoCells()[size_t(i)];
    const bool echelle = m_ctx.screen.echelle;
    switch (c.field) {
    case VersoField::D:
        cmdHG();
        cmdVH();
        break;
    case VersoField::E:
    case VersoField::I:
    case VersoField::J:
        if (!echelle) {
            cmdHG();
            cmdVB();
        }
        break;
    case VersoField::NumTrainH:
    case VersoField::ObsMec:
        if (!echelle && m_scrollH == 0)
            cmdHD();
        break;
    case VersoField::ObsMecUP:
    case VersoField::L:
        break;
    }
}

void FrmVerso::focusReturn()
{
    const VersoFocusState &f = m_ctx.editors.versoFocus();
    QWidget *target = nullptr;
    if (f.boxCode == kVersoCodeD)
        target = cell(VersoField::D, f.focusIndex - kTabFirstD);
    else if (f.boxCode == kVersoCodeE)
        target = cell(VersoField::E, f.focusIndex - kTabFirstE);
    else if (f.boxCode == kVersoCodeTrainH)
        target = m_trainH;
    else if (f.boxCode == kVersoCodeUpH)
        target = cell(VersoField::ObsMecUP);
    else if (f.boxCode == kVersoCodeObsH)
        target = m_obs;
    else if (f.boxCode == kVersoCodeI)
        target = cell(VersoField::I, f.focusIndex - kTabFirstI);
    else if (f.boxCode == kVersoCodeJ)
        target = cell(VersoField::J);
    // Box L keeps no cell number, and before any cell the focus stays.
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ scrolling

void FrmVerso::cmdHD()
{
    if (scrollMoves() && m_scrollH < 1) {
        m_panelMm.adjust(-kScrollStepH, 0, 0, 0);
        ++m_scrollH;
        placePanel();
    }
    focusReturn();
}

void FrmVerso::cmdHG()
{
    if (scrollMoves() && m_scrollH > 0) {
        m_panelMm.adjust(kScrollStepH, 0, 0, 0);
        --m_scrollH;
        placePanel();
    }
    focusReturn();
}

void FrmVerso::cmdVB()
{
    if (scrollMoves() && m_scrollV < 1) {
        m_panelMm.adjust(0, -kScrollStepV, 0, 0);
        ++m_scrollV;
        placePanel();
    }
    focusReturn();
}

void FrmVerso::cmdVH()
{
    if (scrollMoves() && m_scrollV > 0) {
        m_panelMm.adjust(0, kScrollStepV, 0, 0);
        --m_scrollV;
        placePanel();
    }
    focusReturn();
}

// ------------------------------------------------------------ the window

void FrmVerso::showVerso()
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Centred with its frame, so that its title bar and foot stay on a
        // screen hardly taller than the window.
        placeOnScreen(this);
    }
    showInFront(this);
}

void FrmVerso::hideVerso()
{
    hide();
}

void FrmVerso::activation()
{
    // A verso preview still open goes when the driver comes back here from
    // another window of ours. This window given the activation again by the
    // window system, after "Vue verso" and before the preview's window had it
    // (a busy machine hands it out late), is no return: the preview stays.
    if (m_ctx.previews.open() && m_ctx.editors.activationSource().switchFromAnotherWindow(this)) {
        m_ctx.previews.unloadContainer();
        m_ctx.previews.setOpen(false);
    }
    if (m_ctx.editors.versoFocus().boxCode.isEmpty() && m_focusedCell < 0) {
        // No cell has had the focus yet in the run: the first one in tab order.
        m_cells.front()->setFocus(Qt::OtherFocusReason);
        return;
    }
    focusReturn();
}

bool FrmVerso::event(QEvent *e)
{
    const bool r = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate)
        activation();
    return r;
}

void FrmVerso::closeEvent(QCloseEvent *e)
{
    // Closed by its title bar, the window is hidden as by its return button:
    // the verso stays.
    e->ignore();
    cmdExit();
}

void FrmVerso::setBusy(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

// ------------------------------------------------------------ commands

void FrmVerso::cmdImprimer()
{
    DialogParentScope over(this);
    focusReturn();
    versoPrintCommand(m_ctx.printerQuestions, m_ctx.day, m_ctx.settings, m_ctx.table, [this](bool on) { setBusy(on); });
}

void FrmVerso::cmdVueVerso()
{
    DialogParentScope over(this);
    const BusyCursor busy(this);
    // Changes typed since the last wrapping are shown.
    wrapBoxHOnPrinter(m_ctx.printerQuestions, m_ctx.day, m_ctx.settings, m_ctx.table);
    showVersoPreview(m_ctx);
}

void FrmVerso::cmdReglage()
{
    DialogParentScope over(this);
    ensureParamsLoaded(m_ctx.table, m_ctx.settings.dataFolder());
    focusReturn();
    showVersoTuningMockup(m_ctx, this);
}

void FrmVerso::cmdPolice()
{
    DialogParentScope over(this);
    const FontChoiceOutcome r = Police_Verso(m_ctx.printerQuestions, m_ctx.settings, [this] { setBusy(true); });
    // The font in force shows, also one kept for this run only.
    if (r != FontChoiceOutcome::Unchanged)
        m_obs->setFont(printerFont(m_ctx.settings.versoFont));
    focusReturn();
    setBusy(false);
}

void FrmVerso::cmdCentrageBulVerso()
{
    DialogParentScope over(this);
    showVersoCentring(m_ctx, this);
}

void FrmVerso::cmdExit()
{
    hide();
    // The recto editor, still open behind, is the active window again.
    if (RectoEditorView *recto = m_ctx.editors.rectoEditorIfAny())
        recto->showEditor();
}

// ------------------------------------------------------------ registration

void installVersoEditor(AppContext &context)
{
    EditorViews &editors = context.editors;
    editors.setVersoEditorFactory([&context]() -> VersoEditorView * { return new FrmVerso(context); });
    // Installed defaults size the observation field of the verso editor; with
    // none loaded, the next one made does it (a first start installs the
    // defaults, and making a hidden verso editor then would slow it).
    QObject::disconnect(&context.table, &PrintPositionTable::versoDefaultsInstalled, &editors, nullptr);
    QObject::connect(&context.table, &PrintPositionTable::versoDefaultsInstalled, &editors, [&editors] {
        if (VersoEditorView *verso = editors.loadedVersoEditor())
            verso->versoDefaultsInstalled();
        else
            editors.setVersoDefaultsPending();
    });
}

void uninstallVersoEditor(AppContext &context)
{
    QObject::disconnect(&context.table, &PrintPositionTable::versoDefaultsInstalled, &context.editors, nullptr);
    context.editors.unloadVersoEditor();
    context.editors.setVersoEditorFactory(nullptr);
}

} // namespace vopal
