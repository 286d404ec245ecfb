/*
 * The conversion criteria window: kCriteriaRows rows of four upper-case boxes, each sized from its
 * own font so that it shows its longest value whole. load fills the boxes from the ini file of the
 * data folder and sets m_loaded. OK writes the boxes with writeCriteriaRows and always rebuilds
 * m_criteria from the file with ChargeParaConvert. It accepts only when the write succeeded, and
 * otherwise shows the error and stays open. Closing or rejecting clears m_loaded, so that
 * showReglagePara reads the file again on the next opening. The window itself is kept in
 * ctx.windows and reused.
 */
#include "frmreglagepara.h"
#include "core/settings.h"
#include "core/ui/windowkit.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/ui/qtdialogs.h"
#include "platform/text.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace vopal {

namespace {

// Indexed by column k, like m_boxes[i][k]: the typing limit of each column and the object-name
// prefix of its boxes.
constexpr std::array<int, 4> kWidths{kPrefixWidth, kCategWidth, kIndCompoWidth, kAgentSeulWidth};
const std::array<QString, 4> kArrays{QStringLiteral("txtNumTrain"), QStringLiteral("txtCateg"),
                                     QStringLiteral("txtIndCompo"), QStringLiteral("txtAgentSeul")};

// The width a box needs to show `length` characters of the widest capital
// or figure of its font whole: the text, the caret after it and what the
// box's frame and margins take around it.
int widthShowingWhole(const QLineEdit *box, int length)
{
    const QFontMetrics fm(box->font());
    // The widest digit or capital letter, so that a value made only of that character still fits.
    int widest = 0;
    for (const QChar c : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        widest = qMax(widest, fm.horizontalAdvance(c));
    // One pixel is for the caret, and negative bearings add the ink that spills past the first or
    // last glyph. Example: widest 10 px, length 6, no overhang gives 60 + 1 = 61.
    const int text = widest * length + 1 + qMax(0, -fm.minLeftBearing()) + qMax(0, -fm.minRightBearing());
    // The frame as the box's style draws it around its contents.
    QStyleOptionFrame opt;
    opt.initFrom(box);
    // The 1000 px width is arbitrary: only the gap between this rect and the contents rect, which
    // is the frame, goes into the result.
    opt.rect = QRect(0, 0, 1000, box->sizeHint().height());
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins margins = box->textMargins();
    // A line edit keeps two pixels free on each side of its text.
    constexpr int kLineEditMargin = 2;
    // Example: text 61, frame gap 4, no text margins gives 61 + 4 + 0 + 4 = 69.
    return text + (opt.rect.width() - contents.width()) + margins.left() + margins.right() + 2 * kLineEditMargin;
}

} // namespace

QString criteriaHelpText()
{
    // The empty QString entries become blank lines once the list is joined with kCrLf.
    const QStringList lines{
        QStringLiteral("Les fichiers voltanes ne permettent pas de récupérer les informations "),
        QStringLiteral("sur la catégorie ,l'indice de composition ou la conduite (Agent seul) ."),
        QStringLiteral("Comme ces informations sont en relation directe avec le numéro du train"),
        QStringLiteral("il est alors facile d'indiquer au logiciel ce qu'il doit inscrire pour un numéro"),
        QStringLiteral("de train donné."),
        QString(),
        QStringLiteral("Pour cela inscrire le préfixe du N° du numéro du train qui ne varie jamais dans"),
        QStringLiteral("une des cases \"Si le n°du train débute par :\" et ensuite sur la même ligne remplir"),
        QStringLiteral("les cases \"Gatég =\",\"Ind Compo =\" et \"Ag Seul =\"."),
        QString(),
        QStringLiteral("Exemple:"),
        QStringLiteral("Pour un train de banlieue N°142174 fait avec une automotrice Z 8800"),
        QString(),
        QStringLiteral("J'inscrit dans la case \"Si le n°du train débute par :\" le préfixe du N°"),
        QStringLiteral("du train qui ne varie jamais ici \"14\" et ensuite sur la même ligne j'écrit"),
        QStringLiteral("\"BPB\" sur la case \"Gatég =\" , \"AUTOM\" sur la case \"Ind Compo =\"."),
        QStringLiteral("et \"ST\" sur la case \"Ag Seul =\"."),
        QString(),
        QStringLiteral("Il est possible de paramètrer (15 x 4) critères ce qui devrait être suffisant pour "),
        QStringLiteral("un seul roulement."),
    };
    return lines.join(kCrLf);
}

FrmReglagePara::FrmReglagePara(const QString &dataFolder, QWidget *parent)
    : QDialog(parent), m_iniPath(joinPath(dataFolder, kParaConvertIni))
{
    setObjectName(QStringLiteral("frmReglagePara"));
    setWindowTitle(QStringLiteral("REGLAGE DES PARAMETRES DU CONVERTISSEUR DE FICHIER VOLTANE"));
    setModal(true);

    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    auto label = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        return l;
    };
    QWidget *previous = nullptr;
    for (int i = 0; i < kCriteriaRows; ++i) {
        // Each criterion takes two grid rows: its boxes at 2i and a separator at 2i + 1.
        const int r = 2 * i;
        int col = 0;
        const std::array<QString, 4> captions{QStringLiteral("Si le n°du train débute par :"),
                                              QStringLiteral("Catég ="), QStringLiteral("Ind Compo ="),
                                              QStringLiteral("Ag Seul =")};
        for (int k = 0; k < 4; ++k) {
            // "Alors" goes before the second caption. The columns then run caption, box, Alors,
            // caption, box, caption, box, caption, box, so col ends at 9.
            if (k == 1)
                grid->addWidget(label(QStringLiteral("Alors")), r, col++);
            grid->addWidget(label(captions[k]), r, col++, Qt::AlignRight);
            auto *box = new DialogLineEdit(this);
            // For example "txtCateg_3" is the category box of row 3, counted from 0.
            box->setObjectName(kArrays[k] + u'_' + QString::number(i));
            box->setUpperCase(true);
            box->setTypingLimit(kWidths[k]);
            // Wide enough for the whole of the widest value it takes, in
            // its own font: the window is laid out from its boxes, so that
            // they never shrink below their values on a small screen.
            const int room = widthShowingWhole(box, kWidths[k]);
            box->setMinimumWidth(room);
            // The box may grow past its room by at most one 'W' of its font.
            box->setMaximumWidth(room + QFontMetrics(box->font()).horizontalAdvance(QLatin1Char('W')));
            grid->addWidget(box, r, col++);
            m_boxes[i][k] = box;
            // Row by row, left to right.
            if (previous)
                setTabOrder(previous, box);
            previous = box;
        }
        // There is no separator after the last row.
        if (i + 1 < kCriteriaRows) {
            auto *line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            // The separator spans all 9 columns of its row.
            grid->addWidget(line, r + 1, 0, 1, col);
        }
    }

    auto *cmdInfo = new QPushButton(QStringLiteral("Info"), this);
    cmdInfo->setObjectName(QStringLiteral("cmdInfo"));
    // Neither button becomes the default, so Enter in a box presses neither.
    cmdInfo->setAutoDefault(false);
    auto *cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setAutoDefault(false);
    connect(cmdInfo, &QPushButton::clicked, this, [this] { cmdInfo_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    // Tab goes from the last box of the last row to Info and then OK.
    setTabOrder(previous, cmdInfo);
    setTabOrder(cmdInfo, cmdOk);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdInfo);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
}

void FrmReglagePara::load()
{
    // Row i of the file fills the four boxes of row i, in the order of the columns.
    const std::array<CriterionRow, kCriteriaRows> rows = readCriteriaRows(m_iniPath);
    for (int i = 0; i < kCriteriaRows; ++i) {
        m_boxes[i][0]->setText(rows[i].numeroTrain);
        m_boxes[i][1]->setText(rows[i].categ);
        m_boxes[i][2]->setText(rows[i].indCompo);
        m_boxes[i][3]->setText(rows[i].agentSeul);
    }
    // While this stays set, showReglagePara shows the boxes as they are and does not read the
    // file.
    m_loaded = true;
}

void FrmReglagePara::cmdOk_Click()
{
    // Each row is built from its boxes in column order: prefix, category, composition index,
    // single driver.
    std::array<CriterionRow, kCriteriaRows> rows;
    for (int i = 0; i < kCriteriaRows; ++i)
        rows[i] = {m_boxes[i][0]->text(), m_boxes[i][1]->text(), m_boxes[i][2]->text(), m_boxes[i][3]->text()};
    const QString &path = m_iniPath;
    const WriteResult written = writeCriteriaRows(path, rows);
    // The records always reflect the file as it reads back.
    m_criteria = ChargeParaConvert(path);
    if (!written) {
        showMessage(QString(),
                    QStringLiteral("Les critères n'ont pas pu être enregistrés dans le fichier ParaConvert.ini.")
                        + kCrLf + written.error + kCrLf
                        + QStringLiteral("Le convertisseur garde les critères que contient ce fichier."),
                    MsgIcon::Exclamation);
        // On failure the window stays open with the boxes as typed, and m_loaded stays set.
        return;
    }
    // Accepting hides the window and keeps m_loaded set, so the next opening shows these boxes
    // without reading the file.
    accept();
}

void FrmReglagePara::cmdInfo_Click()
{
    showMessage(QStringLiteral("Information"), criteriaHelpText(), MsgIcon::Information);
}

void FrmReglagePara::closeEvent(QCloseEvent *e)
{
    // Closed without OK: the boxes are forgotten, the next opening reads the file.
    m_loaded = false;
    QDialog::closeEvent(e);
}

void FrmReglagePara::reject()
{
    // Escape and any rejection forget the boxes, as closing does.
    m_loaded = false;
    QDialog::reject();
}

FrmReglagePara *reglageParaWindow(AppContext &ctx)
{
    // The factory builds the window for the data folder of the settings.
    return ctx.windows.get<FrmReglagePara>([&ctx] { return new FrmReglagePara(ctx.settings.dataFolder()); });
}

void deleteReglageParaWindow(AppContext &ctx)
{
    ctx.windows.destroy<FrmReglagePara>();
}

bool showReglagePara(AppContext &ctx)
{
    FrmReglagePara *w = reglageParaWindow(ctx);
    // The file is read only when the boxes were forgotten or never filled.
    if (!w->loaded())
        w->load();
    // Centred on its screen with its frame, at the size its boxes need.
    placeOnScreen(w);
    // The window has no owner: "Info" and the write failure open over it.
    DialogParentScope messagesOver(w);
    return w->exec() == QDialog::Accepted;
}

} // namespace vopal
