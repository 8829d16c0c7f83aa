#include "data/bet_key.h"

std::string BetKeySqlExpression() {
    // A NULL field adds nothing; a shift of 64 or more gives 0 in SQLite as in BetKey().
    std::string sql;
    for (int i = 1; i <= kNumberFieldCount; ++i) {
        const std::string field = NumberFieldName(i);
        if (i > 1) sql += " | ";
        if (i == kBetKeyHighField)
            sql += "ifnull(" + field + " << " + std::to_string(kBetKeyHighShift) + ", 0)";
        else
            sql += "ifnull(CASE WHEN " + field + " > 0 THEN 1 << " + field + " END, 0)";
    }
    return sql;
}
