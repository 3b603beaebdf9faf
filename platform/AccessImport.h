#pragma once
#include "platform/AccessFile.h"
#include "platform/Database.h"
#include "platform/StoreLocation.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ravelt {

// How one column of an Access table is kept in a store.
struct ColumnPlan {
    enum class Conversion {
        None,        // not carried: a type without a mapping
        Whole,       // Byte, Integer, Long Integer: the number
        Boolean,     // Yes/No: -1 for yes, 0 for no, as the engine gives them
        Amount,      // Currency: the scaled 64-bit integer, exactly
        Floating,    // Single, Double
        DateText,    // Date/Time: "yyyy-mm-dd hh:mm:ss"
        DateYmd,     // Date/Time where the catalogue wants the suite's yyyymmdd text
        Text,        // Text, Memo, Numeric (its exact decimal text): the text
        Guid,        // Replication ID: "{...}"
        Bytes,       // OLE object, Binary: the bytes
    };

    AccessColumn source;
    Conversion conversion = Conversion::None;
    FieldDef field;       // the store's field; unused when not carried
    std::string reason;   // not carried: why

    bool carried() const { return conversion != Conversion::None; }
    // The declared type as the store shows it: "TEXT(40)", "SMALLINT", "BLOB", ...
    std::string declared() const;
};

// The mapping of one Jet column to the store: a pure rule, the same for every table.
ColumnPlan planColumn(const AccessColumn& column);

// The Jet type's name as the engine's own Italian interface names it ("Intero lungo").
std::string jetTypeName(int jetType);

// Checks the planned columns of a table of a known store against the fields its catalogue
// declares, and returns a line for each difference, for the summary. Where the meaning
// is certain the plan is changed to what the program expects, and the line says so: a
// Date/Time where the catalogue has an 8-character text becomes yyyymmdd text, a Byte or
// Integer where it has a 32-bit integer is declared INTEGER. Any other difference (a
// missing field, an amount kept as Double, a number where text is expected) is reported
// and left as the file has it: converting it could change what it says.
std::vector<std::string> checkAgainstCatalogue(const std::string& table, std::vector<ColumnPlan>& plan,
                                               const std::vector<FieldDef>& catalogue);

// What the import of one Access file found and did, filled as it goes.
struct AccessImportSummary {
    struct Table {
        std::string name;
        long rows = 0;
        std::map<std::string, int> columnsByType;  // "Intero lungo -> INTEGER": how many
    };
    std::filesystem::path source;
    std::string store;           // "Fatture.mdb"
    std::vector<Table> tables;   // the tables written, in the file's order
    std::vector<std::string> notes;   // catalogue checks and conversions
    std::vector<std::string> losses;  // what could not be carried, with the reason
    bool replaced = false;       // a store of that name was there and is now replaced
    bool written = false;        // the store was written (committed)
};

// Brings the tables of the suite's Access files into the stores of a working folder. The
// Access file is only read. Every table of X.mdb (or X.accdb) becomes the table of the
// same name in the store X.mdb: the SQLite file X.sqlite of the folder, or the store's
// schema on the folder's server.
//
// The store is written whole or not at all: on files it is built in a private folder
// beside the target and then put in place with AtomicFile (a rename); on a server in one
// transaction. A store that exists is refused unless 'replace'. A file that cannot be
// read, or a table whose pages cannot all be read, raises AccessFileError and nothing is
// written. A value that cannot be carried (a date outside the years 100 to 9999, a memo
// too long to read whole) is written as Null and named in summary.losses, as is a
// column of a type without a mapping, which is left out. A Date/Time converted to the
// suite's yyyymmdd text keeps its date; a time of day it held is named there as lost.
class AccessImport {
public:
    struct Options {
        bool replace = false;
        std::vector<std::string> tables;  // only these tables (by name, any letter case); empty: every one
    };

    AccessImport(StoreLocation where, Options options);

    // The Access files a source names: the file itself, or the .mdb and .accdb files of a
    // folder in the order of their names. A folder without any raises AccessFileError.
    static std::vector<std::filesystem::path> sourcesOf(const std::filesystem::path& source);
    // The store an Access file becomes: its name with the extension .mdb.
    static std::string storeNameOf(const std::filesystem::path& file);

    // True when the table is among those asked for.
    bool wanted(const std::string& table) const;

    // Imports one file; see the class. A file without any of the tables asked for is left
    // alone: no store is written for it (summary.written stays false). 'summary' is filled as the import goes, so that a
    // caller sees what was found after a failure too.
    void importFile(const std::filesystem::path& file, AccessImportSummary& summary);

private:
    void writeStore(AccessFile& file, const std::vector<AccessTable>& tables, std::vector<std::vector<ColumnPlan>>& plans,
                    Database& db, AccessImportSummary& summary);

    StoreLocation where_;
    Options options_;
};

}
