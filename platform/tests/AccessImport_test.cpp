#include "platform/AccessImport.h"

#include "platform/AtomicFile.h"
#include "platform/Database.h"
#include "platform/JetValues.h"
#include "platform/Recordset.h"
#include "platform/SqlQuote.h"
#include "platform/StoreCatalog.h"
#include "platform/StoreSchema.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

using namespace ravelt;
using ravelt::testing::TempFolder;
using ravelt::testing::fileNames;
namespace fs = std::filesystem;

namespace {

// The Access files nobody here wrote, beside the repository.
const fs::path Samples = RAVELT_MDB_SAMPLES;

#define REQUIRE_SAMPLE(name)                                                                  \
    if (!fs::exists(Samples / name))                                                          \
    GTEST_SKIP() << "manca il file di prova " << (Samples / name).string()

std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string h;
    for (unsigned char c : bytes) {
        h += digits[c >> 4];
        h += digits[c & 15];
    }
    return h;
}

std::string bytesOf(std::initializer_list<int> b)
{
    std::string s;
    for (int x : b)
        s += static_cast<char>(x);
    return s;
}

std::string doubleBytes(double d)
{
    std::string s(8, '\0');
    std::memcpy(s.data(), &d, 8);
    return s;
}

// One field of mdb-export's CSV: Null (printed as the null marker, unquoted) or text.
struct CsvField {
    bool null = false;
    bool quoted = false;
    std::string text;
};

// What mdb-export prints for a table, read as CSV: fields quoted with doubled quotes
// inside (a quoted field may hold line ends), rows ending with "\n". The header row is
// left out.
std::vector<std::vector<CsvField>> mdbExport(const fs::path& file, const std::string& table)
{
    const std::string cmd = "mdb-export -H -0 NULL -b hex -T '%Y-%m-%d %H:%M:%S' '" + file.string() + "' '" + table + "'";
    FILE* p = popen(cmd.c_str(), "r");
    EXPECT_NE(p, nullptr);
    std::string out;
    char buf[65536];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << cmd;
    std::vector<std::vector<CsvField>> rows;
    std::vector<CsvField> row;
    std::size_t i = 0;
    while (i < out.size()) {
        CsvField f;
        if (out[i] == '"') {
            f.quoted = true;
            for (++i; i < out.size(); ++i) {
                if (out[i] == '"') {
                    if (i + 1 < out.size() && out[i + 1] == '"') {
                        f.text += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                f.text += out[i];
            }
        } else {
            while (i < out.size() && out[i] != ',' && out[i] != '\n')
                f.text += out[i++];
            f.null = f.text == "NULL";
        }
        row.push_back(f);
        if (i < out.size() && out[i] == ',') {
            ++i;
            continue;
        }
        ++i;
        rows.push_back(std::move(row));
        row.clear();
    }
    return rows;
}

// Compares every value of every table of the store with what mdb-export prints for the
// Access file, field by field in the file's order, by the store's declared type.
// Returns how many values were compared.
long compareWithMdbExport(const fs::path& access, const fs::path& folder, const std::string& store)
{
    auto af = AccessFile::open(access);
    auto db = Database::OpenDatabase(StoreLocation::files(folder), store);
    long compared = 0;
    for (const auto& table : af->tables()) {
        SCOPED_TRACE("tabella " + table.name);
        const auto expected = mdbExport(access, table.name);
        auto rs = db->OpenRecordset("SELECT * FROM " + sqlIdentifier(table.name));
        std::size_t r = 0;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext(), ++r) {
            EXPECT_LT(r, expected.size());
            if (r >= expected.size())
                break;
            EXPECT_EQ(static_cast<int>(expected[r].size()), rs->fieldCount());
            for (int c = 0; c < rs->fieldCount(); ++c) {
                SCOPED_TRACE("record " + std::to_string(r + 1) + ", campo " + rs->fieldName(c));
                const CsvField& want = expected[r][c];
                const Value got = rs->Fields(c);
                const int type = table.columns[c].type;
                ++compared;
                if (want.null) {
                    EXPECT_TRUE(got.isNull());
                    continue;
                }
                EXPECT_FALSE(got.isNull());
                if (got.isNull())
                    continue;
                switch (static_cast<JetType>(type)) {
                case JetType::Currency:
                    EXPECT_EQ(got.toCurrency(), *Currency::parse(want.text));
                    break;
                case JetType::Single:
                    EXPECT_EQ(static_cast<float>(got.toDouble()), std::strtof(want.text.c_str(), nullptr));
                    break;
                case JetType::Double:
                    EXPECT_NEAR(got.toDouble(), std::strtod(want.text.c_str(), nullptr), std::fabs(got.toDouble()) * 1e-14);
                    break;
                case JetType::Boolean:
                    EXPECT_EQ(got.toInt(), want.text == "1" ? -1 : 0);
                    break;
                case JetType::Byte:
                case JetType::Integer:
                case JetType::Long:
                    EXPECT_EQ(std::to_string(got.toInt()), want.text);
                    break;
                case JetType::Ole:
                case JetType::Binary:
                    EXPECT_TRUE(got.isUnreadable());
                    if (got.isUnreadable()) {
                        EXPECT_EQ(hex(got.unreadable().bytes), want.text);
                    }
                    break;
                default:
                    EXPECT_EQ(got.toText(), want.text);
                    break;
                }
            }
        }
        EXPECT_EQ(r, expected.size());
    }
    return compared;
}

struct FileStamp {
    std::string bytes;
    struct timespec mtime;
};

FileStamp stampOf(const fs::path& file)
{
    struct stat st {};
    stat(file.c_str(), &st);
    return {readFileBytes(file), st.st_mtim};
}

void expectUnchanged(const FileStamp& before, const fs::path& file)
{
    const FileStamp after = stampOf(file);
    EXPECT_TRUE(before.bytes == after.bytes) << file << " è cambiato";
    EXPECT_EQ(before.mtime.tv_sec, after.mtime.tv_sec);
    EXPECT_EQ(before.mtime.tv_nsec, after.mtime.tv_nsec);
}

}

// The day count of a Date/Time over the whole range the engine allows, negative values
// with their forward-counting fraction among them, and the values outside it.
TEST(JetValues, DatesFromDayCounts)
{
    const struct {
        double days;
        const char* text;  // nullptr: not a date
    } cases[] = {
        {0.0, "1899-12-30 00:00:00"},
        {1.5, "1899-12-31 12:00:00"},
        {-1.25, "1899-12-29 06:00:00"},
        {-0.5, "1899-12-30 12:00:00"},
        {2.0 + 0.75, "1900-01-01 18:00:00"},
        {60.0, "1900-02-28 00:00:00"},
        {61.0, "1900-03-01 00:00:00"},
        {36526.0, "2000-01-01 00:00:00"},
        {-657434.0, "0100-01-01 00:00:00"},
        {-36522.0, "1800-01-01 00:00:00"},
        {-328717.0, "0999-12-31 00:00:00"},
        {-463126.0 - 0.75, "0632-01-01 18:00:00"},
        {2958465.0 + 86399.0 / 86400.0, "9999-12-31 23:59:59"},
        {45000.0 + (12 * 3600 + 0.123) / 86400.0, "2023-03-15 12:00:00.123"},
        {1.0 - 0.1 / 86400000.0, "1899-12-31 00:00:00"},
        {2958466.0, nullptr},
        {-657435.0, nullptr},
        {NAN, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        const auto got = jetDateText(doubleBytes(c.days));
        if (!c.text)
            EXPECT_FALSE(got.has_value());
        else
            EXPECT_EQ(got.value_or("(nessuna)"), c.text);
    }
    EXPECT_FALSE(jetDateText(std::string(7, '\0')).has_value());
}

TEST(JetValues, FixedSizeFields)
{
    EXPECT_EQ(jetCurrency(bytesOf({0x10, 0x27, 0, 0, 0, 0, 0, 0}))->units(), 10000);
    EXPECT_EQ(jetCurrency(std::string(8, '\xff'))->units(), -1);
    EXPECT_EQ(jetCurrency(bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80}))->units(), Currency::min().units());
    EXPECT_FALSE(jetCurrency("1234").has_value());
    EXPECT_EQ(jetWhole("\xff", true), 255);
    EXPECT_EQ(jetWhole(bytesOf({0xff, 0xff}), false), -1);
    EXPECT_EQ(jetWhole(bytesOf({0, 0, 0, 0x80}), false), -2147483648LL);
    EXPECT_EQ(jetFloating(bytesOf({0, 0, 0xc0, 0x3f})), 1.5);
    EXPECT_EQ(jetGuidText(bytesOf({0x78, 0x56, 0x34, 0x12, 0xbc, 0x9a, 0xf0, 0xde, 1, 2, 3, 4, 5, 6, 7, 8})),
              "{12345678-9ABC-DEF0-0102-030405060708}");
}

// The mapping of each Jet type to a declared type of the stores.
TEST(AccessImport, ColumnMapping)
{
    const struct {
        JetType type;
        int size;
        const char* declared;  // "" : not carried
    } cases[] = {
        {JetType::Boolean, 1, "SMALLINT"},       {JetType::Byte, 1, "SMALLINT"},      {JetType::Integer, 2, "SMALLINT"},
        {JetType::Long, 4, "INTEGER"},           {JetType::Currency, 8, "CURRENCY"},  {JetType::Single, 4, "DOUBLE"},
        {JetType::Double, 8, "DOUBLE"},          {JetType::DateTime, 8, "TEXT(19)"},  {JetType::Text, 40, "TEXT(40)"},
        {JetType::Memo, 0, "TEXT"},              {JetType::Ole, 0, "BLOB"},           {JetType::Binary, 255, "BLOB"},
        {JetType::ReplicationId, 16, "TEXT(38)"}, {JetType::Numeric, 17, "TEXT"},     {JetType::Complex, 4, ""},
        {static_cast<JetType>(0x55), 4, ""},
    };
    for (const auto& c : cases) {
        const ColumnPlan p = planColumn(AccessColumn{"Campo", static_cast<int>(c.type), c.size, 0, 0});
        EXPECT_EQ(p.declared(), c.declared) << jetTypeName(static_cast<int>(c.type));
        EXPECT_EQ(p.carried(), std::string(c.declared) != "") << jetTypeName(static_cast<int>(c.type));
        if (!p.carried()) {
            EXPECT_FALSE(p.reason.empty());
        }
    }
}

// A table of the suite as another version of the suite may have made it: the issue date
// a Date/Time, the counter a Long Integer, a 16-bit number where the catalogue has a
// 32-bit one, a field missing. The date becomes yyyymmdd text, the number is widened,
// the rest is reported and left alone.
TEST(AccessImport, CatalogueChecks)
{
    const auto* catalogue = catalogueFields("FATTURE.MDB", "datifattura");
    ASSERT_NE(catalogue, nullptr);
    std::vector<ColumnPlan> plan;
    for (const AccessColumn& c : std::vector<AccessColumn>{{"NumeroHotel", int(JetType::Integer), 2},
                                                           {"TipoDocumento", int(JetType::Text), 20},
                                                           {"NDocumento", int(JetType::Integer), 2},
                                                           {"DataEmissione", int(JetType::DateTime), 8},
                                                           {"Contatore", int(JetType::Long), 4},
                                                           {"RiepAcc", int(JetType::Text), 1},
                                                           {"CorrNonPagato", int(JetType::Boolean), 1}})
        plan.push_back(planColumn(c));
    const auto notes = checkAgainstCatalogue("DatiFattura", plan, *catalogue);
    ASSERT_EQ(notes.size(), 4u) << ::testing::PrintToString(notes);
    EXPECT_NE(notes[0].find("campo NDocumento"), std::string::npos);
    EXPECT_NE(notes[0].find("dichiarato INTEGER"), std::string::npos);
    EXPECT_NE(notes[1].find("campo DataEmissione"), std::string::npos);
    EXPECT_NE(notes[1].find("convertito in TEXT(8)"), std::string::npos);
    EXPECT_NE(notes[2].find("campo Contatore"), std::string::npos);
    EXPECT_NE(notes[2].find("lasciato com'è"), std::string::npos);
    EXPECT_NE(notes[3].find("campo Annullato: manca"), std::string::npos);
    EXPECT_EQ(plan[3].conversion, ColumnPlan::Conversion::DateYmd);
    EXPECT_EQ(plan[3].declared(), "TEXT(8)");
    EXPECT_EQ(plan[2].declared(), "INTEGER");
    EXPECT_EQ(plan[4].declared(), "INTEGER");
    EXPECT_EQ(catalogueFields("Fatture.mdb", "NonCè"), nullptr);
}

// nwind.mdb: every value of every table as mdb-export prints it (text byte for byte,
// accents and CR LF inside memos included; amounts to the ten-thousandth; pictures as
// their bytes), the accented table name kept; the Access file untouched; a second
// import with --replace gives the same bytes; without it, or with a journal beside the
// store, the store is refused.
TEST(AccessImport, NwindMatchesMdbExport)
{
    REQUIRE_SAMPLE("nwind.mdb");
    TempFolder folder;
    const fs::path source = Samples / "nwind.mdb";
    const FileStamp before = stampOf(source);

    AccessImportSummary summary;
    AccessImport(StoreLocation::files(folder.path()), {}).importFile(source, summary);
    EXPECT_TRUE(summary.written);
    EXPECT_TRUE(summary.losses.empty()) << ::testing::PrintToString(summary.losses);
    EXPECT_EQ(fileNames(folder.path()), std::vector<std::string>{"nwind.sqlite"});
    ASSERT_EQ(summary.tables.size(), 9u);
    long rows = 0;
    for (const auto& t : summary.tables)
        rows += t.rows;
    EXPECT_GT(rows, 3000);
    EXPECT_EQ(summary.tables[8].name, "Umsätze");

    EXPECT_GT(compareWithMdbExport(source, folder.path(), "nwind.mdb"), 30000);
    expectUnchanged(before, source);

    const std::string first = readFileBytes(folder / "nwind.sqlite");
    EXPECT_THROW(AccessImport(StoreLocation::files(folder.path()), {}).importFile(source, summary), std::runtime_error);
    EXPECT_TRUE(readFileBytes(folder / "nwind.sqlite") == first);
    AccessImport(StoreLocation::files(folder.path()), {.replace = true, .tables = {}}).importFile(source, summary);
    EXPECT_TRUE(summary.replaced);
    EXPECT_TRUE(readFileBytes(folder / "nwind.sqlite") == first) << "una seconda importazione dà un altro file";
    EXPECT_EQ(fileNames(folder.path()), std::vector<std::string>{"nwind.sqlite"});
    expectUnchanged(before, source);

    // A journal beside the store belongs to the file there: the store is not replaced,
    // since the engine would play the journal back into the new file.
    folder.write("nwind.sqlite-journal", "x");
    EXPECT_THROW(AccessImport(StoreLocation::files(folder.path()), {.replace = true, .tables = {}}).importFile(source, summary),
                 std::runtime_error);
    EXPECT_TRUE(readFileBytes(folder / "nwind.sqlite") == first);
}

// Only the tables asked for, by name in any letter case, the accented one among them.
TEST(AccessImport, OnlyTheTablesAskedFor)
{
    REQUIRE_SAMPLE("nwind.mdb");
    TempFolder folder;
    AccessImportSummary summary;
    AccessImport(StoreLocation::files(folder.path()), {.tables = {"UMSäTZE", "shippers"}}).importFile(Samples / "nwind.mdb", summary);
    auto db = Database::OpenDatabase(StoreLocation::files(folder.path()), "nwind.mdb");
    std::vector<std::string> names;
    for (const auto& t : db->TableDefs())
        names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Shippers", "Umsätze"}));
}

// DateTestDatabase.mdb: dates mdb-export misreads (the year 9999, years before 1900 and
// before 1000; it prints them all as 01/00/00). Each row's text says what its dates hold:
// the years are checked against it, each column a year apart as the file has them; the
// rows mdb-export reads right, and every text, are compared with what it prints.
TEST(AccessImport, DatesOverTheWholeRange)
{
    REQUIRE_SAMPLE("DateTestDatabase.mdb");
    TempFolder folder;
    const fs::path source = Samples / "DateTestDatabase.mdb";
    AccessImportSummary summary;
    AccessImport(StoreLocation::files(folder.path()), {}).importFile(source, summary);
    EXPECT_TRUE(summary.losses.empty()) << ::testing::PrintToString(summary.losses);
    const auto expected = mdbExport(source, "DateTest");
    ASSERT_EQ(expected.size(), 6u);
    const std::map<std::string, std::vector<const char*>> years = {
        {"Year 9999", {"9999-01-01", "9999-01-01", "9999-01-01"}},
        {"Pre-1900 years", {"1898-01-01", "1899-01-01", "1900-01-01"}},
        {"Pre-1000 years", {"0632-01-01", "0633-01-01", "0634-01-01"}},
    };
    auto db = Database::OpenDatabase(StoreLocation::files(folder.path()), "DateTestDatabase.mdb");
    auto rs = db->OpenRecordset("SELECT * FROM DateTest");
    std::size_t r = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext(), ++r) {
        ASSERT_LT(r, expected.size());
        const std::string said = rs->Fields("LongTextCol").toText();
        SCOPED_TRACE(said);
        for (int c : {4, 5})
            EXPECT_EQ(rs->Fields(c).toText(), expected[r][c].text);
        const auto described = years.find(said);
        for (int c = 1; c <= 3; ++c) {
            if (described == years.end())
                EXPECT_EQ(rs->Fields(c).toText(), expected[r][c].text);
            else
                EXPECT_EQ(rs->Fields(c).toText(), std::string(described->second[c - 1]) + " 00:00:00");
        }
    }
    EXPECT_EQ(r, 6u);
    EXPECT_EQ(expected[5][4].text, "New line\r\nin field");
}

// Files that are not what they should be: refused with a message naming them, and
// nothing written, not even a temporary file.
TEST(AccessImport, BadFilesWriteNothing)
{
    REQUIRE_SAMPLE("nwind.mdb");
    TempFolder sources;
    const std::string nwind = readFileBytes(Samples / "nwind.mdb");
    sources.write("Testo.mdb", "questo non è un archivio\r\n");
    sources.write("Vuoto.mdb", "");
    sources.write("Cifrato.accdb", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(4096, '\0'));
    sources.write("Mezzo.mdb", nwind.substr(0, nwind.size() / 2 + 100));
    // nwind.mdb has pages of 2048 bytes: cut at a page, the file lacks the page of a
    // table's definition (720), of rows of the catalogue (700), of rows of a table (800).
    sources.write("Definizione.mdb", nwind.substr(0, 720 * 2048));
    sources.write("Catalogo.mdb", nwind.substr(0, 700 * 2048));
    sources.write("Righe.mdb", nwind.substr(0, 800 * 2048));
    const struct {
        const char* file;
        const char* words;
    } cases[] = {
        {"Testo.mdb", "non è un archivio Access"},
        {"Vuoto.mdb", "non è un archivio Access"},
        {"Cifrato.accdb", "cifrato"},
        {"Mezzo.mdb", "troncato"},
        {"Definizione.mdb", "la tabella Umsätze non si legge"},
        {"Catalogo.mdb", "dell'elenco dei suoi oggetti si leggono 88 righe su 106"},
        {"Righe.mdb", "della tabella Umsätze si leggono 709 record su 830"},
        {"Manca.mdb", "non esiste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        AccessImportSummary summary;
        try {
            AccessImport(StoreLocation::files(folder.path()), {}).importFile(sources / c.file, summary);
            ADD_FAILURE() << "importato";
        } catch (const AccessFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
        EXPECT_FALSE(summary.written);
        EXPECT_TRUE(fileNames(folder.path()).empty()) << ::testing::PrintToString(fileNames(folder.path()));
    }
    TempFolder empty;
    EXPECT_THROW(AccessImport::sourcesOf(empty.path()), AccessFileError);
}
