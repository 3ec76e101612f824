#pragma once
// The board's files a change renames or writes, held against the BBS's nodes
// from its checks to its end (system_calls.h: hold): a file a node has open
// refuses the change before anything is written, and no node opens one
// while it is made. Where the host has no share modes nothing is held, and
// nothing is looked up for it.
#include <string_view>
#include <vector>

#include "host/directory_index.h"
#include "host/record_file.h"
#include "host/system_calls.h"

namespace zembra::host {

class HeldFiles {
 public:
  HeldFiles() = default;
  ~HeldFiles();
  HeldFiles(const HeldFiles&) = delete;
  HeldFiles& operator=(const HeldFiles&) = delete;

  // Hold the open file, or the file under the DOS path (a name of the
  // index's directory found there); false when another program has it open.
  // Nothing under the name, or a file this user may not hold, holds nothing;
  // any other failure is raised.
  bool hold(const RecordFile& file);
  bool hold(DirectoryIndex& names, std::string_view dos_path);

 private:
  bool kept(SysError error, Handle held, const std::string& where);

  std::vector<Handle> held_;
  bool host_holds_ = true;  // until the host says it holds nothing
};

}  // namespace zembra::host
