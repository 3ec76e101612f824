#pragma once
// The run-time errors every operation may raise. A handler that does not
// catch one lets it reach main, which restores the terminal, reports
// "MESSAGE in WHERE" and exits 255.
#include <exception>
#include <string>
#include <string_view>

namespace zembra::host {

enum class Err : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfStringSpace = 14,
  kStringFormulaTooComplex = 16,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIOError = 57,
  kFileAlreadyExists = 58,
  kBadRecordLength = 59,
  kDiskFull = 61,
  kInputPastEndOfFile = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kRenameAcrossDisks = 74,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// The fixed message of an error number ("Overflow" for 6).
std::string_view error_message(Err code);

class RuntimeError : public std::exception {
 public:
  RuntimeError(Err code, std::string where);
  Err code() const { return code_; }
  int number() const { return static_cast<int>(code_); }
  std::string_view message() const { return error_message(code_); }
  const std::string& where() const { return where_; }
  // "MESSAGE in WHERE"
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  Err code_;
  std::string where_;
  std::string what_;
};

[[noreturn]] void raise(Err code, std::string where);

}  // namespace zembra::host
