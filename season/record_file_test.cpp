/*
 * Exercises RecordFile on small files of 8-byte records in a temporary directory. The tests
 * compare three views of the same data: what Read returns, what the disk holds and what the trace
 * reports. Together they pin down when a staged write becomes visible in each, and that a dropped
 * or failed unit shows up in neither the disk nor the trace.
 */
#include "season/record_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/pc_fixture.h"

namespace season {
namespace {

using Bytes = std::vector<std::uint8_t>;
using scenario::TestPc;

// A file of `records` records of 8 bytes, record r filled with r.
Bytes Numbered(int records) {
  Bytes bytes;
  // Each record has its own fill value, so an offset wrong by even one byte shows in the
  // comparison.
  for (int r = 1; r <= records; ++r) bytes.insert(bytes.end(), 8, static_cast<std::uint8_t>(r));
  return bytes;
}

Record Filled(std::uint8_t value) {
  Record r(8);
  r.bytes.assign(8, value);
  return r;
}

TEST(RecordFile, ReadsRecordsByNumber) {
  TestPc t;
  t.drive.dir.Write("SCHEDULE.90", Numbered(3));
  RecordFile file(t.pc, "SCHEDULE.90", 8);
  EXPECT_EQ(file.RecordCount(), 3);
  EXPECT_EQ(file.Read(1).bytes, Bytes(8, 1));
  EXPECT_EQ(file.Read(3).bytes, Bytes(8, 3));
}

TEST(RecordFile, FindsTheFileWhateverItsCase) {
  TestPc t;
  t.drive.dir.Write("football.dat", Numbered(2));
  RecordFile file(t.pc, "FOOTBALL.DAT", 8);
  file.Write(2, Filled(9));
  file.Commit();
  // The unit lands under the name as it is spelled on disk, not as the caller spelled it.
  EXPECT_EQ(t.drive.dir.Read("football.dat"), (Bytes{1, 1, 1, 1, 1, 1, 1, 1, 9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST(RecordFile, MissingFileOrRecordIsDamage) {
  TestPc t;
  try {
    // The constructor throws before any record is read, so the length given here plays no part.
    RecordFile file(t.pc, "1989FOOT.DAT", 32);
    FAIL() << "no DamagedFile";
  } catch (const DamagedFile& d) {
    EXPECT_EQ(d.Message(), "1989FOOT.DAT: is missing");
  }
  // Two names but for case, neither exact: which one is meant is unknown.
  t.drive.dir.Write("1989foot.dat", Numbered(1));
  // The requested name is all capitals and matches neither file exactly, so there is no exact
  // match to prefer.
  t.drive.dir.Write("1989Foot.dat", Numbered(1));
  try {
    RecordFile file(t.pc, "1989FOOT.DAT", 8);
    FAIL() << "no DamagedFile";
  } catch (const pc::Error& e) {
    EXPECT_EQ(e.Message(), "1989FOOT.DAT: two files are named 1989FOOT.DAT but for case");
  }

  Bytes bytes = Numbered(2);
  // 20 bytes leave bytes 16 to 19 as the first half of record 3: RecordCount ignores them, but
  // Read tells this case from a record that is wholly absent.
  bytes.resize(20);  // record 3 half there
  t.drive.dir.Write("SCHEDULE.90", bytes);
  RecordFile file(t.pc, "SCHEDULE.90", 8);
  EXPECT_EQ(file.RecordCount(), 2);
  try {
    file.Read(3);
    FAIL() << "no DamagedFile";
  } catch (const DamagedFile& d) {
    EXPECT_EQ(d.Message(), "SCHEDULE.90: record 3 is too short");
  }
  try {
    file.Read(4);
    FAIL() << "no DamagedFile";
  } catch (const DamagedFile& d) {
    EXPECT_EQ(d.Message(), "SCHEDULE.90: record 4 is missing");
  }
}

TEST(RecordFile, CommitWritesTheUnitOnceAndTracesEachRecordInOrder) {
  TestPc t;
  t.drive.dir.Write("FOOTBALL.DAT", Numbered(4));
  RecordFile file(t.pc, "FOOTBALL.DAT", 8);
  file.Write(4, Filled(0x44));
  // Staged out of file order, 4 before 2, so that the trace shows the order of the Write calls and
  // not of the record numbers.
  file.Write(2, Filled(0x22));
  // Reads within the unit see its staged writes; the disk does not yet.
  EXPECT_EQ(file.Read(4).bytes, Bytes(8, 0x44));
  EXPECT_EQ(t.drive.dir.Read("FOOTBALL.DAT"), Numbered(4));
  EXPECT_EQ(t.Events(), "");

  file.Commit();
  Bytes expected = Numbered(4);
  // Record r covers bytes 8(r - 1) up to 8r: record 4 is 24 to 32 and record 2 is 8 to 16.
  std::fill(expected.begin() + 24, expected.begin() + 32, 0x44);
  std::fill(expected.begin() + 8, expected.begin() + 16, 0x22);
  EXPECT_EQ(t.drive.dir.Read("FOOTBALL.DAT"), expected);
  EXPECT_EQ(t.Events(), "write FOOTBALL.DAT 4\nwrite FOOTBALL.DAT 2\n");

  file.Commit();  // nothing staged: nothing written, nothing traced
  EXPECT_EQ(t.Events(), "write FOOTBALL.DAT 4\nwrite FOOTBALL.DAT 2\n");
}

TEST(RecordFile, AUnitDroppedBeforeItsCommitChangesNothing) {
  TestPc t;
  t.drive.dir.Write("FOOTBALL.DAT", Numbered(4));
  {
    RecordFile file(t.pc, "FOOTBALL.DAT", 8);
    file.Write(1, Filled(0xEE));
    // Both an overwrite and an extension are staged; the scope then ends without a Commit, and the
    // destructor must not write them.
    file.Write(6, Filled(0xEE));  // past the end
  }
  EXPECT_EQ(t.drive.dir.Read("FOOTBALL.DAT"), Numbered(4));
  EXPECT_EQ(t.Events(), "");
}

TEST(RecordFile, AFailingWriteLeavesTheFileAsItWas) {
  TestPc t;
  // Makes the replacement of the file fail, so that Commit gets an error from the DOS layer.
  t.drive.files.faults.fail_replace = true;
  t.drive.dir.Write("FOOTBALL.DAT", Numbered(4));
  RecordFile file(t.pc, "FOOTBALL.DAT", 8);
  file.Write(3, Filled(0xEE));
  try {
    file.Commit();
    FAIL() << "no WriteError";
  } catch (const WriteError& e) {
    EXPECT_NE(e.Message().find("FOOTBALL.DAT"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("no space left on the disk"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(t.drive.dir.Read("FOOTBALL.DAT"), Numbered(4));
  // Record 3 was staged as 0xEE; reading 3s again shows that the staged image was rolled back.
  EXPECT_EQ(file.Read(3).bytes, Bytes(8, 3)) << "the copy in memory is the file on disk again";
  EXPECT_EQ(t.Events(), "") << "nothing written, nothing traced";
}

TEST(RecordFile, AWriteBeyondTheEndExtendsTheFile) {
  TestPc t;
  t.drive.dir.Write("FOOTBALL.DAT", Numbered(1));
  RecordFile file(t.pc, "FOOTBALL.DAT", 8);
  file.Write(3, Filled(3));
  file.Commit();
  Bytes expected = Numbered(1);
  // Record 2 was never written, so the gap between records 1 and 3 must be eight zero bytes.
  expected.insert(expected.end(), 8, 0);
  expected.insert(expected.end(), 8, 3);
  EXPECT_EQ(t.drive.dir.Read("FOOTBALL.DAT"), expected);
}

}  // namespace
}  // namespace season
