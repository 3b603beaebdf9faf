#include "app/ImportMdbCommand.h"

#include "app/ArgumentError.h"
#include "platform/AccessImport.h"
#include "platform/PlainText.h"
#include "platform/StoreCatalog.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace ravelt {

namespace {

namespace fs = std::filesystem;

std::string counted(long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::vector<std::string> tableList(const std::string* value)
{
    std::vector<std::string> names;
    if (!value)
        return names;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = value->find(',', from);
        const std::string name = trimBlanks(value->substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (name.empty())
            throw ArgumentError("--tables: un nome di tabella è vuoto");
        names.push_back(name);
        if (comma == std::string::npos)
            return names;
        from = comma + 1;
    }
}

void printSummary(const AccessImportSummary& s, std::ostream& out)
{
    long rows = 0;
    for (const auto& t : s.tables)
        rows += t.rows;
    out << s.source.string() << " -> " << s.store << (s.replaced ? " (sostituito)" : "") << ": "
        << counted(static_cast<long>(s.tables.size()), "tabella", "tabelle") << ", " << counted(rows, "riga", "righe") << "\n";
    for (const auto& t : s.tables) {
        out << "  " << t.name << ": " << counted(t.rows, "riga", "righe") << "; campi:";
        bool first = true;
        for (const auto& [type, n] : t.columnsByType) {
            out << (first ? " " : ", ") << n << " " << type;
            first = false;
        }
        out << "\n";
    }
    for (const auto& n : s.notes)
        out << "  controllo: " << n << "\n";
    for (const auto& l : s.losses)
        out << "  NON IMPORTATO: " << l << "\n";
}

}

// The checks come first, over every source, so that a command naming one good file and
// one bad one writes nothing at all; the stores are then written one after the other.
int commandImportMdb(const ParsedArguments& args, const CommandStreams& io, ProgramState&)
{
    AccessImport::Options options;
    options.replace = args.flag("replace");
    options.tables = tableList(args.value("tables"));
    const fs::path folder = fs::current_path();
    const StoreLocation where = StoreLocation::of(folder);

    std::vector<fs::path> files;
    for (const auto& source : args.operands) {
        const auto found = AccessImport::sourcesOf(source);
        files.insert(files.end(), found.begin(), found.end());
    }
    std::vector<std::string> seen;
    for (const auto& f : files) {
        const std::string store = AccessImport::storeNameOf(f);
        if (std::find_if(seen.begin(), seen.end(), [&](const std::string& s) { return lowerAscii(s) == lowerAscii(store); }) != seen.end())
            throw std::runtime_error("Due sorgenti diventerebbero lo stesso archivio " + store + ": nessun archivio è stato scritto");
        seen.push_back(store);
    }
    AccessImport import(where, options);
    std::vector<std::string> found;
    for (const auto& f : files) {
        const auto access = AccessFile::open(f);
        bool any = false;
        for (const auto& t : access->tables()) {
            found.push_back(lowerAscii(t.name));
            any = any || import.wanted(t.name);
        }
        if (any && !options.replace && storeExists(where, AccessImport::storeNameOf(f)))
            throw std::runtime_error("L'archivio " + AccessImport::storeNameOf(f) +
                                     " esiste già: nessun archivio è stato scritto (con --replace si sostituiscono interi)");
    }
    for (const auto& t : options.tables)
        if (std::find(found.begin(), found.end(), lowerAscii(t)) == found.end())
            throw ArgumentError("--tables: nessuna sorgente ha la tabella " + t);

    bool lost = false;
    long written = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& f : files) {
        AccessImportSummary summary;
        import.importFile(f, summary);
        if (!summary.written)
            continue;
        printSummary(summary, io.out);
        ++written;
        lost = lost || !summary.losses.empty();
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    io.out << "Importati " << counted(written, "file", "file") << " in "
           << (where.onServer() ? "archivi del server " + where.serverLabel() : "archivi della cartella " + folder.string()) << " ("
           << ms << " ms)" << (lost ? "; qualcosa non è stato importato (vedi sopra)" : "") << "\n";
    return lost ? 1 : 0;
}

}
