/*
 * Turns failures into Polish messages for the player. The exception_ptr overload rethrows the
 * exception and sorts it: a LottoFailure gives up its LottoError, and a SQLite exception is
 * converted by DbErrorFrom with a path that defaults to the edition's database file in the program
 * directory. Lack of memory, or anything else, gets a fixed text. ErrorText for a LottoError picks
 * a text by task, handing database, opening, import and history-file failures to the helpers
 * above. ReadOnlyDatabaseText explains why the tables open read-only.
 */
#include "gui/error_text.h"

#include <SQLiteCpp/Exception.h>

#include <new>

#include "app/edition.h"
#include "data/baza.h"
#include "data/db_error.h"

namespace {

QString Path(const LottoError& error) { return QString::fromStdString(error.path); }

// A failure of the working tables: what happened, the file, and that nothing was changed.
QString DatabaseText(const LottoError& error) {
    QString text;
    // Damaged and NotOurFile share one text here; every kind without a case, Other among them,
    // gets the generic line.
    switch (error.kind) {
        case ErrorKind::DiskFull:
            text = QStringLiteral("Brak miejsca na dysku: nie udało się zapisać danych w pliku\n");
            break;
        case ErrorKind::ReadOnly:
            text = QStringLiteral("Baza danych jest tylko do odczytu: nie można zapisać zmian w pliku\n");
            break;
        case ErrorKind::Damaged:
        case ErrorKind::NotOurFile:
            text = QStringLiteral("Plik bazy danych jest uszkodzony:\n");
            break;
        case ErrorKind::InUse:
            text = QStringLiteral("Baza danych jest zajęta przez inny program:\n");
            break;
        case ErrorKind::IoError:
            text = QStringLiteral("Błąd odczytu lub zapisu pliku bazy danych:\n");
            break;
        default:
            text = QStringLiteral("Błąd bazy danych w pliku:\n");
            break;
    }
    text += Path(error) + QStringLiteral("\nTabele pozostały bez zmian.");
    // The engine's code tells a helper what the kind alone does not; its English words stay out.
    const bool telling =
        error.kind == ErrorKind::Other || error.kind == ErrorKind::IoError || error.kind == ErrorKind::Damaged;
    // The code is added only for these three kinds and only when it is non-zero, on its own line
    // after the reassurance.
    if (telling && error.code != 0) text += QStringLiteral("\n(kod błędu bazy danych: %1)").arg(error.code);
    return text;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// How the tables of the file differ from the program's, naming the table and the field.
QString LayoutText(const LayoutDifference& d) {
    switch (d.fault) {
        case LayoutFault::UnknownTable:
            return QStringLiteral("Plik zawiera tabelę %1, której program nie zna.").arg(Q(d.table));
        case LayoutFault::MissingTable:
            return QStringLiteral("W pliku brakuje tabeli %1.").arg(Q(d.table));
        case LayoutFault::MissingField:
            return QStringLiteral("W tabeli %1 brakuje pola %2.").arg(Q(d.table), Q(d.field));
        case LayoutFault::UnknownField:
            return QStringLiteral("Tabela %1 ma pole %2, którego program nie zna.").arg(Q(d.table), Q(d.field));
        case LayoutFault::FieldOrder:
            return QStringLiteral("Pola tabeli %1 są w innym porządku niż w programie.").arg(Q(d.table));
        case LayoutFault::FieldType:
            return QStringLiteral("Pole %1 w tabeli %2 ma typ %3 zamiast %4.")
                .arg(Q(d.field), Q(d.table), d.found.empty() ? QStringLiteral("bez nazwy") : Q(d.found), Q(d.expected));
        case LayoutFault::NotRowKey:
            return QStringLiteral("Pole %1 w tabeli %2 nie jest kluczem wiersza.").arg(Q(d.field), Q(d.table));
        case LayoutFault::None:
            break;
    }
    // None, or any value without a case, falls through to the generic damaged-file sentence.
    return QStringLiteral("Plik bazy danych jest uszkodzony.");
}

// Why the tables could not be opened at start: what the file holds, or what the engine met.
QString OpenReason(const LottoError& error) {
    // A layout or read-only fault found by the program takes precedence; only without one does the
    // engine's kind choose the sentence, with a read/write failure as the default.
    switch (error.fault) {
        case InputFault::NewerLayout:
            return QStringLiteral(
                       "Plik zapisała nowsza wersja programu (układ tabel w wersji %1, ten program zna "
                       "wersje do %2).")
                .arg(Q(error.layout.found), Q(error.layout.expected));
        case InputFault::WrongLayout:
            return LayoutText(error.layout);
        case InputFault::ReadOnlyFile:
            return QStringLiteral("Nie można utworzyć tabel: plik jest tylko do odczytu.");
        default:
            break;
    }
    switch (error.kind) {
        case ErrorKind::NotOurFile:
            return QStringLiteral("Plik nie jest bazą danych tego programu.");
        case ErrorKind::Damaged:
            return QStringLiteral("Plik bazy danych jest uszkodzony.");
        case ErrorKind::DiskFull:
            return QStringLiteral("Brak miejsca na dysku; zmiany nie zostaną zapisane.");
        case ErrorKind::ReadOnly:
            return QStringLiteral("Plik lub jego folder jest tylko do odczytu; zmiany nie zostaną zapisane.");
        default:
            return QStringLiteral("Błąd odczytu lub zapisu pliku bazy danych.");
    }
}

QString OpenDatabaseText(const LottoError& error) {
    // InUse gets one sentence without the path or a reason; every other failure names the file,
    // then gives the reason on the next line.
    if (error.kind == ErrorKind::InUse)
        return QStringLiteral("Baza danych programu jest już używana przez inną kopię programu.");
    return QStringLiteral("Nie można otworzyć bazy danych programu:\n") + Path(error) + QLatin1Char('\n') +
           OpenReason(error);
}

// Shared by unknown import faults, OpenGeneratorFile and LoadHistory.
const QString kReadError = QStringLiteral("Nastąpił błąd odczytu. Dane nie zostały wczytane.");

QString ImportText(const LottoError& error) {
    switch (error.fault) {
        case InputFault::DifferentCounts:
            return QStringLiteral("Różne ilości liczb w wierszach lub powtarzające się liczby! Wiersz nr ") +
                   QString::number(error.line);
        case InputFault::WrongCount:
            return QStringLiteral("Błędna ilość liczb!");
        case InputFault::BadData:
            return QStringLiteral("Niewłaściwie dane! Wiersz nr ") + QString::number(error.line);
        case InputFault::NoBets:
            return QStringLiteral(
                "Żaden wiersz pliku nie zawiera poprawnego zakładu! Sprawdź znak oddzielający liczby.");
        default:
            return kReadError;
    }
}

QString HistoryFileText(const LottoError& error) {
    QString text = QStringLiteral("Nastąpił błąd odczytu lub w zbiorze jest niewlaściwa ilość liczb.");
    // A line of 0 or less means no line is known, so the line sentence is left out.
    if (error.line > 0) text += QStringLiteral("\nWiersz %1").arg(error.line);
    return text;
}

}  // namespace

QString ErrorText(const LottoError& error) {
    // Checked before the task, so an interrupted command of any task shows the same text.
    if (error.kind == ErrorKind::Aborted) return QStringLiteral("Polecenie przerwano.");
    switch (error.task) {
        case ErrorTask::Database:
            return DatabaseText(error);
        case ErrorTask::OpenDatabase:
            return OpenDatabaseText(error);
        case ErrorTask::ImportBets:
            return ImportText(error);
        case ErrorTask::OpenGeneratorFile:
        case ErrorTask::LoadHistory:
            return kReadError;
        case ErrorTask::SaveGeneratorFile:
            return QStringLiteral("Nastąpił błąd zapisu. Dane nie zostały zapisane do pliku.");
        case ErrorTask::ReadHistory:
            return HistoryFileText(error);
        case ErrorTask::DownloadHistory:
            // Whatever stopped it (no answer, an error page, a file that cannot be kept), the player
            // can only try again later or check the address.
            return QStringLiteral("Błąd pobrania pliku z Internetu.\n") + Path(error);
        case ErrorTask::CreateListingFile:
            return QStringLiteral("Nie można utworzyć pliku %1.").arg(Path(error));
        case ErrorTask::WriteListing:
            return QStringLiteral("Błąd wejścia/wyjścia: nie można zapisać pliku %1.").arg(Path(error));
        case ErrorTask::StartPrinting:
            return QStringLiteral("Nie można rozpocząć wydruku na drukarce.");
        case ErrorTask::PrintListing:
            return QStringLiteral("Błąd wejścia/wyjścia podczas wydruku.");
        case ErrorTask::OpenOutput:
            return QStringLiteral("Błąd otwarcia urządzenia wyjścia!");
        case ErrorTask::WriteOutput:
            return QStringLiteral("Błąd zapisu!");
        case ErrorTask::WriteSimulation:
            return QStringLiteral("Nie udało się zapisać wyników symulacji. Tabele pozostały bez zmian.");
        case ErrorTask::WriteStatistics:
            // Here error.line carries the number of the failing record.
            return QStringLiteral("Błąd bazodanowy przy %1 rekordzie!\n\rZmniejsz liczbę wyników historycznych.")
                .arg(error.line);
    }
    // Reached only by a task value without a case.
    return QStringLiteral("Polecenie nie zostało wykonane: nieznany błąd.");
}

QString ReadOnlyDatabaseText(const LottoError& cause) {
    QString reason;
    // A ReadOnlyFile fault is checked before a full disk; every other cause is explained as a
    // read-only file or folder.
    if (cause.fault == InputFault::ReadOnlyFile)
        reason = QStringLiteral("Plik jest tylko do odczytu; zmiany nie zostaną zapisane.");
    else if (cause.kind == ErrorKind::DiskFull)
        reason = QStringLiteral("Brak miejsca na dysku; zmiany nie zostaną zapisane.");
    else
        reason = QStringLiteral("Plik lub jego folder jest tylko do odczytu; zmiany nie zostaną zapisane.");
    return QStringLiteral("Baza danych programu jest tylko do odczytu:\n") + Path(cause) + QLatin1Char('\n') + reason;
}

QString ErrorText(const std::exception_ptr& error, const std::string& databasePath) {
    // An empty pointer gives an empty string.
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const LottoFailure& e) {
        return ErrorText(e.Error());
    } catch (const SQLite::Exception& e) {
        // Without a path from the caller, the message names the edition's database file in the
        // program directory.
        const std::string path =
            databasePath.empty() ? ProgramDirectory() + "/" + Edition().DatabaseFileName : databasePath;
        return ErrorText(DbErrorFrom(e, path));
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Polecenie nie zostało wykonane: brak pamięci.");
    } catch (...) {
        // A fault of the program itself: its English words mean nothing to the player.
        return QStringLiteral("Polecenie nie zostało wykonane: nieznany błąd.");
    }
}
