#include "platform/AccessFile.h"

#include <mdbtools.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace ravelt {

namespace {

namespace fs = std::filesystem;

// The most a Text or Memo value may take once converted to UTF-8. A longer memo is read
// cut short and marked truncated, never passed on as if whole.
constexpr std::size_t BindSize = 1 << 20;

// What the first bytes of a file say it is.
enum class Signature { Jet, Encrypted, Other };

// A Jet or ACE database starts with a page whose bytes 4 to 18 name the engine; a file
// encrypted with a password is a compound document (the container the newer versions
// put an encrypted database in), which this reader cannot open.
Signature signatureOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char head[32] = {};
    in.read(head, sizeof head);
    const std::string bytes(head, static_cast<std::size_t>(in.gcount()));
    static const std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (bytes.compare(0, compound.size(), compound) == 0)
        return Signature::Encrypted;
    if (bytes.size() >= 19 && (bytes.compare(4, 15, "Standard Jet DB") == 0 || bytes.compare(4, 15, "Standard ACE DB") == 0))
        return Signature::Jet;
    return Signature::Other;
}

std::string fileName(const fs::path& p)
{
    return p.string();
}

// The length a memo or OLE field's 12-byte header gives its value, in bytes as stored;
// the two top bits are flags.
std::size_t longValueLength(const MdbHandle* mdb, const MdbColumn* col)
{
    if (col->cur_value_len < 4)
        return 0;
    const unsigned char* p = mdb->pg_buf + col->cur_value_start;
    return (static_cast<std::size_t>(p[0]) | static_cast<std::size_t>(p[1]) << 8 | static_cast<std::size_t>(p[2]) << 16 |
            static_cast<std::size_t>(p[3] & 0x3f) << 24);
}

// The rows of a table that can be read, counted. The library skips a row on a page it
// cannot read and goes on, so a count below the one the table's definition holds is
// the sign of pages lost.
long readableRows(MdbTableDef* t)
{
    mdb_rewind_table(t);
    long n = 0;
    while (mdb_fetch_row(t))
        ++n;
    return n;
}

}

struct AccessFile::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

AccessFile::AccessFile(fs::path path, std::unique_ptr<Handle> handle) : path_(std::move(path)), handle_(std::move(handle)) {}

AccessFile::~AccessFile() = default;

// Opens with MDB_NOFLAGS, never MDB_WRITABLE: the library then opens the file for reading
// only. The file's signature is checked first, so that a file of another kind gets a
// message of its own instead of whatever the library would make of it; then its size,
// as the library reads a truncated file's missing pages as if they were empty.
std::unique_ptr<AccessFile> AccessFile::open(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        throw AccessFileError("Il file " + fileName(file) + " non esiste o non è un file");
    const auto size = fs::file_size(file, ec);
    if (ec)
        throw AccessFileError("Impossibile leggere " + fileName(file) + ": " + ec.message());
    switch (signatureOf(file)) {
    case Signature::Encrypted:
        throw AccessFileError("Il file " + fileName(file) + " è un archivio Access cifrato con una password: non si può leggere; "
                              "lo si salvi senza cifratura con Access e si ripeta l'importazione");
    case Signature::Other:
        throw AccessFileError("Il file " + fileName(file) + " non è un archivio Access (.mdb o .accdb)");
    case Signature::Jet: break;
    }
    auto handle = std::make_unique<Handle>();
    handle->mdb = mdb_open(file.c_str(), MDB_NOFLAGS);
    if (!handle->mdb)
        throw AccessFileError("Il file " + fileName(file) + " non si apre come archivio Access: è danneggiato o di una versione sconosciuta");
    MdbHandle* mdb = handle->mdb;
    const auto page = static_cast<std::uintmax_t>(mdb->fmt->pg_size);
    if (page == 0 || size % page != 0 || size < 2 * page)
        throw AccessFileError("Il file " + fileName(file) + " è danneggiato: la sua lunghezza (" + std::to_string(size) +
                              " byte) non è un numero intero di pagine da " + std::to_string(page) + " byte (file troncato?)");
    mdb_set_bind_size(mdb, BindSize);
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        throw AccessFileError("Il file " + fileName(file) + " è danneggiato: l'elenco delle sue tabelle non si legge");
    // The catalogue is read from the system table of objects, row by row: a table whose
    // row sits on a page that is not there would be missing from it without a word.
    if (MdbTableDef* objects = mdb_read_table_by_name(mdb, const_cast<gchar*>("MSysObjects"), MDB_TABLE)) {
        const bool columns = mdb_read_columns(objects) != nullptr;
        const long read = columns ? readableRows(objects) : 0;
        const long declared = static_cast<long>(objects->num_rows);
        mdb_free_tabledef(objects);
        if (read < declared)
            throw AccessFileError("Il file " + fileName(file) + " è danneggiato: dell'elenco dei suoi oggetti si leggono " +
                                  std::to_string(read) + " righe su " + std::to_string(declared) + " (pagine illeggibili)");
    } else {
        throw AccessFileError("Il file " + fileName(file) + " è danneggiato: l'elenco dei suoi oggetti non si legge");
    }
    std::unique_ptr<AccessFile> af(new AccessFile(file, std::move(handle)));
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry))
            continue;
        MdbTableDef* t = mdb_read_table(entry);
        if (!t)
            throw AccessFileError("Il file " + fileName(file) + " è danneggiato: la tabella " + entry->object_name + " non si legge");
        if (!mdb_read_columns(t)) {
            mdb_free_tabledef(t);
            throw AccessFileError("Il file " + fileName(file) + " è danneggiato: i campi della tabella " +
                                  std::string(entry->object_name) + " non si leggono");
        }
        AccessTable table{t->name, {}, static_cast<long>(t->num_rows)};
        for (unsigned c = 0; c < t->num_cols; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
            AccessColumn ac{col->name, col->col_type, col->col_size, col->col_prec, col->col_scale};
            // Jet 4 and later keep text as UTF-16: two bytes a character.
            if (col->col_type == MDB_TEXT && !IS_JET3(mdb))
                ac.size = col->col_size / 2;
            table.columns.push_back(std::move(ac));
        }
        mdb_free_tabledef(t);
        af->tables_.push_back(std::move(table));
    }
    return af;
}

// Binds every column to a buffer of its own and reads row by row with mdb_fetch_row.
// The fixed-size values are taken as raw bytes from the row on the page the library
// has just read (the column's cur_value_start and cur_value_len), so that amounts and
// dates never pass through the library's text conversions; a zero length there is a
// Null. Text and Memo come from the bound buffer, converted to UTF-8 by the library;
// OLE objects and long binaries are read whole with mdb_ole_read_full.
long AccessFile::readRows(const std::string& name, const std::function<void(const std::vector<AccessCell>&)>& row)
{
    MdbHandle* mdb = handle_->mdb;
    MdbTableDef* t = mdb_read_table_by_name(mdb, const_cast<gchar*>(name.c_str()), MDB_TABLE);
    if (!t)
        throw AccessFileError("Il file " + fileName(path_) + " non ha la tabella " + name);
    struct TableGuard {
        MdbTableDef* t;
        std::vector<char*> buffers;
        ~TableGuard()
        {
            for (char* b : buffers)
                std::free(b);
            mdb_free_tabledef(t);
        }
    } guard{t, {}};
    if (!mdb_read_columns(t))
        throw AccessFileError("Il file " + fileName(path_) + " è danneggiato: i campi della tabella " + name + " non si leggono");
    mdb_rewind_table(t);
    const unsigned n = t->num_cols;
    std::vector<int> lengths(n, 0);
    for (unsigned c = 0; c < n; ++c) {
        char* b = static_cast<char*>(std::calloc(BindSize, 1));
        if (!b)
            throw AccessFileError("Memoria insufficiente per leggere la tabella " + name);
        guard.buffers.push_back(b);
        mdb_bind_column(t, static_cast<int>(c) + 1, b, &lengths[c]);
    }
    std::vector<AccessCell> cells(n);
    long rows = 0;
    while (mdb_fetch_row(t)) {
        // The raw values are taken while the row's page is the one in the page buffer,
        // before an OLE object's pages are read into it.
        for (int pass = 0; pass < 2; ++pass) {
            for (unsigned c = 0; c < n; ++c) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
                if ((col->col_type == MDB_OLE) != (pass == 1))
                    continue;
                AccessCell& cell = cells[c];
                cell = AccessCell{};
                const char* bound = guard.buffers[c];
                switch (col->col_type) {
                case MDB_BOOL:
                    cell.null = false;
                    cell.bytes.assign(1, bound[0] == '1' ? '\1' : '\0');
                    break;
                case MDB_TEXT:
                case MDB_MEMO:
                    if (col->cur_value_len == 0)
                        break;
                    cell.null = false;
                    cell.bytes.assign(bound, std::strlen(bound));
                    // A memo whose header gives a length but whose text came empty sits
                    // on pages that could not be read.
                    cell.truncated = cell.bytes.size() + 1 >= BindSize ||
                                     (col->col_type == MDB_MEMO && cell.bytes.empty() && longValueLength(mdb, col) > 0);
                    break;
                case MDB_OLE: {
                    if (col->cur_value_len == 0)
                        break;
                    cell.null = false;
                    const std::size_t expected = longValueLength(mdb, col);
                    std::size_t size = 0;
                    void* data = mdb_ole_read_full(mdb, col, &size);
                    if (data) {
                        cell.bytes.assign(static_cast<const char*>(data), size);
                        g_free(data);
                    }
                    cell.truncated = cell.bytes.size() != expected;
                    break;
                }
                case MDB_NUMERIC: {
                    if (col->cur_value_len == 0)
                        break;
                    cell.null = false;
                    char* text = mdb_numeric_to_string(mdb, col->cur_value_start, col->col_scale, col->col_prec);
                    if (text) {
                        cell.bytes = text;
                        g_free(text);
                    }
                    break;
                }
                default:
                    if (col->cur_value_len == 0)
                        break;
                    cell.null = false;
                    cell.bytes.assign(reinterpret_cast<const char*>(mdb->pg_buf) + col->cur_value_start,
                                      static_cast<std::size_t>(col->cur_value_len));
                    break;
                }
            }
        }
        row(cells);
        ++rows;
    }
    return rows;
}

}
