#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/edition.h"
#include "data/baza.h"

class QTableView;

// One column of a grid: which field it shows and how.
struct GridColumn {
    std::string field;  // field name, or "Lp" for the row's position in the current order
    QString title;
    int width;  // characters
    bool centred;
    bool visible;
};

// Shows a view of one working table in a grid. It keeps only the row keys of
// the view and fetches the field values of the visible rows in chunks of
// consecutive positions, holding a few chunks in a small LRU cache, so a table
// of 500 000 rows opens and scrolls at once. A long view starts with the keys of
// its first rows and the row count; the whole key list (one query) is read when
// a row beyond them is first needed.
class BazaTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kChunkRows = 256;
    static constexpr size_t kCachedChunks = 16;
    static constexpr int kFirstKeys = 4 * kChunkRows;

    BazaTableModel(TBaza& baza, TableView view, std::vector<GridColumn> columns, QObject* parent = nullptr);
    ~BazaTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Reload();                 // the table changed: re-read the row keys, drop the cache
    void RefreshRow(int row);      // one row's values changed (an edit): read them again, keep the rows
    void SetView(TableView view);  // new order or filter, then Reload
    const TableView& View() const { return m_view; }
    void Detach();  // during long work: show no rows and never touch the table
    void Attach();  // back: Reload
    bool IsAttached() const { return m_attached; }
    // While long work owns the database: keep showing the rows already read (the grid stays
    // visible and scrolls), never run SQL; rows not read yet show empty. Thaw reloads.
    void Freeze();
    void Thaw();
    bool IsFrozen() const { return m_frozen; }

    int64_t KeyAt(int row) const;     // row key of a grid row; -1 outside the rows
    int RowOfKey(int64_t key) const;  // -1 when absent

    const std::vector<GridColumn>& Columns() const { return m_columns; }
    int ColumnOf(const std::string& field) const;  // -1 when the grid has no such column
    void SetColumnVisible(const std::string& field, bool visible);

    // Value of a field of a grid row as the grid shows it ("" for an empty field).
    QString Text(int row, const std::string& field) const;

Q_SIGNALS:
    // A column was shown or hidden; ConfigureGrid keeps the view in step.
    void ColumnVisibilityChanged(int column, bool visible);
    // Reading the table failed (the player's message, Polish). The grid then shows the rows it
    // could not read as empty; data() never throws. Sent once until the next successful reload.
    void DatabaseFailed(const QString& message);

private:
    struct Chunk {
        std::vector<std::vector<FieldValue>> rows;
        std::list<int>::iterator lru;
    };

    const Chunk& ChunkFor(int chunkIndex) const;
    QString CellText(int row, int column) const;
    QString Format(int column, const FieldValue& value) const;
    Qt::Alignment Alignment(int column) const;
    void LoadKeys();
    void DropCache();
    // Makes the first `end` row keys known; false when the table no longer has that many rows.
    bool EnsureKeys(size_t end) const;
    // Reports a failed read once (see DatabaseFailed).
    void ReportFailure(const std::exception& e) const;

    TBaza& m_baza;
    TableView m_view;
    std::vector<GridColumn> m_columns;
    std::vector<FieldType> m_types;      // per column; Calculated for "Lp"
    std::vector<QColor> m_colours;       // per column; invalid for the default text colour
    std::vector<std::string> m_fetched;  // SQL fields fetched per row (columns minus "Lp")
    std::vector<int> m_fetchIndex;       // per column: index into m_fetched, -1 for "Lp"
    bool m_attached = true;
    bool m_frozen = false;
    mutable bool m_failed = false;  // a read failed since the last successful reload
    int m_rowCount = 0;
    mutable std::vector<int64_t> m_keys;  // the first rows' keys, or all of them
    mutable bool m_allKeys = true;
    mutable std::unordered_map<int, Chunk> m_chunks;
    mutable std::list<int> m_lru;  // chunk indexes, most recently used first
};

// The default columns of a grid over `table` for `edition`: "Lp" first where the table has it
// (the row's position in the current order, 1, 2, 3 ...), the fields with their titles, widths,
// alignment and visibility; in editions with a bonus number "A6" is titled "N" and A8..A12 hidden,
// and grids of bets or draws (not the statistics) show only the main numbers and "N": A5 and A7 are
// hidden too, since such rows never fill them.
std::vector<GridColumn> GridColumnsFor(TableId table, const TEdition& edition);

// Attaches the model to the view and applies widths (character widths -> pixels by the font),
// hidden columns, alignment, no word wrap, single row selection, a compact row height, and
// keeps hidden columns hidden after Reload.
void ConfigureGrid(QTableView* view, BazaTableModel* model);
