/*
 * Turns an error number into its fixed message and builds the exception that carries both. raise
 * is the throwing entry. The constructor composes the whole text up front, so what() only hands
 * out a pointer into a stored string and can stay noexcept.
 */
#include "host/error.h"

namespace zembra::host {

std::string_view error_message(Err code) {
  switch (code) {
    case Err::kIllegalFunctionCall:
      return "Illegal function call";
    case Err::kOverflow:
      return "Overflow";
    case Err::kOutOfStringSpace:
      return "Out of string space";
    case Err::kStringFormulaTooComplex:
      return "String formula too complex";
    case Err::kBadFileNameOrNumber:
      return "Bad file name or number";
    case Err::kFileNotFound:
      return "File not found";
    case Err::kBadFileMode:
      return "Bad file mode";
    case Err::kFileAlreadyOpen:
      return "File already open";
    case Err::kDeviceIOError:
      return "Device I/O error";
    case Err::kFileAlreadyExists:
      return "File already exists";
    case Err::kBadRecordLength:
      return "Bad record length";
    case Err::kDiskFull:
      return "Disk full";
    case Err::kInputPastEndOfFile:
      return "Input past end of file";
    case Err::kBadRecordNumber:
      return "Bad record number";
    case Err::kBadFileName:
      return "Bad file name";
    case Err::kTooManyFiles:
      return "Too many files";
    case Err::kDeviceUnavailable:
      return "Device unavailable";
    case Err::kPermissionDenied:
      return "Permission denied";
    case Err::kRenameAcrossDisks:
      return "Rename across disks";
    case Err::kPathFileAccessError:
      return "Path/File access error";
    case Err::kPathNotFound:
      return "Path not found";
  }
  // Reached by a number outside the enumerators, which a cast from int can produce. The switch has
  // no default, so a compiler can still warn about an enumerator without a message.
  return "Unknown error";
}

RuntimeError::RuntimeError(Err code, std::string where) : code_(code), where_(std::move(where)) {
  // Where names paths, and a path read from a damaged path file can be any
  // length; the console gets enough of it to recognise.
  constexpr std::size_t kLongestWhere = 240;
  // A where of 300 bytes keeps its first 240 and gains three dots, 243 in all. The cut comes
  // before what_ is built, so where() and what() show the same text.
  if (where_.size() > kLongestWhere) where_ = where_.substr(0, kLongestWhere) + "...";
  what_ = std::string(error_message(code_)) + " in " + where_;
}

void raise(Err code, std::string where) {
  throw RuntimeError(code, std::move(where));
}

}  // namespace zembra::host
