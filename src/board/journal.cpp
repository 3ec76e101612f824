#include "board/journal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "host/atomic_file.h"
#include "host/dos_path.h"
#include "host/error.h"

namespace zembra::board {

namespace {

constexpr std::string_view kMagic = "ZEMBRJNL";
constexpr std::uint16_t kVersion = 2;
constexpr std::size_t kFilesXOffset = 308;
constexpr std::size_t kFilesYOffset = 348;
constexpr std::size_t kChecksumOffset = 388;
static_assert(kChecksumOffset + 4 == kJournalRecordSize && kJournalRecordSize <= 512);

enum Flag : std::uint8_t { kCircuitNet = 1, kHstX = 2, kHstY = 4 };

using Bytes = std::array<std::uint8_t, kJournalRecordSize>;

// A sort writes one journal record a swap: the checksum goes a byte at a time.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    table[n] = c;
  }
  return table;
}();

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

void put_u16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}
void put_u32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t get_u16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
std::uint32_t get_u32(const std::uint8_t* at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return v;
}
void put_numbers(std::uint8_t* at, const FileNumbers& numbers) {
  for (std::uint64_t n : numbers) {
    for (int i = 0; i < 8; ++i) *at++ = static_cast<std::uint8_t>(n >> (8 * i));
  }
}
FileNumbers get_numbers(const std::uint8_t* at) {
  FileNumbers numbers{};
  for (std::uint64_t& n : numbers) {
    for (int i = 0; i < 8; ++i) n |= static_cast<std::uint64_t>(*at++) << (8 * i);
  }
  return numbers;
}

Bytes encode(const Journal& j) {
  Bytes b{};
  std::memcpy(b.data(), kMagic.data(), kMagic.size());
  put_u16(&b[8], kVersion);
  put_u16(&b[10], static_cast<std::uint16_t>(j.x));
  put_u16(&b[12], static_cast<std::uint16_t>(j.y));
  b[14] = static_cast<std::uint8_t>((j.circuitnet ? kCircuitNet : 0) | (j.hst_x() ? kHstX : 0) |
                                    (j.hst_y() ? kHstY : 0));
  put_u32(&b[16], static_cast<std::uint32_t>(j.entry_count));
  std::copy(j.record_x.bytes.begin(), j.record_x.bytes.end(), &b[20]);
  std::copy(j.record_y.bytes.begin(), j.record_y.bytes.end(), &b[148]);
  std::copy(j.entry_x.bytes.begin(), j.entry_x.bytes.end(), &b[276]);
  std::copy(j.entry_y.bytes.begin(), j.entry_y.bytes.end(), &b[292]);
  put_numbers(&b[kFilesXOffset], j.files_x);
  put_numbers(&b[kFilesYOffset], j.files_y);
  put_u32(&b[kChecksumOffset], crc32(b.data(), kChecksumOffset));
  return b;
}

}  // namespace

std::string journal_path(std::string_view message_dir) {
  return std::string(message_dir) + std::string(kJournalName);
}

std::string unfinished_journal_path(std::string_view message_dir) {
  return std::string(message_dir) + std::string(kUnfinishedJournalName);
}

std::optional<Journal> decode_journal(std::string_view text, JournalDoubt& doubt) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (text.size() != kJournalRecordSize) {
    doubt = JournalDoubt::kSize;
    return std::nullopt;
  }
  if (text.substr(0, kMagic.size()) != kMagic || get_u16(bytes + 8) != kVersion) {
    doubt = JournalDoubt::kNotOurs;
    return std::nullopt;
  }
  if (get_u32(bytes + kChecksumOffset) != crc32(bytes, kChecksumOffset)) {
    doubt = JournalDoubt::kChecksum;
    return std::nullopt;
  }
  Journal j;
  j.x = static_cast<std::int16_t>(get_u16(bytes + 10));
  j.y = static_cast<std::int16_t>(get_u16(bytes + 12));
  j.circuitnet = (bytes[14] & kCircuitNet) != 0;
  j.entry_count = static_cast<std::int32_t>(get_u32(bytes + 16));
  std::copy_n(bytes + 20, board::ConferenceRecord::kSize, j.record_x.bytes.begin());
  std::copy_n(bytes + 148, board::ConferenceRecord::kSize, j.record_y.bytes.begin());
  std::copy_n(bytes + 276, board::CircuitNetEntry::kSize, j.entry_x.bytes.begin());
  std::copy_n(bytes + 292, board::CircuitNetEntry::kSize, j.entry_y.bytes.begin());
  j.files_x = get_numbers(bytes + kFilesXOffset);
  j.files_y = get_numbers(bytes + kFilesYOffset);
  // Every conference has its four files; the .HST is there when the flag
  // says.
  const auto files_known = [](const FileNumbers& files, bool hst) {
    return std::all_of(files.begin(), files.begin() + kHst,
                       [](std::uint64_t n) { return n != 0; }) &&
           (files[kHst] != 0) == hst;
  };
  if (j.x < 1 || j.y < 1 || !files_known(j.files_x, (bytes[14] & kHstX) != 0) ||
      !files_known(j.files_y, (bytes[14] & kHstY) != 0)) {
    doubt = JournalDoubt::kNumbers;
    return std::nullopt;
  }
  return j;
}

JournalFile JournalFile::publish(host::DirectoryIndex& names, std::string_view unfinished_path,
                                 std::string final_path, const Journal& journal) {
  const Bytes record = encode(journal);
  host::Published published = host::publish_file(unfinished_path, final_path, record,
                                                 kJournalRecordSize, host::Replace::kNever, &names);
  JournalFile held(std::move(final_path), std::move(published.file), &names);
  if (published.unsynced) {
    // Nothing of the swap is written yet, so a journal whose name may not
    // last is of no use to it: it goes, through its own descriptor's check.
    try {
      held.remove();
    } catch (const host::RuntimeError&) {
      // The swap reports what is left; the failure that matters is the sync.
    }
    throw *published.unsynced;
  }
  return held;
}

JournalFile JournalFile::open_left(std::string path, host::DirectoryIndex* names) {
  host::RecordFile file(path, kJournalRecordSize, host::Intent::kOwnExisting, names);
  return JournalFile(std::move(path), std::move(file), names);
}

std::string JournalFile::read_all() const {
  std::string bytes;
  const long records = (size() + static_cast<long long>(kJournalRecordSize) - 1) /
                       static_cast<long long>(kJournalRecordSize);
  for (long n = 1; n <= records; ++n) {
    const std::vector<std::uint8_t> record = file_.read(n);
    bytes.append(record.begin(), record.end());
  }
  bytes.resize(static_cast<std::size_t>(size()));
  return bytes;
}

void JournalFile::overwrite(const Journal& journal) {
  if (!file_.still_at_its_path()) {
    host::raise(host::Err::kPathFileAccessError,
                path_ + " was moved or replaced while a sort held it");
  }
  file_.write(1, encode(journal));
  file_.sync_data();
}

void JournalFile::remove() {
  if (file_.still_at_its_path()) {
    if (names_ != nullptr) {
      host::delete_file(*names_, path_);
    } else {
      host::delete_file(path_);
    }
  }
  try {
    file_.close();
  } catch (const host::RuntimeError&) {
    // Everything in it was on disk before, and its name is gone: nothing
    // depends on this descriptor any more.
  }
}

}  // namespace zembra::board
