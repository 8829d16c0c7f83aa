/*
 * Tests how failures become Polish messages for the player. ErrorOf builds a LottoError with
 * MakeError and then sets the line, input fault and engine code; ErrorText renders it. The wording
 * depends on both kind and task, and may include the file or address and the line. The engine's
 * own words never appear. Further tests cover files refused at start for their table layout, the
 * read-only notice at start, failures thrown as exception_ptr, and how SQLite result codes sort
 * into kinds.
 */
#include "gui/error_text.h"

#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <new>
#include <stdexcept>
#include <string>

#include "data/db_error.h"

namespace {

// The path is expected to appear verbatim in the database messages.
const std::string kDatabase = "/dane/Kabrimet/kabrimet.sqlite";
// Engine words carried in every case below: they help a log, never the player.
const std::string kEngineWords = "database or disk is full";

// One expected message. A line of 0 means no line number is shown, and a code of 0 means no engine
// code.
struct Case {
    const char* name;
    ErrorKind kind;
    ErrorTask task;
    std::string path;
    int64_t line;
    InputFault fault;
    int code;
    std::string text;  // the whole message, exactly
};

// Every case passes kEngineWords as the engine text, so every case also checks that those words
// are dropped.
LottoError ErrorOf(const Case& c) {
    LottoError error = MakeError(c.kind, c.task, c.path, kEngineWords);
    error.line = c.line;
    error.fault = c.fault;
    error.code = c.code;
    return error;
}

// Every kind a failure can have, in the tasks that word it, gives its message with the file or
// address and the line; no engine words reach it.
TEST(ErrorText, EachFailureHasItsPolishMessage) {
    using K = ErrorKind;
    using T = ErrorTask;
    using F = InputFault;
    const std::string db = kDatabase;
    // Database-task messages end with this line, which says the tables were left unchanged.
    const std::string tables = "\nTabele pozostały bez zmian.";
    const std::string readError = "Nastąpił błąd odczytu. Dane nie zostały wczytane.";
    const std::string badHistory = "Nastąpił błąd odczytu lub w zbiorze jest niewlaściwa ilość liczb.";
    // For the Database task, Damaged, IoError and Other append the numeric engine code (11, 10 or
    // 1), while DiskFull, ReadOnly and InUse do not. OpenDatabase uses a header with the path and
    // a reason, except that InUse becomes a single line without the path. Imports show "Wiersz nr"
    // only for a nonzero line. Several tasks share the read-error text. Aborted gives its own text
    // even during SaveGeneratorFile.
    const Case cases[] = {
        {"disk full", K::DiskFull, T::Database, db, 0, F::None, SQLITE_FULL,
         "Brak miejsca na dysku: nie udało się zapisać danych w pliku\n" + db + tables},
        {"read-only", K::ReadOnly, T::Database, db, 0, F::None, SQLITE_READONLY,
         "Baza danych jest tylko do odczytu: nie można zapisać zmian w pliku\n" + db + tables},
        {"damaged tables", K::Damaged, T::Database, db, 0, F::None, SQLITE_CORRUPT,
         "Plik bazy danych jest uszkodzony:\n" + db + tables + "\n(kod błędu bazy danych: 11)"},
        {"tables in use", K::InUse, T::Database, db, 0, F::None, SQLITE_BUSY,
         "Baza danych jest zajęta przez inny program:\n" + db + tables},
        {"I/O error", K::IoError, T::Database, db, 0, F::None, SQLITE_IOERR,
         "Błąd odczytu lub zapisu pliku bazy danych:\n" + db + tables + "\n(kod błędu bazy danych: 10)"},
        {"other database failure", K::Other, T::Database, db, 0, F::None, SQLITE_ERROR,
         "Błąd bazy danych w pliku:\n" + db + tables + "\n(kod błędu bazy danych: 1)"},
        {"second copy at start", K::InUse, T::OpenDatabase, db, 0, F::None, SQLITE_BUSY,
         "Baza danych programu jest już używana przez inną kopię programu."},
        {"not our file at start", K::NotOurFile, T::OpenDatabase, db, 0, F::None, SQLITE_NOTADB,
         "Nie można otworzyć bazy danych programu:\n" + db + "\nPlik nie jest bazą danych tego programu."},
        {"damaged at start", K::Damaged, T::OpenDatabase, db, 0, F::None, SQLITE_CORRUPT,
         "Nie można otworzyć bazy danych programu:\n" + db + "\nPlik bazy danych jest uszkodzony."},
        {"new tables on a full disk", K::DiskFull, T::OpenDatabase, db, 0, F::None, SQLITE_FULL,
         "Nie można otworzyć bazy danych programu:\n" + db + "\nBrak miejsca na dysku; zmiany nie zostaną zapisane."},
        {"read-only file, no tables yet", K::ReadOnly, T::OpenDatabase, db, 0, F::ReadOnlyFile, 0,
         "Nie można otworzyć bazy danych programu:\n" + db + "\nNie można utworzyć tabel: plik jest tylko do odczytu."},
        {"no tables written at start", K::ReadOnly, T::OpenDatabase, db, 0, F::None, SQLITE_READONLY,
         "Nie można otworzyć bazy danych programu:\n" + db +
             "\nPlik lub jego folder jest tylko do odczytu; zmiany nie zostaną zapisane."},
        {"unreadable at start", K::IoError, T::OpenDatabase, db, 0, F::None, SQLITE_IOERR,
         "Nie można otworzyć bazy danych programu:\n" + db + "\nBłąd odczytu lub zapisu pliku bazy danych."},
        {"import: different counts", K::Damaged, T::ImportBets, "z.txt", 7, F::DifferentCounts, 0,
         "Różne ilości liczb w wierszach lub powtarzające się liczby! Wiersz nr 7"},
        {"import: wrong count", K::Damaged, T::ImportBets, "z.txt", 0, F::WrongCount, 0, "Błędna ilość liczb!"},
        {"import: bad data", K::Damaged, T::ImportBets, "z.txt", 3, F::BadData, 0, "Niewłaściwie dane! Wiersz nr 3"},
        {"import: no bets", K::Damaged, T::ImportBets, "z.txt", 0, F::NoBets, 0,
         "Żaden wiersz pliku nie zawiera poprawnego zakładu! Sprawdź znak oddzielający liczby."},
        {"import: unreadable", K::IoError, T::ImportBets, "z.txt", 0, F::None, 0, readError},
        {"import: tables full", K::DiskFull, T::ImportBets, db, 0, F::None, SQLITE_FULL, readError},
        {"generator file damaged", K::Damaged, T::OpenGeneratorFile, "a.da3", 0, F::None, 0, readError},
        {"generator file not written", K::IoError, T::SaveGeneratorFile, "a.da3", 0, F::None, 0,
         "Nastąpił błąd zapisu. Dane nie zostały zapisane do pliku."},
        {"history: bad line", K::Damaged, T::ReadHistory, "dl.txt", 2, F::BadLine, 0, badHistory + "\nWiersz 2"},
        {"history: too large", K::TooLarge, T::ReadHistory, "dl.txt", 0, F::None, 0, badHistory},
        {"history not stored", K::Other, T::LoadHistory, db, 0, F::None, 0, readError},
        {"download: network", K::Network, T::DownloadHistory, "http://127.0.0.1:8080/dl.txt", 0, F::None, 0,
         "Błąd pobrania pliku z Internetu.\nhttp://127.0.0.1:8080/dl.txt"},
        {"download: not kept", K::IoError, T::DownloadHistory, "https://www.orvex.pl/dl.txt", 0, F::None, 0,
         "Błąd pobrania pliku z Internetu.\nhttps://www.orvex.pl/dl.txt"},
        {"listing file not created", K::IoError, T::CreateListingFile, "/tmp/l.txt", 0, F::None, 0,
         "Nie można utworzyć pliku /tmp/l.txt."},
        {"listing file not written", K::DiskFull, T::WriteListing, "/tmp/l.txt", 0, F::None, 0,
         "Błąd wejścia/wyjścia: nie można zapisać pliku /tmp/l.txt."},
        {"printout not started", K::IoError, T::StartPrinting, "", 0, F::None, 0,
         "Nie można rozpocząć wydruku na drukarce."},
        {"printout failed", K::IoError, T::PrintListing, "", 0, F::None, 0, "Błąd wejścia/wyjścia podczas wydruku."},
        {"combinations: no output", K::IoError, T::OpenOutput, "x_5.txt", 0, F::None, 0,
         "Błąd otwarcia urządzenia wyjścia!"},
        {"combinations: not written", K::IoError, T::WriteOutput, "x_1.txt", 0, F::None, 0, "Błąd zapisu!"},
        {"statistic row", K::DiskFull, T::WriteStatistics, db, 7, F::None, SQLITE_FULL,
         "Błąd bazodanowy przy 7 rekordzie!\n\rZmniejsz liczbę wyników historycznych."},
        {"simulation rows", K::Other, T::WriteSimulation, db, 0, F::None, 0,
         "Nie udało się zapisać wyników symulacji. Tabele pozostały bez zmian."},
        {"aborted", K::Aborted, T::SaveGeneratorFile, "a.da3", 0, F::None, 0, "Polecenie przerwano."},
    };
    // Each message is compared whole and must not contain the engine words.
    for (const Case& c : cases) {
        const QString text = ErrorText(ErrorOf(c));
        EXPECT_EQ(text.toStdString(), c.text) << c.name;
        EXPECT_FALSE(text.contains(QString::fromStdString(kEngineWords))) << c.name;
    }
}

// A file refused at start for what it holds names the table and the field that differ, or the
// version of the program that wrote it.
TEST(ErrorText, FilesRefusedForTheirTables) {
    using L = LayoutFault;
    // Layout fields run fault, table, field, found value and expected value. For a newer layout
    // the last two are the file's version and the highest the program knows. An empty found type
    // is worded as a type without a name.
    const struct {
        const char* name;
        InputFault fault;
        LayoutDifference layout;
        std::string reason;
    } cases[] = {
        {"newer layout",
         InputFault::NewerLayout,
         {L::None, "", "", "7", "3"},
         "Plik zapisała nowsza wersja programu (układ tabel w wersji 7, ten program zna wersje do 3)."},
        {"unknown table",
         InputFault::WrongLayout,
         {L::UnknownTable, "Klienci", "", "", ""},
         "Plik zawiera tabelę Klienci, której program nie zna."},
        {"missing table",
         InputFault::WrongLayout,
         {L::MissingTable, "TrafT", "", "", ""},
         "W pliku brakuje tabeli TrafT."},
        {"missing field",
         InputFault::WrongLayout,
         {L::MissingField, "LiczbaT", "A2", "", ""},
         "W tabeli LiczbaT brakuje pola A2."},
        {"unknown field",
         InputFault::WrongLayout,
         {L::UnknownField, "WynPorT", "Uwagi", "", ""},
         "Tabela WynPorT ma pole Uwagi, którego program nie zna."},
        {"fields in another order",
         InputFault::WrongLayout,
         {L::FieldOrder, "HistoriaT", "", "", ""},
         "Pola tabeli HistoriaT są w innym porządku niż w programie."},
        {"field of another type",
         InputFault::WrongLayout,
         {L::FieldType, "TrafT", "Id_traf", "TEXT", "INTEGER"},
         "Pole Id_traf w tabeli TrafT ma typ TEXT zamiast INTEGER."},
        {"field without a type",
         InputFault::WrongLayout,
         {L::FieldType, "TrafT", "Ile", "", "INTEGER"},
         "Pole Ile w tabeli TrafT ma typ bez nazwy zamiast INTEGER."},
        {"row key lost",
         InputFault::WrongLayout,
         {L::NotRowKey, "LiczbaT", "rid", "", ""},
         "Pole rid w tabeli LiczbaT nie jest kluczem wiersza."},
    };
    for (const auto& c : cases) {
        LottoError error = InputError(ErrorTask::OpenDatabase, c.fault, kDatabase);
        // A newer layout is given kind NotOurFile and any other layout difference Damaged.
        error.kind = c.fault == InputFault::NewerLayout ? ErrorKind::NotOurFile : ErrorKind::Damaged;
        error.layout = c.layout;
        // Every case shares the opening header and the path, and differs only in its reason.
        EXPECT_EQ(ErrorText(error).toStdString(),
                  "Nie można otworzyć bazy danych programu:\n" + kDatabase + "\n" + c.reason)
            << c.name;
    }
}

// Tables opened for reading only are told at start with the reason: the file itself, a full disk,
// or a first write that was refused.
TEST(ErrorText, ReadOnlyTablesAtStart) {
    const std::string head = "Baza danych programu jest tylko do odczytu:\n" + kDatabase + "\n";
    LottoError file = MakeError(ErrorKind::ReadOnly, ErrorTask::OpenDatabase, kDatabase);
    file.fault = InputFault::ReadOnlyFile;
    // A cause is either the read-only-file fault or an engine error moved to the OpenDatabase task
    // with During. SQLITE_READONLY and SQLITE_CANTOPEN both get the wording about the file or its
    // folder.
    const struct {
        const char* name;
        LottoError cause;
        std::string text;
    } cases[] = {
        {"read-only file", file, head + "Plik jest tylko do odczytu; zmiany nie zostaną zapisane."},
        {"disk full", DbErrorFrom(SQLITE_FULL, kEngineWords, kDatabase).During(ErrorTask::OpenDatabase),
         head + "Brak miejsca na dysku; zmiany nie zostaną zapisane."},
        {"write refused", DbErrorFrom(SQLITE_READONLY, kEngineWords, kDatabase).During(ErrorTask::OpenDatabase),
         head + "Plik lub jego folder jest tylko do odczytu; zmiany nie zostaną zapisane."},
        {"journal not created", DbErrorFrom(SQLITE_CANTOPEN, kEngineWords, kDatabase).During(ErrorTask::OpenDatabase),
         head + "Plik lub jego folder jest tylko do odczytu; zmiany nie zostaną zapisane."},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadOnlyDatabaseText(c.cause).toStdString(), c.text) << c.name;
}

// Whatever a command throws is worded by the same rules: a carried error as itself, a failure of
// the engine as a database failure of the given file, anything else without its English words.
TEST(ErrorText, ThrownFailures) {
    // The same full-disk failure is tested carried as a LottoFailure and raised as a bare
    // SQLite::Exception. The bare one takes its path from the argument passed to ErrorText, so
    // both give the same text.
    const LottoError full = DbErrorFrom(SQLITE_FULL, kEngineWords, kDatabase);
    const std::string fullText =
        "Brak miejsca na dysku: nie udało się zapisać danych w pliku\n" + kDatabase + "\nTabele pozostały bez zmian.";
    // WithDatabasePath attaches the path to the thrown engine failure. Out of memory and any other
    // exception get fixed texts that drop their own words, and no exception at all gives an empty
    // string.
    const struct {
        const char* name;
        std::exception_ptr failure;
        std::string text;
    } cases[] = {
        {"carried error", std::make_exception_ptr(LottoFailure(full)), fullText},
        {"engine failure", std::make_exception_ptr(SQLite::Exception(kEngineWords, SQLITE_FULL)), fullText},
        {"engine failure named by the frame",
         WithDatabasePath(std::make_exception_ptr(SQLite::Exception(kEngineWords, SQLITE_READONLY)), kDatabase),
         "Baza danych jest tylko do odczytu: nie można zapisać zmian w pliku\n" + kDatabase +
             "\nTabele pozostały bez zmian."},
        {"out of memory", std::make_exception_ptr(std::bad_alloc()), "Polecenie nie zostało wykonane: brak pamięci."},
        {"fault of the program", std::make_exception_ptr(std::logic_error(kEngineWords)),
         "Polecenie nie zostało wykonane: nieznany błąd."},
        {"nothing thrown", nullptr, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorText(c.failure, kDatabase).toStdString(), c.text) << c.name;
}

// The engine's result codes sort into kinds; the extended codes count by their primary code.
TEST(ErrorText, EngineCodesSortIntoKinds) {
    // Extended codes such as SQLITE_READONLY_DBMOVED and SQLITE_IOERR_WRITE keep their primary
    // code in the low byte, so they sort with it. SQLITE_NOTADB counts as Damaged here, and
    // SQLITE_CONSTRAINT falls to Other.
    const struct {
        int code;
        ErrorKind kind;
    } cases[] = {
        {SQLITE_FULL, ErrorKind::DiskFull},
        {SQLITE_READONLY, ErrorKind::ReadOnly},
        {SQLITE_READONLY_DBMOVED, ErrorKind::ReadOnly},
        {SQLITE_PERM, ErrorKind::ReadOnly},
        {SQLITE_CORRUPT, ErrorKind::Damaged},
        {SQLITE_NOTADB, ErrorKind::Damaged},
        {SQLITE_BUSY, ErrorKind::InUse},
        {SQLITE_LOCKED, ErrorKind::InUse},
        {SQLITE_IOERR_WRITE, ErrorKind::IoError},
        {SQLITE_CONSTRAINT, ErrorKind::Other},
    };
    for (const auto& c : cases) {
        const LottoError error = DbErrorFrom(c.code, kEngineWords, kDatabase);
        EXPECT_EQ(error.kind, c.kind) << c.code;
        // DbErrorFrom always tags the Database task and keeps the path given to it.
        EXPECT_EQ(error.task, ErrorTask::Database) << c.code;
        EXPECT_EQ(error.path, kDatabase) << c.code;
    }
}

}  // namespace
