#pragma once
// The small vocabulary of DOS names on a host, and the rule every lookup of
// one follows. A DOS path is a directory text followed at once by a bare
// name (the directory text is a plain prefix); backslash and slash both
// separate. Names are found by their key: the CP437 upper case of the name
// without its trailing blanks. Of several names under one key a lookup takes
// the exact spelling, else the first in the byte order of the host's
// spelling.
#include <optional>
#include <string>
#include <string_view>

namespace zembra::host {

bool is_dos_separator(char c);
// The directory text of a DOS path: up to and including its last separator
// ("" when there is none).
std::string_view dos_directory_part(std::string_view dos_path);
// The key of CP437 bytes, made in place (a swap looks up some fifty names).
void name_key_into(std::string_view bytes, std::string& key);
std::string name_key(std::string_view bytes);
// The key of a name as the host spells it; nullopt for a name no CP437 text
// spells, which no lookup can reach.
bool host_name_key_into(std::string_view host_name, std::string& key);
// A host path of a name in a directory as a walk spells it ("" is the
// current directory).
std::string join_host(std::string_view host_dir, std::string_view name);

// The lookup rule, fed with the host spellings found under the key of
// `wanted`, in any order.
class LookupChoice {
 public:
  // wanted: the host spelling of the name looked up (trailing blanks gone).
  explicit LookupChoice(std::string_view wanted) : wanted_(wanted) {}
  // True once the exact spelling was offered: nothing else can win.
  bool offer(std::string_view name, std::size_t position);
  // Which of the offered names the lookup takes.
  std::optional<std::size_t> chosen() const { return chosen_; }
  // The rule itself: whether a lookup of `wanted` takes `candidate` over
  // `best`, the name it takes of those offered before.
  static bool prefers(std::string_view candidate, std::string_view best, std::string_view wanted);

 private:
  std::string_view wanted_;
  std::string_view best_;
  std::optional<std::size_t> chosen_;
  bool exact_ = false;
};

}  // namespace zembra::host
