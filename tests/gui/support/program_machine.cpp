#include "support/program_machine.h"

#include <QApplication>

#include "app/o_glowne.h"
#include "app/settings_store.h"
#include "gui/qsettings_backend.h"

ProgramMachine::ProgramMachine(const TEdition& edition) : edition(edition) {
    iniFile = dir.filePath(QStringLiteral("settings.ini"));
}

std::unique_ptr<ProgramObjects> ProgramMachine::Start(uint64_t seed) {
    if (!dir.isValid()) return nullptr;
    InitialiseApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()), edition);
    SetSettingsBackend(std::make_shared<QSettingsBackend>(iniFile, edition.RegistryRoot));
    SetProgramDirectory(dir.path().toStdString());
    auto objects = std::make_unique<ProgramObjects>();
    if (CreateProgramObjects(*objects) != 0) return nullptr;
    objects->mainWindow->SetStartSeed(seed);
    objects->mainWindow->show();
    return objects;
}

void ProgramMachine::Stop(std::unique_ptr<ProgramObjects>& objects) {
    objects->mainWindow->close();
    objects.reset();
    SetSettingsBackend(nullptr);  // the INI file is written when its backend goes
}
