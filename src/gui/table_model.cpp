/*
 * Describes how each database table appears as a grid and serves its rows to Qt views on demand.
 * GridColumnsFor merges a table's field definitions with the per-table GridSpec and the edition's
 * bonus changes into a list of GridColumn. BazaTableModel takes that list and first loads its
 * view's row keys, at most kFirstKeys of them, loading the rest only when needed. It then fetches
 * cell values in chunks of kChunkRows rows, held in a small least-recently-used cache. Freeze/Thaw
 * and Detach/Attach stop database reads, and read failures are reported once per load through a
 * queued DatabaseFailed signal. ConfigureGrid prepares a QTableView for the model and keeps column
 * widths and hidden columns across model resets.
 */
#include "gui/table_model.h"

#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "data/db_error.h"
#include "gui/error_text.h"
#include "simulation/money.h"

namespace {

constexpr const char* kLp = "Lp";

// How one grid departs from the table's own field definitions. Unset members keep the field's default.
struct ColumnSpec {
    std::string field;
    std::optional<std::string> title = std::nullopt;  // UTF-8
    // Zero keeps the field's own width, because Apply only takes widths above zero.
    int width = 0;
    std::optional<bool> centred = std::nullopt;
    std::optional<bool> visible = std::nullopt;
};

struct GridSpec {
    TableId table;
    std::vector<ColumnSpec> columns;       // grid order
    std::vector<ColumnSpec> bonusChanges;  // further changes in editions with a bonus number
    // The rows are bets or draws of the game. In an edition with a bonus number such a row fills
    // only the main-number fields and the bonus field, so the grid hides the others.
    bool gameRows = false;
};

// "A1".."A12" in the given order with their default look; "A1".."A<highestShown>" visible.
void AddNumbers(std::vector<ColumnSpec>& out, const std::vector<int>& order, int highestShown) {
    // With highestShown 6, A1..A6 are visible and A7..A12 hidden; the title stays unset, so
    // DefaultColumn's empty number title remains.
    for (int i : order) out.push_back({NumberFieldName(i), std::nullopt, 0, std::nullopt, i <= highestShown});
}

std::vector<int> Ascending() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; }

std::vector<GridSpec> BuildGridSpecs() {
    std::vector<GridSpec> specs;
    {
        // Members in order: table, columns, bonusChanges, gameRows; {{kLp}} is one column that
        // changes nothing but names its field.
        GridSpec g{TableId::Liczba, {{kLp}}, {}, true};
        AddNumbers(g.columns, Ascending(), 6);
        specs.push_back(g);
    }
    {
        // "DataStr" is shown with the title "Data", 10 characters wide, centred and visible.
        GridSpec g{TableId::Historia, {{kLp}, {"DataStr", "Data", 10, true, true}}, {}, true};
        AddNumbers(g.columns, Ascending(), 7);
        specs.push_back(g);
    }
    {
        GridSpec g{TableId::Wynik, {{"Kolejny", "Lp", 6, true, true}}, {}};
        AddNumbers(g.columns, Ascending(), 7);
        g.columns.push_back({"Powtorzenie", "Ilość", 5, true, true});
        g.columns.push_back({"DataStr", "Data", 10, true, true});
        g.columns.push_back({"Opis", "Opis", 16, false, false});
        specs.push_back(g);
    }
    {
        GridSpec g{TableId::WynPor, {{"Kolejny"}}, {}, true};
        // In this grid A8 comes before A7.
        AddNumbers(g.columns, {1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11, 12}, 7);
        g.columns.push_back({"Saldo"});
        g.columns.push_back({"Wygrana"});
        specs.push_back(g);
    }
    {
        // In a bonus edition, bonusChanges hide "Id_traf" and show "Opis" retitled "Trafienie" and
        // 20 characters wide.
        GridSpec g{TableId::Traf, {{"Id_traf", std::nullopt, 6}, {"Ile", std::nullopt, 9}, {"Opis"}}, {}};
        g.bonusChanges = {{"Id_traf", std::nullopt, 0, std::nullopt, false},
                          {"Opis", "Trafienie", 20, std::nullopt, true}};
        specs.push_back(g);
    }
    {
        GridSpec g{TableId::WynTraf, {{"Wynik"}}, {}, true};
        AddNumbers(g.columns, Ascending(), 6);
        g.columns.push_back({"Powtorzenie"});
        g.columns.push_back({"Opis"});
        // A width of 0 keeps whatever width "Opis" already has.
        g.bonusChanges = {{"Powtorzenie", std::nullopt, 0, std::nullopt, false},
                          {"Opis", "Trafienie", 0, std::nullopt, true}};
        specs.push_back(g);
    }
    return specs;
}

const GridSpec* FindGridSpec(TableId table) {
    // The specs are built once, on the first call; the pointers returned stay valid for the rest
    // of the run.
    static const std::vector<GridSpec> specs = BuildGridSpecs();
    for (const auto& s : specs) {
        if (s.table == table) return &s;
    }
    return nullptr;
}

// Returns the first field with that exact name, or null when the table has none.
const FieldDef* FindField(const TableDef& def, const std::string& name) {
    for (const auto& f : def.fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

void Apply(GridColumn& column, const ColumnSpec& custom) {
    if (custom.title) column.title = QString::fromStdString(*custom.title);
    if (custom.width > 0) column.width = custom.width;
    if (custom.centred) column.centred = *custom.centred;
    if (custom.visible) column.visible = *custom.visible;
}

GridColumn DefaultColumn(const FieldDef& field) {
    // A number field is a SmallInt named 'A' followed by a digit, as "A1" or "A12". It gets an
    // empty title, which the bonus rule or a spec may replace.
    const bool number = field.type == FieldType::SmallInt && field.name.size() > 1 && field.name[0] == 'A' &&
                        field.name[1] >= '0' && field.name[1] <= '9';
    return {field.name, number ? QString() : QString::fromStdString(field.title), field.width, field.centred,
            field.visible};
}

// Colours that mark the key and the value columns of some grids.
QColor ColumnColour(TableId table, const std::string& field) {
    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    switch (table) {
        case TableId::Historia:
            if (field == kLp) return green;
            if (field == "DataStr") return red;
            break;
        case TableId::Wynik:
            if (field == "Kolejny") return green;
            if (field == "Powtorzenie" || field == "DataStr" || field == "Opis") return red;
            break;
        case TableId::WynPor:
            if (field == "Kolejny") return green;
            if (field == "Saldo") return red;
            break;
        case TableId::WynTraf:
            if (field == "Wynik") return green;
            if (field == "Powtorzenie") return red;
            break;
        default:
            break;
    }
    // An invalid colour: data() then returns no foreground, and the view's own text colour
    // applies.
    return {};
}

// Money is kept in ten-thousandths; a grid shows it rounded to hundredths, and an amount beyond the
// money range (a damaged or overflowed value) as the error mark, never as a wrong number.
QString FormatCurrency(int64_t tenThousandths) {
    if (!MoneyInRange(tenThousandths)) return QString::fromLatin1(kMoneyErrorMark);
    // Any comma in FormatMoney's text becomes the user's locale decimal point.
    return QString::fromStdString(FormatMoney(tenThousandths)).replace(QLatin1Char(','), QLocale().decimalPoint());
}

}  // namespace

std::vector<GridColumn> GridColumnsFor(TableId table, const TEdition& edition) {
    const TableDef& def = TableDefinition(table);
    std::vector<GridColumn> columns;
    const GridSpec* custom = FindGridSpec(table);
    if (custom) {
        for (const auto& cs : custom->columns) {
            const FieldDef* field = FindField(def, cs.field);
            // A spec that names a field the table lacks is a programming error; it shows when the
            // first grid for that table is built.
            if (!field) throw std::logic_error("grid column without a field: " + cs.field);
            GridColumn column = DefaultColumn(*field);
            Apply(column, cs);
            columns.push_back(column);
        }
    } else {
        for (const auto& field : def.fields) columns.push_back(DefaultColumn(field));
    }
    if (edition.HasBonus()) {
        const int bonusField = kBonusField;
        // For example, DrawSize 5 and MaxMarks 4 give 5, so the loop below hides A6 and above in a
        // gameRows grid, except the bonus field.
        const int mainFields = std::max(edition.DrawSize, edition.MaxMarks);
        for (auto& column : columns) {
            if (column.field == NumberFieldName(bonusField)) column.title = QStringLiteral("N");
            // Any grid in a bonus edition hides A8 and above.
            for (int i = 8; i <= kNumberFieldCount; ++i) {
                if (column.field == NumberFieldName(i)) column.visible = false;
            }
            // Tables without a spec get only the title and hiding above.
            if (!custom) continue;
            // Bets and draws of a bonus game: the main numbers and "N" only (never A5 or A7).
            for (int i = mainFields + 1; custom->gameRows && i <= kNumberFieldCount; ++i) {
                if (i != bonusField && column.field == NumberFieldName(i)) column.visible = false;
            }
            // Bonus changes come last, so they override both the spec and the hiding above, for
            // example making "Opis" visible again.
            for (const auto& change : custom->bonusChanges) {
                if (change.field == column.field) Apply(column, change);
            }
        }
    }
    return columns;
}

BazaTableModel::BazaTableModel(TBaza& baza, TableView view, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_baza(baza), m_view(std::move(view)), m_columns(std::move(columns)) {
    // Builds lists parallel to m_columns: each column's field type, its colour, and its index into
    // m_fetched. A Calculated field is not fetched (index -1). For example, columns [calculated,
    // A1, A2] give m_fetchIndex [-1, 0, 1] and m_fetched [A1, A2].
    const TableDef& def = TableDefinition(m_view.table);
    for (const auto& column : m_columns) {
        const FieldDef* field = FindField(def, column.field);
        if (!field) throw std::logic_error("grid column without a field: " + column.field);
        m_types.push_back(field->type);
        m_colours.push_back(ColumnColour(m_view.table, column.field));
        if (field->type == FieldType::Calculated) {
            m_fetchIndex.push_back(-1);
        } else {
            m_fetchIndex.push_back(static_cast<int>(m_fetched.size()));
            m_fetched.push_back(column.field);
        }
    }
    // LoadKeys makes no database call while the model is detached.
    LoadKeys();
}

BazaTableModel::~BazaTableModel() = default;

// A table model has no child rows; any valid parent gets zero.
int BazaTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rowCount; }

int BazaTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

Qt::ItemFlags BazaTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant BazaTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const auto column = static_cast<size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return CellText(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Alignment(index.column()));
        case Qt::ForegroundRole:
            // Columns without a colour return an empty variant, so the view's own text colour
            // applies.
            return m_colours[column].isValid() ? QVariant(m_colours[column]) : QVariant();
        default:
            return {};
    }
}

QVariant BazaTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return m_columns[static_cast<size_t>(section)].title;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Alignment(section));
    return {};
}

Qt::Alignment BazaTableModel::Alignment(int column) const {
    const auto c = static_cast<size_t>(column);
    if (m_columns[c].centred) return Qt::AlignCenter;
    // The centred setting wins; otherwise amounts and integers are right-aligned and everything
    // else left-aligned.
    if (m_types[c] == FieldType::Currency || m_types[c] == FieldType::Integer) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QString BazaTableModel::CellText(int row, int column) const {
    const int fetchIndex = m_fetchIndex[static_cast<size_t>(column)];
    // Calculated columns show the 1-based row position: row 0 shows "1".
    if (fetchIndex < 0) return QString::number(row + 1);
    // Row r lives in chunk r / kChunkRows, at offset r % kChunkRows within it.
    const Chunk& chunk = ChunkFor(row / kChunkRows);
    const auto& values = chunk.rows[static_cast<size_t>(row % kChunkRows)];
    return Format(column, values[static_cast<size_t>(fetchIndex)]);
}

QString BazaTableModel::Format(int column, const FieldValue& value) const {
    // An empty value (monostate) shows as an empty cell.
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (const auto* text = std::get_if<std::string>(&value)) {
        // A currency field holding anything but an integer is not an amount.
        if (m_types[static_cast<size_t>(column)] == FieldType::Currency) return QString::fromLatin1(kMoneyErrorMark);
        if (m_types[static_cast<size_t>(column)] == FieldType::Date) {
            // Dates are stored as ISO text so that they sort; a grid shows them as "dd.mm.yyyy".
            if (const auto date = FromIsoDate(*text)) return QString::fromStdString(FormatDrawDate(*date));
        }
        return QString::fromStdString(*text);
    }
    // Every other value is an integer.
    const int64_t number = std::get<int64_t>(value);
    if (m_types[static_cast<size_t>(column)] == FieldType::Currency) return FormatCurrency(number);
    return QString::number(number);
}

const BazaTableModel::Chunk& BazaTableModel::ChunkFor(int chunkIndex) const {
    auto found = m_chunks.find(chunkIndex);
    if (found != m_chunks.end()) {
        // splice moves the chunk's entry to the front of the list without invalidating the
        // iterator the chunk keeps.
        m_lru.splice(m_lru.begin(), m_lru, found->second.lru);
        return found->second;
    }
    // The least recently used chunk is evicted before a new one is added, so at most kCachedChunks
    // are held.
    if (m_chunks.size() >= kCachedChunks) {
        m_chunks.erase(m_lru.back());
        m_lru.pop_back();
    }
    const size_t first = static_cast<size_t>(chunkIndex) * kChunkRows;
    // The last chunk holds only the rows left over after the full chunks.
    const size_t count = std::min(static_cast<size_t>(m_rowCount) - first, static_cast<size_t>(kChunkRows));
    // Not cached: an empty placeholder, dropped again at Thaw (frozen) or at the next read (failed).
    static thread_local Chunk blank;
    // The placeholder is reused on each call in this thread; its reference stays valid only until
    // the next uncached read there.
    blank.rows.assign(count, std::vector<FieldValue>(m_fetched.size()));
    if (m_frozen) return blank;
    std::vector<std::vector<FieldValue>> rows;
    try {
        // This may load all remaining keys. If they cannot be had, `known` shrinks and the rows
        // with no key are padded empty below.
        EnsureKeys(first + count);
        // Rows the table lost since the last reload show empty until the owner reloads.
        const size_t known = m_keys.size() > first ? std::min(count, m_keys.size() - first) : 0;
        // The keys from index `first` onward are this chunk's rows, in the view's order.
        rows = m_baza.FetchRows(m_view.table, m_fetched, m_keys.data() + first, known);
    } catch (const std::exception& e) {
        ReportFailure(e);
        return blank;
    }
    m_lru.push_front(chunkIndex);
    Chunk& chunk = m_chunks[chunkIndex];
    chunk.rows = std::move(rows);
    // Rows that FetchRows did not return are padded with empty values, one per fetched field, so
    // every row has the full width.
    chunk.rows.resize(count, std::vector<FieldValue>(m_fetched.size()));
    // The stored list position lets a later hit move the entry, and RefreshRow erase it, without
    // searching.
    chunk.lru = m_lru.begin();
    return chunk;
}

void BazaTableModel::DropCache() {
    m_chunks.clear();
    m_lru.clear();
}

void BazaTableModel::LoadKeys() {
    m_keys.clear();
    // While empty, the key list counts as complete; it counts as partial only when the first batch
    // comes back full.
    m_allKeys = true;
    m_rowCount = 0;
    m_failed = false;
    DropCache();
    // A detached model shows no rows.
    if (!m_attached) return;
    try {
        m_keys = m_baza.FirstRowKeys(m_view, kFirstKeys);
        // Fewer keys than asked for means the first batch holds every key, so no count query is
        // needed.
        if (m_keys.size() < static_cast<size_t>(kFirstKeys)) {
            m_rowCount = static_cast<int>(m_keys.size());
            return;
        }
        m_allKeys = false;
        // Otherwise the rows are counted apart and the count is clamped to int, since Qt counts
        // rows in int; the remaining keys load later through EnsureKeys.
        m_rowCount = static_cast<int>(std::min<int64_t>(m_baza.RowCount(m_view), std::numeric_limits<int>::max()));
    } catch (const std::exception& e) {
        // The grid shows no rows rather than rows it cannot read.
        m_keys.clear();
        m_allKeys = true;
        m_rowCount = 0;
        ReportFailure(e);
    }
}

void BazaTableModel::ReportFailure(const std::exception&) const {
    // m_failed is reset only by LoadKeys, so each load reports at most one failure however many
    // reads fail.
    if (m_failed) return;
    m_failed = true;
    // Called from the handler that caught the failure, so the exception in flight is that failure.
    const QString message = ErrorText(std::current_exception(), m_baza.Path());
    // Queued: the box is shown after the paint or the call that met the failure, not inside it.
    QMetaObject::invokeMethod(
        const_cast<BazaTableModel*>(this),
        [this, text = message] { Q_EMIT const_cast<BazaTableModel*>(this)->DatabaseFailed(text); },
        Qt::QueuedConnection);
}

// Reports whether the loaded keys cover `end` rows. All keys are loaded at most once per load, and
// never while frozen. The result is false when the full list is shorter than `end`, which happens
// when rows vanished since the count was taken.
bool BazaTableModel::EnsureKeys(size_t end) const {
    if (end <= m_keys.size()) return true;
    if (m_allKeys || m_frozen) return false;
    try {
        m_keys = m_baza.RowKeys(m_view);
    } catch (const std::exception& e) {
        ReportFailure(e);
        return false;
    }
    m_allKeys = true;
    return end <= m_keys.size();
}

void BazaTableModel::Reload() {
    if (m_frozen) return;  // Thaw reloads
    // The reset makes the views drop their indexes and read the row count again.
    beginResetModel();
    LoadKeys();
    endResetModel();
}

void BazaTableModel::RefreshRow(int row) {
    if (row < 0 || row >= m_rowCount) return;
    // Dropping the cached chunk makes the next paint fetch the row again, together with the rest
    // of its chunk.
    const auto chunk = m_chunks.find(row / kChunkRows);
    if (chunk != m_chunks.end()) {
        m_lru.erase(chunk->second.lru);
        m_chunks.erase(chunk);
    }
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void BazaTableModel::SetView(TableView view) {
    // The column types and fetched fields were built for one table; only the view's other settings
    // may change.
    if (view.table != m_view.table) throw std::logic_error("a grid's model stays on its table");
    m_view = std::move(view);
    Reload();
}

void BazaTableModel::Detach() {
    beginResetModel();
    // Unlike Reload, this clears the model even while it is frozen.
    m_attached = false;
    LoadKeys();
    endResetModel();
}

// While frozen, uncached chunks show blank and no keys load; nothing is read from the database
// until Thaw.
void BazaTableModel::Freeze() { m_frozen = true; }

void BazaTableModel::Thaw() {
    if (!m_frozen) return;
    m_frozen = false;
    Reload();
}

void BazaTableModel::Attach() {
    m_attached = true;
    Reload();
}

int64_t BazaTableModel::KeyAt(int row) const {
    // Returns -1 for a row out of range or one whose key cannot be loaded.
    if (row < 0 || row >= m_rowCount || !EnsureKeys(static_cast<size_t>(row) + 1)) return -1;
    return m_keys[static_cast<size_t>(row)];
}

int BazaTableModel::RowOfKey(int64_t key) const {
    // A linear search over the loaded keys. When the key is not there and the list is partial, all
    // keys are loaded once and the search repeats.
    auto found = std::find(m_keys.begin(), m_keys.end(), key);
    if (found == m_keys.end() && !m_allKeys) {
        EnsureKeys(m_keys.size() + 1);
        found = std::find(m_keys.begin(), m_keys.end(), key);
    }
    // Keys beyond the row count the view knows are not rows of the grid.
    if (found == m_keys.end() || found - m_keys.begin() >= m_rowCount) return -1;
    return static_cast<int>(found - m_keys.begin());
}

int BazaTableModel::ColumnOf(const std::string& field) const {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field == field) return static_cast<int>(i);
    }
    return -1;
}

void BazaTableModel::SetColumnVisible(const std::string& field, bool visible) {
    const int column = ColumnOf(field);
    // An unknown field is ignored; the signal reaches the view through the connection that
    // ConfigureGrid makes.
    if (column < 0) return;
    m_columns[static_cast<size_t>(column)].visible = visible;
    Q_EMIT ColumnVisibilityChanged(column, visible);
}

QString BazaTableModel::Text(int row, const std::string& field) const {
    const int column = ColumnOf(field);
    if (column < 0 || row < 0 || row >= rowCount()) return {};
    // This reads through the same chunk cache as the grid, so it may fetch from the database.
    return CellText(row, column);
}

namespace {

int ColumnPixels(const QTableView* view, const GridColumn& column) {
    const QFontMetrics body(view->font());
    const QFontMetrics header(view->horizontalHeader()->font());
    // The padding is two spaces plus 4 pixels. With a 7-pixel '0' and a 3-pixel space, padding is
    // 10 and a width of 10 gives 80 pixels.
    const int padding = 2 * body.horizontalAdvance(QLatin1Char(' ')) + 4;
    const int byWidth = column.width * body.horizontalAdvance(QLatin1Char('0')) + padding;
    const int byTitle = header.horizontalAdvance(column.title) + padding;
    // The column takes the wider of its data width and its header title.
    return std::max(byWidth, byTitle);
}

// Widths and hidden columns from the model's column list; a model reset forgets them in the header.
void ApplyColumns(QTableView* view, const BazaTableModel* model, const std::vector<int>& keptWidths) {
    const auto& columns = model->Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const int c = static_cast<int>(i);
        // An entry of 0, kept for a hidden column or when nothing was kept, falls back to the
        // computed width.
        const int width = i < keptWidths.size() && keptWidths[i] > 0 ? keptWidths[i] : ColumnPixels(view, columns[i]);
        view->setColumnWidth(c, width);
        view->setColumnHidden(c, !columns[i].visible);
    }
}

}  // namespace

void ConfigureGrid(QTableView* view, BazaTableModel* model) {
    // Rows of fixed height, set before the model arrives so that the row header never visits every row:
    // a long table then opens at once.
    QHeaderView* rows = view->verticalHeader();
    // The minimum is lowered so that it does not push the default height above the font height.
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(QFontMetrics(view->font()).height() + 4);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(false);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting is off, so rows keep the order the model gives them.
    view->setSortingEnabled(false);
    view->setCornerButtonEnabled(false);
    view->setModel(model);
    ApplyColumns(view, model, {});

    QObject::connect(model, &BazaTableModel::ColumnVisibilityChanged, view,
                     [view](int column, bool visible) { view->setColumnHidden(column, !visible); });
    // Keep the user's column widths and the hidden columns over a reload.
    auto kept = std::make_shared<std::vector<int>>();
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, view, [view, model, kept]() {
        kept->assign(model->Columns().size(), 0);
        for (size_t i = 0; i < kept->size(); ++i) {
            const int c = static_cast<int>(i);
            // Hidden columns keep 0, so they get a computed width when the model next shows them.
            if (!view->isColumnHidden(c)) (*kept)[i] = view->columnWidth(c);
        }
    });
    // After the reset the kept widths are applied again, and the model's own visibility decides
    // which columns are hidden.
    QObject::connect(model, &QAbstractItemModel::modelReset, view,
                     [view, model, kept]() { ApplyColumns(view, model, *kept); });
}
