#pragma once
// The one shape every refusal of a stranger's file takes, from the board's
// files, Zembra's own beside them and its lock alike: the board's refusals
// hold it as it was raised, and src/texts makes the operator's words of why
// and which name. Where it is told only as an error, its `where` says what
// the opening found.
#include <string>
#include <utility>

#include "host/error.h"

namespace zembra::host {

// Why a name is not trusted.
enum class Distrust {
  kLink,       // a link not followed, a file with more than one name, a name that changed
  kNotOwned,   // owned by someone other than the running user or root
  kWrongType,  // not a directory, or not a plain file, where one is wanted
  kNotOurs,    // trusted by its owner, but not marked as made by Zembra
};

// A file refused because somebody else could have put it there: why, and the
// name in the way as a DOS path. The board's files are opened by their host
// names, so refusals of those leave it empty and name the file in `where`.
class UnsafeFile : public RuntimeError {
 public:
  UnsafeFile(Distrust why_, std::string dos_path_, std::string where)
      : RuntimeError(Err::kPermissionDenied, std::move(where)),
        why(why_),
        dos_path(std::move(dos_path_)) {}
  UnsafeFile(Distrust why_, std::string where) : UnsafeFile(why_, {}, std::move(where)) {}
  Distrust why;
  std::string dos_path;
};

}  // namespace zembra::host
