#include "host/directory_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/dos_path.h"
#include "host/path_util.h"
#include "host/text.h"

namespace zembra::host {
namespace {

Index* in_force = nullptr;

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

void upper_without_trailing_blanks(std::string_view bytes, std::string& key) {
  const std::size_t last = bytes.find_last_not_of(' ');
  key.assign(bytes.substr(0, last == std::string_view::npos ? 0 : last + 1));
  for (char& c : key) c = static_cast<char>(upper_cp437(static_cast<std::uint8_t>(c)));
}

// The key a host name is found under; false for a name no CP437 text
// spells, which no lookup can reach. Plain ASCII names, which read the same
// in both code pages, are keyed without decoding.
bool key_of(std::string_view host_name, std::string& key) {
  const bool ascii = std::all_of(host_name.begin(), host_name.end(),
                                 [](char c) { return c >= 0x20 && c <= 0x7E; });
  if (ascii) {
    upper_without_trailing_blanks(host_name, key);
    return true;
  }
  const std::optional<std::string> bytes = utf8_to_cp437(host_name);
  if (!bytes) return false;
  upper_without_trailing_blanks(*bytes, key);
  return true;
}

// The part of a DOS directory text that names the directory: up to and
// including its last separator (the rest is the start of every file name).
std::string dos_prefix_of(std::string_view dos_dir) {
  const std::size_t last = dos_dir.find_last_of("/\\");
  return last == std::string_view::npos ? std::string() : std::string(dos_dir.substr(0, last + 1));
}

}  // namespace

Index::Index(std::string dos_prefix, std::string host_dir, int fd)
    : dos_prefix_(std::move(dos_prefix)), host_dir_(std::move(host_dir)), fd_(fd) {}

Index::~Index() {
  if (fd_ >= 0) close(fd_);
}

std::unique_ptr<Index> Index::open(std::string dos_prefix, std::string host_dir) {
  const std::string path = host_dir.empty() ? "." : host_dir;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  std::unique_ptr<Index> index(new Index(std::move(dos_prefix), std::move(host_dir), fd));
  if (!index->list()) return nullptr;
  return index;
}

bool Index::list() {
  // A description of its own, so that listing again starts at the top.
  const int listing_fd = openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing_fd < 0) return false;
  DIR* stream = fdopendir(listing_fd);
  if (stream == nullptr) {
    close(listing_fd);
    return false;
  }
  text_.clear();
  names_.clear();
  slots_.assign(kFirstTableSize, 0);
  errno = 0;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != ".." && key_of(name, scratch_)) {
      insert(name, scratch_, entry->d_type, entry->d_ino);
    }
    errno = 0;
  }
  // A listing cut short by an error says nothing for certain.
  const bool whole = errno == 0;
  closedir(stream);
  stale_ = !whole;
  return whole;
}

void Index::insert(std::string_view name, std::string_view key, unsigned char type,
                   std::uint64_t number) {
  names_.push_back({hash_of(key), number, static_cast<std::uint32_t>(text_.size()),
                    static_cast<std::uint16_t>(key.size()), static_cast<std::uint16_t>(name.size()),
                    type, false});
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

void Index::grow() {
  slots_.assign(slots_.size() * 2, 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t k = 0; k < names_.size(); ++k) {
    if (names_[k].gone) continue;  // a removed name needs no slot once the table is laid anew
    std::size_t i = names_[k].hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(k + 1);
  }
}

template <typename Visit>
void Index::for_each_under(std::string_view wanted, Visit visit) {
  const std::uint64_t h = hash_of(wanted);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask; slots_[i] != 0; i = (i + 1) & mask) {
    Name& n = names_[slots_[i] - 1];
    if (n.hash == h && key(n) == wanted && visit(n)) return;
  }
}

bool Index::ready() {
  return !stale_ || list();
}

std::optional<Index::Entry> Index::find(std::string_view bytes) {
  // A swap looks up some fifty names: the key is made in place, and a name of
  // plain ASCII is its own host spelling.
  upper_without_trailing_blanks(bytes, scratch_);
  const bool ascii =
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
  const std::string decoded = ascii ? std::string() : cp437_to_utf8(bytes);
  const std::string_view exact = ascii ? bytes : std::string_view(decoded);
  const Name* best = nullptr;
  for_each_under(scratch_, [&](const Name& n) {
    if (n.gone) return false;
    if (name(n) == exact) {
      best = &n;
      return true;
    }
    if (best == nullptr || compare_bytes(name(n), name(*best)) < 0) best = &n;
    return false;
  });
  if (best == nullptr) return std::nullopt;
  return Entry{std::string(name(*best)), best->type, best->number};
}

void Index::add(std::string_view added, unsigned char type, std::uint64_t number) {
  if (stale_ || !key_of(added, scratch_)) return;
  // A name renamed away and back (a swap's temporary names, a sort's
  // message files) takes its old place again.
  bool known = false;
  for_each_under(scratch_, [&](Name& n) {
    if (name(n) != added) return false;
    n.type = type;
    n.number = number;
    n.gone = false;
    known = true;
    return true;
  });
  if (!known) insert(added, scratch_, type, number);
}

void Index::remove(std::string_view removed) {
  if (stale_ || !key_of(removed, scratch_)) return;
  for_each_under(scratch_, [&](Name& n) {
    if (n.gone || name(n) != removed) return false;
    n.gone = true;
    return true;
  });
}

// An index that could not list its directory again answers nothing: the
// file system itself is asked instead.
Index* index_in_force() {
  return in_force != nullptr && in_force->ready() ? in_force : nullptr;
}

Index* index_of(const std::string& host_dir) {
  return in_force != nullptr && in_force->host_dir() == host_dir && in_force->ready() ? in_force
                                                                                      : nullptr;
}

DirectoryIndex::DirectoryIndex(std::string_view dos_dir) {
  if (in_force != nullptr) return;  // the operation around this one already holds it
  std::unique_ptr<Index> index = Index::open(dos_prefix_of(dos_dir), host_directory_of(dos_dir));
  if (!index) return;
  in_force = index.release();
  owner_ = true;
}

DirectoryIndex::~DirectoryIndex() {
  if (!owner_) return;
  delete in_force;
  in_force = nullptr;
}

}  // namespace zembra::host
