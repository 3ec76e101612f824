#include "host/directory_index.h"

#include <algorithm>
#include <span>
#include <system_error>
#include <thread>

#include "host/dos_names.h"
#include "host/dos_path.h"
#include "host/file_calls.h"
#include "host/path_util.h"
#include "host/signals.h"
#include "host/text.h"

namespace zembra::host {
namespace {

constexpr std::size_t kFirstTableSize = 1024;  // a power of two

std::uint64_t slot_of(std::uint32_t hash, std::size_t position) {
  return std::uint64_t{hash} << 32 | static_cast<std::uint32_t>(position + 1);
}
std::uint32_t hash_in(std::uint64_t slot) {
  return static_cast<std::uint32_t>(slot >> 32);
}
std::uint32_t position_in(std::uint64_t slot) {
  return static_cast<std::uint32_t>(slot) - 1;
}

std::uint32_t hash_of(std::string_view key) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : key) h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
  // Names alike but for a few digits leave FNV's low bits, which pick the
  // slot, in clusters; a final mix spreads them.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h);
}

// How many names a directory of that length may hold, to make room for at
// once: a listing of hundreds of thousands would otherwise copy what it has
// over and over. A guess (file systems count a directory's length their own
// way), and never a limit.
std::size_t names_expected(std::int64_t directory_length) {
  constexpr std::int64_t kBytesEachAtLeast = 20;
  constexpr std::int64_t kAtMost = std::int64_t{1} << 22;
  return static_cast<std::size_t>(
      std::clamp<std::int64_t>(directory_length / kBytesEachAtLeast, 0, kAtMost));
}

bool ascii_only(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace

DirectoryIndex::DirectoryIndex(std::string_view dos_dir)
    : DirectoryIndex(HostDir{host_directory_of(dos_dir)}) {
  dos_prefix_ = std::string(dos_directory_part(dos_dir));
}

DirectoryIndex::DirectoryIndex(HostDir dir) : host_dir_(std::move(dir.path)) {
  const std::string path = host_dir_.empty() ? "." : host_dir_;
  error_ = system_calls().open(kHere, path.c_str(), kOpenRead | kOpenDirectory, 0, &handle_);
  if (error_ != SysError::kNone) {
    handle_ = kNoHandle;
    return;
  }
  list();
}

DirectoryIndex::~DirectoryIndex() {
  if (handle_ != kNoHandle) (void)system_calls().close(handle_);
}

void visit_listed(void* context, const ListedName& entry) {
  auto& index = *static_cast<DirectoryIndex*>(context);
  if (host_name_key_into(entry.name, index.scratch_)) {
    index.append(entry.name, index.scratch_, entry.type, entry.number);
  }
}

bool DirectoryIndex::list() {
  if (handle_ == kNoHandle) return false;
  text_.clear();
  names_.clear();
  sizes_.clear();
  FileStatus directory;
  const std::size_t expected = system_calls().status(handle_, &directory) == SysError::kNone
                                   ? names_expected(directory.size)
                                   : 0;
  names_.reserve(expected);
  text_.reserve(expected * 16);
  error_ = system_calls().list(handle_, visit_listed, this);
  // The table is laid when a name is first looked up by its key, once the
  // names are all in; a report that only walks them needs none.
  slots_.clear();
  // A listing cut short by an error says nothing for certain.
  stale_ = error_ != SysError::kNone;
  return !stale_;
}

bool DirectoryIndex::listed() {
  return handle_ != kNoHandle && (!stale_ || list());
}

void DirectoryIndex::raise_listing_error(const std::string& where) const {
  raise_for(error_ == SysError::kNotFound ? SysError::kNotADirectory : error_, where);
}

void DirectoryIndex::append(std::string_view name, std::string_view key, FileType type,
                            std::uint64_t number) {
  const bool name_is_key = name == key;
  names_.push_back({number, hash_of(key), static_cast<std::uint32_t>(text_.size()),
                    static_cast<std::uint16_t>(key.size()),
                    static_cast<std::uint16_t>(name_is_key ? 0 : name.size()), type,
                    FileType::kUnknown, name_is_key ? kNameIsKey : std::uint8_t{0}});
  text_.append(key);
  if (!name_is_key) text_.append(name);
}

void DirectoryIndex::insert(std::string_view name, std::string_view key, FileType type,
                            std::uint64_t number, std::int64_t size) {
  append(name, key, type, number);
  if (!sizes_.empty() || size != kSizeUnknown) {
    size_of(static_cast<EntryId>(names_.size() - 1)) = size;
  }
  if (slots_.empty() || names_.size() * 4 > slots_.size() * 3) {
    lay_table(slots_.size() * 2);
  } else {
    place(names_.size() - 1);
  }
}

// Gives the name its slot, and notes a key it shares with another.
void DirectoryIndex::place(std::size_t position) {
  Name& added = names_[position];
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = added.hash & mask;
  for (; slots_[i] != 0; i = (i + 1) & mask) {
    if (hash_in(slots_[i]) != added.hash) continue;
    Name& other = names_[position_in(slots_[i])];
    if (key(other) == key(added)) {
      other.flags |= kSharesKey;
      added.flags |= kSharesKey;
    }
  }
  slots_[i] = slot_of(added.hash, position);
}

// The table laid anew, at least `at_least` slots and a third more than the
// names. The slot of a name a little further on is asked of the memory ahead
// of its turn: a table of hundreds of thousands of slots fills in any order.
void DirectoryIndex::lay_table(std::size_t at_least) {
  std::size_t size = kFirstTableSize;
  while (size < at_least || size * 3 < names_.size() * 4 + 1) size *= 2;
  slots_.assign(size, 0);
  const std::size_t mask = size - 1;
  constexpr std::size_t kAhead = 16;
  for (std::size_t k = 0; k < names_.size(); ++k) {
    if (k + kAhead < names_.size()) __builtin_prefetch(&slots_[names_[k + kAhead].hash & mask], 1);
    // A removed name needs no slot once the table is laid anew.
    if (!(names_[k].flags & kGone)) place(k);
  }
}

// Calls visit(Name&, EntryId) for each name under the key, removed ones
// too, until it returns true.
template <typename Visit>
void DirectoryIndex::for_each_under(std::string_view wanted, Visit visit) {
  for_each_under(wanted, hash_of(wanted), visit);
}

template <typename Visit>
void DirectoryIndex::for_each_under(std::string_view wanted, std::uint32_t h, Visit visit) {
  if (slots_.empty()) lay_table(kFirstTableSize);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask; slots_[i] != 0; i = (i + 1) & mask) {
    if (hash_in(slots_[i]) != h) continue;
    const std::uint32_t position = position_in(slots_[i]);
    Name& n = names_[position];
    if (key(n) == wanted && visit(n, position)) return;
  }
}

std::optional<DirectoryIndex::EntryId> DirectoryIndex::find(std::string_view bytes) {
  if (!listed()) return std::nullopt;
  name_key_into(bytes, scratch_);
  return find_keyed(bytes, scratch_, hash_of(scratch_));
}

std::optional<DirectoryIndex::EntryId> DirectoryIndex::find_keyed(std::string_view bytes,
                                                                  std::string_view wanted,
                                                                  std::uint32_t hash) {
  const std::string_view trimmed = bytes.substr(0, bytes.find_last_not_of(' ') + 1);
  // A name of plain ASCII is its own host spelling.
  const std::string decoded = ascii_only(trimmed) ? std::string() : cp437_to_utf8(trimmed);
  LookupChoice choice(decoded.empty() ? trimmed : std::string_view(decoded));
  for_each_under(wanted, hash, [&](const Name& n, std::uint32_t id) {
    return !(n.flags & kGone) && choice.offer(name(n), id);
  });
  if (!choice.chosen()) return std::nullopt;
  return static_cast<EntryId>(*choice.chosen());
}

void DirectoryIndex::sort_by_name(std::vector<EntryId>& ids) const {
  std::sort(ids.begin(), ids.end(), [this](EntryId a, EntryId b) {
    return compare_bytes(name(names_[a]), name(names_[b])) < 0;
  });
}

std::vector<DirectoryIndex::EntryId> DirectoryIndex::under_key(std::string_view wanted) {
  std::vector<EntryId> ids;
  if (!listed()) return ids;
  for_each_under(wanted, [&](const Name& n, std::uint32_t id) {
    if (!(n.flags & kGone)) ids.push_back(id);
    return false;
  });
  sort_by_name(ids);
  return ids;
}

std::vector<DirectoryIndex::Group> DirectoryIndex::shared_keys() {
  std::vector<Group> all;
  if (!listed()) return all;
  // Shared keys are seen as the table is laid.
  if (slots_.empty()) lay_table(kFirstTableSize);
  std::vector<EntryId> order;
  for (std::size_t k = 0; k < names_.size(); ++k) {
    if ((names_[k].flags & (kSharesKey | kGone)) == kSharesKey)
      order.push_back(static_cast<EntryId>(k));
  }
  std::sort(order.begin(), order.end(), [this](EntryId a, EntryId b) {
    const int by_key = compare_bytes(key(names_[a]), key(names_[b]));
    if (by_key != 0) return by_key < 0;
    return compare_bytes(name(names_[a]), name(names_[b])) < 0;
  });
  for (EntryId id : order) {
    if (all.empty() || all.back().key != key(names_[id])) all.push_back({key(names_[id]), {}});
    all.back().entries.push_back(id);
  }
  // A name removed since may have left one alone under its key.
  std::erase_if(all, [](const Group& g) { return g.entries.size() < 2; });
  return all;
}

std::vector<DirectoryIndex::EntryId> DirectoryIndex::all_names() {
  std::vector<EntryId> ids;
  if (!listed()) return ids;
  ids.reserve(names_.size());
  for (std::size_t k = 0; k < names_.size(); ++k) {
    if (!(names_[k].flags & kGone)) ids.push_back(static_cast<EntryId>(k));
  }
  return ids;
}

std::string_view DirectoryIndex::key_of(EntryId id) const {
  return key(names_[id]);
}

std::string_view DirectoryIndex::host_name(EntryId id) const {
  return name(names_[id]);
}

std::string DirectoryIndex::dos_name(EntryId id) const {
  return utf8_to_cp437(name(names_[id])).value_or(std::string());
}

FileType DirectoryIndex::listed_type(EntryId id) const {
  return names_[id].type;
}

std::uint64_t DirectoryIndex::number(EntryId id) const {
  return names_[id].number;
}

std::int64_t& DirectoryIndex::size_of(EntryId id) {
  if (sizes_.size() <= id) sizes_.resize(names_.size(), kSizeUnknown);
  return sizes_[id];
}

// What a name is when followed, and how long, from one look.
void DirectoryIndex::look_at(EntryId id) {
  Name& n = names_[id];
  std::int64_t& size = sizes_[id];
  if (n.followed != FileType::kUnknown && size != kSizeUnknown) return;
  const std::string host(name(n));
  FileStatus status;
  if (system_calls().status_at(handle_, host.c_str(), Follow::kFollow, &status) !=
      SysError::kNone) {
    n.followed = FileType::kOther;
    size = -1;
    return;
  }
  n.followed = status.type;
  size = status.type == FileType::kRegular ? status.size : -1;
}

bool DirectoryIndex::is_file(EntryId id) {
  Name& n = names_[id];
  if (name(n).front() == '.') return false;
  // The listing's word on the type, when it gave one a link cannot change.
  if (n.type == FileType::kRegular) return true;
  if (n.type != FileType::kLink && n.type != FileType::kUnknown) return false;
  if (n.followed == FileType::kUnknown) {
    size_of(id);
    look_at(id);
  }
  return n.followed == FileType::kRegular;
}

std::optional<std::int64_t> DirectoryIndex::size(EntryId id) {
  if (size_of(id) == kSizeUnknown) look_at(id);
  if (sizes_[id] < 0) return std::nullopt;
  return sizes_[id];
}

void DirectoryIndex::look_up_sizes() {
  if (!listed()) return;
  sizes_.resize(names_.size(), kSizeUnknown);
  std::vector<EntryId> wanted;
  for (std::size_t k = 0; k < names_.size(); ++k) {
    if (!(names_[k].flags & kGone) && sizes_[k] == kSizeUnknown) {
      wanted.push_back(static_cast<EntryId>(k));
    }
  }
  // One call after another is most of a record's time: a large directory is
  // looked at by a few threads at once, each over its own stretch. The
  // threads take no signal, so the run's own handling of them stays with
  // the main thread.
  const auto look_at_all = [this](std::span<const EntryId> part) {
    for (EntryId id : part) look_at(id);
  };
  constexpr std::size_t kEachAtLeast = 512;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min({std::size_t{8}, cores, wanted.size() / kEachAtLeast});
  if (threads <= 1) {
    look_at_all(wanted);
    return;
  }
  const std::size_t stretch = (wanted.size() + threads - 1) / threads;
  const std::span<const EntryId> all(wanted);
  std::vector<std::thread> helpers;
  std::size_t handed_out = stretch;  // the first stretch is this thread's
  try {
    for (; handed_out < wanted.size(); handed_out += stretch) {
      const std::span<const EntryId> part =
          all.subspan(handed_out, std::min(stretch, wanted.size() - handed_out));
      helpers.emplace_back([part, &look_at_all] {
        keep_signals_off_this_thread();
        look_at_all(part);
      });
    }
  } catch (const std::system_error&) {
    // No thread to be had: what is left is looked at here.
    look_at_all(all.subspan(handed_out));
  }
  look_at_all(all.first(std::min(stretch, wanted.size())));
  for (std::thread& helper : helpers) helper.join();
}

void DirectoryIndex::add(std::string_view added, FileType type, std::uint64_t number,
                         std::int64_t size) {
  if (stale_ || handle_ == kNoHandle || !host_name_key_into(added, scratch_)) return;
  // A name renamed away and back (a swap's temporary names, a sort's
  // message files) takes its old place again.
  bool known = false;
  for_each_under(scratch_, [&](Name& n, std::uint32_t id) {
    if (name(n) != added) return false;
    n.type = type;
    n.number = number;
    n.followed = FileType::kUnknown;
    n.flags &= static_cast<std::uint8_t>(~kGone);
    if (!sizes_.empty() || size != kSizeUnknown) size_of(id) = size;
    known = true;
    return true;
  });
  if (!known) insert(added, scratch_, type, number, size);
}

void DirectoryIndex::remove(std::string_view removed) {
  if (stale_ || handle_ == kNoHandle || !host_name_key_into(removed, scratch_)) return;
  for_each_under(scratch_, [&](Name& n, std::uint32_t) {
    if ((n.flags & kGone) || name(n) != removed) return false;
    n.flags |= kGone;
    return true;
  });
}

}  // namespace zembra::host
