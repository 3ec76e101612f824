#pragma once
// What the command line needs to know of the streams it was given.
namespace zembra::host {

enum class Stream { kInput, kError };

bool is_terminal(Stream stream);

// True when the locale the environment names (LC_ALL, LC_CTYPE, LANG) uses
// UTF-8. Sets the program's character-type locale from the environment.
bool locale_is_utf8();

}  // namespace zembra::host
