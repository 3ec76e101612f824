#include "board/backup.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>
#include <span>
#include <vector>

#include "board/board_state.h"
#include "board/record_files.h"
#include "host/calendar.h"

namespace zembra::board {
namespace {

// The folder number a name of ZEMBRA.BAK stands for; 0 for any other name.
long folder_number(std::string_view name) {
  long n = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
  return error == std::errc() && end == name.data() + name.size() && n > 0 ? n : 0;
}

// The whole file, read through the board's own descriptor a run of records
// at a time (a board may hold 32,767), a partial record at its end included.
template <class Records>
std::string file_bytes(const Records& records) {
  const auto size = static_cast<std::size_t>(records.file().byte_size());
  const std::size_t length = records.file().record_length();
  constexpr std::size_t kRun = 256;
  std::vector<std::uint8_t> run(kRun * length);
  std::string bytes;
  for (std::size_t first = 0; first * length < size; first += kRun) {
    const std::size_t count = std::min(kRun, (size - first * length + length - 1) / length);
    const std::span<std::uint8_t> part = std::span(run).first(count * length);
    records.file().read_run(static_cast<long>(first + 1), part);
    bytes.append(part.begin(), part.end());
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace

std::string backup_folder_name(long id) {
  char name[32];
  std::snprintf(name, sizeof name, "%06ld", id);
  return name;
}

PendingChange::PendingChange(host::KeptDirectory spitfire, host::KeptDirectory backups,
                             host::KeptDirectory folder, host::AppendFile log, long id,
                             int backups_kept)
    : spitfire_(std::move(spitfire)),
      backups_(std::move(backups)),
      folder_(std::move(folder)),
      log_(std::move(log)),
      id_(id),
      backups_kept_(backups_kept) {}

namespace {

// The mark names the directory ZEMBRA.BAK was made in, so that one moved in
// from another board is not taken for this board's.
std::string backup_mark(const host::KeptDirectory& spitfire) {
  return "Backups of Zembra for the board in directory " + spitfire.identity() +
         "; do not put anything else here.\r\n";
}
// What Zembra writes into a backup folder, and so all it ever removes there.
constexpr std::string_view kFolderFiles[] = {kConferenceFileName, kCircuitNetFileName,
                                             kStateFileName, kChangeFileName};
constexpr std::string_view kBackupsDirFiles[] = {kBackupMarkName};

// A ZEMBRA.BAK that may belong to us, but that Zembra did not make for this
// board.
[[noreturn]] void refuse_not_ours(const host::KeptDirectory& spitfire) {
  const std::string path = spitfire.dos_path() + std::string(kBackupDirName);
  throw host::UnsafeFile(host::Distrust::kNotOurs, path, "open " + path);
}

// ZEMBRA.BAK as it stands: made now (and marked), or one that carries the
// mark of our own, else refused.
host::KeptDirectory open_backups(const host::KeptDirectory& spitfire, bool& made) {
  host::KeptDirectory backups = spitfire.subdirectory(kBackupDirName, /*create=*/true, &made);
  // A folder just made is empty; one that is not was put under the name
  // between its making and its opening.
  if (made && !backups.names().empty()) {
    made = false;
    refuse_not_ours(spitfire);
  }
  if (made) {
    try {
      backups.create_file(kBackupMarkName, backup_mark(spitfire));
    } catch (const host::RuntimeError&) {
      // Made for nothing: it goes again, through the folder just made.
      try {
        spitfire.remove_held(kBackupDirName, backups, kBackupsDirFiles);
      } catch (const host::RuntimeError&) {
      }
      throw;
    }
  } else if (!backups.has(kBackupMarkName) ||
             backups.read_file(kBackupMarkName) != backup_mark(spitfire)) {
    refuse_not_ours(spitfire);
  }
  return backups;
}

// What a change that did not happen made beside SFMCONF.DAT, to be removed
// again: only tidying up, so a failure here loses nothing.
struct Made {
  std::optional<host::KeptDirectory> spitfire;
  std::optional<host::KeptDirectory> backups;
  std::optional<host::KeptDirectory> folder;
  std::optional<host::AppendFile> log;
  long id = 0;  // the backup folder's number, once made
  bool backups_dir = false;
  bool log_file = false;

  // Each handle is given up once its name is removed: Windows takes a file
  // or folder away only when its last handle closes, and until then the
  // folder that holds it is not empty.
  void remove() {
    try {
      if (backups && folder) {
        backups->remove_held(backup_folder_name(id), *folder, kFolderFiles);
        folder.reset();
        backups->sync();
      }
      if (spitfire && backups_dir && backups) {
        spitfire->remove_held(kBackupDirName, *backups, kBackupsDirFiles);
        backups.reset();
      }
      if (spitfire && log_file && log && log->size() == 0) {
        spitfire->remove_if_same(kLogName, *log);
        log.reset();
      }
      if (spitfire) spitfire->sync();
    } catch (const host::RuntimeError&) {
    }
  }
};

// A number past every change logged and every folder there, so that a
// folder left by a run that died is never reused.
long next_id(const host::AppendFile& log, const host::KeptDirectory& backups) {
  long last = 0;
  for (const std::string& line : log_lines(log.read_all())) {
    if (const std::optional<LogEntry> entry = parse_log_line(line))
      last = std::max(last, entry->id);
  }
  for (const std::string& name : backups.names()) last = std::max(last, folder_number(name));
  return last + 1;
}

// Sixteen hex digits nobody can foresee, binding a log line to its folder.
std::string new_token() {
  std::random_device random;
  const std::uint64_t value = (std::uint64_t{random()} << 32) ^ random();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::optional<PendingChange> PendingChange::begin(const Board& board, int backups_kept,
                                                  BackupRefusal& refusal) {
  Made made;
  try {
    made.spitfire.emplace(board.paths().spitfire_dir);
    made.log.emplace(made.spitfire->open_append(kLogName, &made.log_file));
    made.backups.emplace(open_backups(*made.spitfire, made.backups_dir));
    const long id = next_id(*made.log, *made.backups);
    made.folder.emplace(made.backups->subdirectory(backup_folder_name(id), /*create=*/true));
    made.id = id;
    host::KeptDirectory& folder = *made.folder;
    folder.create_file(kConferenceFileName, file_bytes(board.conferences()));
    if (board.circuitnet_in_use()) {
      folder.create_file(kCircuitNetFileName, file_bytes(board.circuitnet()));
    }
    folder.sync();
    made.backups->sync();
    if (made.backups_dir || made.log_file) made.spitfire->sync();
    PendingChange change(std::move(*made.spitfire), std::move(*made.backups), std::move(folder),
                         std::move(*made.log), id, backups_kept);
    change.made_backups_dir_ = made.backups_dir;
    change.made_log_ = made.log_file;
    return change;
  } catch (const host::UnsafeFile& unsafe) {
    refusal = {unsafe, std::nullopt};
  } catch (const host::RuntimeError& error) {
    refusal = {std::nullopt, error};
  }
  made.remove();
  return std::nullopt;
}

ChangeRecord PendingChange::complete(const Board& board, const Change& change,
                                     host::DirectoryIndex* names) {
  using Step = ChangeRecord::Step;
  ChangeRecord record = keep();
  record.change = change;
  Step step = Step::kBoardState;
  try {
    std::optional<host::DirectoryIndex> own;
    if (names == nullptr) names = &own.emplace(board.message_dir());
    folder_.create_file(kStateFileName, encode_board_state(read_board_state(board, *names)));
    LogEntry entry;
    entry.id = id_;
    entry.time = host::local_date_time_text();
    entry.change = change;
    entry.token = new_token();
    entry.backup = folder_.dos_path();
    const std::string line = format_log_line(entry) + "\r\n";
    // The folder holds the line that binds it, on disk before the log has it.
    step = Step::kBackupSync;
    folder_.create_file(kChangeFileName, line);
    folder_.sync();
    step = Step::kLogLine;
    log_.append(line);
  } catch (const host::RuntimeError& error) {
    // The change is made all the same; its backup is now the only record of
    // the board before it.
    record.status = ChangeRecord::Status::kNotRecorded;
    record.step = step;
    record.error = error;
    return record;
  }
  record.status = ChangeRecord::Status::kRecorded;
  try {
    remove_old_backups();
  } catch (const host::RuntimeError&) {
    // The change is made and logged; a backup too many loses nothing.
  }
  return record;
}

ChangeRecord PendingChange::keep() const {
  ChangeRecord record;
  record.status = ChangeRecord::Status::kBackupKept;
  record.backup = folder_.dos_path();
  return record;
}

void PendingChange::remove_old_backups() const {
  std::vector<long> numbers;
  for (const std::string& name : backups_.names()) {
    if (const long n = folder_number(name); n > 0 && name == backup_folder_name(n)) {
      numbers.push_back(n);
    }
  }
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  for (std::size_t i = static_cast<std::size_t>(std::max(backups_kept_, 1)); i < numbers.size();
       ++i) {
    const std::string name = backup_folder_name(numbers[i]);
    try {
      backups_.remove_held(name, backups_.subdirectory(name, /*create=*/false), kFolderFiles);
    } catch (const host::UnsafeFile&) {
      // Not ours to remove: something else stands under that name.
    }
  }
  backups_.sync();
}

void PendingChange::discard() {
  Made made;
  made.spitfire.emplace(std::move(spitfire_));
  made.backups.emplace(std::move(backups_));
  made.folder.emplace(std::move(folder_));
  made.log.emplace(std::move(log_));
  made.id = id_;
  made.backups_dir = made_backups_dir_;
  made.log_file = made_log_;
  made.remove();
}

}  // namespace zembra::board
