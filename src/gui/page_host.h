#pragma once

// What a page may ask of the window it lives in. A page (a tab of the main window) and the
// dialogs it opens see the window only through this interface: they bind the window's actions to
// their handlers, run long work, register their grids, show a failure and use what the pages
// share (the tables, the prices, the looks of the number boxes, the random source). The main
// window implements it; no page knows the main window or another page.

#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/progress.h"
#include "app/random_source.h"
#include "data/baza.h"
#include "generator/number_styles.h"
#include "gui/error_text.h"
#include "simulation/prices.h"

class BazaTableModel;
class QAction;
class QObject;
class QTableView;
class QWidget;

// What long work hands back: its value, or the error that stopped it.
template <class T>
struct LongResult {
    std::optional<T> value;
    std::exception_ptr error;
    bool Ok() const { return value.has_value(); }
    // The player's message for the error (see gui/error_text.h), empty when the work succeeded.
    QString ErrorText() const { return ::ErrorText(error); }
};

class PageHost {
public:
    virtual ~PageHost() = default;

    // --- Actions ----------------------------------------------------------------------------
    // The action with the given object name ("Generuj", "Sys6_8_4", "ToolButton51"), or null
    // when the edition has no such action.
    virtual QAction* Action(const QString& name) const = 0;
    // Enables the named action and runs `handler` when it is triggered. Returns the action
    // (null, and nothing happens, when the edition has no such action). The handler runs through
    // RunGuarded.
    virtual QAction* Bind(const QString& name, const std::function<void()>& handler) = 0;

    // --- Failures ---------------------------------------------------------------------------
    // Runs a command's handler so that nothing it throws leaves it: a failure is shown in Polish
    // and every grid is read again, so the window shows the tables at their last committed state.
    // Returns false after a failure.
    virtual bool RunGuarded(const std::function<void()>& handler) = 0;
    // Shows a failure in a "Błąd" box over the window.
    virtual void ReportFailure(const QString& message) = 0;

    // --- Long work --------------------------------------------------------------------------
    // Runs `work(ProgressSink&)` on a worker thread with the progress window shown (its button
    // asks the work to stop), the window that started it disabled and every grid frozen, and
    // returns what it returned (or the exception it threw). The work takes its inputs by value
    // (its captures) and writes nothing of a page or of a window; the database is the one thing
    // it shares, and it owns it for the run. `starter` is the window the command runs in (a
    // modal dialog lends the progress window); null means the main window.
    template <class Work>
    auto RunLongOperation(Work work, QWidget* starter = nullptr)
        -> LongResult<std::invoke_result_t<Work&, ProgressSink&>> {
        using T = std::invoke_result_t<Work&, ProgressSink&>;
        LongResult<T> result;
        std::optional<T> value;
        result.error = RunOnWorker(starter, [&value, &work](ProgressSink& progress) { value.emplace(work(progress)); });
        if (!result.error) result.value = std::move(value);
        return result;
    }
    // The same run without waiting for it: returns at once, and `done(LongResult<T>)` runs on the
    // GUI thread when the work has returned, unless `context` (may be null) is gone by then. Meanwhile the
    // window looks and behaves as during RunLongOperation. A failure `done` throws is reported.
    // False (and nothing runs) when other long work is running.
    template <class Work, class Done>
    bool RunLongOperationThen(QObject* context, Work work, Done done, QWidget* starter = nullptr) {
        using T = std::invoke_result_t<Work&, ProgressSink&>;
        auto value = std::make_shared<std::optional<T>>();
        return StartOnWorker(
            starter,
            [value, work = std::move(work)](ProgressSink& progress) mutable { value->emplace(work(progress)); },
            [value, hasContext = context != nullptr, guard = QPointer<QObject>(context),
             done = std::move(done)](std::exception_ptr error) mutable {
                if (hasContext && !guard) return;
                LongResult<T> result;
                result.error = error;
                if (!error) result.value = std::move(*value);
                done(std::move(result));
            });
    }

    // --- Grids ------------------------------------------------------------------------------
    // Pages register each grid they own; long work freezes every registered grid for its run.
    virtual void RegisterGrid(TableId table, QTableView* view, BazaTableModel* model) = 0;
    virtual QTableView* Grid(TableId table) const = 0;
    virtual BazaTableModel* GridModel(TableId table) const = 0;
    virtual void ReloadGrid(TableId table) = 0;

    // --- Shared by the pages ----------------------------------------------------------------
    virtual TBaza& Baza() = 0;
    virtual RandomSource& Random() = 0;
    virtual Prices& CurrentPrices() = 0;
    // Looks of the number boxes, shared by the number dialog and the legend editor.
    virtual NumberStyles& CurrentNumberStyles() = 0;

protected:
    // Runs the work with the grids frozen and waits for it; returns the exception it threw.
    virtual std::exception_ptr RunOnWorker(QWidget* starter, const std::function<void(ProgressSink&)>& work) = 0;
    // Starts the work with the grids frozen; `finished` runs on the GUI thread after it returned,
    // with the exception it threw (null when it succeeded). False when other long work runs.
    virtual bool StartOnWorker(QWidget* starter, std::function<void(ProgressSink&)> work,
                               std::function<void(std::exception_ptr)> finished) = 0;
};
