#pragma once
// The least a sort of a board by conference name has to do, written with
// plain system calls (pread, pwrite, renameat2, fsync, fdatasync) on exact
// names: the floor Zembra's own sort is measured against. This library is
// built without a view of the program's sources, so it cannot use them.
#include <string>

namespace plain_floor {

// What is made durable, and when.
enum class Durability {
  // The reads, writes and renames only.
  kNone,
  // The protocol before the sort kept one journal, call for call, per
  // exchange: a journal written aside,
  // fsynced, renamed into place, the directory fsynced; the directory fsynced
  // after the parking renames and the journal's parked mark fsynced; the
  // conference file, the CircuitNet table and the directory fsynced after the
  // renames; the journal deleted and the directory fsynced. 8 syncs.
  kEightSyncs,
  // A lone swap of the protocol in use: the journal written aside, fsynced,
  // renamed into place, the directory fsynced; after the renames the
  // conference file and the CircuitNet table fdatasynced and the directory
  // fsynced; the journal deleted and the directory fsynced. 6 syncs.
  kSixSyncs,
  // One journal for the whole sort, overwritten in place per exchange and
  // fdatasynced; after the renames the conference file and the CircuitNet
  // table fdatasynced and the directory fsynced. 4 syncs.
  kFourSyncs,
  // One journal for the whole sort, one record appended and fdatasynced per
  // exchange; the conference file, the table and the directory synced once at
  // the end of the sort. 1 sync.
  kOneSync,
};

struct BoardFiles {
  std::string conference_file;  // SFMCONF.DAT
  std::string circuitnet_file;  // CNCONFS.CFG
  std::string message_dir;      // the SFMSGnn.* files
};

// The selection sort by description, each exchange moving the two records,
// the two CircuitNet entries and both sets of message-base files. Returns the
// number of exchanges, or -1 when a call failed (errno tells).
long sort_by_name(const BoardFiles& files, Durability durability);

// One exchange of x and y on its own, with kNone, kEightSyncs or kSixSyncs;
// false when a call failed.
bool swap_once(const BoardFiles& files, int x, int y, Durability durability);

}  // namespace plain_floor
