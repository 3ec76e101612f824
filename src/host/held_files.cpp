#include "host/held_files.h"

#include "host/dos_path.h"
#include "host/file_calls.h"

namespace zembra::host {

HeldFiles::~HeldFiles() {
  for (const Handle held : held_) system_calls().close(held);
}

bool HeldFiles::kept(SysError error, Handle held, const std::string& where) {
  if (error == SysError::kBusy) return false;
  // Nothing there, or nothing this user may hold: the change's own calls
  // meet what is there as they would without the hold.
  if (error == SysError::kNotFound || error == SysError::kRefused) return true;
  if (error != SysError::kNone) raise_for(error, where);
  if (held == kNoHandle) {
    host_holds_ = false;
  } else {
    held_.push_back(held);
  }
  return true;
}

bool HeldFiles::hold(const RecordFile& file) {
  if (!host_holds_ || !file.is_open()) return true;
  Handle held = kNoHandle;
  const SysError error = system_calls().hold(file.fd_, "", &held);
  return kept(error, held, "hold " + file.dos_path());
}

bool HeldFiles::hold(DirectoryIndex& names, std::string_view dos_path) {
  if (!host_holds_) return true;
  const NamePlace place = place_of(&names, dos_path);
  Handle held = kNoHandle;
  const SysError error = system_calls().hold(place.dir, place.name.c_str(), &held);
  return kept(error, held, "hold " + std::string(dos_path));
}

}  // namespace zembra::host
