// What the main window keeps in the settings: read at creation, written at close.

#include <QLabel>
#include <array>
#include <string>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "app/settings_store.h"
#include "app/ui_o_glowne.h"
#include "generator/generator_settings.h"

namespace {

// Thin wrappers that convert between the store's std::string and QString, using fromStdString and
// toStdString.
QString ReadText(const char* name) { return QString::fromStdString(ReadSetting(name)); }
void WriteText(const std::string& name, const QString& text) { WriteSetting(name, text.toStdString()); }

// Setting name and value label of the six parity results.
std::array<std::pair<const char*, QLabel*>, 6> ParityLabels(Ui::Tokno_glowne& ui) {
    // LoadSettings and SaveSettings both use this list, so each label is read and written under
    // the same name.
    return {{{"StatParz", ui.Label11},
             {"StatMAXParz", ui.Label12},
             {"StatMINParz", ui.Label13},
             {"StatNParz", ui.Label14},
             {"StatNMAXParz", ui.Label15},
             {"StatNMINParz", ui.Label16}}};
}

// Index d holds the label of digit d, matching DigitKey(d); Kon1 pairs with "K1".
std::array<QLabel*, 10> DigitLabels(Ui::Tokno_glowne& ui) {
    return {ui.Kon1, ui.Kon2, ui.Kon3, ui.Kon4, ui.Kon5, ui.Kon6, ui.Kon7, ui.Kon8, ui.Kon9, ui.Kon10};
}

// The " Składowe statystyki " choices in the order of their setting values "1".."4".
std::array<QRadioButton*, 4> ComponentButtons(Ui::Tokno_glowne& ui) {
    // Setting value n selects buttons[n - 1], so value 4 means RadioButton4.
    return {ui.RadioButton3, ui.RadioButton5, ui.RadioButton6, ui.RadioButton4};
}

// "K1".."K10": setting of the last-digit count of digit d (0..9). Built by appending, which
// also keeps GCC 12 from a false -Wrestrict warning on "K" + std::string.
std::string DigitKey(int d) {
    // For example, DigitKey(0) gives "K1" and DigitKey(9) gives "K10".
    std::string key = "K";
    key += std::to_string(d + 1);
    return key;
}

// For example, IndexOr(5, 3, 0) and IndexOr(-1, 3, 0) both give 0, while IndexOr(2, 3, 0) gives 2.
int IndexOr(int value, int count, int fallback) { return value >= 0 && value < count ? value : fallback; }

}  // namespace

void Tokno_glowne::LoadSettings() {
    const TEdition& edition = Edition();
    Ui::Tokno_glowne& ui = *m_ui;

    LoadGeneratorSettings(edition, m_generator);
    m_prices = LoadPrices(edition);

    SetDescription = ReadText("LabGen");
    if (SetDescription.isEmpty()) SetDescription = QStringLiteral("Brak wygenerowanych ciągów ");

    const int draws = ReadIntSetting("SymGen", 100);
    // Checked against the spin box's own limits; a stored value outside them falls back to 100.
    ui.SpinEdit4->setValue(draws >= ui.SpinEdit4->minimum() && draws <= ui.SpinEdit4->maximum() ? draws : 100);
    ui.ComboBox1->setCurrentIndex(IndexOr(ReadIntSetting("SymTraf", 2), ui.ComboBox1->count(), 2));
    ui.ComboBox2->setCurrentIndex(IndexOr(ReadIntSetting("SymSort", 0), ui.ComboBox2->count(), 0));
    // Called after the sort index is restored, so it sees the stored choice.
    ComboBox2Change();
    const QString simulation = ReadText("SymLab");
    ui.Panel7->setText(simulation.isEmpty() ? QStringLiteral("Symulacja nie obliczona ") : simulation);
    ui.Panel10->setText(ReadText("SymLab1"));
    ui.Panel11->setText(ReadText("SymLab2"));

    const QString statistics = ReadText("StatLab");
    ui.Panel5->setText(statistics.isEmpty() ? QStringLiteral("Statystyka nie obliczona ") : statistics);
    const int kind = ReadIntSetting("Stattryb", 1);
    // Values outside 1..6 become 1. The layout is applied before the widgets that depend on it are
    // filled.
    StatisticsKind = kind >= 1 && kind <= 6 ? kind : 1;
    ApplyStatisticsLayout(StatisticsKind);
    ui.StatLicz->setCurrentIndex(IndexOr(ReadIntSetting("Statile", 0), ui.StatLicz->count(), 0));
    ui.StatCiag->setChecked(ReadSetting("Statciag") == "1");
    for (const auto& [name, label] : ParityLabels(ui)) label->setText(ReadText(name));
    SetStatisticsSort(ReadIntSetting("StatBut", 1));
    // Digit labels are read back only for kind 6, although SaveSettings writes them whatever the
    // kind.
    if (StatisticsKind == 6) {
        const auto digits = DigitLabels(ui);
        for (int d = 0; d < 10; ++d) digits[d]->setText(ReadText(DigitKey(d).c_str()));
    }

    if (edition.HasBonus()) {
        const auto buttons = ComponentButtons(ui);
        const int component = ReadIntSetting("SkladoweStat", 1);
        // A stored value outside 1..4 checks the first button.
        buttons[component >= 1 && component <= 4 ? component - 1 : 0]->setChecked(true);
        ui.ComboBox3->setCurrentIndex(IndexOr(ReadIntSetting("SkladoweStatList", 0), ui.ComboBox3->count(), 0));
    }
}

void Tokno_glowne::SaveSettings() {
    const TEdition& edition = Edition();
    Ui::Tokno_glowne& ui = *m_ui;

    const auto digits = DigitLabels(ui);
    for (int d = 0; d < 10; ++d) WriteText(DigitKey(d), digits[d]->text());
    WriteText("LabGen", ui.Panel9->text());
    WriteText("StatLab", ui.Panel5->text());
    WriteIntSetting("Stattryb", StatisticsKind);
    WriteIntSetting("Statile", ui.StatLicz->currentIndex());
    WriteSetting("Statciag", ui.StatCiag->isChecked() ? "1" : "0");
    for (const auto& [name, label] : ParityLabels(ui)) WriteText(name, label->text());
    WriteIntSetting("StatBut", StatisticsSort());
    WriteIntSetting("SymGen", ui.SpinEdit4->value());
    WriteIntSetting("SymTraf", ui.ComboBox1->currentIndex());
    WriteIntSetting("SymSort", ui.ComboBox2->currentIndex());
    WriteText("SymLab", ui.Panel7->text());
    WriteText("SymLab1", ui.Panel10->text());
    WriteText("SymLab2", ui.Panel11->text());
    SavePrices(m_prices);
    SaveGeneratorSettings(edition, m_generator);

    if (edition.HasBonus()) {
        const auto buttons = ComponentButtons(ui);
        int component = 1;
        // If several buttons are checked, the last one wins; if none is checked, 1 is written.
        for (int i = 0; i < 4; ++i) {
            if (buttons[i]->isChecked()) component = i + 1;
        }
        WriteIntSetting("SkladoweStat", component);
        WriteIntSetting("SkladoweStatList", ui.ComboBox3->currentIndex());
    }
    // Written only when the edition keeps the requested bet count; this file never reads it back.
    if (edition.KeepsRequestedBetCount) WriteIntSetting("IleLosowan", ui.SpinEdit3->value());
}
