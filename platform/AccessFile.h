#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ravelt {

// The column types of an Access (Jet) table, by the codes the file stores.
enum class JetType : int {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0a,
    Ole = 0x0b,
    Memo = 0x0c,
    ReplicationId = 0x0f,
    Numeric = 0x10,
    Complex = 0x12,
};

// One column of a table of an Access file, as the file declares it.
struct AccessColumn {
    std::string name;  // UTF-8, as spelt in the file
    int type = 0;      // a JetType code; any other code is a type this reader does not know
    int size = 0;      // Text: characters; the others: bytes as stored
    int precision = 0; // Numeric only
    int scale = 0;     // Numeric only
};

struct AccessTable {
    std::string name;
    std::vector<AccessColumn> columns;
    long declaredRows = 0;  // the row count the table's definition holds
};

// One value of a row as the file holds it. Text and Memo come as UTF-8; Binary and OLE
// as their bytes; Boolean as one byte, 1 or 0; Numeric as its exact decimal text; every
// other type as the raw little-endian bytes of its fixed-size field (8 for Currency and
// Date/Time, 16 for a Replication ID), so that the caller converts them itself, exactly.
// 'truncated' marks a long value the reader could not take whole.
struct AccessCell {
    bool null = true;
    bool truncated = false;
    std::string bytes;
};

// Why an Access file cannot be read; the message is for the operator.
class AccessFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An Access file opened for reading only: the file is opened read-only and never written.
// The narrow interface through which the rest of the program reads the suite's .mdb and
// .accdb files, one user table at a time.
class AccessFile {
public:
    // Opens the file. A file that is missing, is not an Access database, is encrypted,
    // or whose size is not a whole number of the format's pages (a truncated copy)
    // raises AccessFileError naming it.
    static std::unique_ptr<AccessFile> open(const std::filesystem::path& file);
    ~AccessFile();
    AccessFile(const AccessFile&) = delete;
    AccessFile& operator=(const AccessFile&) = delete;

    // The user tables (system tables left out), in the order the file lists them.
    const std::vector<AccessTable>& tables() const { return tables_; }

    // Reads every row of the table, in the file's order, handing each to 'row' (one cell
    // per column of the table's description). Returns how many rows were read, which is
    // fewer than declaredRows when pages of the table cannot be read. An unknown table
    // raises AccessFileError.
    long readRows(const std::string& table, const std::function<void(const std::vector<AccessCell>&)>& row);

    const std::filesystem::path& path() const { return path_; }

private:
    struct Handle;
    AccessFile(std::filesystem::path path, std::unique_ptr<Handle> handle);

    std::filesystem::path path_;
    std::unique_ptr<Handle> handle_;
    std::vector<AccessTable> tables_;
};

}
