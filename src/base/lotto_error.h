#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// A failure of the core, as a value: what kind of failure, what the program was doing, the file
// or address it concerns, the engine's own words, and what a message may name besides (a line,
// the fault found in the input). The windows turn it into the player's Polish message in one
// place (gui/error_text.h); nothing here is meant for the player's eyes.

enum class ErrorKind {
    DiskFull,    // no room left on the disk (or the file reached its size limit)
    ReadOnly,    // the file or its folder cannot be written
    NotOurFile,  // the file is not one of this program's files
    Damaged,     // the file or input is damaged: a line or a header is not what it must be
    InUse,       // another program holds the file
    TooLarge,    // larger than any file of its kind
    IoError,     // the system refused to open, read or write the file
    Network,     // the address could not be reached or did not answer with the file
    Aborted,     // stopped by the player
    Other,
};

// What the program was doing: the same kind of failure reads differently when opening a
// generator file or when writing a listing.
enum class ErrorTask {
    Database,           // reading or writing the working tables
    OpenDatabase,       // opening the working tables at start
    ImportBets,         // importing bets from a text file
    OpenGeneratorFile,  // reading a generator file into the bet set
    SaveGeneratorFile,  // writing the bet set into a generator file
    ReadHistory,        // reading and checking a history file
    DownloadHistory,    // fetching the history file from its server
    LoadHistory,        // storing the checked draws in the history table
    CreateListingFile,  // creating the text file of a listing
    WriteListing,       // writing a listing into its text file
    StartPrinting,      // starting a printout of a listing
    PrintListing,       // printing a listing
    OpenOutput,         // creating the output of the combinations (a file or the printer)
    WriteOutput,        // writing the combinations
    WriteStatistics,    // writing the rows of a statistic (the line: the draw being processed)
    WriteSimulation,    // writing the results of a simulation run
};

// The particular fault a message names, where a kind alone does not say it.
enum class InputFault {
    None,
    DifferentCounts,  // a line holds another count of numbers than the first, or repeats one
    WrongCount,       // the first line holds too few or too many numbers
    BadData,          // a line without the first line's count of valid numbers
    NoBets,           // no line gives a bet
    BadLine,          // a line fits no layout of the file
    NewerLayout,      // the database file was written by a newer version of the program
    WrongLayout,      // a table or a field of the database file differs from the definitions
    ReadOnlyFile,     // the database file itself cannot be written (not only a write refused)
};

// How the tables of a database file differ from the program's definitions.
enum class LayoutFault {
    None,
    UnknownTable,  // the file holds a table the program does not know
    MissingTable,  // a table is missing
    MissingField,  // a table lacks a field
    UnknownField,  // a table has a field the program does not know
    FieldOrder,    // the fields of a table are in another order
    FieldType,     // a field has another type
    NotRowKey,     // a field that must be the row key is not, or the other way round
};

// The first difference found between a database file and the definitions: which table, which
// field, and what the file has in place of what the program defines. For InputFault::NewerLayout
// `found` and `expected` hold the file's layout version and the newest this program knows.
struct LayoutDifference {
    LayoutFault fault = LayoutFault::None;
    std::string table;
    std::string field;
    std::string found;     // the field's type in the file (may be empty: a type without a name)
    std::string expected;  // the type the definitions give it

    bool operator==(const LayoutDifference&) const = default;
};

struct LottoError {
    ErrorKind kind = ErrorKind::Other;
    ErrorTask task = ErrorTask::Database;
    std::string path;    // the file or the address
    std::string detail;  // the engine's or the system's own words, for the curious; may be empty
    int64_t line = 0;    // 1-based line (or record) of the fault, 0 when none
    InputFault fault = InputFault::None;
    int code = 0;             // the engine's primary result code (database failures)
    LayoutDifference layout;  // InputFault::WrongLayout and NewerLayout: what differs

    // A copy with another task: a database failure met while opening a file, for example.
    LottoError During(ErrorTask other) const {
        LottoError copy = *this;
        copy.task = other;
        return copy;
    }
};

// Short constructors for the common cases.
LottoError MakeError(ErrorKind kind, ErrorTask task, std::string path = {}, std::string detail = {});
LottoError InputError(ErrorTask task, InputFault fault, std::string path = {}, int64_t line = 0);

// English name of a kind, for logs and test output.
const char* ErrorKindName(ErrorKind kind);

// Thrown where a value cannot be returned (grid reads, single edits, work deep inside a long
// command); carries the LottoError. what() is a short English description for logs only.
class LottoFailure : public std::runtime_error {
public:
    explicit LottoFailure(LottoError error);
    const LottoError& Error() const { return m_error; }

private:
    LottoError m_error;
};
