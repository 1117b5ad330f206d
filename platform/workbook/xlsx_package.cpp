// The .xlsx package: the zip archive, the content types, the relationships and the workbook part, with the
// other parts written and read by their own units.
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "common/file_io.h"
#include "common/file_limits.h"
#include "platform/workbook/xlsx.h"
#include "platform/workbook/xlsx_parts.h"

namespace workbook {

namespace {

using namespace xlsx;

constexpr std::string_view Xml_Head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr std::string_view Doc_Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// A part larger than this is refused on reading (a workbook template is a few hundred kilobytes), and so
// is a file whose parts inflate to more than the total: parts named many times count each time they are
// read, so a small file cannot make the reader inflate without end.
constexpr zip_uint64_t Max_Part_Bytes = 128u << 20;
constexpr zip_uint64_t Max_Total_Bytes = 256u << 20;
// The largest file read.
constexpr std::uintmax_t Max_File_Bytes = 256u << 20;

// One part of the package: its bytes, or the pieces a stream makes while the archive compresses them.
struct Part {
    std::string name;
    std::string data;
    std::function<bool(std::string&)> stream = nullptr;  // appends the next piece; false when the part is complete
};

// A source for the archive that takes a part's pieces as the compressor asks for them, so that a sheet's
// XML is never held whole.
struct Stream_Source {
    std::function<bool(std::string&)> next;
    std::string piece;
    std::size_t at = 0;
    bool ended = false;
    zip_error_t error;
};

zip_int64_t Stream_Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<Stream_Source*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_READ: {
            auto* out = static_cast<char*>(data);
            zip_uint64_t copied = 0;
            try {
                while (copied < length) {
                    if (source->at == source->piece.size()) {
                        if (source->ended) break;
                        source->piece.clear();
                        source->at = 0;
                        if (!source->next(source->piece)) source->ended = true;
                        continue;
                    }
                    const std::size_t n =
                        std::min<std::size_t>(source->piece.size() - source->at, length - copied);
                    std::memcpy(out + copied, source->piece.data() + source->at, n);
                    source->at += n;
                    copied += n;
                }
            } catch (const std::bad_alloc&) {
                zip_error_set(&source->error, ZIP_ER_MEMORY, 0);
                return -1;
            }
            return static_cast<zip_int64_t>(copied);
        }
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source->error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&source->error);
            delete source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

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

// Builds a zip archive in memory from the parts.
Status Zip_Parts(const std::vector<Part>& parts, std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) return Status::Fail("書庫を作成できません");
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        zip_error_fini(&error);
        return Status::Fail("書庫を作成できません");
    }
    zip_source_keep(buffer);
    for (const auto& part : parts) {
        zip_source_t* source = nullptr;
        if (part.stream) {
            auto* state = new Stream_Source{part.stream, {}, 0, false, {}};
            zip_error_init(&state->error);
            source = zip_source_function(archive, Stream_Callback, state);
            if (!source) {
                zip_error_fini(&state->error);
                delete state;
            }
        } else {
            source = zip_source_buffer(archive, part.data.data(), part.data.size(), 0);
        }
        zip_int64_t index = source ? zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            zip_source_free(buffer);
            return Status::Fail("書庫に " + part.name + " を追加できません");
        }
        // The usual deflate level of spreadsheet files; the archive library would otherwise use its
        // slowest, which costs several times the time for a few per cent of size.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return Status::Fail("書庫を作成できません");
    }
    bool ok = zip_source_open(buffer) == 0;
    if (ok) {
        zip_source_seek(buffer, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        ok = size >= 0 && zip_source_read(buffer, bytes.data(), bytes.size()) == size;
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    if (!ok) {
        bytes.clear();
        return Status::Fail("書庫を作成できません");
    }
    return Status::Ok();
}

}  // namespace

Status Write_Xlsx_Bytes(Workbook& book, std::string& bytes) {
    bytes.clear();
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

Status Write_Xlsx_File(Workbook& book, const std::filesystem::path& path) {
    std::string bytes;
    Status status = Write_Xlsx_Bytes(book, bytes);
    if (!status.ok) return status;
    common::Write_Result written = common::Replace_File_Whole(path, bytes);
    if (!written.ok) return Status::Fail(written.message);
    return Status::Ok();
}

namespace {

// Reads the parts of an opened archive.
class Package_Reader {
  public:
    explicit Package_Reader(zip_t* archive) : archive_(archive) {}

    // The bytes of a part; nothing when it is absent. A part that cannot be read sets `error_`.
    std::optional<std::string> Part(const std::string& name) {
        zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE);
        if (index < 0) return std::nullopt;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            error_ = name + " を読めません";
            return std::nullopt;
        }
        if (stat.size > Max_Part_Bytes || stat.size > Max_Total_Bytes - inflated_) {
            error_ = stat.size > Max_Part_Bytes ? name + " が大きすぎます"
                                                : "展開した部品の合計が大きすぎます（" + name + "）";
            return std::nullopt;
        }
        inflated_ += stat.size;
        zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
        if (!file) {
            error_ = name + " を開けません";
            return std::nullopt;
        }
        std::string data(static_cast<std::size_t>(stat.size), '\0');
        zip_int64_t read = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(data.size())) {
            error_ = name + " を読めません";
            return std::nullopt;
        }
        // A damaged part may inflate to the right length with other bytes: its checksum tells.
        if ((stat.valid & ZIP_STAT_CRC) &&
            crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uInt>(data.size())) != stat.crc) {
            error_ = name + " が壊れています（チェックサムが合いません）";
            return std::nullopt;
        }
        return data;
    }

    // A part parsed as XML; false with `error_` set when it is missing (and required) or malformed.
    bool Xml(const std::string& name, pugi::xml_document& doc, bool required) {
        auto data = Part(name);
        if (!data) {
            if (required && error_.empty()) error_ = name + " がありません";
            return false;
        }
        pugi::xml_parse_result parsed =
            doc.load_buffer(data->data(), data->size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            error_ = name + " の XML が正しくありません (位置 " + std::to_string(parsed.offset) +
                     "): " + parsed.description();
            return false;
        }
        return true;
    }

    std::string error_;

  private:
    zip_t* archive_;
    zip_uint64_t inflated_ = 0;  // bytes of the parts read so far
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

std::string Read_Package(Package_Reader& reader, Workbook& book) {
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

    std::vector<Sheet*> sheets;
    for (pugi::xml_node s : wb.child("sheets").children("sheet")) {
        std::string name = s.attribute("name").as_string();
        auto rel = rels.find(Rel_Id(s));
        if (rel == rels.end()) return "シート " + name + " の部品がありません";
        Sheet* sheet = nullptr;
        Status added = book.Add_Sheet(name, &sheet);
        if (!added.ok) return added.message;
        sheets.push_back(sheet);
        const std::string& sheet_part = rel->second.second;
        if (!reader.Xml(sheet_part, doc, true)) return reader.error_;
        std::string problem = Read_Worksheet(doc, book, *sheet, strings, xf_styles);
        if (!problem.empty()) return sheet_part + ": " + problem;
        for (const auto& [id, sheet_rel] : Read_Rels(reader, sheet_part)) {
            (void)id;
            if (sheet_rel.first != "comments") continue;
            if (!reader.Xml(sheet_rel.second, doc, true)) return reader.error_;
            problem = Read_Comments(doc, *sheet);
            if (!problem.empty()) return sheet_rel.second + ": " + problem;
        }
        if (!reader.error_.empty()) return reader.error_;
    }
    if (sheets.empty()) return book_part + " にシートがありません";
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
    if (active >= 0 && active < book.Sheet_Count()) book.Activate(book.Sheet_At(active)->Name());
    return "";
}

}  // namespace

Read_Result Read_Xlsx_Bytes(std::string_view bytes) {
    Read_Result result;
    if (bytes.empty()) {
        result.message = "ブック形式のファイルではありません (空のファイルです)";
        return result;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        result.message = "ファイルを読めません";
        return result;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(source);
        zip_error_fini(&error);
        result.message = "ブック形式のファイルではありません (zip として開けません)";
        return result;
    }
    auto book = std::make_unique<Workbook>();
    Package_Reader reader(archive);
    std::string problem;
    try {
        problem = Read_Package(reader, *book);
    } catch (const std::bad_alloc&) {
        problem = "ブックを読むためのメモリが足りません";
    }
    zip_discard(archive);
    if (!problem.empty()) {
        result.message = problem;
        return result;
    }
    result.book = std::move(book);
    return result;
}

Read_Result Read_Xlsx_File(const std::filesystem::path& path) {
    if (auto problem = common::Whole_File_Problem(path, Max_File_Bytes)) return Read_Result{nullptr, *problem};
    common::Read_Result file;
    try {
        file = common::Read_File_Bytes(path);
    } catch (const std::bad_alloc&) {
        return Read_Result{nullptr, path.string() + ": ファイルを読むためのメモリが足りません"};
    }
    if (!file.ok) return Read_Result{nullptr, file.message};
    Read_Result result = Read_Xlsx_Bytes(file.text);
    if (!result.ok()) result.message = path.string() + ": " + result.message;
    return result;
}

}  // namespace workbook
