// The entries of a zip archive whose bytes are in memory, and the bytes of each. It takes what workbook files
// use (stored and deflated entries, data descriptors, zip64 records, an archive comment) and refuses the rest
// (several disks, encrypted entries, other compression methods): what is refused is told, not guessed at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace workbook::zip {

// An entry as the central directory declares it.
struct Entry {
    std::string name;
    std::uint64_t size = 0;    // the bytes it inflates to
    std::uint64_t packed = 0;  // its compressed bytes
    std::uint64_t offset = 0;  // of its local header
    std::uint32_t crc = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
};

enum class Directory_Status {
    Ok,
    Not_Zip,           // no end record, or a directory that is not where and as the end records declare
    Too_Many_Entries,  // more than the limit, declared or found
};

struct Directory {
    Directory_Status status = Directory_Status::Ok;
    std::vector<Entry> entries;
};

// The central directory of the archive `bytes`. Nothing but the end records and the directory is looked at,
// and at most `max_entries` entries are read: a directory of a million entries is refused after the limit.
Directory Read_Directory(std::string_view bytes, std::uint64_t max_entries);

enum class Read_Status {
    Ok,
    Cannot_Open,  // an entry encrypted or compressed otherwise, or whose local header is past the file's end
    Cannot_Read,  // no local header where the entry says, or data that is damaged or ends before its size
    Longer,       // data that goes on past the declared size
    Bad_Crc,      // the declared size, but not the declared checksum
};

// The bytes of `entry` of the archive `bytes` into `data`, which is made exactly the declared size first:
// what would inflate beyond it is found with one byte more, never inflated on, so the caller bounds the
// memory and work by the size it has checked.
Read_Status Read_Entry(std::string_view bytes, const Entry& entry, std::string& data);

}  // namespace workbook::zip
