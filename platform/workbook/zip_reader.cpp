#include "platform/workbook/zip_reader.h"

#include <zlib.h>

#include <algorithm>

namespace workbook::zip {

namespace {

constexpr std::size_t End_Bytes = 22, Locator_Bytes = 20, End64_Bytes = 56, Entry_Bytes = 46,
                      Local_Bytes = 30;
constexpr std::size_t Longest_Comment = 65535;
constexpr std::uint64_t Max16 = 0xffff, Max32 = 0xffffffff;
constexpr std::uint16_t Stored = 0, Deflated = 8;
constexpr std::uint16_t Encrypted = 1;  // flag bit 0; strong encryption (bit 6) sets it too

// Little-endian number of `n` bytes at `at` (which the caller has checked are in `bytes`).
std::uint64_t Le(std::string_view bytes, std::uint64_t at, int n) {
    std::uint64_t v = 0;
    for (int i = n; i-- > 0;)
        v = v << 8 |
            static_cast<unsigned char>(bytes[static_cast<std::size_t>(at) + static_cast<std::size_t>(i)]);
    return v;
}

bool Signature_At(std::string_view bytes, std::uint64_t at, std::string_view signature) {
    return at <= bytes.size() && bytes.size() - at >= signature.size() &&
           bytes.compare(static_cast<std::size_t>(at), signature.size(), signature) == 0;
}

// Whether `length` bytes from `at` are within the first `end` bytes.
bool Within(std::uint64_t at, std::uint64_t length, std::uint64_t end) {
    return at <= end && length <= end - at;
}

// Where the directory is and how many entries it declares, from the end records; false if there is none
// that holds together. The end record nearest the end of the file whose comment fits in the file is taken
// (junk after an archive is allowed, as zip readers allow it).
struct Directory_Place {
    std::uint64_t count = 0, size = 0, offset = 0;
    std::uint64_t end = 0;  // where the end records start: the directory ends at or before it
};

bool Find_Directory(std::string_view bytes, Directory_Place& place) {
    if (bytes.size() < End_Bytes) return false;
    const std::size_t last = bytes.size() - End_Bytes;
    const std::size_t first = last > Longest_Comment ? last - Longest_Comment : 0;
    std::size_t at = last;
    while (!Signature_At(bytes, at, "PK\x05\x06") || Le(bytes, at + 20, 2) > last - at) {
        if (at == first) return false;
        --at;
    }
    // One disk only.
    if (Le(bytes, at + 4, 2) != 0 || Le(bytes, at + 6, 2) != 0 ||
        Le(bytes, at + 8, 2) != Le(bytes, at + 10, 2))
        return false;
    place = {Le(bytes, at + 10, 2), Le(bytes, at + 12, 4), Le(bytes, at + 16, 4), at};
    if (at < Locator_Bytes || !Signature_At(bytes, at - Locator_Bytes, "PK\x06\x07")) return true;
    // The zip64 end record, which the locator names; a field of the end record below its maximum must say
    // what the zip64 record says.
    const std::size_t locator = at - Locator_Bytes;
    const std::uint64_t end64 = Le(bytes, locator + 8, 8);
    if (Le(bytes, locator + 4, 4) != 0 || Le(bytes, locator + 16, 4) > 1) return false;
    if (!Within(end64, End64_Bytes, locator) || !Signature_At(bytes, end64, "PK\x06\x06") ||
        Le(bytes, end64 + 4, 8) < End64_Bytes - 12 || Le(bytes, end64 + 16, 4) != 0 ||
        Le(bytes, end64 + 20, 4) != 0 || Le(bytes, end64 + 24, 8) != Le(bytes, end64 + 32, 8))
        return false;
    const Directory_Place place64{Le(bytes, end64 + 32, 8), Le(bytes, end64 + 40, 8),
                                  Le(bytes, end64 + 48, 8), end64};
    if ((place.count != Max16 && place.count != place64.count) ||
        (place.size != Max32 && place.size != place64.size) ||
        (place.offset != Max32 && place.offset != place64.offset))
        return false;
    place = place64;
    return true;
}

// The zip64 values of an entry whose directory record says 0xffffffff for them, in the order the format
// puts them; false if its extra fields do not hold them.
bool Read_Zip64(std::string_view extra, Entry& entry) {
    const bool size = entry.size == Max32, packed = entry.packed == Max32, offset = entry.offset == Max32;
    if (!size && !packed && !offset) return true;
    std::size_t at = 0;
    while (extra.size() - at >= 4) {
        const std::uint64_t id = Le(extra, at, 2), length = Le(extra, at + 2, 2);
        if (length > extra.size() - at - 4) return false;
        if (id == 0x0001) {
            const std::uint64_t needed = 8 * (std::uint64_t{size} + packed + offset);
            if (length < needed) return false;
            std::size_t field = at + 4;
            for (std::uint64_t* value : {size ? &entry.size : nullptr, packed ? &entry.packed : nullptr,
                                         offset ? &entry.offset : nullptr}) {
                if (!value) continue;
                *value = Le(extra, field, 8);
                field += 8;
            }
            return true;
        }
        at += 4 + static_cast<std::size_t>(length);
    }
    return false;
}

}  // namespace

Directory Read_Directory(std::string_view bytes, std::uint64_t max_entries) {
    Directory directory;
    Directory_Place place;
    if (!Find_Directory(bytes, place) || !Within(place.offset, place.size, place.end)) {
        directory.status = Directory_Status::Not_Zip;
        return directory;
    }
    if (place.count > max_entries) {
        directory.status = Directory_Status::Too_Many_Entries;
        return directory;
    }
    // The entries are read as far as the directory's size goes, whatever count was declared, so the limit
    // holds for what is there too; the count must then be right.
    directory.entries.reserve(static_cast<std::size_t>(place.count));
    const std::uint64_t end = place.offset + place.size;
    for (std::uint64_t at = place.offset; at < end;) {
        if (directory.entries.size() == max_entries) {
            directory.status = Directory_Status::Too_Many_Entries;
            return directory;
        }
        if (!Within(at, Entry_Bytes, end) || !Signature_At(bytes, at, "PK\x01\x02")) {
            directory.status = Directory_Status::Not_Zip;
            return directory;
        }
        const std::uint64_t name_bytes = Le(bytes, at + 28, 2), extra_bytes = Le(bytes, at + 30, 2),
                            record = Entry_Bytes + name_bytes + extra_bytes + Le(bytes, at + 32, 2);
        if (!Within(at, record, end)) {
            directory.status = Directory_Status::Not_Zip;
            return directory;
        }
        Entry entry;
        entry.flags = static_cast<std::uint16_t>(Le(bytes, at + 8, 2));
        entry.method = static_cast<std::uint16_t>(Le(bytes, at + 10, 2));
        entry.crc = static_cast<std::uint32_t>(Le(bytes, at + 16, 4));
        entry.packed = Le(bytes, at + 20, 4);
        entry.size = Le(bytes, at + 24, 4);
        entry.offset = Le(bytes, at + 42, 4);
        entry.name.assign(bytes.substr(static_cast<std::size_t>(at + Entry_Bytes), name_bytes));
        if (!Read_Zip64(bytes.substr(static_cast<std::size_t>(at + Entry_Bytes + name_bytes), extra_bytes),
                        entry)) {
            directory.status = Directory_Status::Not_Zip;
            return directory;
        }
        directory.entries.push_back(std::move(entry));
        at += record;
    }
    if (directory.entries.size() != place.count) directory.status = Directory_Status::Not_Zip;
    return directory;
}

Read_Status Read_Entry(std::string_view bytes, const Entry& entry, std::string& data) {
    if ((entry.flags & Encrypted) != 0 || (entry.method != Stored && entry.method != Deflated))
        return Read_Status::Cannot_Open;
    // No local header in the file at all is an entry that cannot be opened; one that is not a local header
    // or runs past the file is damage found on reading, as the data's own would be.
    if (!Within(entry.offset, Local_Bytes, bytes.size())) return Read_Status::Cannot_Open;
    if (!Signature_At(bytes, entry.offset, "PK\x03\x04")) return Read_Status::Cannot_Read;
    // The sizes are the directory's: a local header written before its data (flag bit 3) has none.
    const std::uint64_t header =
        Local_Bytes + Le(bytes, entry.offset + 26, 2) + Le(bytes, entry.offset + 28, 2);
    if (!Within(entry.offset, header, bytes.size())) return Read_Status::Cannot_Read;
    // The compressed data ends where the directory says or where the file does, and the end of the data
    // given is the end of the stream: what inflates to the declared size and checksum is the part's (as it
    // is to other zip readers, so a file they read is read here).
    const std::uint64_t start = entry.offset + header;
    const std::string_view in =
        bytes.substr(static_cast<std::size_t>(start),
                     static_cast<std::size_t>(std::min<std::uint64_t>(entry.packed, bytes.size() - start)));

    data.resize(static_cast<std::size_t>(entry.size));
    std::size_t read = 0;
    int more = 0;  // past the declared size: 1 more bytes, 0 the data's end, -1 damaged
    if (entry.method == Stored) {
        read = static_cast<std::size_t>(std::min<std::uint64_t>(in.size(), data.size()));
        std::copy_n(in.data(), read, data.data());
        more = in.size() > data.size() ? 1 : 0;
    } else {
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return Read_Status::Cannot_Read;
        // zlib counts in 32 bits: the input and output are given to it a gigabyte at a time.
        constexpr std::size_t Slice = std::size_t{1} << 30;
        std::size_t taken = 0;
        char beyond;
        int result = Z_OK;
        while (result == Z_OK) {
            if (z.avail_in == 0 && taken < in.size()) {
                const std::size_t slice = std::min(Slice, in.size() - taken);
                z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + taken));
                z.avail_in = static_cast<uInt>(slice);
                taken += slice;
            }
            const bool full = read == data.size();
            const std::size_t room = full ? 1 : std::min(Slice, data.size() - read);
            z.next_out = reinterpret_cast<Bytef*>(full ? &beyond : data.data() + read);
            z.avail_out = static_cast<uInt>(room);
            result = inflate(&z, Z_NO_FLUSH);
            const std::size_t made = room - z.avail_out;
            if (full && made > 0) {
                more = 1;
                break;
            }
            read += made;
            // Z_BUF_ERROR: nothing could be done, for want of input; what is left is given, or the data
            // ends before its stream does.
            if (result == Z_BUF_ERROR && z.avail_in == 0 && taken < in.size()) result = Z_OK;
        }
        inflateEnd(&z);
        if (more == 0 && result != Z_STREAM_END && result != Z_BUF_ERROR) more = -1;
    }
    if (more > 0) return Read_Status::Longer;
    if (read != data.size()) return Read_Status::Cannot_Read;
    // A damaged part may inflate to the right length with other bytes: its checksum tells.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t at = 0; at < data.size(); at += std::size_t{1} << 30) {
        const std::size_t slice = std::min(std::size_t{1} << 30, data.size() - at);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data() + at), static_cast<uInt>(slice));
    }
    if (crc != entry.crc) return Read_Status::Bad_Crc;
    if (more < 0) return Read_Status::Cannot_Read;
    return Read_Status::Ok;
}

}  // namespace workbook::zip
