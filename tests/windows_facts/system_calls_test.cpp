// What the Win32 host's system-call table promises the board, on a real
// directory: renames that never replace, share modes that refuse while
// another program writes a file, the lock of one Zembra per board, listings
// with the files' ids, syncs of files and directories.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/system_calls.h"

namespace zembra::host {
namespace {

const SystemCalls& calls() {
  return host_system_calls();
}

// Each test gets a fresh directory of its own, with dir_ open on it from SetUp to TearDown. Most
// calls name files relative to dir_; those given kHere pass a full path built from root_ instead.
class Win32Calls : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    wchar_t name[MAX_PATH];
    // With 0 as its number, GetTempFileNameW picks a unique name and creates an empty file under
    // it. That file has to go before a directory can take the name.
    ASSERT_NE(GetTempFileNameW(temp, L"zem", 0, name), 0u);
    DeleteFileW(name);
    ASSERT_TRUE(CreateDirectoryW(name, nullptr));
    wide_root_ = name;
    root_.assign(wide_root_.begin(), wide_root_.end());  // temp paths are ASCII here
    ASSERT_EQ(calls().open(kHere, root_.c_str(), kOpenRead | kOpenDirectory, 0, &dir_),
              SysError::kNone);
  }
  void TearDown() override {
    // The handle is closed first so that the directory is not held open by the fixture when
    // RemoveDirectoryW is called.
    calls().close(dir_);
    // Results are ignored because a test may have renamed or replaced a file that is still listed
    // in made_. RemoveDirectoryW takes only an empty directory, so a file left out of made_ would
    // keep the whole directory behind.
    for (const auto& name : made_) calls().remove(kHere, (root_ + "\\" + name).c_str());
    RemoveDirectoryW(wide_root_.c_str());
  }

  // A file of the given bytes in the test's directory.
  void make(const std::string& name, const std::string& bytes) {
    Handle file = kNoHandle;
    // The exclusive create makes a name that is already there a failure. A failed ASSERT returns
    // from make only, and the calling test goes on.
    ASSERT_EQ(
        calls().open(dir_, name.c_str(), kOpenWrite | kOpenCreate | kOpenExclusive, 0644, &file),
        SysError::kNone);
    std::size_t done = 0;
    ASSERT_EQ(calls().write_at(file, bytes.data(), bytes.size(), 0, &done), SysError::kNone);
    EXPECT_EQ(done, bytes.size());
    EXPECT_EQ(calls().close(file), SysError::kNone);
    made_.push_back(name);
  }

  // Gives at most the first 64 bytes of the file. A file that cannot be opened gives "?", which
  // keeps it apart from an empty one, so no test should use "?" as contents.
  std::string read(const std::string& name) {
    Handle file = kNoHandle;
    if (calls().open(dir_, name.c_str(), kOpenRead, 0, &file) != SysError::kNone) return "?";
    std::string bytes(64, '\0');
    std::size_t done = 0;
    calls().read_at(file, bytes.data(), bytes.size(), 0, &done);
    calls().close(file);
    bytes.resize(done);
    return bytes;
  }

  std::wstring wide_path(const std::string& name) {
    return wide_root_ + L"\\" + std::wstring(name.begin(), name.end());
  }

  std::wstring wide_root_;
  std::string root_;
  Handle dir_ = kNoHandle;
  // Names for TearDown to delete. make adds its own; a test that renames a file to a new name or
  // creates one directly must add that name or remove the file itself.
  std::vector<std::string> made_;
};

TEST_F(Win32Calls, ARenameThatMustNotReplaceLeavesATakenTargetAlone) {
  make("SFMSG1.DAT", "one");
  make("SFMSG2.DAT", "two");
  EXPECT_EQ(calls().rename(dir_, "SFMSG1.DAT", dir_, "SFMSG2.DAT", RenameMode::kNoReplace),
            SysError::kExists);
  EXPECT_EQ(read("SFMSG1.DAT"), "one");
  EXPECT_EQ(read("SFMSG2.DAT"), "two");
  EXPECT_EQ(calls().rename(dir_, "SFMSG1.DAT", dir_, "SFMSG3.DAT", RenameMode::kNoReplace),
            SysError::kNone);
  made_.push_back("SFMSG3.DAT");
  EXPECT_EQ(read("SFMSG3.DAT"), "one");
  // The bytes "one" have now gone from SFMSG1.DAT by way of SFMSG3.DAT to SFMSG2.DAT, where they
  // take the place of "two".
  EXPECT_EQ(calls().rename(dir_, "SFMSG3.DAT", dir_, "SFMSG2.DAT", RenameMode::kReplace),
            SysError::kNone);
  EXPECT_EQ(read("SFMSG2.DAT"), "one");
}

TEST_F(Win32Calls, AFileAnotherProgramHoldsOpenCanBeOpenedToo) {
  make("SFMCONF.DAT", "records");
  // A node of the BBS holding the file as DOS programs do: read and write,
  // denying nothing.
  const HANDLE node = CreateFileW(wide_path("SFMCONF.DAT").c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(node, INVALID_HANDLE_VALUE);
  Handle ours = kNoHandle;
  // Sharing is checked both ways: the node's share mode must allow our reading and writing, and
  // ours must allow the node's. An open on our side that denied writing would fail here.
  EXPECT_EQ(calls().open(dir_, "SFMCONF.DAT", kOpenReadWrite, 0, &ours), SysError::kNone);
  EXPECT_EQ(read("SFMCONF.DAT"), "records");
  calls().close(ours);
  CloseHandle(node);
}

TEST_F(Win32Calls, TheBoardLockIsHeldUntilItsHandleCloses) {
  make("ZEMBRA.LCK", "");
  Handle first = kNoHandle, second = kNoHandle;
  ASSERT_EQ(calls().open(dir_, "ZEMBRA.LCK", kOpenReadWrite, 0, &first), SysError::kNone);
  // The second handle is opened for reading only, and must still be able to take the lock once it
  // is free.
  ASSERT_EQ(calls().open(dir_, "ZEMBRA.LCK", kOpenRead, 0, &second), SysError::kNone);
  // Starting at -1 shows that the 0 checked after the refusal was written by the calls and not
  // left over.
  long holder = -1;
  EXPECT_EQ(calls().lock(first, true, &holder), SysError::kNone);
  // Both handles belong to this one process, so the refusal shows that the lock goes by handle and
  // not by process.
  EXPECT_EQ(calls().lock(second, true, &holder), SysError::kBusy);
  EXPECT_EQ(holder, 0);
  calls().close(first);
  EXPECT_EQ(calls().lock(second, true, &holder), SysError::kNone);
  calls().close(second);
}

TEST_F(Win32Calls, AListingGivesEveryNameWithItsFileId) {
  make("SFMSG1.DAT", "1");
  make("sfmsg1.ptr", "22");
  ASSERT_TRUE(CreateDirectoryW(wide_path("SUB").c_str(), nullptr));
  std::map<std::string, ListedName> seen;
  struct Context {
    std::map<std::string, ListedName>* seen;
  } context{&seen};
  // The callback has no captures and so converts to a plain function pointer; the map reaches it
  // through the void pointer. Its keys are compared by case, so each name must come back spelled
  // as it was created.
  ASSERT_EQ(calls().list(
                dir_,
                [](void* c, const ListedName& entry) {
                  (*static_cast<Context*>(c)->seen)[std::string(entry.name)] = entry;
                },
                &context),
            SysError::kNone);
  // Removed before the next assertion can end the test, because SUB is not in made_ and would keep
  // TearDown from removing the root.
  RemoveDirectoryW(wide_path("SUB").c_str());
  // Two files and SUB make three, so the entries "." and ".." must not be reported.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen["SFMSG1.DAT"].type, FileType::kRegular);
  EXPECT_EQ(seen["SUB"].type, FileType::kDirectory);
  FileStatus facts;
  ASSERT_EQ(calls().status_at(dir_, "sfmsg1.ptr", Follow::kNoFollow, &facts), SysError::kNone);
  EXPECT_EQ(facts.type, FileType::kRegular);
  EXPECT_EQ(facts.size, 2);
  EXPECT_EQ(facts.links, 1u);
  EXPECT_NE(facts.number, 0u);
  // The listing and the status call must agree on the id, so that a file seen in one can be
  // recognised in the other.
  EXPECT_EQ(seen["sfmsg1.ptr"].number, facts.number);
}

TEST_F(Win32Calls, SyncsOfFilesAndDirectoriesAreMade) {
  make("SFMSG1.HST", "h");
  Handle file = kNoHandle;
  ASSERT_EQ(calls().open(dir_, "SFMSG1.HST", kOpenReadWrite, 0, &file), SysError::kNone);
  EXPECT_EQ(calls().sync(file, SyncDepth::kAll), SysError::kNone);
  EXPECT_EQ(calls().sync(file, SyncDepth::kData), SysError::kNone);
  calls().close(file);
  // dir_ was opened with kOpenRead alone, and its sync must succeed all the same.
  EXPECT_EQ(calls().sync(dir_, SyncDepth::kAll), SysError::kNone);
}

TEST_F(Win32Calls, MissingNamesAndWrongKindsAreToldApart) {
  make("SFMSG1.IDX", "i");
  Handle file = kNoHandle;
  EXPECT_EQ(calls().open(dir_, "NOPE.DAT", kOpenRead, 0, &file), SysError::kNotFound);
  // Windows has separate error codes for a missing file and a missing folder on the way to it;
  // both must come out as kNotFound.
  EXPECT_EQ(calls().open(dir_, "NOPE\\X.DAT", kOpenRead, 0, &file), SysError::kNotFound);
  EXPECT_EQ(calls().open(dir_, "SFMSG1.IDX", kOpenRead | kOpenDirectory, 0, &file),
            SysError::kNotADirectory);
  EXPECT_EQ(calls().open(dir_, "SFMSG1.IDX", kOpenWrite | kOpenCreate | kOpenExclusive, 0, &file),
            SysError::kExists);
  // The name is taken by a file, not a directory, and the answer is still kExists.
  EXPECT_EQ(calls().make_directory(dir_, "SFMSG1.IDX", 0755), SysError::kExists);
}

TEST_F(Win32Calls, WritesAppendsAndTruncationsLandWhereAsked) {
  make("SFMSG1.LMR", "abcdef");
  Handle file = kNoHandle;
  ASSERT_EQ(calls().open(dir_, "SFMSG1.LMR", kOpenReadWrite, 0, &file), SysError::kNone);
  std::size_t done = 0;
  // The contents go from "abcdef" to "abXYef" with this write, to "abXYef!" with the append, and
  // to "abXYe" when cut to 5 bytes.
  EXPECT_EQ(calls().write_at(file, "XY", 2, 2, &done), SysError::kNone);
  // The handle was opened without kOpenAppend, yet the byte must land at the end of the file and
  // not at offset 4, where the last write stopped.
  EXPECT_EQ(calls().append(file, "!", 1, &done), SysError::kNone);
  EXPECT_EQ(calls().truncate(file, 5), SysError::kNone);
  std::string tail(8, '\0');
  // Offset 5 is exactly the end of the file. Reading there is no error: the call gives kNone with
  // zero bytes done.
  EXPECT_EQ(calls().read_at(file, tail.data(), tail.size(), 5, &done), SysError::kNone);
  EXPECT_EQ(done, 0u);
  calls().close(file);
  EXPECT_EQ(read("SFMSG1.LMR"), "abXYe");
}

}  // namespace
}  // namespace zembra::host

namespace zembra::host {
namespace {

// A file is known by its volume and id, through a handle and by name alike,
// also after a rename while it is open, as a sort's journal is.
TEST_F(Win32Calls, AFileKeepsItsNumberThroughARenameWhileOpen) {
  make("ZEMBRA.JNX", "journal");
  Handle held = kNoHandle;
  ASSERT_EQ(calls().open(dir_, "ZEMBRA.JNX", kOpenReadWrite, 0, &held), SysError::kNone);
  // Windows refuses to rename an open file unless its handles share deletion, so this succeeds
  // only if open grants that sharing.
  ASSERT_EQ(calls().rename(dir_, "ZEMBRA.JNX", dir_, "ZEMBRA.JNL", RenameMode::kNoReplace),
            SysError::kNone);
  made_.push_back("ZEMBRA.JNL");
  FileStatus by_handle, by_name, by_path;
  ASSERT_EQ(calls().status(held, &by_handle), SysError::kNone);
  ASSERT_EQ(calls().status_at(dir_, "ZEMBRA.JNL", Follow::kNoFollow, &by_name), SysError::kNone);
  // The full path is joined with a forward slash here and with a backslash in other tests; the
  // calls must take both.
  ASSERT_EQ(calls().status_at(kHere, (root_ + "/ZEMBRA.JNL").c_str(), Follow::kNoFollow, &by_path),
            SysError::kNone);
  // Device and number are compared as a pair, since a file id tells files apart only within one
  // volume.
  EXPECT_EQ(by_handle.device, by_name.device);
  EXPECT_EQ(by_handle.number, by_name.number);
  EXPECT_EQ(by_handle.device, by_path.device);
  EXPECT_EQ(by_handle.number, by_path.number);
  calls().close(held);
}

}  // namespace
}  // namespace zembra::host

namespace zembra::host {
namespace {

TEST_F(Win32Calls, ARenameOntoItsOwnNameInOtherCaseIsTaken) {
  make("SFMSG1.DAT", "one");
  EXPECT_EQ(calls().rename(dir_, "SFMSG1.DAT", dir_, "sfmsg1.dat", RenameMode::kNoReplace),
            SysError::kExists);
  std::map<std::string, int> seen;
  calls().list(
      dir_,
      [](void* c, const ListedName& e) {
        ++(*static_cast<std::map<std::string, int>*>(c))[std::string(e.name)];
      },
      &seen);
  // The map tells cases apart, so finding the capital spelling proves that the refused rename did
  // not change the name's case.
  EXPECT_EQ(seen.count("SFMSG1.DAT"), 1u);
}

}  // namespace
}  // namespace zembra::host

namespace zembra::host {
namespace {

// A backup folder made for a change that is then refused is taken away
// again while its handle, and the log's, are still open.
TEST_F(Win32Calls, OpenFilesAndFoldersCanBeDeleted) {
  ASSERT_EQ(calls().make_directory(dir_, "000001", 0755), SysError::kNone);
  Handle sub = kNoHandle;
  ASSERT_EQ(calls().open(dir_, "000001", kOpenRead | kOpenDirectory | kOpenNoFollow, 0, &sub),
            SysError::kNone);
  // A second handle on the same folder, so that the removal is tried with more than one open.
  Handle again = kNoHandle;
  ASSERT_EQ(calls().open(dir_, "000001", kOpenRead | kOpenDirectory | kOpenNoFollow, 0, &again),
            SysError::kNone);
  Handle inner = kNoHandle;
  ASSERT_EQ(
      calls().open(sub, "SFMCONF.DAT", kOpenWrite | kOpenCreate | kOpenExclusive, 0644, &inner),
      SysError::kNone);
  EXPECT_EQ(calls().sync(inner, SyncDepth::kAll), SysError::kNone);
  calls().close(inner);
  EXPECT_EQ(calls().sync(sub, SyncDepth::kAll), SysError::kNone);
  EXPECT_EQ(calls().remove(sub, "SFMCONF.DAT"), SysError::kNone);
  // Both sub and again are still open on the folder here. It is already empty, as SFMCONF.DAT was
  // removed just before.
  EXPECT_EQ(calls().remove_directory(dir_, "000001"), SysError::kNone);
  calls().close(again);
  calls().close(sub);
  FileStatus facts;
  // Looked up only after both handles are closed, because Windows can keep a deleted name in place
  // until the last handle on it closes.
  EXPECT_EQ(calls().status_at(dir_, "000001", Follow::kNoFollow, &facts), SysError::kNotFound);
  Handle log = kNoHandle;
  ASSERT_EQ(calls().open(dir_, "ZEMBRA.LOG",
                         kOpenReadWrite | kOpenAppend | kOpenCreate | kOpenExclusive, 0644, &log),
            SysError::kNone);
  // The log is removed while its appending handle is open; the lookup again waits for the close.
  EXPECT_EQ(calls().remove(dir_, "ZEMBRA.LOG"), SysError::kNone);
  calls().close(log);
  EXPECT_EQ(calls().status_at(dir_, "ZEMBRA.LOG", Follow::kNoFollow, &facts), SysError::kNotFound);
}

}  // namespace
}  // namespace zembra::host

namespace zembra::host {
namespace {

// An index that is no longer sure lists its directory again through the
// same handle: every listing starts from the top.
TEST_F(Win32Calls, EveryListingOfAHandleStartsFromTheTop) {
  make("SFMSG1.DAT", "1");
  make("SFMSG1.PTR", "2");
  // Windows keeps the position of a scan in the directory handle. Without a restart the second
  // count through dir_ would find nothing left and give 0 instead of 2.
  const auto count = [this] {
    int names = 0;
    calls().list(
        dir_, [](void* c, const ListedName&) { ++*static_cast<int*>(c); }, &names);
    return names;
  };
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(count(), 2);
  make("SFMSG1.IDX", "3");
  // A file created after the earlier listings must show up too, so names may not be remembered
  // from the first scan.
  EXPECT_EQ(count(), 3);
}

}  // namespace
}  // namespace zembra::host

namespace zembra::host {
namespace {

// A node of the BBS opening a file as DOS programs do: reading and writing,
// sharing both, never deletion.
HANDLE open_as_node(const std::wstring& path) {
  // The share mode leaves out FILE_SHARE_DELETE. A failed open gives INVALID_HANDLE_VALUE, not
  // null, and a handle that was opened is the caller's to close.
  return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_F(Win32Calls, AFileANodeHoldsOpenCannotBeHeld) {
  make("SFMSG1.DAT", "messages");
  const HANDLE node = open_as_node(wide_path("SFMSG1.DAT"));
  ASSERT_NE(node, INVALID_HANDLE_VALUE);
  Handle held = kNoHandle;
  EXPECT_EQ(calls().hold(dir_, "SFMSG1.DAT", &held), SysError::kBusy);
  // The same through a handle of our own: only the node's stands in the way.
  Handle ours = kNoHandle;
  ASSERT_EQ(calls().open(dir_, "SFMSG1.DAT", kOpenReadWrite, 0, &ours), SysError::kNone);
  EXPECT_EQ(calls().hold(ours, "", &held), SysError::kBusy);
  CloseHandle(node);
  // The very call that was busy a moment ago succeeds once the node has closed, although ours is
  // still open: our own handles do not count against a hold.
  ASSERT_EQ(calls().hold(ours, "", &held), SysError::kNone);
  EXPECT_NE(held, kNoHandle);
  calls().close(held);
  calls().close(ours);
}

TEST_F(Win32Calls, AHeldFileKeepsNodesOutButNotOurOwnCalls) {
  make("SFMSG1.DAT", "messages");
  Handle ours = kNoHandle;
  ASSERT_EQ(calls().open(dir_, "SFMSG1.DAT", kOpenReadWrite, 0, &ours), SysError::kNone);
  Handle held = kNoHandle;
  ASSERT_EQ(calls().hold(dir_, "SFMSG1.DAT", &held), SysError::kNone);
  EXPECT_EQ(open_as_node(wide_path("SFMSG1.DAT")), INVALID_HANDLE_VALUE);
  // The error is read straight after the failed open, before another Windows call can overwrite
  // it. It shows that sharing was the cause, not a missing file.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  // Our own opens, reads and renames of it go on while it is held.
  EXPECT_EQ(read("SFMSG1.DAT"), "messages");
  EXPECT_EQ(calls().rename(dir_, "SFMSG1.DAT", dir_, "SFMSG2.DAT", RenameMode::kNoReplace),
            SysError::kNone);
  made_.push_back("SFMSG2.DAT");
  EXPECT_EQ(read("SFMSG2.DAT"), "messages");
  // The hold stays with the file and not with its name, so nodes are kept out under the new name
  // as well.
  EXPECT_EQ(open_as_node(wide_path("SFMSG2.DAT")), INVALID_HANDLE_VALUE);
  calls().close(held);
  // Closing held is all it takes to let nodes in again. ours is still open at this point, so an
  // ordinary handle must not keep them out.
  const HANDLE node = open_as_node(wide_path("SFMSG2.DAT"));
  EXPECT_NE(node, INVALID_HANDLE_VALUE);
  CloseHandle(node);
  calls().close(ours);
}

}  // namespace
}  // namespace zembra::host

namespace zembra::host {
namespace {

// A new name that another file holds in other case is taken, for a rename
// that must not replace and for a link alike: the lookup is blind to case.
TEST_F(Win32Calls, ANameTakenInOtherCaseIsTakenForRenamesAndLinks) {
  make("SFMSG1.DAT", "one");
  make("SFMSG2.DAT", "two");
  EXPECT_EQ(calls().rename(dir_, "SFMSG1.DAT", dir_, "sfmsg2.dat", RenameMode::kNoReplace),
            SysError::kExists);
  EXPECT_EQ(calls().link(dir_, "SFMSG1.DAT", dir_, "Sfmsg2.Dat"), SysError::kExists);
  // The source is spelled in other case and the target is a full path from kHere, so the clash
  // must be found even when the two names start from different places.
  EXPECT_EQ(calls().rename(dir_, "sfmsg1.dat", kHere, (root_ + "\\SFMSG2.dat").c_str(),
                           RenameMode::kNoReplace),
            SysError::kExists);
  EXPECT_EQ(read("SFMSG1.DAT"), "one");
  // The lower case spelling opens SFMSG2.DAT, which still holds its own bytes after three refused
  // attempts.
  EXPECT_EQ(read("sfmsg2.dat"), "two");
}

// What each call says of a name of the wrong kind.
TEST_F(Win32Calls, RemovesOfTheWrongKindAreRefused) {
  make("SFMSG1.DAT", "one");
  ASSERT_EQ(calls().make_directory(dir_, "ZEMBRA.DEL", 0755), SysError::kNone);
  EXPECT_EQ(calls().remove_directory(dir_, "SFMSG1.DAT"), SysError::kNotADirectory);
  // The two removals answer differently for the wrong kind: a directory given to remove is
  // kRefused, while a file given to remove_directory is kNotADirectory.
  EXPECT_EQ(calls().remove(dir_, "ZEMBRA.DEL"), SysError::kRefused);
  EXPECT_EQ(calls().remove(dir_, "NOPE.DAT"), SysError::kNotFound);
  EXPECT_EQ(calls().remove_directory(dir_, "NOPE"), SysError::kNotFound);
  Handle inner = kNoHandle;
  ASSERT_EQ(calls().open(dir_, "ZEMBRA.DEL\\SFMSG1.DAT", kOpenWrite | kOpenCreate | kOpenExclusive,
                         0644, &inner),
            SysError::kNone);
  calls().close(inner);
  // The refusal must leave the folder and its file in place, since the next two calls remove them
  // one after the other.
  EXPECT_EQ(calls().remove_directory(dir_, "ZEMBRA.DEL"), SysError::kNotEmpty);
  EXPECT_EQ(calls().remove(dir_, "ZEMBRA.DEL/SFMSG1.DAT"), SysError::kNone);
  EXPECT_EQ(calls().remove_directory(dir_, "ZEMBRA.DEL"), SysError::kNone);
  EXPECT_EQ(read("SFMSG1.DAT"), "one");
}

}  // namespace
}  // namespace zembra::host
