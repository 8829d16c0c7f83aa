/*
 * Runs the "Edycja zakładu" number picker: one grid of numbered boxes for the main pool and, in
 * the bonus edition, a second grid for the bonus pool. Each grid keeps its own copy of the
 * selection, states, limit and weights pointer in a Grid record. Run loads the caller's arguments
 * into these records, runs the dialog modally, and copies the selection back to the caller however
 * the dialog was closed. Box clicks go through BoxClicked, which toggles free numbers up to the
 * limit. ApplyLook paints each box from the shared NumberStyles, and done refuses to close in
 * SelectExact while a grid can still reach its limit but has not.
 */
#include "dialogs/d_pola.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <functional>

#include "app/edition.h"
#include "dialogs/d_legen.h"
#include "gui/help.h"
#include "gui/prompts.h"
#include "gui/windows_rgb.h"
#include "ui_d_pola.h"

namespace {

// A box is 21 px on a 22 px pitch, which leaves a 1 px gap between neighbours.
constexpr int kBoxSize = 21;
constexpr int kBoxPitch = 22;
constexpr int kColumns = 10;
// The order matches the four weight menu items, so an index into this array is also an index into
// a grid's weightGroup actions.
constexpr std::array<int, 4> kWeights = {25, 50, 75, 100};

// Tooltip of a box that has the weight menu; the CRLF breaks of the text become plain LF line
// breaks.
QString WeightHint() {
    return QStringLiteral(
               "Prawy przycisk myszy\r\nw celu edycji stopnia\r\nprawdopodobieństwa\r\nwystąpienia w zakładzie")
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// "1 liczba", "4 liczby", "6 liczb": the Polish plural for a count of numbers.
QString NumbersWord(int count) {
    if (count == 1) return QStringLiteral("liczba");
    // For 22, lastDigit is 2 and lastTwo is 22, so the result is "liczby". For 12, lastTwo falls
    // in 12..14, so it is "liczb". For 25, it is "liczb".
    const int lastDigit = count % 10;
    const int lastTwo = count % 100;
    if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14)) return QStringLiteral("liczby");
    return QStringLiteral("liczb");
}

// For drawn 6 and pool 49 this gives " 6 liczb z 49 ", with a space at each end to pad the group
// box title.
QString GridCaption(int drawn, int pool) {
    return QStringLiteral(" %1 %2 z %3 ").arg(drawn).arg(NumbersWord(drawn)).arg(pool);
}

}  // namespace

// One number of the grid: a small raised panel showing the number. Clicks are
// passed to the dialog, which owns the state.
class NumberGridBox : public QLabel {
public:
    using ClickHandler = std::function<void(int, Qt::MouseButton, const QPoint&)>;

    // The box keeps its own number, so one handler can serve every box of a grid.
    NumberGridBox(int number, QWidget* parent, ClickHandler onClick)
        : QLabel(QString::number(number), parent), m_number(number), m_onClick(std::move(onClick)) {
        setAlignment(Qt::AlignCenter);
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
        setAutoFillBackground(true);
        // The right button is handled as a click of its own, not as a context menu request.
        setContextMenuPolicy(Qt::PreventContextMenu);
    }

protected:
    // The handler runs only when the button is released inside the box, so pressing and then
    // dragging off cancels the click. Locked boxes are disabled, and Qt delivers no mouse events
    // to disabled widgets.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (rect().contains(event->position().toPoint()))
            m_onClick(m_number, event->button(), event->globalPosition().toPoint());
    }

private:
    int m_number;
    ClickHandler m_onClick;
};

// Builds both grids once, from the edition's pool sizes; later calls to EditNumberSet only reload
// their contents.
Tdialog_pola::Tdialog_pola(NumberStyles& styles, Tdialog_legen& legend, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tdialog_pola>()), m_styles(styles), m_legend(legend) {
    m_ui->setupUi(this);
    // The window is fixed in size and stays above the main window while it is open.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Its own help topic; without it F1 would reach the main window's through the parent.
    SetHelpContext(this, 9);
    m_ui->SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

    const TEdition& edition = Edition();
    m_hasBonus = edition.HasBonus();
    m_grids[0].size = edition.PoolSize;
    m_grids[1].size = edition.BonusPoolSize;
    BuildGrid(m_grids[0], m_ui->Siatka1, QStringLiteral("Liczba"), QStringLiteral("PopupMenu1"),
              {QStringLiteral("N251"), QStringLiteral("N501"), QStringLiteral("N751"), QStringLiteral("N1001")});
    // The bonus edition shows each grid in its own group box with its own status bar. The main
    // grid reports in StatusBar1 and the bonus grid in Statusik.
    if (m_hasBonus) {
        BuildGrid(m_grids[1], m_ui->Siatka2, QStringLiteral("Numerek"), QStringLiteral("PopupMenu2"),
                  {QStringLiteral("MenuItem1"), QStringLiteral("MenuItem2"), QStringLiteral("MenuItem3"),
                   QStringLiteral("MenuItem4")});
        m_ui->GroupBox1->setTitle(GridCaption(edition.DrawSize, edition.PoolSize));
        m_ui->GroupBox2->setTitle(GridCaption(1, edition.BonusPoolSize));
        m_grids[0].status = m_ui->StatusBar1;
        m_grids[1].status = m_ui->Statusik;
    } else {
        // One grid straight under the tool strip, reporting in Statusik.
        m_ui->GroupBox1Layout->removeWidget(m_ui->Siatka1);
        // Siatka1 leaves its group box and goes into a new row at index 1 of the dialog's top
        // layout, which is cast as a QBoxLayout. The main and bonus group boxes and StatusBar1 are
        // then hidden.
        auto* holder = new QHBoxLayout;
        holder->setContentsMargins(9, 4, 9, 4);
        holder->addWidget(m_ui->Siatka1);
        static_cast<QBoxLayout*>(layout())->insertLayout(1, holder);
        m_ui->GroupBox1->hide();
        m_ui->StatusBar1->hide();
        m_ui->GroupBox2->hide();
        m_grids[0].status = m_ui->Statusik;
        m_grids[1].shown = false;
    }
    // A grid with no status bar gets no panel, and UpdateStatus skips a grid whose statusPanel is
    // null.
    for (Grid& grid : m_grids) {
        if (!grid.status) continue;
        // The one panel of the status bar.
        grid.statusPanel = new QLabel(QStringLiteral("Brak wyboru"), grid.status);
        grid.statusPanel->setObjectName(grid.status->objectName() + QStringLiteral("Panel"));
        grid.status->addWidget(grid.statusPanel, 1);
    }

    // The note goes last in the layout and stays hidden. Run shows it only when SetNote has given
    // it text.
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Gwarancja"));
    m_note->setWordWrap(true);
    m_note->setContentsMargins(6, 2, 6, 2);
    m_note->hide();
    layout()->addWidget(m_note);

    // The styles must be loaded before RepaintBoxes, because ApplyLook reads them for every box.
    LoadNumberStyles(edition, m_styles);
    RepaintBoxes();

    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &Tdialog_pola::SpeedButton1Click);
    connect(m_ui->SpeedButton2, &QToolButton::clicked, this, &Tdialog_pola::SpeedButton2Click);
    connect(m_ui->SpeedButton3, &QToolButton::clicked, this, &Tdialog_pola::SpeedButton3Click);
}

Tdialog_pola::~Tdialog_pola() = default;

void Tdialog_pola::BuildGrid(Grid& grid, QWidget* area, const QString& boxPrefix, const QString& menuName,
                             const std::array<QString, 4>& itemNames) {
    grid.area = area;
    // All three vectors have size + 1 entries, so number n sits at index n and index 0 is unused.
    grid.selection.assign(static_cast<size_t>(grid.size) + 1, false);
    grid.states.assign(static_cast<size_t>(grid.size) + 1, NumberFree);
    grid.boxes.assign(static_cast<size_t>(grid.size) + 1, nullptr);
    // Row r holds the numbers 10r to 10r+9, so the first row has its column 0 empty. For a pool of
    // 49 this gives 5 rows, and the area is 9*22+21 = 219 px wide and 4*22+21 = 109 px high.
    const int rows = grid.size / kColumns + 1;
    area->setFixedSize((kColumns - 1) * kBoxPitch + kBoxSize, (rows - 1) * kBoxPitch + kBoxSize);
    for (int n = 1; n <= grid.size; ++n) {
        // The lambda holds a reference to an element of m_grids. That element lives as long as the
        // dialog, which also owns the box.
        auto* box = new NumberGridBox(n, area, [this, &grid](int number, Qt::MouseButton button, const QPoint& pos) {
            BoxClicked(grid, number, button, pos);
        });
        box->setObjectName(boxPrefix + QString::number(n));
        // For example, number 10 lands at column 0 of row 1, at (0, 22), and 49 lands at (198,
        // 88).
        box->setGeometry((n % kColumns) * kBoxPitch, (n / kColumns) * kBoxPitch, kBoxSize, kBoxSize);
        grid.boxes[static_cast<size_t>(n)] = box;
    }

    grid.menu = new QMenu(this);
    grid.menu->setObjectName(menuName);
    // Only one weight can be checked at a time, and 100% is checked at first. BoxClicked moves the
    // check to the clicked number's current weight before the menu pops up.
    grid.weightGroup = new QActionGroup(grid.menu);
    grid.weightGroup->setExclusive(true);
    const std::array<QString, 4> texts = {QStringLiteral("Zwiększenie o 25%"), QStringLiteral("Zwiększenie o 50%"),
                                          QStringLiteral("Zwiększenie o 75%"), QStringLiteral("Zwiększenie do 100%")};
    for (size_t i = 0; i < kWeights.size(); ++i) {
        auto* action = new QAction(texts[i], grid.menu);
        action->setObjectName(itemNames[i]);
        action->setCheckable(true);
        action->setChecked(kWeights[i] == 100);
        grid.weightGroup->addAction(action);
        grid.menu->addAction(action);
        const int weight = kWeights[i];
        // Each action carries its own weight. WeightChosen writes it for the number recorded in
        // rightClicked.
        connect(action, &QAction::triggered, this, [this, &grid, weight] { WeightChosen(grid, weight); });
    }
}

// The arguments are copies, but selection and weights are pointers, so the dialog's writes still
// reach the caller's vectors.
void Tdialog_pola::EditNumberSet(NumberGridArgs main, const QString& caption, SelectMode mode) {
    Run(&main, nullptr, caption, mode);
}

void Tdialog_pola::EditNumberSet(NumberGridArgs main, NumberGridArgs bonus, const QString& caption, SelectMode mode) {
    // In an edition without a bonus pool the bonus arguments are dropped, so they are neither
    // loaded nor written back.
    Run(&main, m_hasBonus ? &bonus : nullptr, caption, mode);
}

// With bonus null, LoadGrid leaves the bonus grid empty with limit 0, and Run hides it and its
// status bar.
void Tdialog_pola::Run(NumberGridArgs* main, NumberGridArgs* bonus, const QString& caption, SelectMode mode) {
    LoadGrid(m_grids[0], main);
    if (m_hasBonus) {
        LoadGrid(m_grids[1], bonus);
        m_grids[1].shown = bonus != nullptr;
        m_ui->GroupBox2->setVisible(bonus != nullptr);
        m_ui->Statusik->setVisible(bonus != nullptr);
    }
    setWindowTitle(caption);
    m_mode = mode;
    // The note is shown only when SetNote gave it text. Clearing it after exec makes it apply to
    // this one call.
    m_note->setVisible(!m_note->text().isEmpty());
    exec();
    m_note->clear();
    m_note->hide();
    // The selection is copied back after every exec, whether the dialog was accepted or rejected.
    CopyBack(m_grids[0], *main);
    if (bonus) CopyBack(m_grids[1], *bonus);
}

void Tdialog_pola::LoadGrid(Grid& grid, const NumberGridArgs* args) {
    for (int n = 1; n <= grid.size; ++n) {
        const auto i = static_cast<size_t>(n);
        // An index beyond the caller's vectors, or a missing selection vector, makes the number
        // unselected and free. Any state other than NumberLocked counts as free.
        grid.selection[i] = args && args->selection && i < args->selection->size() && (*args->selection)[i];
        grid.states[i] = args && i < args->states.size() && args->states[i] == NumberLocked ? NumberLocked : NumberFree;
    }
    // With no arguments the limit is 0, so no number can be selected by clicking.
    grid.limit = args ? args->limit : 0;
    grid.weights = args ? args->weights : nullptr;
    grid.rightClicked = 0;
}

// Only indices 1 to min(sizes) - 1 are written. Index 0 and any entries past the grid's size are
// left as they were, and a null selection writes nothing.
void Tdialog_pola::CopyBack(const Grid& grid, const NumberGridArgs& args) {
    if (!args.selection) return;
    std::vector<bool>& out = *args.selection;
    const size_t last = std::min(out.size(), grid.selection.size());
    for (size_t i = 1; i < last; ++i) out[i] = grid.selection[i];
}

void Tdialog_pola::SetNote(const QString& text) { m_note->setText(text); }

// The boxes are repainted and the counts refreshed each time the dialog shows, because Run has
// just reloaded the grids. Hidden or empty grids get no status update.
void Tdialog_pola::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RepaintBoxes();
    for (Grid& grid : m_grids) {
        if (grid.shown && grid.size > 0) UpdateStatus(grid);
    }
}

// The count is rebuilt here from the selection. BoxClicked keeps it in step between repaints.
void Tdialog_pola::RepaintBoxes() {
    for (Grid& grid : m_grids) {
        grid.count = 0;
        for (int n = 1; n <= grid.size; ++n) {
            if (grid.selection[static_cast<size_t>(n)]) ++grid.count;
            ApplyLook(grid, n);
        }
    }
}

// Favourites mode only, for a selected free number that has an entry in the caller's weights
// vector.
bool Tdialog_pola::HasWeightMenu(const Grid& grid, int number) const {
    const auto i = static_cast<size_t>(number);
    return m_mode == SelectMode::SelectFavourites && grid.weights && grid.selection[i] &&
           grid.states[i] == NumberFree && i < grid.weights->size();
}

void Tdialog_pola::ApplyLook(Grid& grid, int number) {
    const auto i = static_cast<size_t>(number);
    const bool locked = grid.states[i] == NumberLocked;
    const bool selected = grid.selection[i];
    // Locked and selected state together choose one of the four styles, so a locked number shows
    // whether it is part of the bet.
    const int styleIndex =
        locked ? (selected ? kStyleLockedSelected : kStyleLocked) : (selected ? kStyleSelected : kStyleFree);
    const NumberStyle& style = m_styles[static_cast<size_t>(styleIndex)];

    NumberGridBox* box = grid.boxes[i];
    QPalette palette = box->palette();
    // The same colours in every group, so a locked (disabled) box shows its style too.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, WindowsRgbToColor(style.PanelColor));
        palette.setColor(group, QPalette::WindowText, WindowsRgbToColor(style.FontColor));
    }
    box->setPalette(palette);
    QFont font = box->font();
    font.setBold(style.Bold);
    box->setFont(font);
    // Disabling the box stops clicks on locked numbers. The palette set above keeps the box in its
    // style while it is disabled.
    box->setEnabled(!locked);
    box->setToolTip(HasWeightMenu(grid, number) ? WeightHint() : QString());
}

void Tdialog_pola::UpdateStatus(Grid& grid) {
    // For example, "Wybrano 3 z 6" shows a count of 3 against a limit of 6.
    if (grid.statusPanel) grid.statusPanel->setText(QStringLiteral("Wybrano %1 z %2").arg(grid.count).arg(grid.limit));
}

void Tdialog_pola::BoxClicked(Grid& grid, int number, Qt::MouseButton button, const QPoint& globalPos) {
    const auto i = static_cast<size_t>(number);
    if (button == Qt::RightButton) {
        // The number is recorded even when no menu opens. WeightChosen acts only on an entry
        // inside the weights vector.
        grid.rightClicked = number;
        if (!HasWeightMenu(grid, number)) return;
        const int weight = (*grid.weights)[i];
        const auto it = std::find(kWeights.begin(), kWeights.end(), weight);
        // When the stored weight is not one of the four menu values, the check stays where it was.
        if (it != kWeights.end())
            grid.weightGroup->actions().at(static_cast<int>(it - kWeights.begin()))->setChecked(true);
        // popup does not block. The chosen action later reaches WeightChosen, which uses
        // rightClicked recorded above.
        grid.menu->popup(globalPos);
        return;
    }
    if (button != Qt::LeftButton && button != Qt::MiddleButton) return;
    if (grid.states[i] != NumberFree) return;
    // Deselecting is always allowed. Selecting stops at the limit: with limit 6 and count 6, a
    // click on an unselected number does nothing.
    if (grid.selection[i]) {
        grid.selection[i] = false;
        --grid.count;
    } else if (grid.count < grid.limit) {
        grid.selection[i] = true;
        ++grid.count;
    } else {
        return;
    }
    ApplyLook(grid, number);
    UpdateStatus(grid);
}

// Writes the weight straight into the caller's vector, so the change stands even if the dialog is
// then cancelled.
void Tdialog_pola::WeightChosen(Grid& grid, int weight) {
    const auto i = static_cast<size_t>(grid.rightClicked);
    if (grid.weights && grid.rightClicked > 0 && i < grid.weights->size()) (*grid.weights)[i] = weight;
}

bool Tdialog_pola::LimitMissed(const Grid& grid) const {
    // A hidden grid, an empty grid, or a count that equals the limit never blocks closing.
    if (!grid.shown || grid.size == 0 || grid.count == grid.limit) return false;
    // A limit the grid cannot reach would keep the dialog open for good, so it does not hold it.
    int lockedSelected = 0;
    int free = 0;
    for (int n = 1; n <= grid.size; ++n) {
        const auto i = static_cast<size_t>(n);
        if (grid.states[i] == NumberFree)
            ++free;
        else if (grid.selection[i])
            ++lockedSelected;
    }
    // `free` counts every free number, selected or not, so lockedSelected + free is the most that
    // can be reached. For limit 6 with 2 locked selected numbers and 3 free ones, 6 > 5, so the
    // limit counts as unreachable and closing is allowed.
    return lockedSelected <= grid.limit && grid.limit <= lockedSelected + free;
}

void Tdialog_pola::done(int result) {
    // Every way of closing passes through here, including the title-bar close and Escape, which
    // reach done through reject. Returning early keeps the dialog open.
    if (m_mode == SelectMode::SelectExact && (LimitMissed(m_grids[0]) || LimitMissed(m_grids[1]))) {
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"),
                             QStringLiteral("Za mało wybranych liczb!"));
        return;
    }
    QDialog::done(result);
}

// close() goes through reject and done, so the SelectExact check applies to this button too.
void Tdialog_pola::SpeedButton1Click() { close(); }

void Tdialog_pola::SpeedButton2Click() {
    // Only free numbers are cleared. Locked numbers keep their selection, and RepaintBoxes
    // recounts them.
    for (Grid& grid : m_grids) {
        for (int n = 1; n <= grid.size; ++n) {
            if (grid.states[static_cast<size_t>(n)] == NumberFree) grid.selection[static_cast<size_t>(n)] = false;
        }
    }
    RepaintBoxes();
    for (Grid& grid : m_grids) {
        if (grid.shown && grid.size > 0) UpdateStatus(grid);
    }
}

void Tdialog_pola::SpeedButton3Click() {
    // The style editor changes the shared styles while it is open and reads them back from the
    // settings when it closes. Repainting afterwards makes the grid show the styles that were
    // kept.
    m_legend.exec();
    RepaintBoxes();
}
