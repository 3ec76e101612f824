/*
 * Encodes a renumbering into a checksummed block of bytes, decodes it again, and looks after the
 * file that holds it. publish writes the block and puts it at its final name before the change
 * begins; a journal left behind is reached through open_left and read, and decode_journal accepts
 * it only if identity, size and checksum all hold. remove ends its life. Integers are
 * little-endian at fixed offsets, so encoder and decoder must change together.
 */
#include "board/journal.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/atomic_file.h"
#include "host/dos_path.h"
#include "host/error.h"

namespace zembra::board {

namespace {

constexpr std::string_view kMagic = "ZEMBRJNL";
constexpr std::uint16_t kVersion = 3;
constexpr std::uint8_t kCircuitNet = 1;
constexpr std::size_t kChecksumSize = 4;

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // 0 - (c & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch.
    for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    table[n] = c;
  }
  return table;
}();

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  // The all-ones start and the final complement are those of the common CRC-32; changing either
  // would reject journals already on disk.
  return ~crc;
}

template <class T>
void put(std::uint8_t* at, T v) {
  // Shifting an unsigned copy gives the same bytes for negatives on any host: int16 -2 is stored
  // as FE FF.
  const auto u = static_cast<std::make_unsigned_t<T>>(v);
  for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

template <class T>
T get(const std::uint8_t* at) {
  std::make_unsigned_t<T> u = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    u = static_cast<std::make_unsigned_t<T>>(
        u | (static_cast<std::make_unsigned_t<T>>(at[i]) << (8 * i)));
  }
  return static_cast<T>(u);
}

std::size_t size_for(std::size_t slots) {
  return kJournalHeaderSize + slots * kJournalSlotSize + kChecksumSize;
}

}  // namespace

// True for 3->12 with 12->3. A ring of three, or a slot whose `from` is 0, is no swap.
bool is_exchange(const Journal& j) {
  return j.slots.size() == 2 && j.slots[0].from != 0 && j.slots[1].from != 0 &&
         j.slots[0].to == j.slots[1].from && j.slots[1].to == j.slots[0].from;
}

std::string journal_path(std::string_view message_dir) {
  return std::string(message_dir) + std::string(kJournalName);
}

std::string unfinished_journal_path(std::string_view message_dir) {
  return std::string(message_dir) + std::string(kUnfinishedJournalName);
}

std::vector<std::uint8_t> encode_journal(const Journal& j) {
  // The buffer starts zeroed, so byte 11, which nothing below sets, is 0 and equal journals encode
  // to equal bytes.
  std::vector<std::uint8_t> b(size_for(j.slots.size()));
  std::memcpy(b.data(), kMagic.data(), kMagic.size());
  put<std::uint16_t>(&b[8], kVersion);
  b[10] = j.circuitnet ? kCircuitNet : 0;
  put<std::int64_t>(&b[12], j.change);
  put<std::int64_t>(&b[20], j.folder_change);
  put<std::int16_t>(&b[28], j.count_before);
  put<std::int16_t>(&b[30], j.count_after);
  put<std::int32_t>(&b[32], j.entries_before);
  put<std::int32_t>(&b[36], j.entries_after);
  put<std::uint32_t>(&b[40], static_cast<std::uint32_t>(j.slots.size()));
  std::uint8_t* at = &b[kJournalHeaderSize];
  // Each slot holds the two numbers in bytes 0 to 3, the record in 4 to 131, the entry in 132 to
  // 147 and the file values from 148 in steps of 8.
  for (const JournalSlot& s : j.slots) {
    put<std::int16_t>(at, s.from);
    put<std::int16_t>(at + 2, s.to);
    std::copy(s.record.bytes.begin(), s.record.bytes.end(), at + 4);
    std::copy(s.entry.bytes.begin(), s.entry.bytes.end(), at + 132);
    for (std::size_t e = 0; e < s.files.size(); ++e)
      put<std::uint64_t>(at + 148 + 8 * e, s.files[e]);
    at += kJournalSlotSize;
  }
  // `at` now stands just past the last slot; the checksum covers everything before itself, so it
  // has to be written last.
  put<std::uint32_t>(at, crc32(b.data(), b.size() - kChecksumSize));
  return b;
}

std::size_t journal_size_from_header(std::string_view header, JournalDoubt& doubt) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(header.data());
  // Must precede the reads below, which take bytes up to 43.
  if (header.size() < kJournalHeaderSize) {
    doubt = JournalDoubt::kSize;
    return 0;
  }
  if (header.substr(0, kMagic.size()) != kMagic || get<std::uint16_t>(bytes + 8) != kVersion) {
    doubt = JournalDoubt::kNotOurs;
    return 0;
  }
  const std::uint32_t slots = get<std::uint32_t>(bytes + 40);
  // Bounds the count before it is multiplied, so a damaged header cannot ask for a huge size.
  if (slots > kJournalMostSlots) {
    doubt = JournalDoubt::kSize;
    return 0;
  }
  // Not 0 even for no slots, which is why 0 can mean refused.
  return size_for(slots);
}

std::optional<Journal> decode_journal(std::string_view text, JournalDoubt& doubt) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t size = journal_size_from_header(text, doubt);
  if (size == 0) return std::nullopt;
  // Exact, so both a journal cut short and one with bytes after it are refused.
  if (text.size() != size) {
    doubt = JournalDoubt::kSize;
    return std::nullopt;
  }
  if (get<std::uint32_t>(bytes + size - kChecksumSize) != crc32(bytes, size - kChecksumSize)) {
    doubt = JournalDoubt::kChecksum;
    return std::nullopt;
  }
  Journal j;
  j.circuitnet = (bytes[10] & kCircuitNet) != 0;
  j.change = static_cast<long>(get<std::int64_t>(bytes + 12));
  j.folder_change = static_cast<long>(get<std::int64_t>(bytes + 20));
  j.count_before = get<std::int16_t>(bytes + 28);
  j.count_after = get<std::int16_t>(bytes + 30);
  j.entries_before = get<std::int32_t>(bytes + 32);
  j.entries_after = get<std::int32_t>(bytes + 36);
  const std::uint32_t slots = get<std::uint32_t>(bytes + 40);
  const std::uint8_t* at = bytes + kJournalHeaderSize;
  for (std::uint32_t k = 0; k < slots; ++k, at += kJournalSlotSize) {
    JournalSlot s;
    s.from = get<std::int16_t>(at);
    s.to = get<std::int16_t>(at + 2);
    std::copy_n(at + 4, ConferenceRecord::kSize, s.record.bytes.begin());
    std::copy_n(at + 132, CircuitNetEntry::kSize, s.entry.bytes.begin());
    for (std::size_t e = 0; e < s.files.size(); ++e)
      s.files[e] = get<std::uint64_t>(at + 148 + 8 * e);
    j.slots.push_back(s);
  }
  return j;
}

JournalFile JournalFile::publish(host::DirectoryIndex& names, std::string_view unfinished_path,
                                 std::string final_path, const Journal& journal) {
  const std::vector<std::uint8_t> bytes = encode_journal(journal);
  // One record, the whole journal: written in one call.
  host::Published published = host::publish_file(unfinished_path, final_path, bytes, bytes.size(),
                                                 host::Replace::kNever, &names);
  // Owned from here on, so that remove can be used on the failure path below.
  JournalFile held(std::move(final_path), std::move(published.file), &names);
  if (published.unsynced) {
    // Nothing of the change is written yet, so a journal whose name may not
    // last is of no use to it: it goes, through its own descriptor's check.
    try {
      held.remove();
    } catch (const host::RuntimeError&) {
      // The change reports what is left; the failure that matters is the sync.
    }
    throw *published.unsynced;
  }
  return held;
}

JournalFile JournalFile::open_left(std::string path, host::DirectoryIndex* names) {
  // With records of 1 byte, the run that read starts at record 1 begins at the file's first byte
  // and its length counts bytes.
  host::RecordFile file(path, 1, host::Intent::kOwnExisting, names);
  return JournalFile(std::move(path), std::move(file), names);
}

std::string JournalFile::read(std::size_t bytes) const {
  // May return less than asked: a file of 20 bytes gives at most 20, and a negative size counts as
  // 0.
  const std::size_t have =
      std::min(bytes, static_cast<std::size_t>(std::max<long long>(size(), 0)));
  std::string text(have, '\0');
  if (have > 0) {
    file_.read_run(1, {reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
  }
  return text;
}

bool JournalFile::remove() {
  // The name is deleted only while it still leads to this open file; if another file has taken it,
  // that one stays and the result is false.
  const bool ours = file_.still_at_its_path();
  if (ours) {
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
  return ours;
}

}  // namespace zembra::board
