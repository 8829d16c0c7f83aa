#include "support/test_host.h"

#include <QAction>

#include "app/edition.h"
#include "gui/d_oblicz.h"
#include "gui/long_operation.h"
#include "gui/prompts.h"
#include "gui/table_model.h"

// Stands in for the program's page host so that dialogs can be tested alone. An action is made on
// the first Bind of its name, and every handler runs through RunGuarded, which turns any exception
// into an error message. Long work freezes all registered grids and runs with the progress window
// and the shared abort flag. The grids are thawed when the work ends, either before RunOnWorker
// returns or in the callback that StartOnWorker passes on.
TestHost::TestHost(TBaza& baza) : m_baza(baza), m_progress(new Tdialog_oblicz(m_abort, this)), m_prices(Edition()) {}

TestHost::~TestHost() = default;

QAction* TestHost::Action(const QString& name) const {
    const auto it = m_actions.find(name);
    // Null for a name that was never bound.
    return it == m_actions.end() ? nullptr : it->second;
}

QAction* TestHost::Bind(const QString& name, const std::function<void()>& handler) {
    QAction*& action = m_actions[name];
    if (!action) {
        action = new QAction(this);
        action->setObjectName(name);
    }
    // Each Bind adds one more connection, so binding the same name twice runs both handlers on one
    // trigger.
    connect(action, &QAction::triggered, this, [this, handler] { RunGuarded(handler); });
    return action;
}

bool TestHost::RunGuarded(const std::function<void()>& handler) {
    std::exception_ptr failure;
    try {
        handler();
        return true;
    } catch (...) {
        failure = std::current_exception();
    }
    ReportFailure(ErrorText(failure));
    return false;
}

void TestHost::ReportFailure(const QString& message) {
    AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"), message);
}

void TestHost::RegisterGrid(TableId table, QTableView* view, BazaTableModel* model) { m_grids.Add(table, view, model); }

QTableView* TestHost::Grid(TableId table) const { return m_grids.View(table); }

BazaTableModel* TestHost::GridModel(TableId table) const { return m_grids.Model(table); }

void TestHost::ReloadGrid(TableId table) { m_grids.Reload(table); }

std::exception_ptr TestHost::RunOnWorker(QWidget* starter, const std::function<void(ProgressSink&)>& work) {
    m_grids.FreezeAll();
    std::exception_ptr failure;
    try {
        // With a null starter the host itself is the owner window.
        LongOperation(starter ? starter : this, *m_progress, m_abort).Run(work);
    } catch (...) {
        // Caught so that ThawAll always runs; the failure is handed back to the caller, not
        // rethrown.
        failure = std::current_exception();
    }
    m_grids.ThawAll();
    return failure;
}

bool TestHost::StartOnWorker(QWidget* starter, std::function<void(ProgressSink&)> work,
                             std::function<void(std::exception_ptr)> finished) {
    m_grids.FreezeAll();
    LongOperation(starter ? starter : this, *m_progress, m_abort)
        .Start(std::move(work), [this, finished = std::move(finished)](std::exception_ptr error) {
            // Grids are thawed before `finished` runs, and `finished` runs guarded, so an
            // exception it throws becomes an error message.
            m_grids.ThawAll();
            RunGuarded([&] { finished(error); });
        });
    return true;
}
