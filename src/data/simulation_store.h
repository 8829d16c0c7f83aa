#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/number_row.h"

class TBaza;

// The tables of the simulation: the draws to compare the bets with (WynPorT, with the money of
// the last run in "Saldo" and "Wygrana"), the hit totals (TrafT) and the listed bets that hit
// (WynTrafT). The writes of a run go inside the caller's TBaza::RunInTransaction; engine
// failures throw DbFailure unless a function says otherwise.
class SimulationStore {
public:
    // Appends draws to WynPorT, "Kolejny" continuing the table's count of rows.
    static void AppendDraws(TBaza& baza, const std::vector<NumberRow>& draws);
    // Empties TrafT and WynTrafT.
    static void EmptyHitTables(TBaza& baza);

    // Before a run: empties TrafT and WynTrafT, clears the money of every draw and drops the
    // indexes of WynTrafT, which FinishRun builds once after the rows are in (faster than keeping
    // them up to date).
    static void StartRun(TBaza& baza);
    static void FinishRun(TBaza& baza);

    // "Saldo" and "Wygrana" of a draw (money in ten-thousandths; nothing writes an empty field).
    class MoneyWriter {
    public:
        explicit MoneyWriter(TBaza& baza);
        ~MoneyWriter();
        MoneyWriter(const MoneyWriter&) = delete;
        MoneyWriter& operator=(const MoneyWriter&) = delete;

        // True when the draw's row took the values.
        bool Set(int64_t drawKey, std::optional<int64_t> balance, std::optional<int64_t> result);

    private:
        struct Statement;
        TBaza& m_baza;
        std::unique_ptr<Statement> m_statement;
    };

    // A listed bet of WynTrafT.
    struct HitRow {
        int64_t sequence = 0;               // "Kolejny"
        int64_t draw = 0;                   // "Wynik": the draw's position
        NumberRow numbers;                  // the bet's copied numbers; 0 writes an empty field
        int64_t rank = 0;                   // "Powtorzenie"
        const std::string* text = nullptr;  // "Opis", empty field when null; must outlive Insert
    };

    // Appends listed bets, a full batch of kBatchRows in one statement or one row.
    class HitWriter {
    public:
        static constexpr size_t kBatchRows = 64;

        explicit HitWriter(TBaza& baza);
        ~HitWriter();
        HitWriter(const HitWriter&) = delete;
        HitWriter& operator=(const HitWriter&) = delete;

        // True when the rows were stored.
        bool Insert(const HitRow* rows, size_t count);

    private:
        struct Statements;
        std::unique_ptr<Statements> m_statements;
    };

    // A row of TrafT.
    struct HitTotal {
        int id = 0;                       // "Id_traf"
        int64_t count = 0;                // "Ile"
        std::optional<std::string> text;  // "Opis"
    };
    // Appends the totals in their order; false (stopping there) when a row could not be stored.
    static bool WriteHitTotals(TBaza& baza, const std::vector<HitTotal>& totals);
};
