/*
 * Writes waypoint records to real files in a temporary directory and reads them back, comparing
 * records, byte counts and error values. The format is a plain run of 34-byte records without a
 * header, so file sizes can be worked out from the record count. Several tests then look at the
 * directory itself, because a save must leave nothing beside its target, must keep the old file
 * when it fails and must write through symbolic links.
 */
#include "waypoints/record_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "temp_dir.h"

namespace {

using waypoints::MakeWaypoint;
using waypoints::ReadRecordFile;
using waypoints::WaypointRecord;
using waypoints::WriteRecordFile;

// Names, positions and flags vary with the index, so lost or swapped records show up in a
// comparison. Half the flags are not 'A' and large counts give latitudes far above 90; both must
// come back, since choosing valid records is left to the stores.
std::vector<WaypointRecord> Records(int count) {
    std::vector<WaypointRecord> records;
    for (int i = 0; i < count; ++i) {
        WaypointRecord record = MakeWaypoint("WP" + std::to_string(i), {50.0f + i, -3.5f - i});
        record.Flag = i % 2 == 0 ? 'A' : 'x';
        records.push_back(record);
    }
    return records;
}

TEST(RecordFile, WritesAndReadsBackEveryRecordAsItWas) {
    TempDir dir;
    auto records = Records(5);
    ASSERT_FALSE(WriteRecordFile(dir / "a.WP", records));
    EXPECT_EQ(std::filesystem::file_size(dir / "a.WP"), 5u * 34u);
    auto contents = ReadRecordFile(dir / "a.WP");
    EXPECT_FALSE(contents.Error);
    EXPECT_EQ(contents.TrailingBytes, 0u);
    EXPECT_EQ(contents.Records, records);
    // A temporary file left over from the save would appear here as a second name.
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"a.WP"});
}

TEST(RecordFile, ReadsAcrossItsChunks) {
    TempDir dir;
    // 2500 records make 85000 bytes, enough to need more than one chunk; a record split between
    // two chunks must be joined correctly.
    auto records = Records(2500);
    ASSERT_FALSE(WriteRecordFile(dir / "big.TRC", records));
    EXPECT_EQ(ReadRecordFile(dir / "big.TRC").Records, records);
}

TEST(RecordFile, ShortLastRecordKeepsTheWholeOnesAndCountsTheRest) {
    TempDir dir;
    auto records = Records(3);
    ASSERT_FALSE(WriteRecordFile(dir / "cut.WP", records));
    std::string bytes = ReadBytes(dir / "cut.WP");
    // 88 bytes hold two whole records of 34 and 20 bytes of a third. The short end is counted in
    // TrailingBytes and is not an Error, so callers have to look at both.
    WriteBytes(dir / "cut.WP", bytes.substr(0, 2 * 34 + 20));
    auto contents = ReadRecordFile(dir / "cut.WP");
    EXPECT_FALSE(contents.Error);
    EXPECT_EQ(contents.TrailingBytes, 20u);
    EXPECT_EQ(contents.Records, std::vector<WaypointRecord>(records.begin(), records.begin() + 2));
    EXPECT_EQ(waypoints::TrailingBytesText(dir / "cut.WP", 20),
              "The last 20 bytes of cut.WP do not make a whole record; they were not loaded");
}

TEST(RecordFile, MissingFileGivesTheSystemText) {
    TempDir dir;
    auto contents = ReadRecordFile(dir / "none.WP");
    ASSERT_TRUE(contents.Error);
    EXPECT_EQ(contents.Error->Number, ENOENT);
    EXPECT_EQ(contents.Error->Text, "No such file or directory");
    EXPECT_FALSE(waypoints::RecordFileExists(dir / "none.WP"));
}

TEST(RecordFile, ReadErrorIsReported) {
    TempDir dir;
    // On Linux a directory can be opened for reading and only the read itself fails, which reaches
    // the error path after a successful open.
    auto contents = ReadRecordFile(dir.Path());
    ASSERT_TRUE(contents.Error);
    EXPECT_EQ(contents.Error->Number, EISDIR);
    EXPECT_TRUE(contents.Records.empty());
}

TEST(RecordFile, SavingOverALongerFileLeavesExactlyTheNewRecords) {
    TempDir dir;
    ASSERT_FALSE(WriteRecordFile(dir / "a.WP", Records(10)));
    ASSERT_FALSE(WriteRecordFile(dir / "a.WP", Records(3)));
    // 102 bytes remain of the former 340; overwriting in place without cutting the file would
    // leave seven old records at the end.
    EXPECT_EQ(std::filesystem::file_size(dir / "a.WP"), 3u * 34u);
    EXPECT_EQ(ReadRecordFile(dir / "a.WP").Records, Records(3));
}

TEST(RecordFile, SaveIntoAMissingFolderFailsWithTheSystemText) {
    TempDir dir;
    // The save does not create missing parent folders.
    auto error = WriteRecordFile(dir / "no" / "a.WP", Records(1));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number, ENOENT);
    EXPECT_EQ(error->Text, "No such file or directory");
}

// A write that fails half-way (here at the file size limit, as on a full disk) must leave the
// old file whole and no temporary file behind.
TEST(RecordFile, FailedWriteLeavesTheOldFileIntact) {
    TempDir dir;
    ASSERT_FALSE(WriteRecordFile(dir / "keep.WP", Records(2)));
    const std::string before = ReadBytes(dir / "keep.WP");

    // Declared outside the block so that the result outlives the limit, which is lifted before the
    // files are compared.
    std::optional<waypoints::FileError> error;
    {
        // The old file has 68 bytes and fits the limit; the new one would need 6800, so writing
        // starts and then fails.
        FileSizeLimit limit(100);
        error = WriteRecordFile(dir / "keep.WP", Records(200));
    }

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number, EFBIG);
    EXPECT_EQ(ReadBytes(dir / "keep.WP"), before);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"keep.WP"});
}

TEST(RecordFile, SavingThroughALinkReplacesTheLinkedFile) {
    TempDir dir;
    ASSERT_FALSE(WriteRecordFile(dir / "real.WP", Records(4)));
    std::filesystem::create_symlink(dir / "real.WP", dir / "link.WP");
    ASSERT_FALSE(WriteRecordFile(dir / "link.WP", Records(1)));
    // Renaming a new file onto the link's own path would replace the link and leave real.WP with
    // its old records.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.WP"));
    EXPECT_EQ(ReadRecordFile(dir / "real.WP").Records, Records(1));
}

TEST(RecordFile, SavingThroughALinkToAMissingFileCreatesItAndKeepsTheLink) {
    TempDir dir;
    // A relative target counts from the link's folder, not from the working directory, so the save
    // must resolve it that way to create real.WP beside the link.
    std::filesystem::create_symlink("real.WP", dir / "link.WP");
    ASSERT_FALSE(WriteRecordFile(dir / "link.WP", Records(2)));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.WP"));
    EXPECT_EQ(ReadRecordFile(dir / "real.WP").Records, Records(2));
}

TEST(RecordFile, ExistingFileIsSeen) {
    TempDir dir;
    // An empty file still counts as existing.
    WriteBytes(dir / "r.RT", "");
    EXPECT_TRUE(waypoints::RecordFileExists(dir / "r.RT"));
}

}  // namespace
