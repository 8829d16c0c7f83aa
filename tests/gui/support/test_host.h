#pragma once

#include <QWidget>
#include <atomic>
#include <map>

#include "gui/grid_registry.h"
#include "gui/page_host.h"

class Tdialog_oblicz;

// A page host for tests of dialogs without the main window: the dialogs' long work runs as in the
// program (worker thread, progress window, every registered grid frozen), actions are made on
// demand, and a failure goes to AppPrompts() as a "Błąd" message.
class TestHost final : public QWidget, public PageHost {
public:
    explicit TestHost(TBaza& baza);
    ~TestHost() override;

    QAction* Action(const QString& name) const override;
    QAction* Bind(const QString& name, const std::function<void()>& handler) override;
    bool RunGuarded(const std::function<void()>& handler) override;
    void ReportFailure(const QString& message) override;
    void RegisterGrid(TableId table, QTableView* view, BazaTableModel* model) override;
    QTableView* Grid(TableId table) const override;
    BazaTableModel* GridModel(TableId table) const override;
    void ReloadGrid(TableId table) override;
    TBaza& Baza() override { return m_baza; }
    RandomSource& Random() override { return m_random; }
    Prices& CurrentPrices() override { return m_prices; }
    NumberStyles& CurrentNumberStyles() override { return m_styles; }

    Tdialog_oblicz& ProgressWindow() const { return *m_progress; }

protected:
    std::exception_ptr RunOnWorker(QWidget* starter, const std::function<void(ProgressSink&)>& work) override;
    bool StartOnWorker(QWidget* starter, std::function<void(ProgressSink&)> work,
                       std::function<void(std::exception_ptr)> finished) override;

private:
    TBaza& m_baza;
    std::atomic<bool> m_abort{false};
    Tdialog_oblicz* m_progress;
    std::map<QString, QAction*> m_actions;
    GridRegistry m_grids;
    RandomSource m_random;
    Prices m_prices;
    NumberStyles m_styles = DefaultNumberStyles();
};
