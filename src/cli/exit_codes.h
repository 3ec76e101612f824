#pragma once
// How a command ends.
namespace zembra::cli {

inline constexpr int kDone = 0;            // done; for check, nothing wrong
inline constexpr int kRefused = 1;         // refused, or check found problems
inline constexpr int kUsage = 2;           // the command line or the path file is wrong
inline constexpr int kRuntimeError = 255;  // "MESSAGE in WHERE" on standard error

// The change is made, but its record (its line in the log, the board as it
// left it beside its backup, or the journal's removal) could not be written
// or confirmed: undo may not reverse it.
inline constexpr int kDoneNotRecorded = 3;

// Ends a command once its reason is told.
struct CommandEnd {
  int code;
};

}  // namespace zembra::cli
