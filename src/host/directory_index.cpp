#include "host/directory_index.h"

#include <algorithm>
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

std::uint64_t hash_of(std::string_view key) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : key) h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
  // Names alike but for a few digits leave FNV's low bits, which pick the
  // slot, in clusters; a final mix spreads them.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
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
    index.insert(entry.name, index.scratch_, entry.type, entry.number,
                 DirectoryIndex::kSizeUnknown);
  }
}

bool DirectoryIndex::list() {
  if (handle_ == kNoHandle) return false;
  text_.clear();
  names_.clear();
  slots_.assign(kFirstTableSize, 0);
  error_ = system_calls().list(handle_, visit_listed, this);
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

void DirectoryIndex::insert(std::string_view name, std::string_view key, FileType type,
                            std::uint64_t number, std::int64_t size) {
  names_.push_back({hash_of(key), number, size, static_cast<std::uint32_t>(text_.size()),
                    static_cast<std::uint16_t>(key.size()), static_cast<std::uint16_t>(name.size()),
                    type, FileType::kUnknown, false});
  text_.append(key);
  text_.append(name);
  if (names_.size() * 2 > slots_.size()) {
    grow();
    return;
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = names_.back().hash & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = static_cast<std::uint32_t>(names_.size());
}

void DirectoryIndex::grow() {
  slots_.assign(slots_.size() * 2, 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t k = 0; k < names_.size(); ++k) {
    if (names_[k].gone) continue;  // a removed name needs no slot once the table is laid anew
    std::size_t i = names_[k].hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(k + 1);
  }
}

// Calls visit(Name&, EntryId) for each name under the key, removed ones
// too, until it returns true.
template <typename Visit>
void DirectoryIndex::for_each_under(std::string_view wanted, Visit visit) {
  const std::uint64_t h = hash_of(wanted);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask; slots_[i] != 0; i = (i + 1) & mask) {
    Name& n = names_[slots_[i] - 1];
    if (n.hash == h && key(n) == wanted && visit(n, slots_[i] - 1)) return;
  }
}

std::optional<DirectoryIndex::EntryId> DirectoryIndex::find(std::string_view bytes) {
  if (!listed()) return std::nullopt;
  name_key_into(bytes, scratch_);
  const std::string_view trimmed = bytes.substr(0, bytes.find_last_not_of(' ') + 1);
  // A name of plain ASCII is its own host spelling.
  const std::string decoded = ascii_only(trimmed) ? std::string() : cp437_to_utf8(trimmed);
  LookupChoice choice(decoded.empty() ? trimmed : std::string_view(decoded));
  for_each_under(scratch_, [&](const Name& n, std::uint32_t id) {
    return !n.gone && choice.offer(name(n), id);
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
    if (!n.gone) ids.push_back(id);
    return false;
  });
  sort_by_name(ids);
  return ids;
}

std::vector<DirectoryIndex::Group> DirectoryIndex::groups() {
  std::vector<Group> all;
  if (!listed()) return all;
  std::vector<EntryId> order;
  order.reserve(names_.size());
  for (std::size_t k = 0; k < names_.size(); ++k) {
    if (!names_[k].gone) order.push_back(static_cast<EntryId>(k));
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
  return all;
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

// What a name is when followed, and how long, from one look.
void DirectoryIndex::look_at(Name& n) {
  if (n.followed != FileType::kUnknown && n.size != kSizeUnknown) return;
  const std::string host(name(n));
  FileStatus status;
  if (system_calls().status_at(handle_, host.c_str(), Follow::kFollow, &status) !=
      SysError::kNone) {
    n.followed = FileType::kOther;
    n.size = -1;
    return;
  }
  n.followed = status.type;
  n.size = status.type == FileType::kRegular ? status.size : -1;
}

bool DirectoryIndex::is_file(EntryId id) {
  Name& n = names_[id];
  if (name(n).front() == '.') return false;
  // The listing's word on the type, when it gave one a link cannot change.
  if (n.type == FileType::kRegular) return true;
  if (n.type != FileType::kLink && n.type != FileType::kUnknown) return false;
  if (n.followed == FileType::kUnknown) look_at(n);
  return n.followed == FileType::kRegular;
}

std::optional<std::int64_t> DirectoryIndex::size(EntryId id) {
  Name& n = names_[id];
  if (n.size == kSizeUnknown) look_at(n);
  if (n.size < 0) return std::nullopt;
  return n.size;
}

void DirectoryIndex::look_up_sizes() {
  if (!listed()) return;
  std::vector<Name*> wanted;
  for (Name& n : names_) {
    if (!n.gone && n.size == kSizeUnknown) wanted.push_back(&n);
  }
  // One call after another is most of a record's time: a large directory is
  // looked at by a few threads at once, each over its own stretch. The
  // threads take no signal, so the run's own handling of them stays with
  // the main thread.
  const auto look_at_all = [this](std::span<Name*> part) {
    for (Name* n : part) look_at(*n);
  };
  constexpr std::size_t kEachAtLeast = 512;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min({std::size_t{8}, cores, wanted.size() / kEachAtLeast});
  if (threads <= 1) {
    look_at_all(wanted);
    return;
  }
  const std::size_t stretch = (wanted.size() + threads - 1) / threads;
  const std::span<Name*> all(wanted);
  std::vector<std::thread> helpers;
  std::size_t handed_out = stretch;  // the first stretch is this thread's
  try {
    for (; handed_out < wanted.size(); handed_out += stretch) {
      const std::span<Name*> part =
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
  for_each_under(scratch_, [&](Name& n, std::uint32_t) {
    if (name(n) != added) return false;
    n.type = type;
    n.number = number;
    n.size = size;
    n.followed = FileType::kUnknown;
    n.gone = false;
    known = true;
    return true;
  });
  if (!known) insert(added, scratch_, type, number, size);
}

void DirectoryIndex::remove(std::string_view removed) {
  if (stale_ || handle_ == kNoHandle || !host_name_key_into(removed, scratch_)) return;
  for_each_under(scratch_, [&](Name& n, std::uint32_t) {
    if (n.gone || name(n) != removed) return false;
    n.gone = true;
    return true;
  });
}

}  // namespace zembra::host
