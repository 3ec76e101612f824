#include "host/directory_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "host/dos_path.h"
#include "host/text.h"

namespace zembra::host {
namespace {

Index* in_force = nullptr;

bool printable_ascii(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// The key a host name is found under; nullopt for a name no CP437 text
// spells, which no lookup can reach. Plain ASCII names, which read the same
// in both code pages, are keyed without decoding.
std::optional<std::string> key_of(std::string_view host_name) {
  if (printable_ascii(host_name)) return upper_cp437(trim_trailing_blanks(host_name));
  const auto bytes = utf8_to_cp437(host_name);
  if (!bytes) return std::nullopt;
  return upper_cp437(trim_trailing_blanks(*bytes));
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
  by_key_.clear();
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (auto key = key_of(name)) by_key_[*key].push_back({std::string(name), entry->d_type});
  }
  closedir(stream);
  stale_ = false;
  return true;
}

std::optional<Index::Entry> Index::find(std::string_view bytes) {
  if (stale_ && !list()) {
    // Nothing can be said from here; the caller's host call will tell.
    return std::nullopt;
  }
  const auto it = by_key_.find(upper_cp437(bytes));
  if (it == by_key_.end()) return std::nullopt;
  const std::string exact = cp437_to_utf8(bytes);
  const Entry* best = nullptr;
  for (const Entry& e : it->second) {
    if (e.name == exact) return e;
    if (best == nullptr || compare_bytes(e.name, best->name) < 0) best = &e;
  }
  return *best;
}

void Index::add(const std::string& name, unsigned char type) {
  if (stale_) return;
  const auto key = key_of(name);
  if (!key) return;
  std::vector<Entry>& entries = by_key_[*key];
  for (Entry& e : entries) {
    if (e.name == name) {
      e.type = type;
      return;
    }
  }
  entries.push_back({name, type});
}

void Index::remove(const std::string& name) {
  if (stale_) return;
  const auto key = key_of(name);
  if (!key) return;
  const auto it = by_key_.find(*key);
  if (it == by_key_.end()) return;
  std::erase_if(it->second, [&name](const Entry& e) { return e.name == name; });
  if (it->second.empty()) by_key_.erase(it);
}

Index* index_in_force() {
  return in_force;
}

Index* index_of(const std::string& host_dir) {
  return in_force != nullptr && in_force->host_dir() == host_dir ? in_force : nullptr;
}

DirectoryIndex::DirectoryIndex(std::string_view dos_dir) {
  if (in_force != nullptr) return;  // the operation around this one already holds it
  std::string prefix = dos_prefix_of(dos_dir);
  // The directory as a walk of a name put after the prefix passes through it.
  std::string host_dir = prefix.empty() ? std::string() : resolve_host_path(prefix);
  std::unique_ptr<Index> index = Index::open(std::move(prefix), std::move(host_dir));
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
