#include "platform/AccessImport.h"

#include "platform/AtomicFile.h"
#include "platform/BulkInsert.h"
#include "platform/JetValues.h"
#include "platform/PlainText.h"
#include "platform/SqlQuote.h"
#include "platform/StoreCatalog.h"
#include "platform/StoredValue.h"
#include "platform/StoreSchema.h"

#include <algorithm>
#include <stdexcept>
#include <stdlib.h>

namespace ravelt {

namespace {

namespace fs = std::filesystem;
using Conversion = ColumnPlan::Conversion;

bool sameName(const std::string& a, const std::string& b)
{
    return lowerAscii(a) == lowerAscii(b);
}

std::string withSize(const char* type, int size)
{
    return size > 0 ? std::string(type) + "(" + std::to_string(size) + ")" : std::string(type);
}

// Where a loss is counted: the same reason in the same field is one line of the summary,
// with how many records and the first of them.
struct LossKey {
    std::string table, field, reason;
    auto operator<=>(const LossKey&) const = default;
};
struct LossCount {
    long records = 0;
    long first = 0;
};

// Converts one cell by its column's plan. Returns false, with the reason, for a value
// that cannot be carried; 'out' is then Null.
bool convertCell(const AccessCell& cell, const ColumnPlan& plan, Value& out, std::string& why)
{
    out = Value();
    if (cell.null)
        return true;
    if (cell.truncated) {
        why = "valore troppo lungo per essere letto intero";
        return false;
    }
    switch (plan.conversion) {
    case Conversion::None: return true;
    case Conversion::Boolean: out = Value(static_cast<std::int64_t>(cell.bytes == std::string(1, '\1') ? -1 : 0)); return true;
    case Conversion::Whole:
        if (const auto v = jetWhole(cell.bytes, plan.source.type == static_cast<int>(JetType::Byte))) {
            out = Value(static_cast<std::int64_t>(*v));
            return true;
        }
        break;
    case Conversion::Amount:
        if (const auto v = jetCurrency(cell.bytes)) {
            out = Value(*v);
            return true;
        }
        break;
    case Conversion::Floating:
        if (const auto v = jetFloating(cell.bytes)) {
            out = Value(*v);
            return true;
        }
        break;
    case Conversion::DateText:
    case Conversion::DateYmd: {
        const auto v = jetDateText(cell.bytes);
        if (!v) {
            why = "data fuori dagli anni da 100 a 9999";
            return false;
        }
        if (plan.conversion == Conversion::DateText) {
            out = Value(*v);
            return true;
        }
        out = Value(v->substr(0, 4) + v->substr(5, 2) + v->substr(8, 2));
        if (v->substr(11) != "00:00:00") {
            why = "l'ora del giorno non entra nel testo aaaammgg (si è tenuta la sola data)";
            return false;
        }
        return true;
    }
    case Conversion::Text: out = Value(cell.bytes); return true;
    case Conversion::Guid: {
        const auto v = jetGuidText(cell.bytes);
        if (!v)
            break;
        out = Value(*v);
        return true;
    }
    case Conversion::Bytes: out = Value(Value::Unreadable{.field = plan.field.name, .kind = Value::Unreadable::Kind::Blob, .bytes = cell.bytes}); return true;
    }
    why = "valore di " + std::to_string(cell.bytes.size()) + " byte, non della lunghezza del tipo";
    return false;
}

// A private folder beside the target for building a store, taken away with everything
// in it when the import ends, whether it succeeded or not.
class BuildFolder {
public:
    explicit BuildFolder(const fs::path& beside)
    {
        std::string pattern = (beside / ".ravelt-import-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("Impossibile scrivere nella cartella " + beside.string());
        path_ = pattern;
    }
    ~BuildFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    BuildFolder(const BuildFolder&) = delete;
    BuildFolder& operator=(const BuildFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Refuses to put a new file in place of a store that has a journal beside it: the
// journal belongs to the old file, and the engine would play it back into the new one at
// its next opening. It is there while another workstation writes to the store, or after
// a write that was cut off, and in both cases the store is not ours to replace.
void refuseWithJournal(const fs::path& store)
{
    for (const char* suffix : {"-journal", "-wal"}) {
        fs::path journal = store;
        journal += suffix;
        std::error_code ec;
        if (fs::exists(journal, ec) || ec)
            throw std::runtime_error("L'archivio " + store.string() + " ha accanto " + journal.filename().string() +
                                     ": è in uso da un'altra postazione o una sua scrittura si è interrotta; non è stato sostituito");
    }
}

}

std::string ColumnPlan::declared() const
{
    if (!carried())
        return {};
    if (field.binary)
        return "BLOB";
    return field.type == FieldType::Text ? withSize("TEXT", field.size) : declaredTypeName(field.type);
}

std::string jetTypeName(int jetType)
{
    switch (static_cast<JetType>(jetType)) {
    case JetType::Boolean: return "Sì/No";
    case JetType::Byte: return "Byte";
    case JetType::Integer: return "Intero";
    case JetType::Long: return "Intero lungo";
    case JetType::Currency: return "Valuta";
    case JetType::Single: return "Precisione singola";
    case JetType::Double: return "Precisione doppia";
    case JetType::DateTime: return "Data/ora";
    case JetType::Binary: return "Binario";
    case JetType::Text: return "Testo";
    case JetType::Ole: return "Oggetto OLE";
    case JetType::Memo: return "Memo";
    case JetType::ReplicationId: return "ID replica";
    case JetType::Numeric: return "Decimale";
    case JetType::Complex: return "Complesso (allegato o più valori)";
    }
    return "tipo sconosciuto " + std::to_string(jetType);
}

ColumnPlan planColumn(const AccessColumn& column)
{
    ColumnPlan p;
    p.source = column;
    p.field.name = column.name;
    auto as = [&](Conversion c, FieldType t, int size = 0) {
        p.conversion = c;
        p.field.type = t;
        p.field.size = size;
    };
    switch (static_cast<JetType>(column.type)) {
    case JetType::Boolean: as(Conversion::Boolean, FieldType::Integer); break;
    case JetType::Byte:
    case JetType::Integer: as(Conversion::Whole, FieldType::Integer); break;
    case JetType::Long: as(Conversion::Whole, FieldType::Long); break;
    case JetType::Currency: as(Conversion::Amount, FieldType::Currency); break;
    case JetType::Single:
    case JetType::Double: as(Conversion::Floating, FieldType::Double); break;
    case JetType::DateTime: as(Conversion::DateText, FieldType::Text, 19); break;
    case JetType::Text: as(Conversion::Text, FieldType::Text, column.size); break;
    case JetType::Memo:
    case JetType::Numeric: as(Conversion::Text, FieldType::Text); break;
    case JetType::ReplicationId: as(Conversion::Guid, FieldType::Text, 38); break;
    case JetType::Ole:
    case JetType::Binary:
        as(Conversion::Bytes, FieldType::Double);
        p.field.binary = true;
        break;
    case JetType::Complex:
        p.reason = "i campi complessi (allegati, più valori) non hanno un corrispondente negli archivi";
        break;
    default: p.reason = "tipo di campo sconosciuto (codice " + std::to_string(column.type) + ")"; break;
    }
    return p;
}

std::vector<std::string> checkAgainstCatalogue(const std::string& table, std::vector<ColumnPlan>& plan,
                                               const std::vector<FieldDef>& catalogue)
{
    std::vector<std::string> notes;
    for (const FieldDef& want : catalogue) {
        const std::string where = "tabella " + table + ", campo " + want.name + ": ";
        const std::string expected = want.type == FieldType::Text ? withSize("TEXT", want.size) : declaredTypeName(want.type);
        auto it = std::find_if(plan.begin(), plan.end(), [&](const ColumnPlan& p) { return sameName(p.source.name, want.name); });
        if (it == plan.end()) {
            notes.push_back(where + "manca (il programma lo legge come " + expected + ")");
            continue;
        }
        ColumnPlan& p = *it;
        if (!p.carried())
            continue;
        const auto jet = static_cast<JetType>(p.source.type);
        const std::string found = jetTypeName(p.source.type) + " (" + p.declared() + ")";
        if (want.type == FieldType::Text && jet == JetType::DateTime && want.size == 8) {
            p.conversion = Conversion::DateYmd;
            p.field.size = 8;
            notes.push_back(where + "è " + jetTypeName(p.source.type) + ", il programma si aspetta il testo aaaammgg: convertito in " +
                            expected);
            continue;
        }
        if (want.type == FieldType::Long && (jet == JetType::Byte || jet == JetType::Integer)) {
            p.field.type = FieldType::Long;
            notes.push_back(where + "è " + found + ", il programma lo legge come INTEGER: dichiarato INTEGER");
            continue;
        }
        bool fits = false;
        switch (want.type) {
        case FieldType::Text: fits = p.field.type == FieldType::Text && !p.field.binary && jet != JetType::DateTime; break;
        case FieldType::Integer: fits = jet == JetType::Byte || jet == JetType::Integer || jet == JetType::Boolean; break;
        case FieldType::Long: fits = jet == JetType::Long; break;
        case FieldType::Currency: fits = jet == JetType::Currency; break;
        case FieldType::Double: fits = jet == JetType::Single || jet == JetType::Double; break;
        }
        if (!fits)
            notes.push_back(where + "è " + found + ", il programma si aspetta " + expected + ": lasciato com'è");
    }
    return notes;
}

AccessImport::AccessImport(StoreLocation where, Options options) : where_(std::move(where)), options_(std::move(options)) {}

std::vector<fs::path> AccessImport::sourcesOf(const fs::path& source)
{
    std::error_code ec;
    if (!fs::is_directory(source, ec))
        return {source};
    std::vector<fs::path> files;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = lowerAscii(it->path().extension().string());
        std::error_code typeError;
        if ((ext == ".mdb" || ext == ".accdb") && fs::is_regular_file(it->path(), typeError))
            files.push_back(it->path());
    }
    if (ec)
        throw AccessFileError("Impossibile leggere la cartella " + source.string() + ": " + ec.message());
    if (files.empty())
        throw AccessFileError("La cartella " + source.string() + " non contiene archivi Access (nessun file .mdb o .accdb)");
    std::sort(files.begin(), files.end());
    return files;
}

std::string AccessImport::storeNameOf(const fs::path& file)
{
    return file.stem().string() + ".mdb";
}

bool AccessImport::wanted(const std::string& table) const
{
    return options_.tables.empty() ||
           std::any_of(options_.tables.begin(), options_.tables.end(), [&](const std::string& t) { return sameName(t, table); });
}

// Everything that can be told from the file is checked before a store is made: the file
// opens, the tables asked for are there, the store's place is free (unless replacing).
// The rows are then read and written table by table; a table whose rows are fewer than
// its definition declares has pages that cannot be read, and fails the whole import.
void AccessImport::importFile(const fs::path& file, AccessImportSummary& summary)
{
    summary = AccessImportSummary{};
    summary.source = file;
    summary.store = storeNameOf(file);
    auto access = AccessFile::open(file);
    std::vector<AccessTable> tables;
    std::vector<std::vector<ColumnPlan>> plans;
    for (const auto& t : access->tables()) {
        if (!wanted(t.name))
            continue;
        tables.push_back(t);
        std::vector<ColumnPlan> plan;
        for (const auto& c : t.columns) {
            plan.push_back(planColumn(c));
            if (!plan.back().carried())
                summary.losses.push_back("tabella " + t.name + ", campo " + c.name + " (" + jetTypeName(c.type) +
                                         "): non importato, " + plan.back().reason);
        }
        if (const auto* catalogue = catalogueFields(summary.store, t.name)) {
            const auto notes = checkAgainstCatalogue(t.name, plan, *catalogue);
            summary.notes.insert(summary.notes.end(), notes.begin(), notes.end());
        }
        plans.push_back(std::move(plan));
    }
    if (tables.empty() && !options_.tables.empty())
        return;
    const bool there = storeExists(where_, summary.store);
    if (there && !options_.replace)
        throw std::runtime_error("L'archivio " + summary.store + " esiste già: non è stato toccato (con --replace lo si sostituisce intero)");
    summary.replaced = there;

    if (where_.onServer()) {
        auto db = there ? Database::ReplaceDatabase(where_, summary.store) : Database::CreateDatabase(where_, summary.store);
        if (!db->inTransaction())
            db->BeginTrans();
        try {
            writeStore(*access, tables, plans, *db, summary);
            db->CommitTrans();
        } catch (...) {
            db->Rollback();
            throw;
        }
        addMissingIndexes(*db);
        db->Close();
        summary.written = true;
        return;
    }

    BuildFolder build(where_.folder());
    {
        auto db = Database::CreateDatabase(StoreLocation::files(build.path()), summary.store);
        if (!db->inTransaction())
            db->BeginTrans();
        writeStore(*access, tables, plans, *db, summary);
        db->CommitTrans();
        addMissingIndexes(*db);
        db->Close();
    }
    const std::string bytes = readFileBytes(storePath(build.path(), summary.store));
    if (!options_.replace && storeExists(where_, summary.store))
        throw std::runtime_error("L'archivio " + summary.store + " è stato creato da un altro mentre si importava: non è stato toccato");
    refuseWithJournal(storePath(where_.folder(), summary.store));
    AtomicFile out(storePath(where_.folder(), summary.store));
    out.write(bytes);
    out.commit();
    summary.written = true;
}

void AccessImport::writeStore(AccessFile& file, const std::vector<AccessTable>& tables, std::vector<std::vector<ColumnPlan>>& plans,
                              Database& db, AccessImportSummary& summary)
{
    std::map<LossKey, LossCount> losses;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const AccessTable& table = tables[t];
        const std::vector<ColumnPlan>& plan = plans[t];
        TableDef def = Database::CreateTableDef(table.name);
        std::vector<std::string> columns;
        std::vector<std::size_t> carried;
        AccessImportSummary::Table done{table.name, 0, {}};
        for (std::size_t c = 0; c < plan.size(); ++c) {
            if (!plan[c].carried())
                continue;
            def.append(plan[c].field);
            columns.push_back(sqlIdentifier(plan[c].field.name));
            carried.push_back(c);
            const std::string declared = plan[c].declared();
            ++done.columnsByType[jetTypeName(plan[c].source.type) + " -> " + declared.substr(0, declared.find('('))];
        }
        if (columns.empty()) {
            summary.losses.push_back("tabella " + table.name + ": nessun campo si può importare, la tabella non è stata creata");
            continue;
        }
        db.AppendTableDef(def);
        BulkInsert insert(db, sqlIdentifier(table.name), columns);
        std::vector<Value> row(columns.size());
        std::string why;
        const long read = file.readRows(table.name, [&](const std::vector<AccessCell>& cells) {
            ++done.rows;
            for (std::size_t i = 0; i < carried.size(); ++i) {
                const ColumnPlan& p = plan[carried[i]];
                if (!convertCell(cells[carried[i]], p, row[i], why)) {
                    LossCount& n = losses[LossKey{table.name, p.source.name, why}];
                    if (n.records++ == 0)
                        n.first = done.rows;
                }
            }
            insert.insert(row);
        });
        if (read < table.declaredRows)
            throw AccessFileError("Il file " + file.path().string() + " è danneggiato: della tabella " + table.name + " si leggono " +
                                  std::to_string(read) + " record su " + std::to_string(table.declaredRows) +
                                  " (pagine illeggibili); nessun archivio è stato scritto");
        summary.tables.push_back(std::move(done));
    }
    for (const auto& [key, n] : losses)
        summary.losses.push_back("tabella " + key.table + ", campo " + key.field + ": " + key.reason + " (" + std::to_string(n.records) +
                                 (n.records == 1 ? " record, il " : " record, dal ") + std::to_string(n.first) + "°)");
}

}
