/*
 * Checks PreferenceStore against real folders and files. The usual path is to set values in one
 * store, call Save, and build a second store on the same folder, since lookups in the first would
 * only prove what its memory holds. Other tests plant a prefs.json or a leftover temporary file
 * first, because the constructor does the loading; LoadProblem then tells what went wrong and the
 * folder listing shows which copies were put aside. Saves that must fail are checked twice, for
 * the reported error and for what they leave untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/TempDir.h"

using engine::Json;
using engine::PreferenceStore;

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees another's files. Stores
// are locals of the test body and are gone before dir removes the folder.
class PreferenceStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(PreferenceStoreTest, ValuesOfEveryKindSurviveSaveAndReload) {
    // Each text needs different care in a quoted form: quotes, backslashes, control characters,
    // multibyte sequences, an embedded NUL. The NUL entry passes its length, 3 + 1 + 6 = 10,
    // because building from the bare literal would stop after "nul".
    const std::vector<std::string> texts = {
        "",
        "plain",
        "say \"hi\" and \\n is not a newline",
        "line one\nline two\r\n\ttabbed",
        "caf\xc3\xa9 \xe2\x98\x83 \xf0\x9f\x8e\xae",  // two, three and four byte UTF-8
        std::string("nul\0inside", 10),
        "{\"looks\": [\"like\", \"json\"]}",
    };
    const std::vector<int> ints = {0, -1, 42, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // Infinity has no spelling as a JSON number, so the last two show that the store finds its own
    // way to write such values. 1e-40f lies below the smallest normal float and would come back as
    // 0 if subnormals were flushed.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       -2.5f,
                                       1e-40f /* subnormal */,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    {
        // The inner scope ends the writing store before the second one opens, so what is read
        // below came through the file.
        PreferenceStore store(dir.Path());
        for (size_t i = 0; i < texts.size(); ++i) store.SetString("s" + std::to_string(i), texts[i]);
        for (size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        // NaN is kept out of the floats list because it compares unequal to itself; the shared
        // EXPECT_EQ loop would fail even on a correct result.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("key with spaces, \"quotes\" and \xc3\xa9", "odd key");
        ASSERT_TRUE(store.Save()) << store.LastSaveError();
    }
    PreferenceStore store(dir.Path());
    EXPECT_EQ(store.LoadProblem(), std::nullopt);
    // The fallbacks "?" and 7 appear in none of the lists, so a lost key cannot pass for a stored
    // value.
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(store.GetString("s" + std::to_string(i), "?"), texts[i]);
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        float got = store.GetFloat("f" + std::to_string(i), 7);
        EXPECT_EQ(got, floats[i]) << i;
        // EXPECT_EQ takes 0.0f and -0.0f as equal; only the sign bit tells whether the minus
        // survived.
        EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 7)));
    EXPECT_EQ(store.GetString("key with spaces, \"quotes\" and \xc3\xa9"), "odd key");
    // Floats are written as the short decimal people expect to read.
    EXPECT_NE(dir.Read("prefs.json").find("0.1"), std::string::npos);
    // The float nearest 0.1 is about 0.10000000149, which nine significant digits would print as
    // 0.100000001. The short form still reads back as the same float, as the loop above proves.
    EXPECT_EQ(dir.Read("prefs.json").find("0.100000001"), std::string::npos);
}

// Lookups never convert between kinds here. Each fallback differs from the stored value, so a
// silent conversion would show: "name" holds the text "3", yet GetInt gives -1 and not 3.
TEST_F(PreferenceStoreTest, ReadingAsAnotherKindGivesTheDefault) {
    PreferenceStore store(dir.Path());
    store.SetInt("count", 3);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "3");

    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetFloat("count", -1), -1);
    EXPECT_EQ(store.GetFloat("name", -1), -1);
    EXPECT_EQ(store.GetString("count", "d"), "d");
    EXPECT_EQ(store.GetString("volume", "d"), "d");
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    // HasKey looks at the key alone, whatever its kind, so it is true even where GetInt fell back
    // to the default.
    EXPECT_TRUE(store.HasKey("volume"));

    // The kind survives the file: a float that happens to be whole is still a float.
    store.SetFloat("whole", 3.0f);
    ASSERT_TRUE(store.Save());
    PreferenceStore reloaded(dir.Path());
    EXPECT_EQ(reloaded.GetFloat("whole"), 3.0f);
    EXPECT_EQ(reloaded.GetInt("whole", -1), -1);
    EXPECT_EQ(reloaded.GetInt("count"), 3);
    EXPECT_EQ(reloaded.GetFloat("count", -1), -1);

    // Setting another kind replaces the value and its kind.
    reloaded.SetString("count", "three");
    // The old int entry has to go when the text is set. If both stayed, the key would stand in two
    // sections, which the KeyInTwoSections case below treats as damage.
    EXPECT_EQ(reloaded.GetInt("count", -1), -1);
    EXPECT_EQ(reloaded.GetString("count"), "three");
}

TEST_F(PreferenceStoreTest, KeysAreCaseSensitiveAndDeletionReachesTheFile) {
    PreferenceStore store(dir.Path());
    store.SetInt("Level", 1);
    store.SetInt("level", 2);
    store.SetInt("other", 3);
    EXPECT_EQ(store.GetInt("Level"), 1);
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_FALSE(store.HasKey("LEVEL"));

    store.DeleteKey("Level");
    // Deleting a key that was never set is allowed and leaves the others alone.
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_TRUE(store.HasKey("level"));
    ASSERT_TRUE(store.Save());
    {
        PreferenceStore reloaded(dir.Path());
        EXPECT_FALSE(reloaded.HasKey("Level"));
        EXPECT_EQ(reloaded.GetInt("level"), 2);
    }

    // DeleteAll changes memory only; the Save after it is what empties the file. "other" was never
    // deleted by name, so its absence below is the work of DeleteAll.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("level"));
    ASSERT_TRUE(store.Save());
    PreferenceStore reloaded(dir.Path());
    EXPECT_FALSE(reloaded.HasKey("level"));
    EXPECT_FALSE(reloaded.HasKey("other"));
}

TEST_F(PreferenceStoreTest, NothingIsWrittenUntilSave) {
    PreferenceStore store(dir.Path());
    store.SetInt("a", 1);
    EXPECT_FALSE(dir.Exists("prefs.json"));
    // A second store on the same folder sees no file and starts empty, so the unsaved 1 stays
    // private to the first store.
    EXPECT_TRUE(PreferenceStore(dir.Path()).GetInt("a", -1) == -1);
}

TEST_F(PreferenceStoreTest, SaveCreatesTheDataFolder) {
    // Path only joins names and creates nothing, so Save has to make all three levels itself.
    const std::string nested = dir.Path("a/b/c");
    PreferenceStore store(nested);
    store.SetString("k", "v");
    ASSERT_TRUE(store.Save()) << store.LastSaveError();
    EXPECT_EQ(PreferenceStore(nested).GetString("k"), "v");
}

// Valid JSON, but nested deeper than any reader should follow.
const std::string kDeeplyNested = std::string(100000, '[') + std::string(100000, ']');

// What a broken file looks like, and why it cannot be used.
struct BrokenFile {
    // Also used as the last part of the test name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* label;
    // Not owned. The literals and the namespace-scope kDeeplyNested last for the whole run, so the
    // pointer stays valid in each test. Being a C string, it cannot carry an embedded NUL.
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of two pointers.
void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.label;
}

class BrokenFileTest : public ::testing::TestWithParam<BrokenFile> {
protected:
    test::TempDir dir;
};

TEST_P(BrokenFileTest, IsMovedAsideReportedOnceAndTheStoreStartsFresh) {
    // The file has to be in place before the store is built, because loading happens in the
    // constructor.
    dir.Write("prefs.json", GetParam().text);

    PreferenceStore store(dir.Path());
    auto problem = store.LoadProblem();
    // ASSERT rather than EXPECT, since the lines below dereference the optional.
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("prefs.json"), std::string::npos) << *problem;
    // The first call hands the message over and clears it, so a caller that wants it twice must
    // keep its own copy.
    EXPECT_EQ(store.LoadProblem(), std::nullopt) << "reported only once";
    EXPECT_FALSE(store.HasKey("a"));

    // The broken file is kept, byte for byte, under a dated name.
    EXPECT_FALSE(dir.Exists("prefs.json"));
    auto aside = dir.Names("prefs.json.bad-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(dir.Read(aside[0]), GetParam().text);
    EXPECT_NE(problem->find(aside[0]), std::string::npos) << *problem;

    store.SetInt("a", 5);
    ASSERT_TRUE(store.Save());
    PreferenceStore reloaded(dir.Path());
    EXPECT_EQ(reloaded.LoadProblem(), std::nullopt);
    EXPECT_EQ(reloaded.GetInt("a"), 5);
    // Still one: the reload found a good file and put nothing more aside.
    EXPECT_EQ(dir.Names("prefs.json.bad-").size(), 1u);
}

// These texts make the whole file unusable. "Truncated" lacks its two closing braces, and
// "TopLevelArray" is valid JSON but not an object. 1e400 exceeds the largest double, about
// 1.8e308, so the number cannot be read at all; compare 1e300 in the next test, which fits a
// double but not a float and costs only its own entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFileTest,
    ::testing::Values(BrokenFile{"Empty", ""}, BrokenFile{"Truncated", "{\"int\": {\"a\": 1"},
                      BrokenFile{"NotJson", "\x01\x02garbage"}, BrokenFile{"TopLevelArray", "[1, 2]"},
                      BrokenFile{"IntBeyondDouble", "{\"int\": {\"a\": 1e400}}"},
                      BrokenFile{"FloatBeyondDouble", "{\"float\": {\"a\": -1e400}}"},
                      BrokenFile{"DeeplyNested", kDeeplyNested.c_str()}),
    [](const auto& info) { return std::string(info.param.label); });

// A readable file with a few damaged entries keeps every other entry; the file as it was is copied
// aside, so the next save loses nothing.
TEST(PreferenceStoreDamagedEntry, CostsOnlyItselfAndTheFileIsCopiedAside) {
    // In each case "b" is the entry that must live, and "a", where present, the one that must go.
    // 4294967296 is 2^32, one past what 32 bits can hold; cutting it to an int would quietly give
    // 0 instead of a damaged entry.
    const BrokenFile cases[] = {
        {"SectionNotObject", "{\"int\": {\"b\": 2}, \"float\": [1]}"},
        {"UnknownSection", "{\"bool\": {\"a\": true}, \"int\": {\"b\": 2}}"},
        {"IntIsText", "{\"int\": {\"a\": \"1\", \"b\": 2}}"},
        {"IntIsFraction", "{\"int\": {\"a\": 1.5, \"b\": 2}}"},
        {"IntOutOfRange", "{\"int\": {\"a\": 4294967296, \"b\": 2}}"},
        {"FloatOutOfRange", "{\"float\": {\"a\": 1e300}, \"int\": {\"b\": 2}}"},
        {"StringIsNumber", "{\"string\": {\"a\": 1}, \"int\": {\"b\": 2}}"},
        {"ValueIsNested", "{\"string\": {\"a\": {\"x\": 1}}, \"int\": {\"b\": 2}}"},
        {"KeyInTwoSections", "{\"int\": {\"b\": 2}, \"string\": {\"b\": \"x\"}}"},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case; with a shared one, the copies of earlier cases would break
        // the count of one below.
        test::TempDir dir;
        dir.Write("prefs.json", c.text);
        PreferenceStore store(dir.Path());
        auto problem = store.LoadProblem();
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(store.LoadProblem(), std::nullopt) << "reported only once";
        // For KeyInTwoSections this also settles which entry wins: the int 2 stays and the text
        // "x" is dropped.
        EXPECT_EQ(store.GetInt("b"), 2);
        EXPECT_FALSE(store.HasKey("a"));
        auto copies = dir.Names("prefs.json.bad-");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(dir.Read(copies[0]), c.text);
        EXPECT_NE(problem->find(copies[0]), std::string::npos) << *problem;
        EXPECT_EQ(dir.Read("prefs.json"), c.text) << "the file itself is replaced only by a save";
    }
}

TEST(PreferenceStoreDamagedEntry, ASectionWrittenTwiceAddsToTheFirst) {
    test::TempDir dir;
    // Valid JSON text may repeat a name. A reader that kept just one of the two "int" objects
    // would lose either a or b without any error.
    dir.Write("prefs.json", "{\"int\": {\"a\": 1}, \"string\": {\"s\": \"x\"}, \"int\": {\"b\": 2}}");
    PreferenceStore store(dir.Path());
    EXPECT_EQ(store.LoadProblem(), std::nullopt);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(store.GetString("s"), "x");
}

TEST(PreferenceStoreSize, AStoreNearTheCapIsSavedCompactAndOneOverItIsRefused) {
    // Written compactly, the 300 entries take about 2,600 bytes: 10 keys of two characters, 90 of
    // three and 200 of four, each with quotes, colon, value and comma. About five more bytes per
    // entry for line breaks and indentation would pass 4096.
    constexpr size_t kCap = 4096;
    test::TempDir dir;
    PreferenceStore store(dir.Path(), kCap);
    // Many short keys: the pretty form's indentation alone would push the file past the cap.
    for (int i = 0; i < 300; ++i) store.SetInt("k" + std::to_string(i), 1);
    ASSERT_TRUE(store.Save()) << store.LastSaveError();
    EXPECT_LE(std::filesystem::file_size(dir.Path("prefs.json")), kCap);
    // Opened with the same cap, so this also shows that loading accepts a file that saving
    // allowed.
    PreferenceStore reread(dir.Path(), kCap);
    EXPECT_EQ(reread.LoadProblem(), std::nullopt);
    EXPECT_EQ(reread.GetInt("k299"), 1);

    // The value alone is as long as the cap, so with its key and quotes not even the compact form
    // can fit.
    store.SetString("big", std::string(kCap, 'x'));
    std::string error;
    EXPECT_FALSE(store.Save(&error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
    EXPECT_EQ(PreferenceStore(dir.Path(), kCap).GetInt("k0"), 1) << "the previous file stays";
}

TEST_F(PreferenceStoreTest, AFolderInPlaceOfTheFileIsMovedAside) {
    // A regular file cannot be renamed over a folder, so unless the folder is moved away the save
    // below would fail.
    std::filesystem::create_directories(dir.Path("prefs.json"));
    PreferenceStore store(dir.Path());
    EXPECT_TRUE(store.LoadProblem().has_value());
    EXPECT_EQ(dir.Names("prefs.json.bad-").size(), 1u);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save()) << store.LastSaveError();
}

TEST_F(PreferenceStoreTest, LeftoverTempFileFromACrashedSaveIsIgnored) {
    {
        PreferenceStore store(dir.Path());
        store.SetInt("coins", 10);
        ASSERT_TRUE(store.Save());
    }
    // A save that died halfway through writing the temporary file.
    dir.Write("prefs.json.tmp", "{\"int\": {\"coins\": 99");

    // The leftover says 99 and the real file 10, so the value read shows which of the two was
    // loaded.
    PreferenceStore store(dir.Path());
    EXPECT_EQ(store.LoadProblem(), std::nullopt);
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_TRUE(dir.Names("prefs.json.bad").empty());

    store.SetInt("coins", 11);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(dir.Exists("prefs.json.tmp"));
    EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("coins"), 11);
}

// With only a temporary file present, the store acts as on a first start: the half-written text is
// neither taken over nor reported as damage.
TEST_F(PreferenceStoreTest, CrashBeforeTheFirstRenameLeavesAnEmptyStore) {
    dir.Write("prefs.json.tmp", "{\"int\": {\"coins\"");
    PreferenceStore store(dir.Path());
    EXPECT_EQ(store.LoadProblem(), std::nullopt);
    EXPECT_FALSE(store.HasKey("coins"));
}

TEST_F(PreferenceStoreTest, RefusedSaveReportsAndKeepsBothMemoryAndThePreviousFile) {
    PreferenceStore store(dir.Path());
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Save());
    const std::string before = dir.Read("prefs.json");

    // The temporary file cannot be created where a folder stands.
    const std::string temp = engine::TempPathFor(dir.Path("prefs.json"));
    // Put in place only after the first save, which needs this same name free for its own
    // temporary file.
    std::filesystem::create_directories(temp);
    store.SetInt("coins", 20);
    std::string error;
    EXPECT_FALSE(store.Save(&error));
    EXPECT_NE(error.find(temp), std::string::npos) << error;
    EXPECT_EQ(store.LastSaveError(), error);
    // A failed save drops nothing from memory, which is why the later Save can write 20 without
    // setting it again.
    EXPECT_EQ(store.GetInt("coins"), 20);
    EXPECT_EQ(dir.Read("prefs.json"), before);

    std::filesystem::remove(temp);
    EXPECT_TRUE(store.Save());
    // A successful save also resets the message left by the failed one.
    EXPECT_EQ(store.LastSaveError(), "");
    EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("coins"), 20);
}

TEST_F(PreferenceStoreTest, SaveFailsWhenTheDataFolderCannotBeMade) {
    dir.Write("file", "x");
    // "file" is a regular file, so no folder can be created beneath it.
    PreferenceStore store(dir.Path("file/sub"));
    store.SetInt("a", 1);
    std::string error;
    EXPECT_FALSE(store.Save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(PreferenceStoreInMemory, EmptyDataDirNeverTouchesTheDisk) {
    PreferenceStore store("");
    store.SetString("k", "v");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetString("k"), "v");
    // There is no file to look at, so the snapshot is null even though a value is set and Save
    // returned true.
    EXPECT_TRUE(store.SnapshotOnDisk().is_null());
    EXPECT_EQ(store.FilePath(), "");
    // The file name joined to no folder would be a relative path, so the working directory is
    // where a stray write would show up.
    EXPECT_FALSE(std::filesystem::exists("prefs.json"));
}

TEST_F(PreferenceStoreTest, SnapshotShowsWhatIsOnDiskNotWhatIsInMemory) {
    PreferenceStore store(dir.Path());
    EXPECT_TRUE(store.SnapshotOnDisk().is_null());
    store.SetInt("coins", 3);
    store.SetString("name", "a\"b");
    ASSERT_TRUE(store.Save());
    // Changed after the save on purpose: memory now says 4 while the file, and so the snapshot,
    // still says 3.
    store.SetInt("coins", 4);

    Json snapshot = store.SnapshotOnDisk();
    // The file groups entries by kind first and key second, which is how the kind survives a
    // reload.
    EXPECT_EQ(snapshot["int"]["coins"], 3);
    EXPECT_EQ(snapshot["string"]["name"], "a\"b");
}

TEST_F(PreferenceStoreTest, WorldKeepsPreferencesInItsDataFolder) {
    engine::WorldConfig config;
    config.dataDir = dir.Path();
    {
        // The first world is destroyed before the second is built from the same config, so the
        // value can only travel through the data folder.
        engine::World world(config);
        world.prefs().SetInt("best", 12);
        ASSERT_TRUE(world.prefs().Save());
    }
    engine::World world(config);
    EXPECT_EQ(world.prefs().GetInt("best"), 12);
}

}  // namespace
