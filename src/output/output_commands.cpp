#include "output/output_commands.h"

#include <QLabel>

#include "app/edition.h"
#include "app/o_glowne.h"
#include "generator/generator_page.h"
#include "history/history_page.h"
#include "output/d_druk.h"
#include "output/listings.h"
#include "simulation/simulation_page.h"
#include "stats/statistics_page.h"

namespace {

// The caption of a tab's status panel (Panel8, Panel5, Panel7): the first line of its listing.
QString StatusOf(const QWidget& page, const char* panel) {
    const auto* label = page.findChild<QLabel*>(QLatin1String(panel));
    return label ? label->text() : QString();
}

QString FileAction(const char* tab) {
    return QLatin1String(tab) + QString::fromStdString(Edition().TextFileActionSuffix);
}

}  // namespace

void DrukujExecute(Tokno_glowne& frame, Tdialog_druk& druk) {
    if (frame.Baza().RowCount(TableId::Liczba) == 0) return;
    druk.ShowFor(frame.Generator().State().MarksPerBet);
}

void WriteBetListingOf(Tokno_glowne& frame, bool toFile) {
    GeneratorPage& page = frame.Generator();
    WriteBetListing(&frame, frame.Baza(), frame.Grid(TableId::Liczba), page.SetDescription(), page.State().MarksPerBet,
                    toFile);
}

void WriteHistoryListingOf(Tokno_glowne& frame, bool toFile) {
    WriteHistoryListing(&frame, frame.Baza(), frame.Grid(TableId::Historia), StatusOf(frame.History(), "Panel8"),
                        toFile);
}

void WriteStatisticsListingOf(Tokno_glowne& frame, bool toFile) {
    WriteStatisticsListing(&frame, frame.Baza(), frame.Grid(TableId::Wynik), StatusOf(frame.Statistics(), "Panel5"),
                           toFile);
}

void WriteSimulationListingOf(Tokno_glowne& frame, bool toFile) {
    WriteSimulationListing(&frame, frame.Baza(), frame.Grid(TableId::WynPor), frame.Grid(TableId::Traf),
                           frame.Grid(TableId::WynTraf), StatusOf(frame.Simulation(), "Panel7"), toFile);
}

void BindOutputCommands(Tokno_glowne& frame, Tdialog_druk& druk) {
    Tokno_glowne* f = &frame;
    frame.Bind(QStringLiteral("Drukuj"), [f, &druk] { DrukujExecute(*f, druk); });
    const struct {
        const char* print;
        const char* file;
        void (*write)(Tokno_glowne&, bool);
    } listings[] = {
        {"DrukGen", "Gen", &WriteBetListingOf},
        {"WydrukHist", "Hist", &WriteHistoryListingOf},
        {"WydrukStat", "Stat", &WriteStatisticsListingOf},
        {"WydrukSym", "Sym", &WriteSimulationListingOf},
    };
    for (const auto& l : listings) {
        const auto write = l.write;
        frame.Bind(QLatin1String(l.print), [f, write] { write(*f, false); });
        frame.Bind(FileAction(l.file), [f, write] { write(*f, true); });
    }
}
