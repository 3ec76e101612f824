// zembra.exe on a demo board in this console, driven as a user would: keys
// typed into the console's input, the screen read from its cells, the
// board's files checked after.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace zembra::toolkit {
namespace {

// A child process can use a handle as its standard stream only if the handle is inheritable. The
// test's own handles are opened without that, so the child does not receive them.
HANDLE open_console(const wchar_t* name, bool inherited) {
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, inherited ? TRUE : FALSE};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &security, OPEN_EXISTING, 0, nullptr);
}

// The 80 x 25 cells the console shows now, as text.
std::wstring screen_text() {
  const HANDLE shown = open_console(L"CONOUT$", false);
  std::vector<CHAR_INFO> cells(80 * 25);
  SMALL_RECT where{0, 0, 79, 24};
  ReadConsoleOutputW(shown, cells.data(), {80, 25}, {0, 0}, &where);
  CloseHandle(shown);
  std::wstring text;
  for (int row = 0; row < 25; ++row) {
    // Cells lie row by row: row 2, column 5 is index 165.
    for (int col = 0; col < 80; ++col) text += cells[row * 80 + col].Char.UnicodeChar;
    // The line break keeps a search from matching text that runs from the end of one row into the
    // next.
    text += L'\n';
  }
  return text;
}

// Looks at the screen every 50 ms for up to 20 seconds and returns false when the time is up. With
// present false it waits for the text to go, which holds at once if the text has not appeared yet,
// so callers first wait for it to show.
bool wait_for(const std::wstring& wanted, bool present = true) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    if ((screen_text().find(wanted) != std::wstring::npos) == present) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Owns its handle to the console's input, and closes it at the end.
class Keyboard {
 public:
  Keyboard() : input_(open_console(L"CONIN$", false)) {}
  ~Keyboard() { CloseHandle(input_); }

  void key(WORD virtual_key, wchar_t ch = 0, DWORD state = 0) {
    INPUT_RECORD records[2]{};
    for (int i = 0; i < 2; ++i) {
      records[i].EventType = KEY_EVENT;
      // The first record is the press, the second the release of the same key.
      records[i].Event.KeyEvent.bKeyDown = i == 0;
      records[i].Event.KeyEvent.wRepeatCount = 1;
      records[i].Event.KeyEvent.wVirtualKeyCode = virtual_key;
      records[i].Event.KeyEvent.uChar.UnicodeChar = ch;
      records[i].Event.KeyEvent.dwControlKeyState = state;
    }
    DWORD written = 0;
    WriteConsoleInputW(input_, records, 2, &written);
    // One key at a time, as fingers type: each is taken before the next.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  // The virtual key code of a letter is its capital's character code, so 'e' is sent as key 0x45
  // while the character stays small.
  void alt(wchar_t letter) { key(static_cast<WORD>(towupper(letter)), letter, LEFT_ALT_PRESSED); }
  // Letters, digits and the space have virtual key codes equal to their capital or character code,
  // which is what this relies on.
  void text(const std::wstring& typed) {
    for (wchar_t ch : typed) key(static_cast<WORD>(towupper(ch)), ch);
  }

 private:
  HANDLE input_;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty.
std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program with the console as its standard streams, from dir.
DWORD run(const std::wstring& arguments, const std::filesystem::path& dir, bool wait,
          PROCESS_INFORMATION* started = nullptr) {
  const char* program = std::getenv("ZEMBRA_EXE");
  // The codes from 1000 up are the test's own: 1000 for no ZEMBRA_EXE, 1001 for a process that did
  // not start, 1002 for an exit code that could not be read.
  if (program == nullptr) return 1000;
  const std::string exe(program);
  // The quotes hold a path with spaces together. CreateProcessW may write into its command line,
  // so it gets a buffer that can be changed.
  std::wstring command = L"\"" + std::wstring(exe.begin(), exe.end()) + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = open_console(L"CONIN$", true);
  startup.hStdOutput = open_console(L"CONOUT$", true);
  // Output and errors share one handle, which is why only two are closed below.
  startup.hStdError = startup.hStdOutput;
  PROCESS_INFORMATION process{};
  const BOOL made = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                   dir.wstring().c_str(), &startup, &process);
  // The child has its own inherited copies by now, so these can go whether or not it started.
  CloseHandle(startup.hStdInput);
  CloseHandle(startup.hStdOutput);
  if (!made) return 1001;
  CloseHandle(process.hThread);
  // Without waiting, started must not be null, and the caller takes over the process handle and
  // closes it.
  if (!wait) {
    *started = process;
    return 0;
  }
  // If the minute runs out, the code read below is STILL_ACTIVE (259), which fails a check for 0
  // as well.
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 1002;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  return code;
}

TEST(Journey, EditADescriptionSortAndExit) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zembra-journey-" + std::to_string(GetTickCount()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(run(L"demo \"" + (dir / L"board").wstring() + L"\"", dir, true), 0u);
  const std::filesystem::path board = dir / L"board";
  ASSERT_TRUE(std::filesystem::exists(board / L"ZCONFIG.CFG"));

  PROCESS_INFORMATION zembra{};
  // Started without waiting, since the test has to type while the program runs. Each step below
  // waits for its screen before the next key.
  ASSERT_EQ(run(L"", board, false, &zembra), 0u);
  Keyboard keyboard;
  EXPECT_TRUE(wait_for(L"This Program was written by..."));
  keyboard.key(VK_RETURN, L'\r');
  EXPECT_TRUE(wait_for(L"MOVE FROM:"));
  keyboard.key(VK_DOWN);
  keyboard.alt(L'e');
  EXPECT_TRUE(wait_for(L"SF File Areas EDITOR"));
  // The cursor goes to the end first, so that the Backspaces remove the old text and not just what
  // stands before the cursor.
  keyboard.key(VK_END);
  for (int i = 0; i < 45; ++i) keyboard.key(VK_BACK, 0x08);
  keyboard.text(L"Operators Lounge");
  keyboard.alt(L's');
  EXPECT_TRUE(wait_for(L"ARE YOU SURE?"));
  keyboard.key(VK_RETURN, L'\r');
  // The question must be gone before Alt+X is typed, or the key could reach it instead of the
  // editor.
  EXPECT_TRUE(wait_for(L"ARE YOU SURE?", false));
  keyboard.alt(L'x');
  EXPECT_TRUE(wait_for(L"SF File Areas EDITOR", false));
  EXPECT_TRUE(wait_for(L"Operators Lounge"));
  keyboard.alt(L'a');
  EXPECT_TRUE(wait_for(L"Caution!!!!"));
  keyboard.key(VK_RETURN, L'\r');
  EXPECT_TRUE(wait_for(L"Conferences Have Been ReOrdered."));
  keyboard.key(VK_RETURN, L'\r');
  EXPECT_TRUE(wait_for(L"Conferences Have Been ReOrdered.", false));
  keyboard.alt(L'x');
  EXPECT_TRUE(wait_for(L"Thank You for Using Zembra."));
  keyboard.key(VK_RETURN, L'\r');
  // The exit code means something only once the process has ended, so a timeout stops the test
  // here.
  ASSERT_EQ(WaitForSingleObject(zembra.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(zembra.hProcess, &code);
  CloseHandle(zembra.hProcess);
  EXPECT_EQ(code, 0u);
  // Read after the sort, so the new description must have survived both the save and the
  // reordering.
  EXPECT_NE(read_file(board / L"SF" / L"SFMCONF.DAT").find("Operators Lounge"), std::string::npos);
  // The sorted board is whole: every record with its five message files.
  EXPECT_EQ(run(L"check", board, true), 0u);
  // With an error code, a failing clean-up does not throw and so does not fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
}  // namespace zembra::toolkit
