/*
 * Replays a run the slow way: draws in order, and every bet in order within each draw, so hits
 * come out sorted by draw and then by bet. Hit counts add up across draws. Without the bonus
 * number, each balance is rebuilt from those running counts times each hit level's value, minus
 * all stakes so far. With it, each bet's class prize minus its price is added to a running saldo.
 * Result is each balance minus the one before, and min and max follow the balances from draw 1.
 */
#pragma once

// The simulation as its rules state it, step by step and slowly: every bet field against
// every draw field, money as doubles (the stored amounts read back as zł) with each term converted to ten-thousandths
// as it is added. Tests compare the fast run with it.

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/edition.h"
#include "data/number_row.h"
#include "simulation/money.h"
#include "simulation/prices.h"
#include "simulation/win_count_table.h"

// draw counts from 1, bet is the 0-based position in the bet list, and index is the hit count or
// the bonus class.
struct ReferenceHit {
    int64_t draw;
    size_t bet;
    int index;
    bool operator==(const ReferenceHit&) const = default;
};

struct ReferenceRun {
    std::vector<ReferenceHit> hits;
    std::vector<std::optional<Money>> balance;  // per draw
    std::vector<std::optional<Money>> result;
    std::vector<int64_t> hitCounts;
    Money min = 0, max = 0;
    int64_t minStep = 0, maxStep = 0;
};

inline Money ToUnits(double amount) { return static_cast<Money>(std::nearbyint(amount * 10000.0)); }

inline ReferenceRun RunReference(const TEdition& e, const Prices& prices, int m, int L, int threshold,
                                 const std::vector<NumberRow>& bets, const std::vector<NumberRow>& draws) {
    ReferenceRun run;
    const bool bonus = e.HasBonus();
    // At least eleven entries are needed, since bonus classes reach 2·4+1+1 = 10.
    run.hitCounts.assign(static_cast<size_t>(std::max(e.PoolSize, 10) + 1), 0);
    const int64_t B = static_cast<int64_t>(bets.size());
    // value(h) in doubles, as the rules define it.
    auto value = [&](int h) -> double {
        double v = 0;
        // From DrawSize marks up, h hits pay WinCount wins of each degree 1..DrawSize-2. Below
        // that they pay one prize, PrizeAmounts[m - h]; e.g. 5 marks pay [0] for 5 hits and [2]
        // for 3.
        if (m >= e.DrawSize) {
            if (h < 3 || h > e.DrawSize) return 0;
            for (int d = 1; d <= e.DrawSize - 2; ++d)
                v += WinCount(e, m, h, d) * MoneyToDouble(prices.PrizeAmounts[d - 1]);
        } else if (h >= 3 && h <= m) {
            v = MoneyToDouble(prices.PrizeAmounts[m - h]);
        }
        return v;
    };
    auto classPrize = [&](int c) -> double {
        switch (c) {
            case 10:
                return MoneyToDouble(prices.PrizeAmounts[0]);
            case 9:
                return MoneyToDouble(prices.PrizeAmounts[1]);
            case 8:
                return MoneyToDouble(prices.PrizeAmounts[2]);
            case 7:
                return MoneyToDouble(prices.PrizeAmounts[3]);
            case 2:
            case 4:
            case 6:
                return MoneyToDouble(prices.PrizeAmounts[4]);
            default:
                return 0;
        }
    };
    // Without the bonus number, bets under five marks only count hits.
    const bool money = bonus || m >= 5;
    // Bets from DrawSize marks up pay BetPrices[m - DrawSize]; e.g. 7 marks against six-number
    // draws take BetPrices[1].
    const double price =
        bonus || m < e.DrawSize ? MoneyToDouble(prices.BetPrices[0]) : MoneyToDouble(prices.BetPrices[m - e.DrawSize]);
    Money saldo = 0;
    for (size_t k = 1; k <= draws.size(); ++k) {
        const NumberRow& draw = draws[k - 1];
        Money drawResult = 0;
        for (size_t b = 0; b < bets.size(); ++b) {
            const NumberRow& bet = bets[b];
            const int fi = bonus ? 4 : m, fj = bonus ? 4 : L;
            int h = 0;
            for (int i = 0; i < fi; ++i)
                for (int j = 0; j < fj; ++j) h += bet.a[i] != 0 && bet.a[i] == draw.a[j];
            int index = h;
            if (bonus) {
                // For example, 4 hits with the bonus give class 10, 0 hits with it give 2, and 2
                // hits without it give 5.
                index = 2 * h + 1 + (bet.a[5] != 0 && bet.a[5] == draw.a[5]);
                ++run.hitCounts[index];
                drawResult += ToUnits(classPrize(index)) - ToUnits(price);
            } else if (h >= 1) {
                ++run.hitCounts[h];
            }
            if (index > threshold) run.hits.push_back({static_cast<int64_t>(k), b, index});
        }
        if (!money) {
            run.balance.push_back(std::nullopt);
            run.result.push_back(std::nullopt);
            continue;
        }
        Money balance = 0;
        if (bonus) {
            saldo += drawResult;
            balance = saldo;
        } else {
            // For example, ten bets at 2 zł without hits, after draw 3, give -10·2·3 zł = -600000.
            for (int h = 1; h <= e.PoolSize; ++h) balance += ToUnits(value(h) * static_cast<double>(run.hitCounts[h]));
            balance -= ToUnits(static_cast<double>(B) * price * static_cast<double>(k));
        }
        const Money previous = k == 1 ? 0 : *run.balance.back();
        run.balance.push_back(balance);
        run.result.push_back(balance - previous);
        // Draw 1 seeds both extremes; later ties keep the earlier step.
        if (k == 1 || run.min > balance) run.min = balance, run.minStep = static_cast<int64_t>(k);
        if (k == 1 || run.max < balance) run.max = balance, run.maxStep = static_cast<int64_t>(k);
    }
    return run;
}
