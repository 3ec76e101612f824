// The kernel's own calls (ntdll) take a name with a root directory handle,
// which is what openat does; Win32's take whole paths only, and finding a
// handle's path again for every call costs a query of the volume's names
// each time (wine answers it slowest of all) and follows the directory's
// current name, which another user may have moved meanwhile.
#include "host/win32/names_in_directory.h"

#include <winternl.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace zembra::host {
namespace {

std::wstring wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
  return text;
}

// A whole path stands for itself in a directory too, as it does for openat.
bool is_whole_path(std::wstring_view name) {
  if (!name.empty() && (name[0] == L'\\' || name[0] == L'/')) return true;
  return name.size() >= 2 && name[1] == L':';
}

// Whether the two names end in the same name, told apart by case at most.
bool same_but_for_case(const char* one, const char* other) {
  const auto last = [](const char* name) {
    const std::wstring text = wide(name);
    return text.substr(text.find_last_of(L"\\/:") + 1);
  };
  const std::wstring a = last(one);
  const std::wstring b = last(other);
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// A name as the kernel takes it: under the directory's handle, or the whole
// path Win32 makes of it (the current directory's, a drive's).
class KernelName {
 public:
  KernelName(Handle dir, const char* name) {
    std::wstring text = wide(name);
    if (dir != kHere && !is_whole_path(text)) {
      for (wchar_t& c : text) c = c == L'/' ? L'\\' : c;
      text_ = std::move(text);
      root_ = handle_of(dir);
    } else {
      UNICODE_STRING whole{};
      if (text.empty() || !RtlDosPathNameToNtPathName_U(text.c_str(), &whole, nullptr, nullptr)) {
        valid_ = false;
        return;
      }
      text_.assign(whole.Buffer, whole.Length / sizeof(wchar_t));
      RtlFreeUnicodeString(&whole);
    }
    string_.Buffer = text_.data();
    string_.Length = static_cast<USHORT>(text_.size() * sizeof(wchar_t));
    string_.MaximumLength = string_.Length;
    InitializeObjectAttributes(&attributes_, &string_, OBJ_CASE_INSENSITIVE, root_, nullptr);
  }
  KernelName(const KernelName&) = delete;
  KernelName& operator=(const KernelName&) = delete;

  // False for a name Win32 makes no path of (an empty one).
  bool valid() const { return valid_; }
  OBJECT_ATTRIBUTES* attributes() { return &attributes_; }
  HANDLE root() const { return root_; }
  const std::wstring& text() const { return text_; }

 private:
  bool valid_ = true;
  std::wstring text_;
  HANDLE root_ = nullptr;
  UNICODE_STRING string_{};
  OBJECT_ATTRIBUTES attributes_{};
};

BOOL failed(NTSTATUS status) {
  SetLastError(RtlNtStatusToDosError(status));
  return FALSE;
}

// What CreateFileW asks of the kernel. Handles are synchronous, as
// CreateFileW's without FILE_FLAG_OVERLAPPED are.
HANDLE open_kernel(Handle dir, const char* name, ACCESS_MASK access, ULONG share, ULONG disposition,
                   ULONG options, ULONG attributes) {
  KernelName kernel_name(dir, name);
  if (!kernel_name.valid()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  IO_STATUS_BLOCK io{};
  HANDLE file = nullptr;
  const NTSTATUS status = NtCreateFile(
      &file, access | SYNCHRONIZE | FILE_READ_ATTRIBUTES, kernel_name.attributes(), &io, nullptr,
      attributes, share, disposition, options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  if (NT_SUCCESS(status)) return file;
  failed(status);
  return INVALID_HANDLE_VALUE;
}

constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The name itself, whatever it is, for renaming, linking or deleting it.
HANDLE open_name_itself(Handle dir, const char* name, ACCESS_MASK access, ULONG options) {
  return open_kernel(dir, name, access, kShareAll, FILE_OPEN, options | FILE_OPEN_REPARSE_POINT, 0);
}

// A rename's or a link's new name, with its root, in the kernel's record.
std::vector<unsigned char> new_name_record(Handle dir, const char* name, bool replace) {
  KernelName kernel_name(dir, name);
  if (!kernel_name.valid()) return {};
  const ULONG bytes = static_cast<ULONG>(kernel_name.text().size() * sizeof(wchar_t));
  std::vector<unsigned char> record(offsetof(FILE_RENAME_INFORMATION, FileName) + bytes +
                                    sizeof(wchar_t));
  // The link record has the same layout.
  auto* info = reinterpret_cast<FILE_RENAME_INFORMATION*>(record.data());
  info->ReplaceIfExists = replace;
  info->RootDirectory = kernel_name.root();
  info->FileNameLength = bytes;
  std::memcpy(info->FileName, kernel_name.text().data(), bytes);
  return record;
}

BOOL give_new_name(Handle from_dir, const char* from, Handle to_dir, const char* to,
                   ACCESS_MASK access, ULONG options, FILE_INFORMATION_CLASS kind, bool replace) {
  std::vector<unsigned char> record = new_name_record(to_dir, to, replace);
  if (record.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const HANDLE file = open_name_itself(from_dir, from, access, options);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  IO_STATUS_BLOCK io{};
  const NTSTATUS status =
      NtSetInformationFile(file, &io, record.data(), static_cast<ULONG>(record.size()), kind);
  CloseHandle(file);
  return NT_SUCCESS(status) ? TRUE : failed(status);
}

// FILE_DISPOSITION_INFORMATION_EX, which the headers give only to newer
// Windows: with POSIX semantics the name goes at once though the file is
// still open elsewhere, as DeleteFileW does it since Windows 10.
constexpr auto kDispositionEx = static_cast<FILE_INFORMATION_CLASS>(64);
constexpr ULONG kDeleteAtOnce = 0x1 | 0x2;  // delete, with POSIX semantics

BOOL delete_in(Handle dir, const char* name, ULONG options) {
  const HANDLE file = open_name_itself(dir, name, DELETE, options);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  IO_STATUS_BLOCK io{};
  ULONG flags = kDeleteAtOnce;
  NTSTATUS status = NtSetInformationFile(file, &io, &flags, sizeof flags, kDispositionEx);
  if (!NT_SUCCESS(status)) {
    // Older Windows and wine: the name goes when the last handle closes.
    FILE_DISPOSITION_INFORMATION plain{TRUE};
    status = NtSetInformationFile(file, &io, &plain, sizeof plain, FileDispositionInformation);
  }
  CloseHandle(file);
  return NT_SUCCESS(status) ? TRUE : failed(status);
}

// The part of CreateFileW's flags that are the new file's attributes.
constexpr DWORD kAttributeBits = 0x7fb7;

ULONG kernel_disposition(DWORD disposition) {
  switch (disposition) {
    case CREATE_NEW:
      return FILE_CREATE;
    case CREATE_ALWAYS:
      return FILE_OVERWRITE_IF;
    case OPEN_ALWAYS:
      return FILE_OPEN_IF;
    case TRUNCATE_EXISTING:
      return FILE_OVERWRITE;
    default:
      return FILE_OPEN;
  }
}

}  // namespace

HANDLE create_file_in(Handle dir, const char* name, DWORD access, DWORD share, DWORD disposition,
                      DWORD flags) {
  ULONG options =
      (flags & FILE_FLAG_BACKUP_SEMANTICS) ? FILE_OPEN_FOR_BACKUP_INTENT : FILE_NON_DIRECTORY_FILE;
  if (flags & FILE_FLAG_OPEN_REPARSE_POINT) options |= FILE_OPEN_REPARSE_POINT;
  if (flags & FILE_FLAG_WRITE_THROUGH) options |= FILE_WRITE_THROUGH;
  return open_kernel(dir, name, access, share, kernel_disposition(disposition), options,
                     flags & kAttributeBits);
}

DWORD file_attributes_in(Handle dir, const char* name) {
  const HANDLE file =
      open_name_itself(dir, name, FILE_READ_ATTRIBUTES, FILE_OPEN_FOR_BACKUP_INTENT);
  if (file == INVALID_HANDLE_VALUE) return INVALID_FILE_ATTRIBUTES;
  FILE_BASIC_INFO basic{};
  const BOOL got = GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic);
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (!got) {
    SetLastError(error);
    return INVALID_FILE_ATTRIBUTES;
  }
  return basic.FileAttributes;
}

BOOL move_file_in(Handle from_dir, const char* from, Handle to_dir, const char* to, bool replace) {
  // The kernel refuses a taken name whatever its case, but takes the
  // source's own name in other case for a respelling; only then is the new
  // name looked at first (wine reads the whole directory for each name that
  // is not there).
  if (!replace && same_but_for_case(from, to) &&
      file_attributes_in(to_dir, to) != INVALID_FILE_ATTRIBUTES) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  return give_new_name(from_dir, from, to_dir, to, DELETE,
                       FILE_OPEN_FOR_BACKUP_INTENT | FILE_WRITE_THROUGH, FileRenameInformation,
                       replace);
}

BOOL create_hard_link_in(Handle from_dir, const char* from, Handle to_dir, const char* to) {
  return give_new_name(from_dir, from, to_dir, to, FILE_WRITE_ATTRIBUTES,
                       FILE_OPEN_FOR_BACKUP_INTENT, FileLinkInformation, false);
}

BOOL delete_file_in(Handle dir, const char* name) {
  return delete_in(dir, name, FILE_NON_DIRECTORY_FILE);
}

BOOL remove_directory_in(Handle dir, const char* name) {
  return delete_in(dir, name, FILE_DIRECTORY_FILE | FILE_OPEN_FOR_BACKUP_INTENT);
}

BOOL create_directory_in(Handle dir, const char* name) {
  const HANDLE made =
      open_kernel(dir, name, FILE_LIST_DIRECTORY, kShareAll, FILE_CREATE,
                  FILE_DIRECTORY_FILE | FILE_OPEN_FOR_BACKUP_INTENT, FILE_ATTRIBUTE_NORMAL);
  if (made == INVALID_HANDLE_VALUE) return FALSE;
  CloseHandle(made);
  return TRUE;
}

}  // namespace zembra::host
