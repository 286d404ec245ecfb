#include "frmautomatisme.h"
#include "platform/text.h"
#include "core/engine.h"
#include "core/ui/windowkit.h"
#include "platform/dialogs.h"
#include "platform/ini.h"
#include "platform/ui/qtdialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>

namespace vopal {

namespace {

const QString kNumberCaption = QStringLiteral("Si le n°du train débute par :");

// Inner area of the window and the height of every box, in twips.
constexpr int kWidthTw = 9960;
constexpr int kHeightTw = 7935;
constexpr int kBoxHeightTw = 330;
constexpr int kCaptionHeightTw = 300;
constexpr int kGapTw = 30;

// The two green lines between the zones (top of each, in twips).
constexpr int kLine1Tw = 2280;
constexpr int kLine2Tw = 6240;

// Rows of the middle zone (tops in twips).
constexpr int kNumberRowTw = 2520;
constexpr int kRow1CaptionTw = 3000;
constexpr int kRow2CaptionTw = 3780;
constexpr int kGridCaptionTw = 4560;
constexpr int kGridRowTw[3] = {4860, 5220, 5580};

struct BoxSpec {
    const char *name;
    const char *caption;   // above the box; nullptr for the engine rows 2 and 3
    int maxLength;
    int widthTw;
};

// The 38 boxes in ring order (the order of the keys of an automatism).
const BoxSpec kBoxes[kAutomatismFields] = {
    {"txtNumTrain", nullptr, 7, 1200},
    // first train-line row
    {"txtDe", "De", 5, 1020}, {"txtA", "à", 5, 1020}, {"txtVia", "Via", 3, 1020},
    {"txtEvodep", "Evo Dep", 2, 1020}, {"txtMvDep", "Mv dép", 3, 1020},
    {"txtHeureDep", "Heure dép", 4, 1020}, {"txtHeureArr", "Heure arr", 4, 1020},
    {"txtMvArr", "Mv arr", 3, 1020}, {"txtEvoArr", "Evo arr", 2, 1020},
    // second train-line row
    {"txtGare", "Gare", 3, 840}, {"txtHeureArr2", "Heure arr", 4, 900}, {"txtMv", "Mv", 3, 660},
    {"txtHeureDep2", "Heure dép", 4, 900}, {"txtCateg", "Gatég ", 3, 720},
    {"txtIndCompo", "Ind Compo", 5, 1080}, {"txtAgSeul", "Ag Seul ", 2, 780},
    {"txtNbveh", "Nb véh", 2, 780}, {"txtLong", "Longueur", 4, 960}, {"txtMasse", "Masse", 4, 780},
    {"txtCoef", "Coef", 3, 660},
    // engine row 1 (titulaire)
    {"txtNat1", "Nat", 2, 600}, {"txtLet1", "Lettre", 1, 720},
    {"txtEnginTitu", "Engin moteur", 6, 1440}, {"txtEmtTitu", "Emt", 3, 720},
    // engine row 2 (first multiple unit)
    {"txtNat2", nullptr, 2, 600}, {"txtLet2", nullptr, 1, 720}, {"txtEnginUm1", nullptr, 6, 1440},
    {"txtEmtUm1", nullptr, 3, 720}, {"txtDe2Um1", "De", 5, 1020}, {"txtA2Um1", "à", 5, 1020},
    // engine row 3 (second multiple unit)
    {"txtNat3", nullptr, 2, 600}, {"txtLet3", nullptr, 1, 720}, {"txtEnginUm2", nullptr, 6, 1440},
    {"txtEmtUm2", nullptr, 3, 720}, {"txtDe2Um2", nullptr, 5, 1020}, {"txtA2Um2", nullptr, 5, 1020},
    {"txtKm", "KM", 4, 960},
};

// Left edges of the grid's six columns (Nat, Lettre, Engin moteur, Emt, De, à).
constexpr int kGridColumnTw[6] = {2520, 3150, 3900, 5370, 6120, 7170};
constexpr int kKmLeftTw = 8520;

bool isEnginBox(int field)
{
    return field == AF_EnginTitu || field == AF_EnginUm1 || field == AF_EnginUm2;
}

// The four boxes of the intermediate stop rest in light green.
bool isStopBox(int field)
{
    return field >= AF_Gare && field <= AF_HeureDep2;
}


// Where box `field` stands, in twips: left and top.
QPoint boxPlace(int field)
{
    if (field == AF_NumeroTrain)
        return {3300, kNumberRowTw};
    if (field == AF_Km)
        return {kKmLeftTw, kGridRowTw[0]};
    auto rowLeft = [](int first, int field, int startTw) {
        int x = startTw;
        for (int f = first; f < field; ++f)
            x += kBoxes[f].widthTw + kGapTw;
        return x;
    };
    if (field <= AF_EvoArr)
        return {rowLeft(AF_De, field, 270), kRow1CaptionTw + kCaptionHeightTw};
    if (field <= AF_Coef)
        return {rowLeft(AF_Gare, field, 300), kRow2CaptionTw + kCaptionHeightTw};
    if (field <= AF_EmtTitu)
        return {kGridColumnTw[field - AF_Nat1], kGridRowTw[0]};
    if (field <= AF_A2Um1)
        return {kGridColumnTw[field - AF_Nat2], kGridRowTw[1]};
    return {kGridColumnTw[field - AF_Nat3], kGridRowTw[2]};
}

// Top of the caption of box `field` (it stands just above the box, except in
// the engine grid, whose captions all stand above its first row).
int captionTop(int field)
{
    if (field >= AF_Nat1 && field <= AF_Km)
        return kGridCaptionTw;
    return boxPlace(field).y() - kCaptionHeightTw;
}

// The light orange caption label with its single border.
QLabel *captionLabel(const QString &text, QWidget *parent, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    setLabelBackground(l, bgrColour(0xC0E0FF));
    if (bold)
        l->setFont(dialogFont(8.25, true));
    return l;
}

QPushButton *button(const QString &name, const QString &caption, unsigned int bgr, QRect r, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    setButtonColour(b, bgrColour(bgr));
    return b;
}

// Entries sorted as a sorted list box keeps them: text order without regard
// to case, so "10" comes before "9".
class SortedEntry : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem &other) const override
    {
        const int r = text().compare(other.text(), Qt::CaseInsensitive);
        return r != 0 ? r < 0 : text() < other.text();
    }
};

// Sets the focus colour on a box when the list gets the focus.
class ListFocusWatch : public QObject {
public:
    ListFocusWatch(QObject *parent, std::function<void()> onFocus)
        : QObject(parent), m_onFocus(std::move(onFocus)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && !windowSwitch(static_cast<QFocusEvent *>(e)->reason()))
            m_onFocus();
        return false;
    }

private:
    std::function<void()> m_onFocus;
};

} // namespace

QString ExtractEnginLocal(const QString &input)
{
    return enginNumber(input);
}

QString automatismInfoText()
{
    const QStringList lines = {
        QStringLiteral("Pour accelerer l'inscription d'une ligne de train vous pouvez créer un automatisme. "),
        QStringLiteral("Pour cela inscrire dans la case \"") + kNumberCaption + u'"',
        QStringLiteral("le numero du train (complet ou en partie) et ensuite vous complétez"),
        QStringLiteral("soigneusement les  autres cases ."),
        QStringLiteral("Sauvegardez ensuite l'automatisme en cliquant sur enregistrer."),
        QStringLiteral("Par la suite si le numéro de train correspond au numero enregistré toutes les"),
        QStringLiteral("autres cases s'inscriront automatiquement."),
        QStringLiteral("Vous avez la possibité de modifier ou de supprimer un automatisme qui est déja "),
        QStringLiteral("enregistré en cliquant sur son item dans la liste des automatismes enregistrés."),
        QStringLiteral("ASTUCE EN MODE EDITEUR :"),
        QStringLiteral("En pressant la touche F9 du clavier vous pouvez enregistrer directement une "),
        QStringLiteral("ligne de train déja inscrite sur l'éditeur comme un automatisme."),
    };
    QString text;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += kCrLf;
        // An empty line after lines 1, 5, 7 and 9.
        if (i == 1 || i == 5 || i == 7 || i == 9)
            text += kCrLf;
        text += lines[i];
    }
    return text;
}

int FrmAutomatisme::maxLength(int field)
{
    return kBoxes[field].maxLength;
}

FrmAutomatisme::FrmAutomatisme(const ScreenState &screen, const QString &dataFolder, QWidget *parent)
    : QDialog(parent), m_screen(screen), m_dataFolder(dataFolder)
{
    setObjectName(QStringLiteral("frmAutomatisme"));
    // No border, no title bar, no close box: the window is left through "Quitter".
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFont(dialogFont(8.25));
    setFixedSize(twipsToPixels(m_screen, kWidthTw), twipsToPixels(m_screen, kHeightTw));
    buildControls();
    Form_Load();
}

void FrmAutomatisme::buildControls()
{
    // Top zone: the count, the list and its delete button.
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(dialogFont(9.75, true));
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setWordWrap(true);
    Label6->setGeometry(twipsRect(m_screen, 150, 780, 3240, 660));

    QLabel *listCaption = captionLabel(QStringLiteral("Liste des automatismes enregistrés"), this);
    listCaption->setObjectName(QStringLiteral("Label5"));
    listCaption->setGeometry(twipsRect(m_screen, 3480, 240, 3000, kCaptionHeightTw));
    lstItems = new QListWidget(this);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    lstItems->setSortingEnabled(true);
    lstItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lstItems->setGeometry(twipsRect(m_screen, 3480, 540, 3000, 1560));

    cmdSupprimer = button(QStringLiteral("cmdSupprimer"), QStringLiteral("Supprimer l'automatisme en cours"),
                          0x8080FF, twipsRect(m_screen, 6720, 900, 3000, 600), this);

    // Middle zone: the number line, two train-line rows, the engine grid.
    QLabel *numberCaption = captionLabel(kNumberCaption, this, true);
    numberCaption->setObjectName(QStringLiteral("Label1"));
    numberCaption->setGeometry(twipsRect(m_screen, 240, kNumberRowTw, 3000, kBoxHeightTw));
    auto *alors = new QLabel(QStringLiteral("Alors"), this);
    alors->setObjectName(QStringLiteral("Label2"));
    alors->setFont(dialogFont(8.25, true));
    alors->setGeometry(twipsRect(m_screen, 4620, kNumberRowTw, 900, kBoxHeightTw));

    for (int f = 0; f < kAutomatismFields; ++f) {
        const BoxSpec &spec = kBoxes[f];
        auto *edit = new DialogLineEdit(this);
        edit->setObjectName(QString::fromLatin1(spec.name));
        // A limit on typing only: a longer value of the file shows whole, and
        // is saved as read when the driver changes another box.
        edit->setTypingLimit(spec.maxLength);
        edit->setUpperCase(true);
        const bool left = f == AF_NumeroTrain || isEnginBox(f);
        edit->setAlignment(left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        const QPoint at = boxPlace(f);
        edit->setGeometry(twipsRect(m_screen, at.x(), at.y(), spec.widthTw, kBoxHeightTw));
        setBaseColour(edit, restColour(f));
        edit->keyDown = [this, f](QKeyEvent *e) {
            switch (e->key()) {
            case Qt::Key_Down:
            case Qt::Key_Right:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                moveInRing(f, 1);
                return true;
            case Qt::Key_Up:
            case Qt::Key_Left:
                moveInRing(f, -1);
                return true;
            default:
                return false;
            }
        };
        edit->lostFocus = [this, f] { boxLostFocus(f); };
        m_boxes[size_t(f)] = edit;
        if (spec.caption) {
            QLabel *c = captionLabel(QString::fromUtf8(spec.caption), this, f == AF_Km);
            c->setGeometry(twipsRect(m_screen, at.x(), captionTop(f), spec.widthTw, kCaptionHeightTw));
        }
    }
    txtNumTrain = box(AF_NumeroTrain);
    txtEnginTitu = box(AF_EnginTitu);
    txtEnginUm1 = box(AF_EnginUm1);
    txtEnginUm2 = box(AF_EnginUm2);
    txtKm = box(AF_Km);

    cmdEffacer = button(QStringLiteral("cmdEffacer"), QStringLiteral("Effacer tout"), 0x8080FF,
                        twipsRect(m_screen, 300, kGridRowTw[0], 1800, kGridRowTw[2] + kBoxHeightTw - kGridRowTw[0]),
                        this);

    // Bottom zone.
    const int bottom = kLine2Tw + 360;
    cmdInfo = button(QStringLiteral("cmdInfo"), QStringLiteral("Info"), 0xC000,
                     twipsRect(m_screen, 300, bottom, 1800, 720), this);
    cmdEnregistrer = button(QStringLiteral("cmdEnregistrer"), QStringLiteral("Enregistrer"), 0x80C0FF,
                            twipsRect(m_screen, (kWidthTw - 1800) / 2, bottom, 1800, 720), this);
    cmdQuitter = button(QStringLiteral("cmdQuitter"), QStringLiteral("Quitter"), 0xFFC0C0,
                        twipsRect(m_screen, kWidthTw - 300 - 1800, bottom, 1800, 720), this);

    // Tab order: the ring of boxes, then the buttons and the list.
    QWidget *previous = nullptr;
    for (QWidget *w : m_boxes) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{cmdEffacer, cmdEnregistrer, cmdInfo, cmdQuitter,
                                                       lstItems, cmdSupprimer}) {
        setTabOrder(previous, w);
        previous = w;
    }

    connect(txtNumTrain, &QLineEdit::textChanged, this, [this] { txtNumTrain_Change(); });
    // A click, also on the entry already selected, or a move of the selection by the keys.
    connect(lstItems, &QListWidget::itemClicked, this, [this] { lstItems_Click(); });
    connect(lstItems, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_selecting)
            lstItems_Click();
    });
    lstItems->installEventFilter(new ListFocusWatch(lstItems, [this] {
        setBaseColour(txtNumTrain, dialogFocusColour());
    }));
    connect(cmdEffacer, &QPushButton::clicked, this, [this] { cmdEffacer_Click(); });
    connect(cmdInfo, &QPushButton::clicked, this, [this] { cmdInfo_Click(); });
    connect(cmdQuitter, &QPushButton::clicked, this, [this] { cmdQuitter_Click(); });
    connect(cmdEnregistrer, &QPushButton::clicked, this, [this] { cmdEnregistrer_Click(); });
    connect(cmdSupprimer, &QPushButton::clicked, this, [this] { cmdSupprimer_Click(); });
}

QColor FrmAutomatisme::restColour(int field) const
{
    if (isStopBox(field))
        return bgrColour(0xC0FFC0);
    return QApplication::palette(this).color(QPalette::Base);
}

void FrmAutomatisme::Form_Load()
{
    // A missing file is an empty store: no entry and a count of 0.
    showCount(automatismCount(m_dataFolder));
    fillList();
    txtNumTrain->setFocus(Qt::OtherFocusReason);
    // The first box opens in the focus colour, before the window is shown.
    setBaseColour(txtNumTrain, dialogFocusColour());
}

void FrmAutomatisme::fillList()
{
    QScopedValueRollback guard(m_selecting, true);
    lstItems->clear();
    for (const QString &number : automatismNumbers(m_dataFolder))
        lstItems->addItem(new SortedEntry(number));
}

void FrmAutomatisme::showCount(double count)
{
    Label6->setText(automatismCountCaption(count));
}

void FrmAutomatisme::selectEntry(const QString &number)
{
    QScopedValueRollback guard(m_selecting, true);
    for (int row = 0; row < lstItems->count(); ++row) {
        if (lstItems->item(row)->text() == number) {
            lstItems->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            lstItems->scrollToItem(lstItems->item(row));
            return;
        }
    }
    clearSelection();
}

void FrmAutomatisme::clearSelection()
{
    QScopedValueRollback guard(m_selecting, true);
    lstItems->clearSelection();
    lstItems->setCurrentItem(nullptr, QItemSelectionModel::Clear);
}

QString FrmAutomatisme::selectedNumber() const
{
    const QList<QListWidgetItem *> selected = lstItems->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void FrmAutomatisme::moveInRing(int field, int step)
{
    const int next = (field + step + kAutomatismFields) % kAutomatismFields;
    m_boxes[size_t(next)]->setFocus(Qt::OtherFocusReason);
}

void FrmAutomatisme::boxLostFocus(int field)
{
    DialogLineEdit *edit = box(field);
    setBaseColour(edit, restColour(field));
    if (!isEnginBox(field))
        return;
    // An engine box keeps the number of the unit only; a box of blanks stays.
    if (trimBlanks(edit->text()).isEmpty())
        return;
    QString number = ExtractEnginLocal(trimBlanks(edit->text()));
    // The lead unit's number is followed by a blank where the box has room for it.
    if (field == AF_EnginTitu && number.size() < maxLength(field))
        number += u' ';
    edit->setText(number);
}

void FrmAutomatisme::txtNumTrain_Change()
{
    const QString number = txtNumTrain->text();
    if (number.isEmpty())
        clearSelection();
    // Nothing is filed under a number of blanks: such a number shows nothing,
    // even where an old file holds a section named "Train" alone.
    if (checkTrainNumber(number) == TrainNumberCheck::Missing)
        return;
    // The file is read again at every change; a number without its section
    // (or a file gone missing) leaves every box as it is.
    const IniDocument store = IniDocument::fromFile(automatismFile(m_dataFolder));
    if (!automatismHasSection(store, number))
        return;
    const AutomatismValues values = readAutomatism(store, number);
    // The number box keeps its text; every other box takes its key as read
    // (a missing key empties it), whole even where it is longer than the
    // driver can type.
    for (int f = AF_De; f < kAutomatismFields; ++f)
        box(f)->setText(values[size_t(f)]);
    selectEntry(number);
}

void FrmAutomatisme::lstItems_Click()
{
    const QString number = selectedNumber();
    if (lstItems->selectedItems().isEmpty())
        return;
    // The number whole, however long: cut, it would name another automatism.
    if (txtNumTrain->text() == number)
        txtNumTrain_Change();   // the same number: its automatism is shown again
    else
        txtNumTrain->setText(number);
    txtNumTrain->setCursorPosition(int(txtNumTrain->text().size()));
    txtNumTrain->setFocus(Qt::OtherFocusReason);
}

void FrmAutomatisme::cmdEffacer_Click()
{
    for (DialogLineEdit *edit : m_boxes)
        edit->clear();
    clearSelection();
}

void FrmAutomatisme::cmdInfo_Click()
{
    showMessage(QStringLiteral("Information"), automatismInfoText(), MsgIcon::Information);
}

void FrmAutomatisme::cmdQuitter_Click()
{
    accept();
}

void FrmAutomatisme::cmdEnregistrer_Click()
{
    const QString number = txtNumTrain->text();
    if (!acceptTrainNumber(number, kNumberCaption)) {
        txtNumTrain->setFocus(Qt::OtherFocusReason);
        return;
    }
    AutomatismValues values;
    for (int f = 0; f < kAutomatismFields; ++f)
        values[size_t(f)] = box(f)->text();
    AutomatismSave saved;
    {
        const BusyCursor busy(this);
        saved = saveAutomatism(m_dataFolder, values);
    }
    if (!saved.write) {
        // The file is as it was: so are the list and the count.
        showAutomatismWriteFailure(saved.write);
        return;
    }
    if (saved.isNew) {
        // The list shows the number as filed (without its outer blanks).
        const QString filed = automatismNumber(number);
        lstItems->addItem(new SortedEntry(filed));
        selectEntry(filed);
        showCount(saved.count);
    }
}

void FrmAutomatisme::cmdSupprimer_Click()
{
    if (selectedNumber().isEmpty()) {
        showMessage(QStringLiteral("ATTENTION AUCUN ITEM SELECTIONNE !!"),
                    QStringLiteral("SUPPRESSION DE L'AUTOMATISME IMPOSSIBLE !! ") + kCrLf + kCrLf
                        + QStringLiteral("VEUILLEZ SELECTIONNER UN ITEM DANS  \"Liste des automatismes enregistrés\"."),
                    MsgIcon::Exclamation);
        txtNumTrain->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The automatism removed is the one of the number in the box (choosing an
    // entry puts its number there).
    AutomatismDelete deleted;
    {
        const BusyCursor busy(this);
        deleted = deleteAutomatism(m_dataFolder, txtNumTrain->text());
    }
    if (!deleted.write) {
        showAutomatismWriteFailure(deleted.write, true);
        return;
    }
    // The boxes keep their values; the list and the count are read again.
    showCount(automatismCount(m_dataFolder));
    fillList();
}

void FrmAutomatisme::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int W = width();
    p.fillRect(rect(), palette().color(QPalette::Button));
    paintRaisedFrame(p, *this);
    // The green lines between the zones, across the whole width.
    const QColor green = bgrColour(0x8000);
    p.fillRect(QRect(0, twipsToPixels(m_screen, kLine1Tw), W, 3), green);
    p.fillRect(QRect(0, twipsToPixels(m_screen, kLine2Tw), W, 3), green);
}

void FrmAutomatisme::keyPressEvent(QKeyEvent *e)
{
    // No cancel and no default button: Esc and Enter never close the window.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmAutomatisme::setVisible(bool visible)
{
    // Centred on the screen before it shows, so that it never stands
    // anywhere else (for a moment, or for the tools that read where it is).
    if (visible && !isVisible())
        placeOnScreen(this);
    QDialog::setVisible(visible);
}

void showAutomatismWindow(const ScreenState &screen, const QString &dataFolder)
{
    FrmAutomatisme w(screen, dataFolder);
    // Its messages stand over it: a message owned by the editor would bring
    // the editor in front of this window, which has no owner.
    const DialogParentScope messagesOverIt(&w);
    w.exec();
}

} // namespace vopal
