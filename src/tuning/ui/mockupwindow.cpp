#include "mockupwindow.h"
#include "platform/ui/qtdialogs.h"
#include "tuningdialogs.h"
#include "core/settings.h"
#include "core/ui/windowkit.h"
#include "core/ui/editorviews.h"
#include "platform/dialogs.h"
#include "platform/helpviewer.h"
#include "tuning/tuning.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace vopal {

namespace {


} // namespace

void fitButtonCaption(QPushButton *b, const QString &caption)
{
    QFont f = dialogFont(8);
    int px = QFontMetrics(f).height();
    f.setPixelSize(qMax(7, px - 2));
    const int width = b->width() - 6;
    QString shown = caption;
    QFontMetrics fm(f);
    if (fm.horizontalAdvance(caption) > width && b->height() >= 2 * fm.height()) {
        // Two lines: break at the blank nearest the middle.
        const qsizetype mid = caption.size() / 2;
        qsizetype best = -1;
        for (qsizetype i = 0; i < caption.size(); ++i)
            if (caption[i] == u' ' && (best < 0 || qAbs(i - mid) < qAbs(best - mid)))
                best = i;
        if (best > 0)
            shown = caption.left(best) + u'\n' + caption.mid(best + 1);
    }
    auto widest = [&](const QFontMetrics &m) {
        int w = 0;
        for (const QString &l : shown.split(u'\n'))
            w = qMax(w, m.horizontalAdvance(l));
        return w;
    };
    while (f.pixelSize() > 6 && widest(QFontMetrics(f)) > width)
        f.setPixelSize(f.pixelSize() - 1);
    b->setFont(f);
    b->setText(shown);
}

TuningMockup::TuningMockup(AppContext &ctx, const MockupSpec &spec, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_spec(spec)
{
    setObjectName(QLatin1String(spec.windowName));
    setWindowTitle(QString::fromUtf16(spec.caption));
    // No close box, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPixels(m_ctx.screen, spec.clientWidth), twipsToPixels(m_ctx.screen, spec.clientHeight));
    if (spec.background.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, spec.background);
        setPalette(p);
        setAutoFillBackground(true);
    }

    for (const MockupLetter &l : spec.letters) {
        auto *label = new QLabel(QString::fromUtf16(l.text), this);
        label->setGeometry(twipsRect(m_ctx.screen, l.left, l.top, l.width, l.height));
        label->setFont(dialogFont(12, true));
        label->setAlignment(Qt::AlignCenter);
        if (spec.letterBackground.isValid())
            setLabelBackground(label, spec.letterBackground);
    }
    auto *instruction = new QLabel(mockupInstruction(), this);
    instruction->setObjectName(QStringLiteral("Label1"));
    instruction->setGeometry(twipsRect(m_ctx.screen, spec.instructionLeft, spec.instructionTop, spec.instructionWidth,
                                   spec.instructionHeight));
    instruction->setFont(dialogFont(18));
    instruction->setWordWrap(true);
    instruction->setAlignment(Qt::AlignCenter);
    setLabelBackground(instruction, QColor(128, 255, 255));

    for (const MockupButton &b : spec.buttons) {
        auto *btn = new QPushButton(this);
        btn->setObjectName(QLatin1String(b.name));
        btn->setGeometry(twipsRect(m_ctx.screen, b.left, b.top, b.width, b.height));
        btn->setAutoDefault(false);
        btn->setToolTip(QString::fromUtf16(b.caption));
        setButtonColour(btn, mockupButtonColour(b.action));
        fitButtonCaption(btn, QString::fromUtf16(b.caption));
        connect(btn, &QPushButton::clicked, this, [this, &b] { run(b); });
        m_buttons.insert(QLatin1String(b.name), btn);
    }
}

bool TuningMockup::isRecto() const
{
    return &m_spec == &rectoMockup();
}

void TuningMockup::setVisible(bool visible)
{
    if (visible && !isVisible())
        placeOnScreen(this);
    QDialog::setVisible(visible);
}

void TuningMockup::paintEvent(QPaintEvent *e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    for (const MockupLine &l : m_spec.lines)
        p.drawLine(twipsToPixels(m_ctx.screen, l.x1), twipsToPixels(m_ctx.screen, l.y1),
                   twipsToPixels(m_ctx.screen, l.x2), twipsToPixels(m_ctx.screen, l.y2));
}

void TuningMockup::run(const MockupButton &b)
{
    switch (b.action) {
    case MockupAction::PerBox:
        perBox(b);
        break;
    case MockupAction::SingleValue:
        openSingleValueDialog(m_ctx.table, m_ctx.screen, QString::fromUtf16(b.dialogCaption), this);
        break;
    case MockupAction::LineLength:
        lineLength(b);
        break;
    case MockupAction::Shift: {
        // The recto mock-up shows the hourglass while the dialog is up.
        std::optional<BusyCursor> busy;
        if (isRecto())
            busy.emplace(this);
        openShiftDialog(m_ctx.table, m_ctx.screen, m_ctx.settings.dataFolder(), QString::fromUtf16(b.dialogCaption), this);
        break;
    }
    case MockupAction::Defaults:
        defaults();
        break;
    case MockupAction::Help:
        // A missing help file or viewer ends the click silently.
        openHelpFile(m_ctx.settings.dataFolder(), QStringLiteral("Aide2"), 0);
        break;
    case MockupAction::Quit:
        leave();
        break;
    }
}

void TuningMockup::perBox(const MockupButton &b)
{
    openPerBoxDialog(m_ctx.table, m_ctx.screen, b.entry, this, this);
}

void TuningMockup::lineLength(const MockupButton &b)
{
    openSingleValueDialog(m_ctx.table, m_ctx.screen, QString::fromUtf16(b.dialogCaption), this);
    // The observation box of the verso editor takes the new length, and the
    // verso's views wrap and draw the observations again.
    if (VersoEditorView *verso = m_ctx.editors.loadedVersoEditor())
        verso->versoDefaultsInstalled();
    emit m_ctx.table.obsLineLengthChanged();
}

void TuningMockup::defaults()
{
    if (isRecto()) {
        DefautParaImp(m_ctx.table);
    } else {
        DefautParaImpVerso(m_ctx.table);
        // The observations are wrapped at the restored length before a
        // preview draws the restored positions (also while the message is up).
        emit m_ctx.table.obsLineLengthChanged();
    }
    emit m_ctx.table.positionsChanged();
    showMessage(m_spec.defaultsTitle, m_spec.defaultsText, MsgIcon::Information);
}

void TuningMockup::leave()
{
    {
        BusyCursor busy(this);
        if (isRecto()) {
            // The editor and an open preview show the positions in memory
            // before the file is written; no preview is made to appear.
            if (RectoEditorView *editor = m_ctx.editors.rectoEditorIfAny())
                editor->redraw();
        }
        emit m_ctx.table.positionsChanged();
        // A failed write is reported there; the tuning stays in memory and
        // the window closes all the same (it has no other way out).
        saveAndReloadParams(m_ctx.table, m_ctx.settings.dataFolder());
    }
    accept();
}

void showRectoTuningMockup(AppContext &ctx, QWidget *parent)
{
    // Every button starts from the stored positions, and "Quitter" never
    // writes a table that was not read.
    ensureParamsLoaded(ctx.table, ctx.settings.dataFolder());
    TuningMockup m(ctx, rectoMockup(), parent);
    DialogParentScope messagesOver(&m);
    m.exec();
}

void showVersoTuningMockup(AppContext &ctx, QWidget *parent)
{
    ensureParamsLoaded(ctx.table, ctx.settings.dataFolder());
    TuningMockup m(ctx, versoMockup(), parent);
    DialogParentScope messagesOver(&m);
    m.exec();
}

} // namespace vopal
