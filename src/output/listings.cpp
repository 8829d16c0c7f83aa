/*
 * Turns a listing request from a tab into output on the printer, into a PDF file or into a text
 * file, wrapping the text writers with the window's dialogs and messages. Each public
 * Write...Listing reads its grid's view and shown columns first. It then hands RunListing an
 * emptiness flag and a lambda that calls the matching text writer with a sink. RunListing catches
 * every exception. RunListingSteps picks and opens the sink, runs the lambda while a GridPause
 * holds each grid hidden and detached, then closes the sink and turns a failed close or an output
 * error into one message.
 */
#include "output/listings.h"

#include <QApplication>
#include <QPrinter>
#include <QTableView>
#include <functional>
#include <vector>

#include "app/edition.h"
#include "data/baza.h"
#include "gui/error_text.h"
#include "gui/prompts.h"
#include "gui/table_model.h"
#include "output/listing_text.h"
#include "output/printing.h"

namespace {

const QString kErrorTitle = QStringLiteral("Błąd");

// Every message from this file goes through the application's prompt service with the error icon
// and the same title.
void Error(QWidget* parent, const QString& text) {
    AppPrompts().Message(parent, Prompts::Icon::Error, kErrorTitle, text);
}

// The task and the path, converted to a std::string, are handed to MakeError as an input/output
// error, and ErrorText words the message.
void Error(QWidget* parent, ErrorTask task, const QString& path = {}) {
    Error(parent, ErrorText(MakeError(ErrorKind::IoError, task, path.toStdString())));
}

// Null both for a null grid and for a grid whose model is not a BazaTableModel; every caller
// treats null as "no model".
BazaTableModel* ModelOf(QTableView* grid) { return grid ? qobject_cast<BazaTableModel*>(grid->model()) : nullptr; }

// The fields of a grid's shown columns, in grid order. (Columns a grid hides are not listed; the
// bonus edition's grids show their bonus and hit-class columns, and so list them.)
std::vector<std::string> ShownFields(QTableView* grid) {
    std::vector<std::string> fields;
    const BazaTableModel* model = ModelOf(grid);
    // A grid without a model gives an empty field list, not an error.
    if (!model) return fields;
    const auto& columns = model->Columns();
    const int count = static_cast<int>(columns.size());
    // Index c serves both the grid's column and the model's Columns() entry, so the two must be in
    // the same order.
    for (int c = 0; c < count; ++c)
        if (!grid->isColumnHidden(c)) fields.push_back(columns[static_cast<size_t>(c)].field);
    return fields;
}

// The model's current view (its order and filter) when the grid has a model; otherwise a plain
// view of the fallback table.
TableView ViewOf(QTableView* grid, TableId fallback) {
    const BazaTableModel* model = ModelOf(grid);
    return model ? model->View() : TableView{fallback};
}

// Hides a grid and detaches its model for the time a listing reads the table; shows it again at
// its first row however the listing ends.
class GridPause {
public:
    // Remembers whether the grid was already hidden, so the destructor restores that state instead
    // of always showing the grid. Detach happens only when the grid has a BazaTableModel.
    explicit GridPause(QTableView* grid) : m_grid(grid), m_model(ModelOf(grid)) {
        if (!m_grid) return;
        m_wasHidden = m_grid->isHidden();
        m_grid->hide();
        if (m_model) m_model->Detach();
    }
    // Attach runs before the grid is shown again, so it reappears with its model connected. The
    // cursor moves to row 0 but keeps its column: a cursor at row 7, column 2 comes back at row 0,
    // column 2. An empty model leaves the index as it is.
    ~GridPause() {
        if (!m_grid) return;
        if (m_model) m_model->Attach();
        m_grid->setHidden(m_wasHidden);
        if (m_model && m_model->rowCount() > 0) {
            m_grid->setCurrentIndex(
                m_model->index(0, m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0));
            m_grid->scrollToTop();
        }
    }
    // Copies are deleted so that two objects never attach and show the same grid twice.
    GridPause(const GridPause&) = delete;
    GridPause& operator=(const GridPause&) = delete;

private:
    QTableView* m_grid;
    BazaTableModel* m_model;
    bool m_wasHidden = false;
};

// The steps every listing shares: refuse an empty table, choose the destination, pause the grids,
// write, report an output error.
void RunListingSteps(QWidget* parent, bool empty, bool toFile, const std::vector<QTableView*>& grids,
                     const std::function<ListingResult(ListingSink&)>& write) {
    // An empty table stops before any dialog or pause, so neither the file nor the printer is
    // touched.
    if (empty) {
        Error(parent, QStringLiteral("Brak danych do wydruku!"));
        return;
    }
    // The pauses live only inside this lambda. Each grid therefore comes back as soon as writing
    // returns or throws, before the sink is closed and before any message appears.
    auto writePaused = [&](ListingSink& out) {
        std::vector<std::unique_ptr<GridPause>> paused;
        for (QTableView* g : grids) paused.push_back(std::make_unique<GridPause>(g));
        return write(out);
    };
    if (toFile) {
        const QString path =
            AppPrompts().SaveFileName(parent, QStringLiteral("Zapis do pliku tekstowego"), QString(),
                                      QStringLiteral("Pliki tekstowe [txt] (*.txt)"), QStringLiteral("txt"));
        // Cancelling the save dialog ends the listing quietly, with no message.
        if (path.isEmpty()) return;
        TextFileListing file;
        // A file that cannot be created is reported with its path, and nothing is written.
        if (!file.Open(path.toStdString())) {
            Error(parent, ErrorTask::CreateListingFile, path);
            return;
        }
        const ListingResult result = writePaused(file);
        // Close is evaluated first, so the file is closed even when writing already failed; either
        // failure gives the same write-error message.
        if (!file.Close() || result == ListingResult::OutputError) Error(parent, ErrorTask::WriteListing, path);
        return;
    }
    // The printer object is shared by every printout, so the PDF file name set here stays on it
    // until the next printout replaces it.
    QPrinter& printer = CurrentPrinter();
    if (PrintsToPdf()) {
        const QString pdf = AskPdfFileName(parent);
        // Cancelling the PDF name ends the listing quietly, like the text-file case.
        if (pdf.isEmpty()) return;
        printer.setOutputFileName(pdf);
    }
    PrinterListing listing(printer);
    if (!listing.Open()) {
        Error(parent, ErrorTask::StartPrinting);
        return;
    }
    const ListingResult result = writePaused(listing);
    // Same order as the file case: close first, then one message for either failure.
    if (!listing.Close() || result == ListingResult::OutputError) Error(parent, ErrorTask::PrintListing);
}

// A table that cannot be read ends the listing with a message; no exception leaves the handler.
void RunListing(QWidget* parent, bool empty, bool toFile, const std::vector<QTableView*>& grids,
                const std::function<ListingResult(ListingSink&)>& write) {
    try {
        RunListingSteps(parent, empty, toFile, grids, write);
    } catch (...) {
        // The caught exception, whatever its type, is passed as an exception_ptr for ErrorText to
        // word.
        Error(parent, ErrorText(std::current_exception()));
    }
}

}  // namespace

// Emptiness is judged on the whole Liczba table. No view is taken from the grid here; the grid is
// only paused.
void WriteBetListing(QWidget* parent, TBaza& baza, QTableView* grid, const QString& setDescription, int marksPerBet,
                     bool toFile) {
    RunListing(parent, baza.RowCount(TableId::Liczba) == 0, toFile, {grid}, [&](ListingSink& out) {
        return WriteBetListing(baza, setDescription.toStdString(), marksPerBet, Edition(), out);
    });
}

// Emptiness is judged on the grid's view, so a filter that hides every row counts as an empty
// table. The toFile flag also goes to the text writer, which chooses between the printed form and
// the file form.
void WriteHistoryListing(QWidget* parent, TBaza& baza, QTableView* grid, const QString& status, bool toFile) {
    const TableView view = ViewOf(grid, TableId::Historia);
    RunListing(parent, baza.RowKeys(view).empty(), toFile, {grid}, [&](ListingSink& out) {
        return WriteHistoryListing(baza, view, status.toStdString(), toFile, Edition(), out);
    });
}

void WriteStatisticsListing(QWidget* parent, TBaza& baza, QTableView* grid, const QString& status, bool toFile) {
    // The view and the fields are read here, before RunListing pauses the grid and detaches its
    // model.
    const ListingBlock block{ViewOf(grid, TableId::Wynik), ShownFields(grid)};
    RunListing(parent, baza.RowKeys(block.view).empty(), toFile, {grid},
               [&](ListingSink& out) { return WriteStatisticsListing(baza, status.toStdString(), block, out); });
}

void WriteSimulationListing(QWidget* parent, TBaza& baza, QTableView* drawsGrid, QTableView* hitsGrid,
                            QTableView* hitBetsGrid, const QString& status, bool toFile) {
    const ListingBlock draws{ViewOf(drawsGrid, TableId::WynPor), ShownFields(drawsGrid)};
    const ListingBlock hits{ViewOf(hitsGrid, TableId::Traf), ShownFields(hitsGrid)};
    const ListingBlock hitBets{ViewOf(hitBetsGrid, TableId::WynTraf), ShownFields(hitBetsGrid)};
    // Only the draws table decides emptiness; empty hit tables are still passed as blocks.
    RunListing(parent, baza.RowCount(TableId::WynPor) == 0, toFile, {drawsGrid, hitsGrid, hitBetsGrid},
               [&](ListingSink& out) {
                   return WriteSimulationListing(baza, status.toStdString(), draws, hits, hitBets, out);
               });
}
