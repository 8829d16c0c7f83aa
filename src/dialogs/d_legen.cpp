/*
 * Edits the caller's number styles in place. Choosing a style in the list loads its panel colour,
 * font colour and bold flag into the controls. Each control change writes straight into the
 * selected NumberStyle and repaints the sample panel. The save button stores all styles without
 * closing. Every way of closing passes through done, which reloads the stored styles into the
 * records and so drops anything left unsaved.
 */
#include "dialogs/d_legen.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStyle>

#include "app/edition.h"
#include "gui/windows_rgb.h"
#include "ui_d_legen.h"

Tdialog_legen::Tdialog_legen(NumberStyles& styles, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tdialog_legen>()), m_styles(styles) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    m_ui->SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_ui->SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_ui->ComboBox1->addItems({QStringLiteral("Liczba niewybrana"), QStringLiteral("Liczba wybrana"),
                               QStringLiteral("Liczba niewybrana - zablokowana"),
                               QStringLiteral("Liczba wybrana - zablokowana")});
    // The longest style name is wider than the dialog: the closed list may cut it, its drop-down shows it whole.
    m_ui->ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ui->ComboBox1->setMinimumContentsLength(12);
    // The drop-down is as wide as its longest item plus 8 pixels, even when the closed box is
    // narrower.
    m_ui->ComboBox1->view()->setMinimumWidth(m_ui->ComboBox1->view()->sizeHintForColumn(0) + 8);
    // Starts at 194 by 219 and grows only if the laid-out contents need more.
    setFixedSize(QSize(194, 219).expandedTo(minimumSizeHint()));

    connect(m_ui->ComboBox1, &QComboBox::currentIndexChanged, this, &Tdialog_legen::ComboBox1Change);
    connect(m_ui->ColorComboBox1, &ColorComboBox::ColorValueChanged, this, &Tdialog_legen::ColorComboBox1Change);
    connect(m_ui->ColorComboBox2, &ColorComboBox::ColorValueChanged, this, &Tdialog_legen::ColorComboBox2Change);
    connect(m_ui->CheckBox1, &QCheckBox::toggled, this, &Tdialog_legen::CheckBox1Click);
    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &Tdialog_legen::SpeedButton1Click);
    connect(m_ui->SpeedButton2, &QToolButton::clicked, this, &Tdialog_legen::SpeedButton2Click);
}

Tdialog_legen::~Tdialog_legen() = default;

void Tdialog_legen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Start with the first style every time, loaded even when it was already selected.
    {
        // The blocker stops the index change from triggering a load, so the explicit call below
        // loads style 0 exactly once, whether or not the index moved.
        const QSignalBlocker blocker(m_ui->ComboBox1);
        m_ui->ComboBox1->setCurrentIndex(0);
    }
    ComboBox1Change(0);
}

void Tdialog_legen::done(int result) {
    // Unconfirmed changes are discarded: the live records return to the stored styles.
    LoadNumberStyles(Edition(), m_styles);
    QDialog::done(result);
}

NumberStyle& Tdialog_legen::Selected() {
    // Clamps -1 (no selection) to 0 and any index past the end to the last style, so m_styles is
    // never indexed out of range.
    const int index = qBound(0, m_ui->ComboBox1->currentIndex(), kNumberStyleCount - 1);
    return m_styles[static_cast<size_t>(index)];
}

void Tdialog_legen::ComboBox1Change(int index) {
    // The combo box reports -1 when it has no current item; the controls are then left as they
    // are.
    if (index < 0) return;
    const NumberStyle& style = Selected();
    m_ui->ColorComboBox1->SetColorValue(style.PanelColor);
    m_ui->ColorComboBox2->SetColorValue(style.FontColor);
    {
        // Blocked so that showing the stored flag does not run CheckBox1Click and write it back.
        const QSignalBlocker blocker(m_ui->CheckBox1);
        m_ui->CheckBox1->setChecked(style.Bold);
    }
    RefreshSample();
}

void Tdialog_legen::ColorComboBox1Change(int value) {
    // Changes only the live record; it is persisted only by SpeedButton2Click and is otherwise
    // undone in done.
    Selected().PanelColor = value;
    RefreshSample();
}

void Tdialog_legen::ColorComboBox2Change(int value) {
    Selected().FontColor = value;
    RefreshSample();
}

void Tdialog_legen::CheckBox1Click(bool checked) {
    Selected().Bold = checked;
    RefreshSample();
}

// close on a visible QDialog goes through reject and then done, so unsaved changes are discarded
// here too.
void Tdialog_legen::SpeedButton1Click() { close(); }

void Tdialog_legen::SpeedButton2Click() { SaveNumberStyles(Edition(), m_styles); }

void Tdialog_legen::RefreshSample() {
    const NumberStyle& style = Selected();
    QPalette palette = m_ui->Panel1->palette();
    // Styles hold colours as Windows RGB integers, converted to QColor for each palette role.
    palette.setColor(QPalette::Window, WindowsRgbToColor(style.PanelColor));
    palette.setColor(QPalette::WindowText, WindowsRgbToColor(style.FontColor));
    m_ui->Panel1->setPalette(palette);
    QFont font = m_ui->Panel1->font();
    font.setBold(style.Bold);
    m_ui->Panel1->setFont(font);
}
