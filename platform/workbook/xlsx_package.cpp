// The .xlsx package: the zip archive, the content types, the relationships and the workbook part, with the
// other parts written and read by their own units.
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "common/file_limits.h"
#include "common/file_replace.h"
#include "common/regular_file.h"
#include "platform/workbook/xlsx.h"
#include "platform/workbook/xlsx_parts.h"
#include "platform/workbook/zip_reader.h"

namespace workbook {

namespace {

using namespace xlsx;

constexpr std::string_view Xml_Head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr std::string_view Doc_Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// What a file may declare, checked before anything is inflated, so that a small file cannot make the reader
// work for long (each limit holds well above what the programs write: a statement of 10,000 pages is one
// sheet part of 122 MB, deflated 8 to 1, in a package of 7 entries).
// A part larger than this is refused (a workbook template is a few hundred kilobytes), and so is a file
// whose parts inflate to more than the total: a part is inflated once, but it counts each time it is
// parsed, so parts named by many sheets cannot make the reader parse without end.
constexpr std::uint64_t Max_Part_Bytes = 128u << 20;
constexpr std::uint64_t Max_Total_Bytes = 256u << 20;
// The largest file read.
constexpr std::uintmax_t Max_File_Bytes = 256u << 20;
// Entries of the archive: each entry of the directory is read when the file is opened, so a file of a
// million entries would take long before a part is looked at.
constexpr std::uint64_t Max_Entries = 10000;
// Sheets of a workbook: each added sheet is compared with those before it.
constexpr std::size_t Max_Sheets = 1000;
// Inflating deflates at most about 1,000 to 1. A part that inflates to more than Max_Ratio times its
// compressed size is refused when it is larger than Ratio_Free_Bytes, and so is a file whose parts, each
// parse counted, inflate to more than that many times the compressed bytes they are read from: what the
// reader does for a file is then bounded by its size. Spreadsheet parts deflate 5 to 20 to 1.
constexpr std::uint64_t Max_Ratio = 100;
constexpr std::uint64_t Ratio_Free_Bytes = 4u << 20;
// A parse counts as at least this many bytes towards the totals, for a parse costs something however small
// the part: a tiny part named a million times adds up.
constexpr std::uint64_t Parse_Floor_Bytes = 1024;

// One part of the package: its bytes, or the pieces a stream makes while the archive compresses them.
struct Part {
    std::string name;
    std::string data;
    std::function<bool(std::string&)> stream = nullptr;  // appends the next piece; false when the part is complete
};

bool Has_Comments(const Sheet& sheet) {
    for (const auto& [row, data] : sheet.Rows())
        for (const auto& [col, cell] : data.cells)
            if (!cell.comment.empty()) return true;
    return false;
}

std::string Content_Types_Part(const std::vector<bool>& comments) {
    std::string out(Xml_Head);
    out +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"vml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.vmlDrawing\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    for (std::size_t i = 0; i < comments.size(); ++i) {
        std::string n = std::to_string(i + 1);
        out += "<Override PartName=\"/xl/worksheets/sheet" + n +
               ".xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        if (comments[i])
            out +=
                "<Override PartName=\"/xl/comments" + n +
                ".xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml\"/>";
    }
    out +=
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "</Types>";
    return out;
}

std::string Relationships(const std::vector<std::pair<std::string, std::string>>& rels) {
    std::string out(Xml_Head);
    out += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < rels.size(); ++i) {
        out += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"";
        out += Doc_Rel;
        out += rels[i].first + "\" Target=\"" + rels[i].second + "\"/>";
    }
    out += "</Relationships>";
    return out;
}

std::string Workbook_Part(Workbook& book) {
    std::string out(Xml_Head);
    out += "<workbook xmlns=\"";
    out += Main_Ns;
    out += "\" xmlns:r=\"";
    out += Rel_Ns;
    out += "\">";
    Sheet* active = book.Active_Sheet();
    int active_index = active ? book.Sheet_Index(active->Name()) : 0;
    out +=
        "<bookViews><workbookView activeTab=\"" + std::to_string(active_index) + "\"/></bookViews><sheets>";
    std::string names;
    for (int i = 0; i < book.Sheet_Count(); ++i) {
        const Sheet& sheet = *book.Sheet_At(i);
        out += "<sheet name=\"";
        Append_Escaped(out, sheet.Name());
        out += "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"rId" + std::to_string(i + 1) + "\"/>";
        if (const auto& area = sheet.Page().print_area) {
            Reference ref;
            ref.has_sheet = true;
            ref.sheet = sheet.Name();
            ref.first = Cell_Ref{area->first_row, area->first_col, true, true};
            ref.last = Cell_Ref{area->last_row, area->last_col, true, true};
            ref.is_range = true;
            names += "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"" + std::to_string(i) + "\">";
            Append_Escaped(names, Reference_Text(ref));
            names += "</definedName>";
        }
    }
    out += "</sheets>";
    if (!names.empty()) out += "<definedNames>" + names + "</definedNames>";
    out += "<calcPr calcId=\"191029\"/></workbook>";
    return out;
}

// The bytes of an archive as it is made, in blocks of one size: appending never moves what is there (a
// growing string would copy the archive several times over, each time into fresh pages), and a file takes
// the blocks as they are.
class Zip_Bytes {
  public:
    static constexpr std::size_t Block_Bytes = std::size_t{1} << 20;

    std::uint64_t size() const { return size_; }
    void append(const char* data, std::size_t n) {
        while (n > 0) {
            if (blocks_.empty() || blocks_.back().size() == Block_Bytes) {
                blocks_.emplace_back();
                blocks_.back().reserve(Block_Bytes);
            }
            std::string& block = blocks_.back();
            const std::size_t taken = std::min(n, Block_Bytes - block.size());
            block.append(data, taken);
            data += taken;
            n -= taken;
            size_ += taken;
        }
    }
    void append(std::string_view text) { append(text.data(), text.size()); }
    char& operator[](std::uint64_t at) { return blocks_[at / Block_Bytes][at % Block_Bytes]; }
    // Puts `bytes` in at `at`, what follows moving on (rare: a part of 4 GB or more).
    void Insert(std::uint64_t at, std::string_view bytes) {
        std::string whole = Whole();
        whole.insert(at, bytes);
        blocks_.clear();
        size_ = 0;
        append(whole);
    }
    std::string Whole() const {
        std::string whole;
        whole.reserve(size_);
        for (const std::string& block : blocks_) whole += block;
        return whole;
    }
    const std::vector<std::string>& Blocks() const { return blocks_; }

  private:
    std::vector<std::string> blocks_;  // each full but the last
    std::uint64_t size_ = 0;
};

// The zip archive of the parts, written here rather than by the archive library: each part's deflated bytes
// go straight onto the file's bytes (the library keeps an archive of its own and copies it out), and the
// deflate search can be bounded (Max_Chain). Parts of 4 GB and more, or an archive that large, get the
// zip64 records.
class Zip_Writer {
  public:
    explicit Zip_Writer(Zip_Bytes& out) : out_(out) {}
    ~Zip_Writer() {
        if (ready_) deflateEnd(&z_);
    }
    Zip_Writer(const Zip_Writer&) = delete;
    Zip_Writer& operator=(const Zip_Writer&) = delete;

    bool Open() {
        ready_ = deflateInit2(&z_, Deflate_Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        return ready_;
    }

    // A part whose bytes `next` appends a piece at a time (false once the part is complete).
    bool Add(const std::string& name, const std::function<bool(std::string&)>& next) {
        Begin(name);
        std::string piece;
        for (bool more = true; more;) {
            piece.clear();
            more = next(piece);
            if (!Deflate(piece, Z_NO_FLUSH)) return false;
        }
        return End();
    }
    bool Add(const std::string& name, std::string_view data) {
        Begin(name);
        return Deflate(data, Z_NO_FLUSH) && End();
    }

    // The central directory and the end records.
    void Finish() {
        const std::uint64_t directory = out_.size();
        for (const Entry& e : entries_) {
            const bool big_size = e.size >= Max32, big_packed = e.packed >= Max32,
                       big_offset = e.offset >= Max32;
            std::string extra;
            if (big_size) Put(extra, e.size, 8);
            if (big_packed) Put(extra, e.packed, 8);
            if (big_offset) Put(extra, e.offset, 8);
            const bool zip64 = !extra.empty();
            Put(out_, 0x02014b50, 4);
            Put(out_, Made_By | (zip64 ? 45 : 20), 2);
            Put(out_, zip64 ? 45 : 20, 2);
            Put(out_, 0, 2);  // flags
            Put(out_, Z_DEFLATED, 2);
            Put(out_, Dos_Time, 2);
            Put(out_, Dos_Date, 2);
            Put(out_, e.crc, 4);
            Put(out_, big_packed ? Max32 : e.packed, 4);
            Put(out_, big_size ? Max32 : e.size, 4);
            Put(out_, e.name.size(), 2);
            Put(out_, zip64 ? 4 + extra.size() : 0, 2);
            Put(out_, 0, 2);  // comment
            Put(out_, 0, 2);  // disk
            Put(out_, 0, 2);  // internal attributes
            Put(out_, File_Attributes, 4);
            Put(out_, big_offset ? Max32 : e.offset, 4);
            out_.append(e.name);
            if (zip64) {
                Put(out_, 0x0001, 2);
                Put(out_, extra.size(), 2);
                out_.append(extra);
            }
        }
        const std::uint64_t directory_bytes = out_.size() - directory;
        const std::uint64_t count = entries_.size();
        if (count >= 0xffff || directory_bytes >= Max32 || directory >= Max32) {
            const std::uint64_t end64 = out_.size();
            Put(out_, 0x06064b50, 4);
            Put(out_, 44, 8);  // what follows this field
            Put(out_, Made_By | 45, 2);
            Put(out_, 45, 2);
            Put(out_, 0, 4);  // this disk
            Put(out_, 0, 4);  // the directory's disk
            Put(out_, count, 8);
            Put(out_, count, 8);
            Put(out_, directory_bytes, 8);
            Put(out_, directory, 8);
            Put(out_, 0x07064b50, 4);
            Put(out_, 0, 4);
            Put(out_, end64, 8);
            Put(out_, 1, 4);  // disks
        }
        Put(out_, 0x06054b50, 4);
        Put(out_, 0, 2);
        Put(out_, 0, 2);
        Put(out_, std::min<std::uint64_t>(count, 0xffff), 2);
        Put(out_, std::min<std::uint64_t>(count, 0xffff), 2);
        Put(out_, std::min<std::uint64_t>(directory_bytes, Max32), 4);
        Put(out_, std::min<std::uint64_t>(directory, Max32), 4);
        Put(out_, 0, 2);  // comment
    }

  private:
    // The level spreadsheet files are usually deflated at, with its search for matches cut from 128 tries
    // to 64: on sheet XML that takes a fifth to a third less time, for a size within one per cent.
    static constexpr int Deflate_Level = 6;
    static constexpr int Good_Match = 8, Lazy_Match = 16, Nice_Match = 64, Max_Chain = 64;
    static constexpr std::uint64_t Max32 = 0xffffffff;
    static constexpr std::uint64_t Made_By = 3 << 8;  // Unix, for the file attributes
    static constexpr std::uint64_t File_Attributes = 0100666u << 16;
    // 1980-01-01 00:00, the first time the format can hold, so that the same workbook gives the same bytes.
    static constexpr std::uint64_t Dos_Time = 0, Dos_Date = (1 << 5) | 1;
    static constexpr std::size_t Local_Header_Bytes = 30;

    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint64_t packed = 0, size = 0, offset = 0;
    };

    // `value` as `bytes` bytes, little-endian, onto `out` (a string or the archive).
    template <class Out>
    static void Put(Out& out, std::uint64_t value, int bytes) {
        char le[8];
        for (int i = 0; i < bytes; ++i) le[i] = static_cast<char>(value >> (8 * i) & 0xff);
        out.append(le, static_cast<std::size_t>(bytes));
    }
    static void Put_At(Zip_Bytes& out, std::uint64_t at, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[at + static_cast<std::uint64_t>(i)] = static_cast<char>(value >> (8 * i) & 0xff);
    }

    // The local header; its checksum and sizes are filled in by End.
    void Begin(const std::string& name) {
        entries_.push_back({name, 0, 0, 0, out_.size()});
        Put(out_, 0x04034b50, 4);
        Put(out_, 20, 2);
        Put(out_, 0, 2);  // flags
        Put(out_, Z_DEFLATED, 2);
        Put(out_, Dos_Time, 2);
        Put(out_, Dos_Date, 2);
        Put(out_, 0, 4);  // checksum and sizes
        Put(out_, 0, 8);
        Put(out_, name.size(), 2);
        Put(out_, 0, 2);  // extra
        out_.append(name);
        // A reset puts back the level's own search, so the bound is set again after it.
        deflateReset(&z_);
        deflateTune(&z_, Good_Match, Lazy_Match, Nice_Match, Max_Chain);
    }

    bool Deflate(std::string_view data, int flush) {
        if (data.empty() && flush == Z_NO_FLUSH) return true;
        Entry& e = entries_.back();
        e.size += data.size();
        // The checksum and the deflate take at most 1 GB at a time (their counts are 32 bits).
        constexpr std::size_t Slice = std::size_t{1} << 30;
        do {
            const std::string_view slice = data.substr(0, Slice);
            data.remove_prefix(slice.size());
            // (A null buffer would start the checksum again.)
            if (!slice.empty())
                e.crc = static_cast<std::uint32_t>(crc32(e.crc, reinterpret_cast<const Bytef*>(slice.data()),
                                                         static_cast<uInt>(slice.size())));
            z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(slice.data()));
            z_.avail_in = static_cast<uInt>(slice.size());
            const int last = data.empty() ? flush : Z_NO_FLUSH;
            int result = Z_OK;
            do {
                z_.next_out = reinterpret_cast<Bytef*>(scratch_);
                z_.avail_out = sizeof scratch_;
                result = deflate(&z_, last);
                if (result == Z_STREAM_ERROR) return false;
                out_.append(scratch_, sizeof scratch_ - z_.avail_out);
            } while (z_.avail_out == 0 || (last == Z_FINISH && result != Z_STREAM_END));
        } while (!data.empty());
        return true;
    }

    bool End() {
        if (!Deflate({}, Z_FINISH)) return false;
        Entry& e = entries_.back();
        const std::uint64_t data = e.offset + Local_Header_Bytes + e.name.size();
        e.packed = out_.size() - data;
        Put_At(out_, e.offset + 14, e.crc, 4);
        if (e.size >= Max32 || e.packed >= Max32) {
            Put_At(out_, e.offset + 4, 45, 2);
            Put_At(out_, e.offset + 18, Max32, 4);
            Put_At(out_, e.offset + 22, Max32, 4);
            Put_At(out_, e.offset + 28, 20, 2);
            std::string extra;
            Put(extra, 0x0001, 2);
            Put(extra, 16, 2);
            Put(extra, e.size, 8);
            Put(extra, e.packed, 8);
            out_.Insert(data, extra);
        } else {
            Put_At(out_, e.offset + 18, e.packed, 4);
            Put_At(out_, e.offset + 22, e.size, 4);
        }
        return true;
    }

    Zip_Bytes& out_;
    z_stream z_{};
    bool ready_ = false;
    std::vector<Entry> entries_;
    char scratch_[1 << 16];
};

// Builds a zip archive in memory from the parts.
Status Zip_Parts(const std::vector<Part>& parts, Zip_Bytes& bytes) {
    bool ok = false;
    try {
        auto zip = std::make_unique<Zip_Writer>(bytes);
        ok = zip->Open();
        for (std::size_t i = 0; ok && i < parts.size(); ++i)
            ok = parts[i].stream ? zip->Add(parts[i].name, parts[i].stream)
                                 : zip->Add(parts[i].name, parts[i].data);
        if (ok) zip->Finish();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    return ok ? Status::Ok() : Status::Fail("書庫を作成できません");
}

Status Write_Package(Workbook& book, Zip_Bytes& bytes) {
    if (book.Sheet_Count() == 0) return Status::Fail("シートがありません");
    book.Ensure_Calculated();
    Shared_Strings strings;
    std::vector<Part> parts;
    parts.push_back({"[Content_Types].xml", ""});
    parts.push_back({"_rels/.rels", Relationships({{"officeDocument", "xl/workbook.xml"}})});
    parts.push_back({"xl/workbook.xml", Workbook_Part(book)});
    std::vector<std::pair<std::string, std::string>> book_rels;
    std::vector<bool> comments;
    Sheet* active = book.Active_Sheet();
    for (int i = 0; i < book.Sheet_Count(); ++i) {
        const Sheet& sheet = *book.Sheet_At(i);
        std::string n = std::to_string(i + 1);
        bool has_comments = Has_Comments(sheet);
        comments.push_back(has_comments);
        book_rels.emplace_back("worksheet", "worksheets/sheet" + n + ".xml");
        // The sheet's XML goes into the compressor a piece at a time as it is made.
        auto stream = std::make_shared<Worksheet_Stream>(sheet, &sheet == active, has_comments, strings);
        parts.push_back({"xl/worksheets/sheet" + n + ".xml", "",
                         [stream](std::string& out) { return stream->Next(out, std::size_t{1} << 16); }});
        if (has_comments) {
            parts.push_back({"xl/worksheets/_rels/sheet" + n + ".xml.rels",
                             Relationships({{"comments", "../comments" + n + ".xml"},
                                            {"vmlDrawing", "../drawings/vmlDrawing" + n + ".vml"}})});
            parts.push_back({"xl/comments" + n + ".xml", Comments_Part(sheet)});
            parts.push_back({"xl/drawings/vmlDrawing" + n + ".vml", Comments_Drawing_Part(sheet)});
        }
    }
    book_rels.emplace_back("styles", "styles.xml");
    book_rels.emplace_back("sharedStrings", "sharedStrings.xml");
    parts.push_back({"xl/_rels/workbook.xml.rels", Relationships(book_rels)});
    parts.push_back({"xl/styles.xml", Styles_Part(book)});
    // The texts are known once the sheets have gone into the archive, which takes the parts in order.
    parts.push_back({"xl/sharedStrings.xml", "", [&strings, made = false](std::string& out) mutable {
                         if (made) return false;
                         out = Shared_Strings_Part(strings);
                         made = true;
                         return true;
                     }});
    parts[0].data = Content_Types_Part(comments);
    return Zip_Parts(parts, bytes);
}

}  // namespace

Status Write_Xlsx_Bytes(Workbook& book, std::string& bytes) {
    bytes.clear();
    Zip_Bytes zip;
    Status status = Write_Package(book, zip);
    if (status.ok) bytes = zip.Whole();
    return status;
}

Status Write_Xlsx_File(Workbook& book, const std::filesystem::path& path) {
    Zip_Bytes zip;
    Status status = Write_Package(book, zip);
    if (!status.ok) return status;
    // The blocks go to the file as they are, without being joined into one string first.
    common::File_Replacement file(path);
    for (const std::string& block : zip.Blocks()) file.Append(block);
    common::Write_Result written = file.Commit();
    if (!written.ok) return Status::Fail(written.message);
    Status saved;
    saved.notice = std::move(written.notice);
    return saved;
}

namespace {

// Reads the parts of an archive. What the archive declares of its entries (their number, the sizes they
// inflate to and from) is checked when it is opened, and what the parts to be read add up to before they
// are read, so that a file is refused before the work it would cause is done.
class Package_Reader {
  public:
    Package_Reader() = default;
    Package_Reader(const Package_Reader&) = delete;
    Package_Reader& operator=(const Package_Reader&) = delete;

    // Opens the archive in `bytes` (which must outlive the reader); "" or why it cannot be read. Nothing is
    // inflated.
    std::string Open(std::string_view bytes) {
        zip::Directory directory = zip::Read_Directory(bytes, Max_Entries);
        switch (directory.status) {
            case zip::Directory_Status::Ok:
                break;
            case zip::Directory_Status::Not_Zip:
                return "ブック形式のファイルではありません (zip として開けません)";
            case zip::Directory_Status::Too_Many_Entries:
                return "書庫の部品が多すぎます（" + std::to_string(Max_Entries) + " 個を超えます）";
        }
        bytes_ = bytes;
        entries_.reserve(directory.entries.size());
        for (zip::Entry& declared : directory.entries) {
            // The compressed bytes of an entry are in the file, whatever the directory says.
            Entry entry{std::move(declared)};
            entry.packed = std::min<std::uint64_t>(entry.zip.packed, bytes_.size());
            const std::string& name = entry.zip.name;
            if (entry.zip.size > Max_Part_Bytes) return name + " が大きすぎます";
            if (entry.zip.size > Ratio_Free_Bytes && entry.zip.size / Max_Ratio > entry.packed)
                return name + " の圧縮率が高すぎます（" +
                       std::to_string(entry.zip.size / std::max<std::uint64_t>(entry.packed, 1)) +
                       " 倍、読めるのは " + std::to_string(Max_Ratio) + " 倍まで）";
            // The first entry of a name, its letter case ignored, is the one read.
            by_name_.emplace(Lower_Ascii(name), entries_.size());
            entries_.push_back(std::move(entry));
        }
        return "";
    }

    // Notes that the part `name` is to be parsed once more (a part the archive lacks is nothing to read).
    void Expect(const std::string& name) {
        if (auto index = Find(name)) {
            Entry& entry = entries_[*index];
            if (entry.expected++ == 0) expected_.push_back(*index);
        }
    }

    // False, with `error_` set, when the parts parsed so far and those expected inflate to more than the
    // limits allow; nothing is inflated to tell.
    bool Check_Expected() {
        std::uint64_t work = used_, packed = 0;
        for (const Entry& entry : entries_)
            if (entry.inflated) packed += entry.packed;
        for (std::size_t index : expected_) {
            const Entry& entry = entries_[index];
            if (entry.expected == 0) continue;
            if (!entry.inflated) packed += entry.packed;
            // Each parse counts: the part of a sheet that forty sheets name is parsed forty times.
            if ((Max_Total_Bytes - work) / entry.Work() < entry.expected) {
                error_ = "展開した部品の合計が大きすぎます（" + entry.zip.name + "）";
                return false;
            }
            work += entry.Work() * entry.expected;
        }
        packed = std::min<std::uint64_t>(packed, bytes_.size());
        if (work > Ratio_Free_Bytes && work / Max_Ratio > packed) {
            error_ = "展開した部品の合計が圧縮された大きさの " + std::to_string(Max_Ratio) +
                     " 倍を超えます（" + std::to_string(packed) + " バイトから " + std::to_string(work) +
                     " バイト）";
            return false;
        }
        return true;
    }

    // A part parsed as XML; false with `error_` set when it is missing (and required), cannot be read or is
    // malformed. A part is inflated once: its bytes are kept while it is expected again.
    bool Xml(const std::string& name, pugi::xml_document& doc, bool required) {
        auto index = Find(name);
        if (!index) {
            if (required && error_.empty()) error_ = name + " がありません";
            return false;
        }
        Entry& entry = entries_[*index];
        if (entry.Work() > Max_Total_Bytes - used_) {
            error_ = "展開した部品の合計が大きすぎます（" + name + "）";
            return false;
        }
        used_ += entry.Work();
        if (entry.expected > 0) --entry.expected;
        auto kept = kept_.find(*index);
        if (kept == kept_.end()) {
            std::string data;
            if (!Inflate(*index, data)) return false;
            kept = kept_.emplace(*index, std::move(data)).first;
        }
        pugi::xml_parse_result parsed = doc.load_buffer(kept->second.data(), kept->second.size(),
                                                        pugi::parse_default, pugi::encoding_utf8);
        if (entry.expected == 0) kept_.erase(kept);
        if (!parsed) {
            error_ = name + " の XML が正しくありません (位置 " + std::to_string(parsed.offset) +
                     "): " + parsed.description();
            return false;
        }
        return true;
    }

    // The directory's record of the part `name`, or null.
    const zip::Entry* Entry_Of(const std::string& name) const {
        auto index = Find(name);
        return index ? &entries_[*index].zip : nullptr;
    }

    std::string error_;

  private:
    struct Entry {
        zip::Entry zip;              // as the directory declares it
        std::uint64_t packed = 0;    // its compressed bytes, at most the file's
        bool inflated = false;
        std::uint64_t expected = 0;  // parses still to come that were noted with Expect
        // What a parse of the part counts towards the totals.
        std::uint64_t Work() const { return std::max(zip.size, Parse_Floor_Bytes); }
    };

    static std::string Lower_Ascii(std::string_view text) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }

    std::optional<std::size_t> Find(const std::string& name) const {
        auto found = by_name_.find(Lower_Ascii(name));
        if (found == by_name_.end()) return std::nullopt;
        return found->second;
    }

    // The bytes of an entry, exactly as many as it declares: a part that would inflate to more is refused
    // once the declared size is read, not inflated on.
    bool Inflate(std::size_t index, std::string& data) {
        Entry& entry = entries_[index];
        entry.inflated = true;
        const std::string& name = entry.zip.name;
        switch (zip::Read_Entry(bytes_, entry.zip, data)) {
            case zip::Read_Status::Ok:
                return true;
            case zip::Read_Status::Cannot_Open:
                error_ = name + " を開けません";
                return false;
            case zip::Read_Status::Longer:
                error_ = name + " の大きさが書庫の記録と合いません（記録より長く展開されます）";
                return false;
            case zip::Read_Status::Bad_Crc:
                error_ = name + " が壊れています（チェックサムが合いません）";
                return false;
            case zip::Read_Status::Cannot_Read:
                break;
        }
        error_ = name + " を読めません";
        return false;
    }

    std::string_view bytes_;  // the file's, which outlive the reader
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> by_name_;  // lower-case name -> entry
    std::vector<std::size_t> expected_;                     // entries noted with Expect, in order
    std::unordered_map<std::size_t, std::string> kept_;     // bytes of parts to be parsed again
    std::uint64_t used_ = 0;                                // Work() of the parts parsed, each parse
};

// The value of an attribute named "<prefix>:id", whatever the prefix.
std::string Rel_Id(pugi::xml_node node) {
    for (pugi::xml_attribute a : node.attributes()) {
        std::string_view name = a.name();
        if (name.size() > 3 && name.substr(name.size() - 3) == ":id") return a.as_string();
    }
    return "";
}

// A relationship target made into a part name, relative to the folder of the part that names it.
std::string Resolve_Target(std::string_view folder, std::string_view target) {
    std::string path =
        target.starts_with('/') ? std::string(target.substr(1)) : std::string(folder) + std::string(target);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string piece =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (piece == "..") {
            if (!pieces.empty()) pieces.pop_back();
        } else if (!piece.empty() && piece != ".") {
            pieces.push_back(piece);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string out;
    for (const auto& p : pieces) out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string Folder_Of(const std::string& part) {
    std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

std::string Rels_Name(const std::string& part) {
    return Folder_Of(part) + "_rels/" + part.substr(Folder_Of(part).size()) + ".rels";
}

// Relationship id -> (type ending, part name).
std::map<std::string, std::pair<std::string, std::string>> Read_Rels(Package_Reader& reader,
                                                                     const std::string& part) {
    std::map<std::string, std::pair<std::string, std::string>> rels;
    pugi::xml_document doc;
    if (!reader.Xml(Rels_Name(part), doc, false)) return rels;
    for (pugi::xml_node r : doc.child("Relationships").children("Relationship")) {
        std::string type = r.attribute("Type").as_string();
        std::size_t slash = type.rfind('/');
        rels[r.attribute("Id").as_string()] = {
            slash == std::string::npos ? type : type.substr(slash + 1),
            Resolve_Target(Folder_Of(part), r.attribute("Target").as_string())};
    }
    return rels;
}

// A sheet's part read again from the archive when the sheet is first reached. The part was inflated, parsed
// and read whole when the file was opened, so the same bytes read the same way again.
class Part_Filler : public Sheet_Filler {
  public:
    struct Shared {
        std::shared_ptr<const std::string> archive;
        std::vector<std::string> strings;
        std::vector<std::uint32_t> xf_styles;
    };
    Part_Filler(std::shared_ptr<const Shared> shared, zip::Entry entry)
        : shared_(std::move(shared)), entry_(std::move(entry)) {}

    void Fill(const Workbook& book, Sheet& sheet) override {
        std::string data;
        pugi::xml_document doc;
        if (zip::Read_Entry(*shared_->archive, entry_, data) != zip::Read_Status::Ok ||
            !doc.load_buffer_inplace(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8) ||
            !Read_Worksheet(doc, book, sheet, shared_->strings, shared_->xf_styles).empty())
            throw std::runtime_error(entry_.name + " を読み直せません");
    }

  private:
    std::shared_ptr<const Shared> shared_;
    zip::Entry entry_;
};

// `archive` holds the file's bytes when each sheet's cells are to be made on the sheet's first use.
std::string Read_Package(Package_Reader& reader, Workbook& book, std::shared_ptr<const std::string> archive) {
    std::string book_part = "xl/workbook.xml";
    for (const auto& [id, rel] : Read_Rels(reader, "")) {
        (void)id;
        if (rel.first == "officeDocument") book_part = rel.second;
    }
    if (!reader.error_.empty()) return reader.error_;
    pugi::xml_document book_doc;
    if (!reader.Xml(book_part, book_doc, true)) return reader.error_;
    pugi::xml_node wb = book_doc.child("workbook");
    if (!wb) return book_part + " に workbook がありません";
    auto rels = Read_Rels(reader, book_part);
    if (!reader.error_.empty()) return reader.error_;
    std::string styles_part = "xl/styles.xml", strings_part = "xl/sharedStrings.xml";
    for (const auto& [id, rel] : rels) {
        if (rel.first == "styles") styles_part = rel.second;
        if (rel.first == "sharedStrings") strings_part = rel.second;
    }

    // Every part to be read is named before any of them is read, so that what they add up to is known
    // from the sizes the archive declares: first the sheets' own parts and relationships, then the
    // comments those name.
    struct Listed {
        std::string name, part;
    };
    std::vector<Listed> listed;
    for (pugi::xml_node s : wb.child("sheets").children("sheet")) {
        std::string name = s.attribute("name").as_string();
        auto rel = rels.find(Rel_Id(s));
        if (rel == rels.end()) return "シート " + name + " の部品がありません";
        if (listed.size() == Max_Sheets)
            return "シートが多すぎます（読めるのは " + std::to_string(Max_Sheets) + " 枚まで）";
        listed.push_back({name, rel->second.second});
    }
    if (listed.empty()) return book_part + " にシートがありません";
    reader.Expect(styles_part);
    reader.Expect(strings_part);
    // The relationships of each sheet part, read once however many sheets name it.
    std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>> sheet_rels;
    for (const Listed& l : listed) {
        reader.Expect(l.part);
        if (sheet_rels.emplace(l.part, decltype(sheet_rels)::mapped_type{}).second)
            reader.Expect(Rels_Name(l.part));
    }
    if (!reader.Check_Expected()) return reader.error_;
    for (auto& [part, part_rels] : sheet_rels) {
        part_rels = Read_Rels(reader, part);
        if (!reader.error_.empty()) return reader.error_;
    }
    for (const Listed& l : listed)
        for (const auto& [id, sheet_rel] : sheet_rels[l.part])
            if (sheet_rel.first == "comments") reader.Expect(sheet_rel.second);
    if (!reader.Check_Expected()) return reader.error_;

    std::vector<std::uint32_t> xf_styles;
    pugi::xml_document doc;
    if (reader.Xml(styles_part, doc, false)) {
        std::string problem = Read_Styles(doc, book, xf_styles);
        if (!problem.empty()) return styles_part + ": " + problem;
    }
    if (!reader.error_.empty()) return reader.error_;
    std::vector<std::string> strings;
    if (reader.Xml(strings_part, doc, false)) {
        std::string problem = Read_Shared_Strings(doc, strings);
        if (!problem.empty()) return strings_part + ": " + problem;
    }
    if (!reader.error_.empty()) return reader.error_;

    std::shared_ptr<Part_Filler::Shared> shared;
    if (archive)
        shared = std::make_shared<Part_Filler::Shared>(Part_Filler::Shared{archive, strings, xf_styles});
    std::vector<Sheet*> sheets;
    for (const Listed& l : listed) {
        Sheet* sheet = nullptr;
        Status added = book.Add_Sheet(l.name, &sheet);
        if (!added.ok) return added.message;
        sheets.push_back(sheet);
        if (!reader.Xml(l.part, doc, true)) return reader.error_;
        const bool has_comments = std::any_of(sheet_rels[l.part].begin(), sheet_rels[l.part].end(),
                                              [](const auto& rel) { return rel.second.first == "comments"; });
        if (shared && !has_comments) {
            // Read and checked whole as ever, so that the file is refused as it was, onto a sheet that is let
            // go; the sheet's cells are made from its part when the sheet is first reached.
            Sheet checked(book, l.name);
            bool inert = true;
            std::string problem = Read_Worksheet(doc, book, checked, strings, xf_styles, &inert);
            if (!problem.empty()) return l.part + ": " + problem;
            book.Fill_On_Use(*sheet, std::make_unique<Part_Filler>(shared, *reader.Entry_Of(l.part)), inert);
            continue;
        }
        std::string problem = Read_Worksheet(doc, book, *sheet, strings, xf_styles);
        if (!problem.empty()) return l.part + ": " + problem;
        for (const auto& [id, sheet_rel] : sheet_rels[l.part]) {
            (void)id;
            if (sheet_rel.first != "comments") continue;
            if (!reader.Xml(sheet_rel.second, doc, true)) return reader.error_;
            problem = Read_Comments(doc, *sheet);
            if (!problem.empty()) return sheet_rel.second + ": " + problem;
        }
    }
    for (pugi::xml_node n : wb.child("definedNames").children("definedName")) {
        if (std::string_view(n.attribute("name").as_string()) != "_xlnm.Print_Area") continue;
        std::size_t index = n.attribute("localSheetId").as_uint(sheets.size());
        if (index >= sheets.size()) continue;
        std::string text = n.text().as_string();
        text = text.substr(0, text.find(','));
        std::size_t bang = text.rfind('!');
        std::string cells = bang == std::string::npos ? text : text.substr(bang + 1);
        std::erase(cells, '$');
        if (auto range = Parse_Range(cells)) sheets[index]->Page().print_area = *range;
    }
    int active = wb.child("bookViews").child("workbookView").attribute("activeTab").as_int(0);
    // By the name it was added under: a sheet left to fill on use is not filled for it.
    if (active >= 0 && active < book.Sheet_Count())
        book.Activate(listed[static_cast<std::size_t>(active)].name);
    return "";
}

Read_Result Read_Bytes(std::string_view bytes, std::shared_ptr<const std::string> archive) {
    Read_Result result;
    if (bytes.empty()) {
        result.message = "ブック形式のファイルではありません (空のファイルです)";
        return result;
    }
    if (bytes.size() > Max_File_Bytes) {
        result.message = "ブックが大きすぎます（" + std::to_string(bytes.size()) + " バイト、読めるのは " +
                         std::to_string(Max_File_Bytes) + " バイトまで）";
        return result;
    }
    auto book = std::make_unique<Workbook>();
    std::string problem;
    try {
        Package_Reader reader;
        problem = reader.Open(bytes);
        if (problem.empty()) problem = Read_Package(reader, *book, std::move(archive));
    } catch (const std::bad_alloc&) {
        problem = "ブックを読むためのメモリが足りません";
    }
    if (!problem.empty()) {
        result.message = problem;
        return result;
    }
    result.book = std::move(book);
    return result;
}

}  // namespace

Read_Result Read_Xlsx_Bytes(std::string_view bytes, Sheet_Cells cells) {
    if (cells == Sheet_Cells::At_Once) return Read_Bytes(bytes, nullptr);
    auto archive = std::make_shared<const std::string>(bytes);
    return Read_Bytes(*archive, archive);
}

Read_Result Read_Xlsx_File(const std::filesystem::path& path, Sheet_Cells cells) {
    if (auto problem = common::Whole_File_Problem(path, Max_File_Bytes)) return Read_Result{nullptr, *problem};
    common::Read_Result file;
    try {
        file = common::Read_File_Bytes(path);
    } catch (const std::bad_alloc&) {
        return Read_Result{nullptr, path.string() + ": ファイルを読むためのメモリが足りません"};
    }
    if (!file.ok) return Read_Result{nullptr, file.message};
    Read_Result result;
    if (cells == Sheet_Cells::On_Use) {
        auto archive = std::make_shared<const std::string>(std::move(file.text));
        result = Read_Bytes(*archive, archive);
    } else {
        result = Read_Bytes(file.text, nullptr);
    }
    if (!result.ok()) result.message = path.string() + ": " + result.message;
    return result;
}

}  // namespace workbook
