#pragma once
// Before any change to a board (a swap, a sort, an editor Save, an undo) the
// conference file and the CircuitNet table are copied into a new folder of
// ZEMBRA.BAK beside SFMCONF.DAT, and the copy is on disk before the change
// starts. Once the change completes, the board as it left it is recorded in
// the same folder, with the log line that records it, and the change is
// logged in ZEMBRA.LOG; the newest folders are kept (five unless the sysop
// says otherwise).
//
// ZEMBRA.BAK carries a mark of its own (ZEMBRA.ID, written when it is made,
// naming the directory it was made in): a folder that stands under the name
// without it is somebody else's, even when it belongs to root, or another
// board's, and is neither written into nor rotated. The log
// line carries a token made for its change and the folder holds the same
// line, so a log or a folder put back from another time does not pass for
// the other.
//
// That directory may be writable by the BBS's users, so ZEMBRA.BAK, its
// folders and the log are reached only through open directories, never
// through a link, and used only when they belong to the running user or
// root (host/kept_files.h); the log stays open from before the change to its
// line.
#include <optional>
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/change.h"
#include "board/change_log.h"
#include "host/directory_index.h"
#include "host/error.h"
#include "host/kept_files.h"
#include "host/unsafe_file.h"

namespace zembra::board {

inline constexpr std::string_view kBackupDirName = "ZEMBRA.BAK";
inline constexpr std::string_view kStateFileName = "STATE.TXT";
inline constexpr std::string_view kChangeFileName = "CHANGE.TXT";
inline constexpr std::string_view kBackupMarkName = "ZEMBRA.ID";
inline constexpr int kDefaultBackupsKept = 5;
inline constexpr int kMostBackupsKept = 9999;

// Why no backup could be made; nothing was changed. A ZEMBRA.BAK without
// Zembra's mark is refused as not ours (host::Distrust::kNotOurs).
struct BackupRefusal {
  std::optional<host::UnsafeFile> unsafe;   // a name in the way that is not trusted
  std::optional<host::RuntimeError> error;  // any other failure
};

// The name of change `id`'s folder in ZEMBRA.BAK: "000004".
std::string backup_folder_name(long id);

// What became of a change's record once its action returned: the board as
// the change left it beside the backup, and the change in the log, are what
// undo needs.
struct ChangeRecord {
  enum class Status {
    kNothingChanged,  // the action changed nothing; its backup is gone
    kRecorded,
    kNotRecorded,  // the change is made, but writing its record failed at `step`
    kBackupKept,   // nothing completed, but a journal waits for the next start
  };
  // The steps of the record, in order.
  enum class Step { kBoardState, kBackupSync, kLogLine };
  Status status = Status::kNothingChanged;
  std::optional<Change> change;             // kRecorded, kNotRecorded: what was made
  Step step = Step::kBoardState;            // kNotRecorded
  std::optional<host::RuntimeError> error;  // kNotRecorded
  std::string backup;                       // the change's backup folder (DOS form)
};

class PendingChange {
 public:
  // Makes the backup and opens the log, or says why it cannot; once the
  // change is made, the newest `backups_kept` folders are kept.
  static std::optional<PendingChange> begin(const Board& board, int backups_kept,
                                            BackupRefusal& refusal);

  // The number the change will be logged under; its journal carries it.
  long id() const { return id_; }

  // The change completed: the board as it is now goes beside the backup, the
  // change into the log, and backups past the newest ones kept are
  // removed. The
  // board is recorded from the message directory's index of the change when
  // one is given. A failure on the way is told in what it returns, and the
  // backup then stays with no older one removed.
  ChangeRecord complete(const Board& board, const Change& change,
                        host::DirectoryIndex* names = nullptr);
  // Nothing completed, but the board is not whole until the next start puts
  // back what a journal holds: the backup stays, as the files were before.
  ChangeRecord keep() const;
  // The change did not happen after all: its backup goes, and so do the
  // folder and log that were made for it alone.
  void discard();

 private:
  PendingChange(host::KeptDirectory spitfire, host::KeptDirectory backups,
                host::KeptDirectory folder, host::AppendFile log, long id, int backups_kept);
  void remove_old_backups() const;

  host::KeptDirectory spitfire_;
  host::KeptDirectory backups_;
  host::KeptDirectory folder_;
  host::AppendFile log_;
  long id_;
  int backups_kept_;
  bool made_backups_dir_ = false;
  bool made_log_ = false;
};

}  // namespace zembra::board
