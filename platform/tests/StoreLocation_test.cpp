#include "platform/Environment.h"
#include "platform/StoreLocation.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ravelt;
using ravelt::testing::TempFolder;

// The folder's choice: the variable first, then the first line of Database.txt, then
// the SQLite files.
TEST(StoreLocation, TheVariableWinsOverTheFolderFileWhichWinsOverFiles)
{
    TempFolder dir;
    MapEnvironment none;
    EXPECT_FALSE(StoreLocation::of(dir.path(), none).onServer());

    dir.write("Database.txt", "host=/run/pg dbname=hotel\r\nsecond line ignored\r\n");
    auto fromFile = StoreLocation::of(dir.path(), none);
    EXPECT_TRUE(fromFile.onServer());
    EXPECT_EQ(fromFile.conninfo(), "host=/run/pg dbname=hotel");
    EXPECT_EQ(fromFile.folder(), dir.path());

    MapEnvironment env;
    env.set("RAVELT_DATABASE", "postgresql://cassa@db.example:6432/albergo");
    auto fromVariable = StoreLocation::of(dir.path(), env);
    EXPECT_EQ(fromVariable.conninfo(), "postgresql://cassa@db.example:6432/albergo");
    EXPECT_EQ(fromVariable.serverLabel(), "db.example:6432/albergo");

    // A blank variable or a blank first line names no server.
    MapEnvironment blank;
    blank.set("RAVELT_DATABASE", "  ");
    EXPECT_TRUE(StoreLocation::of(dir.path(), blank).onServer());
    dir.write("Database.txt", " \n");
    EXPECT_FALSE(StoreLocation::of(dir.path(), blank).onServer());
}

TEST(StoreLocation, AFileThatIsNoConnectionStringIsRefused)
{
    TempFolder dir;
    dir.write("Database.txt", "host='unterminated\n");
    EXPECT_THROW(StoreLocation::of(dir.path(), MapEnvironment()), std::runtime_error);
}

// A password in Database.txt is accepted only while the file is its owner's alone, as the
// mail settings are; the message says how to mend it and never shows the password.
TEST(StoreLocation, APasswordInAFileOthersCanReadIsRefused)
{
    TempFolder dir;
    dir.write("Database.txt", "host=/run/pg dbname=hotel password=Segreta99\n");
    ::chmod((dir / "Database.txt").c_str(), 0644);
    try {
        StoreLocation::of(dir.path(), MapEnvironment());
        FAIL() << "a readable password was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("chmod 600 Database.txt"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("Segreta99"), std::string::npos) << e.what();
    }
    ::chmod((dir / "Database.txt").c_str(), 0600);
    EXPECT_TRUE(StoreLocation::of(dir.path(), MapEnvironment()).onServer());
    // Without a password the file may be read by anyone.
    dir.write("Database.txt", "host=/run/pg dbname=hotel\n");
    ::chmod((dir / "Database.txt").c_str(), 0644);
    EXPECT_TRUE(StoreLocation::of(dir.path(), MapEnvironment()).onServer());
}

// What messages say of a server: host, port and database, never the password nor any
// other word of the string.
TEST(StoreLocation, TheServerLabelNamesHostPortAndDatabaseOnly)
{
    struct Case {
        const char* conninfo;
        const char* label;
    } cases[] = {
        {"host=db.hotel port=6432 dbname=albergo user=cassa password=Segreta99", "db.hotel:6432/albergo"},
        {"postgresql://cassa:Segreta99@db.hotel:6432/albergo?sslmode=require", "db.hotel:6432/albergo"},
        {"host=/var/run/postgresql dbname=albergo password='a b'", "/var/run/postgresql:5432/albergo"},
        {"host='broken", "(stringa di connessione non valida)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serverLabelOf(c.conninfo), c.label) << c.conninfo;
        EXPECT_EQ(serverLabelOf(c.conninfo).find("Segreta99"), std::string::npos);
    }
}

TEST(StoreLocation, AStoreSchemaIsItsNameInLowerCase)
{
    EXPECT_EQ(schemaOf("Fatture.mdb"), "fatture");
    EXPECT_EQ(schemaOf("ColonneRavelt.MDB"), "colonneravelt");
    EXPECT_EQ(schemaOf("Clienti Nuovi.mdb"), "clienti nuovi");
}
