/*
 * Reduces DOS and host spellings of a name to one upper-case CP437 key, and picks one name among
 * several that share it. DirectoryIndex files its listed names under these keys, looks names up by
 * the same keys and offers the matches to LookupChoice.
 */
#include "host/dos_names.h"

#include <algorithm>
#include <array>

#include "host/text.h"

namespace zembra::host {

bool is_dos_separator(char c) {
  return c == '/' || c == '\\';
}

std::string_view dos_directory_part(std::string_view dos_path) {
  const std::size_t last = dos_path.find_last_of("/\\");
  // "A/B\C" gives "A/B\"; a bare name gives an empty text.
  return last == std::string_view::npos ? std::string_view() : dos_path.substr(0, last + 1);
}

namespace {

// upper_cp437 of every byte, for keys made of hundreds of thousands of names.
struct UpperTable {
  std::array<char, 256> upper{};
  UpperTable() {
    for (std::size_t b = 0; b < upper.size(); ++b) {
      upper[b] = static_cast<char>(upper_cp437(static_cast<std::uint8_t>(b)));
    }
  }
};

const UpperTable& upper_table() {
  static const UpperTable table;
  return table;
}

}  // namespace

void name_key_into(std::string_view bytes, std::string& key) {
  const std::size_t last = bytes.find_last_not_of(' ');
  // "ab c" with two blanks after it has last = 3 and keeps four bytes; a name all of blanks gets
  // an empty key.
  key.assign(bytes.substr(0, last == std::string_view::npos ? 0 : last + 1));
  const std::array<char, 256>& upper = upper_table().upper;
  // Without the cast, a byte above 0x7F would index negatively where char is signed.
  for (char& c : key) c = upper[static_cast<std::uint8_t>(c)];
}

std::string name_key(std::string_view bytes) {
  std::string key;
  name_key_into(bytes, key);
  return key;
}

bool host_name_key_into(std::string_view host_name, std::string& key) {
  // Plain ASCII names read the same in both code pages: keyed without
  // decoding.
  const bool ascii = std::all_of(host_name.begin(), host_name.end(),
                                 [](char c) { return c >= 0x20 && c <= 0x7E; });
  if (ascii) {
    name_key_into(host_name, key);
    return true;
  }
  const std::optional<std::string> bytes = utf8_to_cp437(host_name);
  // The key keeps its former contents here, so callers must test the result first.
  if (!bytes) return false;
  name_key_into(*bytes, key);
  return true;
}

std::string join_host(std::string_view host_dir, std::string_view name) {
  // A slash put after an empty directory would lead to the root.
  if (host_dir.empty()) return std::string(name);
  if (host_dir == "/") return "/" + std::string(name);
  return std::string(host_dir) + "/" + std::string(name);
}

bool LookupChoice::prefers(std::string_view candidate, std::string_view best,
                           std::string_view wanted) {
  if (best == wanted) return false;
  return candidate == wanted || compare_bytes(candidate, best) < 0;
}

bool LookupChoice::offer(std::string_view name, std::size_t position) {
  if (exact_) return true;
  if (!chosen_ || prefers(name, best_, wanted_)) {
    // Only a view is kept: the offered name's bytes must stay in place until the last offer.
    best_ = name;
    chosen_ = position;
    exact_ = name == wanted_;
  }
  return exact_;
}

}  // namespace zembra::host
