/*
 * Binds the window's coupon print and the eight listing actions, by name, on the PageHost. The
 * sources are moved into one shared object that every bound lambda holds, so they live as long as
 * any binding. The host and the window are captured as raw pointers and the print dialog by
 * reference, so all three must outlive the bindings.
 */
#include "output/output_commands.h"

#include <memory>

#include "app/edition.h"
#include "gui/page_host.h"
#include "output/d_druk.h"
#include "output/listings.h"

namespace {

// The file action's name is the tab prefix followed by the edition's suffix: "Gen" and a suffix
// "Plik" give "GenPlik".
QString FileAction(const char* tab) {
    return QLatin1String(tab) + QString::fromStdString(Edition().TextFileActionSuffix);
}

}  // namespace

void BindOutputCommands(PageHost& host, QWidget& window, Tdialog_druk& druk, ListingSources sources) {
    PageHost* h = &host;
    QWidget* w = &window;
    const auto s = std::make_shared<const ListingSources>(std::move(sources));
    host.Bind(QStringLiteral("Drukuj"), [h, s, &druk] {
        // The coupon print does nothing, with no message, while the bet table is empty.
        if (h->Baza().RowCount(TableId::Liczba) == 0) return;
        druk.ShowFor(s->marksPerBet());
    });
    const struct {
        const char* print;
        const char* file;
        std::function<void(bool)> write;
    } listings[] = {
        {"DrukGen", "Gen",
         [h, w, s](bool toFile) {
             WriteBetListing(w, h->Baza(), h->Grid(TableId::Liczba), s->setDescription(), s->marksPerBet(), toFile);
         }},
        {"WydrukHist", "Hist",
         [h, w, s](bool toFile) {
             WriteHistoryListing(w, h->Baza(), h->Grid(TableId::Historia), s->historyStatus(), toFile);
         }},
        {"WydrukStat", "Stat",
         [h, w, s](bool toFile) {
             WriteStatisticsListing(w, h->Baza(), h->Grid(TableId::Wynik), s->statisticsStatus(), toFile);
         }},
        {"WydrukSym", "Sym",
         [h, w, s](bool toFile) {
             WriteSimulationListing(w, h->Baza(), h->Grid(TableId::WynPor), h->Grid(TableId::Traf),
                                    h->Grid(TableId::WynTraf), s->simulationStatus(), toFile);
         }},
    };
    for (const auto& l : listings) {
        // Each bound lambda keeps its own copy of the function, because the listings array is
        // local and is gone once this function returns.
        const auto write = l.write;
        host.Bind(QLatin1String(l.print), [write] { write(false); });
        host.Bind(FileAction(l.file), [write] { write(true); });
    }
}
