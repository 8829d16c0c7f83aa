/*
 * Starts and stops the whole program against a temporary folder and INI file that outlive each
 * start, so settings written by one run are read by the next. Start sets the settings backend and
 * program folder before the objects exist. Stop closes the window while that backend is still set
 * and only then drops it. TestProgram wraps this pair, and the free helpers read grids as text for
 * comparisons.
 */
#include "support/program_machine.h"

#include <QApplication>
#include <QStringList>
#include <QTableView>

#include "app/o_glowne.h"
#include "app/settings_store.h"
#include "gui/application.h"
#include "gui/qsettings_backend.h"
#include "gui/table_model.h"

ProgramMachine::ProgramMachine(const TEdition& programEdition) : edition(programEdition) {
    iniFile = dir.filePath(QStringLiteral("settings.ini"));
}

std::unique_ptr<ProgramObjects> ProgramMachine::Start(uint64_t seed) {
    // A temporary folder that could not be made gives null, the same as a failed start.
    if (!dir.isValid()) return nullptr;
    InitialiseApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()), edition);
    // Set before the objects are created, so they load their settings from this file.
    SetSettingsBackend(std::make_shared<QSettingsBackend>(iniFile, edition.RegistryRoot));
    SetProgramDirectory(dir.path().toStdString());
    auto objects = std::make_unique<ProgramObjects>();
    // A non-zero result means the start failed.
    if (CreateProgramObjects(*objects) != 0) return nullptr;
    objects->mainWindow->SetStartSeed(seed);
    objects->mainWindow->show();
    // The generator panel places its controls when the layout requests of the first show have run.
    SettleLayouts();
    return objects;
}

void ProgramMachine::Stop(std::unique_ptr<ProgramObjects>& objects) {
    // Closed while the objects and the backend still exist, so the settings saved by the close
    // reach the INI file.
    objects->mainWindow->close();
    objects.reset();
    SetSettingsBackend(nullptr);  // the INI file is written when its backend goes
}

bool TestProgram::Start(uint64_t seed) {
    objects = machine.Start(seed);
    return objects != nullptr;
}

void TestProgram::Stop() {
    if (objects) ProgramMachine::Stop(objects);
}

bool TestProgram::Restart(uint64_t seed) {
    Stop();
    return Start(seed);
}

void SettleLayouts() {
    // A panel inside a scroll area takes a few rounds: its layout, the scroll area, the panel again.
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
}

QStringList NumberRows(const BazaTableModel& model, int fields) {
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row;
        for (int f = 1; f <= fields; ++f) row << model.Text(r, NumberFieldName(f));
        rows << row.join(QLatin1Char(' '));
    }
    return rows;
}

QString ShownNumberFields(const Tokno_glowne& window, TableId table) {
    const QTableView* grid = window.Grid(table);
    const BazaTableModel* model = window.GridModel(table);
    QStringList shown;
    for (size_t c = 0; c < model->Columns().size(); ++c) {
        const GridColumn& column = model->Columns()[c];
        // "A1" and "A12" pass, while "A0" and "B1" do not; only the first two characters are
        // checked.
        const bool number =
            column.field.size() > 1 && column.field[0] == 'A' && column.field[1] >= '1' && column.field[1] <= '9';
        // Model column c is taken to be grid column c.
        if (!number || grid->isColumnHidden(static_cast<int>(c))) continue;
        QString text = QString::fromStdString(column.field);
        if (!column.title.isEmpty()) text += QLatin1Char('=') + column.title;
        shown << text;
    }
    return shown.join(QLatin1Char(' '));
}
