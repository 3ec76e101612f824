/*
 * Turns a distrusted path and the reason for the distrust into a sentence for the operator, with
 * the DOS path first and a carriage return breaking the longer texts.
 */
#include "texts/unsafe_file_texts.h"

#include "board/backup.h"

namespace zembra::texts {

std::string unsafe_file_text(const host::UnsafeFile& unsafe) {
  const std::string& path = unsafe.dos_path;
  switch (unsafe.why) {
    case host::Distrust::kLink:
      return path + " is a link,\rand Zembra never writes through one.";
    case host::Distrust::kNotOwned:
      return path + " belongs to another user.";
    case host::Distrust::kWrongType:
      return path + " is not what Zembra keeps there.";
    case host::Distrust::kNotOurs:
      return path + " is not a backup folder Zembra made for this board:\rit lacks the mark (" +
             std::string(board::kBackupMarkName) +
             ") Zembra writes for it, so nothing is written into it\rand nothing in it is "
             "removed. Move it aside.";
  }
  // Reached only if why holds none of the values above; with no default case, a compiler can warn
  // about a reason left out.
  return {};
}

}  // namespace zembra::texts
