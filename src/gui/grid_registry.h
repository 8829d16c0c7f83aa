#pragma once

#include <map>
#include <utility>

#include "data/table_defs.h"
#include "gui/table_model.h"

class QTableView;

// The grids a host knows, one per table: what it freezes for long work and reloads after a
// failure. A host implements PageHost's grid calls with it.
class GridRegistry {
public:
    void Add(TableId table, QTableView* view, BazaTableModel* model) { m_grids[table] = {view, model}; }
    QTableView* View(TableId table) const {
        const auto it = m_grids.find(table);
        return it == m_grids.end() ? nullptr : it->second.first;
    }
    BazaTableModel* Model(TableId table) const {
        const auto it = m_grids.find(table);
        return it == m_grids.end() ? nullptr : it->second.second;
    }
    void Reload(TableId table) const {
        if (BazaTableModel* model = Model(table)) model->Reload();
    }
    void ReloadAll() const {
        for (const auto& [table, grid] : m_grids) grid.second->Reload();
    }
    void FreezeAll() const {
        for (const auto& [table, grid] : m_grids) grid.second->Freeze();
    }
    void ThawAll() const {
        for (const auto& [table, grid] : m_grids) grid.second->Thaw();
    }

private:
    std::map<TableId, std::pair<QTableView*, BazaTableModel*>> m_grids;
};
