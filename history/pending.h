// The history's pending record (HISTORY.PND beside HISTORY.DB): what the
// history must still take in, on disk before FOOTBALL.DAT commits a unit,
// so that a stop between the two writes, or a history that cannot be
// written for a while, loses nothing only the screens knew (the predicted
// scores of a save, the final score of a settled game).
//
// It holds the changes of units already committed that HISTORY.DB has not
// taken yet, and the changes of the unit about to commit with the stored
// week FOOTBALL.DAT holds once it has: that unit counts only when
// FOOTBALL.DAT then holds that week (a unit never committed is dropped).
// It goes once HISTORY.DB holds everything in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/changes.h"
#include "history/stored_week.h"

namespace history {

constexpr char kPendingFile[] = "HISTORY.PND";

struct PendingUnit {
  StoredWeek after;  ///< FOOTBALL.DAT's stored week once the unit has committed
  RowChanges changes;
  bool operator==(const PendingUnit&) const = default;
};

struct PendingRecord {
  RowChanges committed;  ///< of units FOOTBALL.DAT holds, not yet in HISTORY.DB
  std::optional<PendingUnit> unit;
  /// Made without HISTORY.DB's rows (it could not be read): each row put
  /// keeps what the history knew of the same game (see MergeKnown).
  bool blind = false;
  bool empty() const { return committed.empty() && !unit; }
  bool operator==(const PendingRecord&) const = default;
};

std::vector<std::uint8_t> PendingBytes(const PendingRecord& record);
/// False, with `error`, when `bytes` are no pending record this program
/// writes (every row is held to RowInBounds).
bool ParsePending(const std::vector<std::uint8_t>& bytes, PendingRecord& record, std::string& error);

/// The file holds two slots, at 0 and kPendingSlot: each a header (a mark,
/// the record's number, its length and checksum) and the record. Each
/// record is written whole into the slot its number picks, over the older
/// of the two, and synced once, so that a write torn by a stop leaves the
/// other slot as it was. The sound slot of the higher number holds the
/// record; one of no bytes means nothing is pending.
constexpr std::uint64_t kPendingSlot = 256 * 1024;
constexpr std::size_t kPendingSlotHeader = 24;

/// Slot `number`'s bytes holding `record` (null: nothing pending), and the
/// offset they go at. Throws std::length_error for a record that no slot
/// holds.
std::vector<std::uint8_t> PendingSlot(std::uint64_t number, const PendingRecord* record);
inline std::uint64_t PendingSlotOffset(std::uint64_t number) { return (number % 2) * kPendingSlot; }

/// Reads the pending file whole: `record` from its newest sound slot
/// (empty when that slot holds nothing), `number` that slot's number (0
/// when none). False, with `error`, when neither slot is sound in a file
/// that is not empty, or the newest holds no record this program writes.
bool ReadPendingFile(const std::vector<std::uint8_t>& file, PendingRecord& record, std::uint64_t& number,
                     std::string& error);

/// What the record's changes come to against FOOTBALL.DAT's stored week
/// `stored`: the committed changes, then the unit's when FOOTBALL.DAT holds
/// the week it leaves.
RowChanges ChangesToTake(const PendingRecord& record, const StoredWeek& stored);

/// Brings `rows` (the history as HISTORY.DB holds it) to what it must be
/// against FOOTBALL.DAT's stored week, but for the stored week's own
/// reconciling: the pending record's changes played (when there is one),
/// then every stored game FOOTBALL.DAT holds not yet settled whose row is
/// settled (FOOTBALL.DAT put back from a copy made before the review) taken
/// out, so that the game is settled once. Returns the rows taken out, with
/// the pending record's own set-aside rows: they are kept aside, never
/// dropped.
std::vector<AsideRow> CatchUp(RowMap& rows, const PendingRecord* record, const StoredWeek& stored);

}  // namespace history
