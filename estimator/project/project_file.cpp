// Writer and reader of the project file, both driven by the section table.
#include "estimator/project/project_file.h"

#include <algorithm>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "common/seq_file.h"
#include "estimator/project/project_sections.h"

namespace valkaro {
namespace {

using Status = common::Value_Reader::Status;

void Write_Run(common::Seq_Writer& w, Global_Block& g, const Run& run) {
    void* first = run.first(g);
    for (int i = 0; i < run.count; ++i) {
        switch (run.type) {
            case Value_Type::Integer:
                w.Integer(static_cast<const std::int16_t*>(first)[i]);
                break;
            case Value_Type::Long:
                w.Integer(static_cast<const std::int32_t*>(first)[i]);
                break;
            case Value_Type::Single:
                w.Single(static_cast<const float*>(first)[i]);
                break;
            case Value_Type::Double:
                w.Double(static_cast<const double*>(first)[i]);
                break;
            case Value_Type::Date:
                w.Date(static_cast<const double*>(first)[i]);
                break;
            case Value_Type::String:
                w.String(static_cast<const std::string*>(first)[i]);
                break;
        }
    }
}

// Reads one value of a run into element i, or only takes its field when `g` is null. A field that does not
// fit (no number, beyond its type, a Date that names no date) leaves the member as it was and is noted by the
// reader. Returns false at the end of the input.
template <class T>
bool Read_Field(common::Value_Reader& reader, Global_Block* g, const Run& run, int i) {
    T scratch{};
    T& member = g ? static_cast<T*>(run.first(*g))[i] : scratch;
    if constexpr (std::is_same_v<T, double>) {
        if (run.type == Value_Type::Date) return reader.Read_Date(member) != Status::End;
    }
    if constexpr (std::is_same_v<T, std::int16_t>) {
        if (run.years) return reader.Read(member, Year_Range) != Status::End;
    }
    return reader.Read(member) != Status::End;
}

bool Read_Value(common::Value_Reader& reader, Global_Block* g, const Run& run, int i) {
    switch (run.type) {
        case Value_Type::Integer:
            return Read_Field<std::int16_t>(reader, g, run, i);
        case Value_Type::Long:
            return Read_Field<std::int32_t>(reader, g, run, i);
        case Value_Type::Single:
            return Read_Field<float>(reader, g, run, i);
        case Value_Type::Double:
        case Value_Type::Date:
            return Read_Field<double>(reader, g, run, i);
        case Value_Type::String:
            return Read_Field<std::string>(reader, g, run, i);
    }
    return false;
}

// Whether the field `reader` stands at is an accepted tag, by the test the walk makes between bodies (the
// field as a text, equal to a tag whole and in case). Takes nothing. Every tag begins with "$", so only a
// field that does, bare or inside its opening double quote, is taken apart to see.
bool At_Tag(const common::List_Reader& reader, std::string_view text) {
    std::size_t at = reader.Offset();
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at < text.size() && text[at] == '"') ++at;
    if (at >= text.size() || text[at] != '$') return false;
    common::List_Reader ahead = reader;
    const std::optional<std::string_view> field = ahead.Read_String_View();
    return field && Find_Project_Section(*field);
}

// How a body ended.
enum class Body_End {
    Whole,     // every value of its layout was read
    At_Tag,    // the next section's tag came first: the members not yet read keep their values
    Text_End,  // the text ended first, with the same effect
};

// Reads the body of `section` into `g` (or only takes its fields when `g` is null). A field that is an
// accepted tag ends the body and is left to be read as the next section's tag.
Body_End Read_Body(common::Value_Reader& reader, std::string_view text, Global_Block* g,
                   const Section& section) {
    for (const Run& run : section.body.Runs()) {
        for (int i = 0; i < run.count; ++i) {
            if (At_Tag(reader.List(), text)) return Body_End::At_Tag;
            if (!Read_Value(reader, g, run, i)) return Body_End::Text_End;
        }
    }
    return Body_End::Whole;
}

// Where the sections of one tag stand in the file.
struct Tag_Places {
    std::size_t count = 0;
    std::vector<int> first_lines;  // of the first few
    int last_line = 0;
};

// What a walk over the file met.
struct Walk {
    bool head = false;         // the "$HEAD" section
    bool own_section = false;  // a section whose tag the result file's header does not share
    bool cut_in_body = false;  // the text ended inside a body
    // The tags of the sections whose body ended at the next section's tag, each once, in file order.
    std::vector<std::string> short_sections;
    // The sections met were all current ones, in the order the writer writes them; then the last one met
    // tells whether the file goes on to the writer's end.
    bool in_writer_order = true;
    const Section* last = nullptr;
    // Values that did not fit their place, and fields between sections that belong to none.
    std::vector<common::Value_Fault> bad_values;
    std::size_t more_bad_values = 0;
    // Where each accepted tag's sections stand, by the tag's place in the section table.
    std::vector<Tag_Places> places = std::vector<Tag_Places>(Project_Sections().size());
};

// The lines of a tag's first sections that the message names before the last one's.
constexpr std::size_t Named_Places = 3;

// Walks the file as the reader does: a candidate tag, and for an accepted tag its body, up to the end of its
// layout or the next accepted tag, whichever comes first. Stores into `g` when it is not null.
Walk Walk_Sections(std::string_view text, Global_Block* g) {
    common::Value_Reader reader(text);
    Walk walk;
    auto finish = [&] {
        walk.bad_values = reader.Faults();
        walk.more_bad_values = reader.More_Faults();
        return walk;
    };
    while (true) {
        const std::size_t offset = reader.List().Offset();
        const std::optional<std::string_view> field = reader.List().Read_String_View();
        if (!field) break;
        const Section* section = Find_Project_Section(*field);
        if (!section) {
            reader.Note_Surplus(offset, *field);
            continue;
        }
        Tag_Places& places = walk.places[static_cast<std::size_t>(section - Project_Sections().data())];
        places.last_line = reader.Line_Of(offset);
        if (places.count++ < Named_Places) places.first_lines.push_back(places.last_line);
        if (section->tag == "$HEAD") walk.head = true;
        if (section->tag != "$HEAD1" && section->tag != "$HEAD2") walk.own_section = true;
        if (section->kind != Section_Kind::Current || (walk.last && section <= walk.last))
            walk.in_writer_order = false;
        walk.last = section;
        switch (Read_Body(reader, text, g, *section)) {
            case Body_End::Whole:
                break;
            case Body_End::At_Tag:
                if (std::find(walk.short_sections.begin(), walk.short_sections.end(), section->tag) ==
                    walk.short_sections.end())
                    walk.short_sections.emplace_back(section->tag);
                break;
            case Body_End::Text_End:
                walk.cut_in_body = true;
                return finish();
        }
    }
    return finish();
}

// Whether a walk shows a file that ends before its writer finished it: inside a body, without the line end
// of its last value, or, for a file in the writer's own order, before the writer's last section.
bool Cut_Short(const Walk& walk, std::string_view text) {
    if (walk.cut_in_body) return true;
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') return true;
    if (!walk.in_writer_order || !walk.last || !walk.head) return false;
    const Section* writer_last = nullptr;
    for (const Section& section : Project_Sections())
        if (section.kind == Section_Kind::Current) writer_last = &section;
    return walk.last != writer_last;
}

std::string Display_Name(std::string_view file_name) {
    return file_name.empty() ? std::string("プロジェクトファイル") : std::string(file_name);
}

// The notice of the sections whose values ran short: the first few named, the count of the rest.
std::string Short_Sections_Message(std::string_view file_name, const std::vector<std::string>& tags) {
    constexpr std::size_t Named = 10;
    std::string names;
    for (std::size_t i = 0; i < tags.size() && i < Named; ++i) names += "「" + tags[i] + "」";
    if (tags.size() > Named) names += "ほか" + std::to_string(tags.size() - Named) + "項目";
    return Display_Name(file_name) + " の" + names +
           "は値が足りません。次の項目の前までを読み込み、足りない値は初期値のままにしました（途中の行が"
           "欠けているときは、そこから後の値がずれています）。後に続く項目は読み込みました。"
           "このまま保存すると、足りない値は初期値で保存されます。";
}

// The tags given more than once, in the order of their first sections, with their places.
std::vector<Repeated_Section> Repeated_Sections(const Walk& walk) {
    std::vector<Repeated_Section> repeated;
    const std::span<const Section> sections = Project_Sections();
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const Tag_Places& places = walk.places[k];
        if (places.count < 2) continue;
        Repeated_Section r{std::string(sections[k].tag), places.count, places.first_lines};
        if (places.count > Named_Places) r.lines.push_back(places.last_line);
        repeated.push_back(std::move(r));
    }
    std::sort(repeated.begin(), repeated.end(),
              [](const Repeated_Section& a, const Repeated_Section& b) { return a.lines[0] < b.lines[0]; });
    return repeated;
}

// The notice of the tags given more than once: each of the first few once, with the lines its sections
// begin on (the first few and the last), and which of them stands.
std::string Repeated_Sections_Message(std::string_view file_name,
                                      const std::vector<Repeated_Section>& repeated) {
    constexpr std::size_t Named = 10;
    std::string text;
    for (std::size_t i = 0; i < repeated.size() && i < Named; ++i) {
        const Repeated_Section& r = repeated[i];
        std::string lines;
        for (std::size_t k = 0; k < r.lines.size(); ++k) {
            if (k > 0) lines += k + 1 == r.lines.size() && r.count > r.lines.size() ? "、…、" : "、";
            lines += std::to_string(r.lines[k]) + " 行目";
        }
        if (i > 0) text += "\n";
        text += Display_Name(file_name) + " の「" + r.tag + "」は " + std::to_string(r.count) +
                " か所にあります（" + lines + "）。";
    }
    if (repeated.size() > Named)
        text += "\nほか " + std::to_string(repeated.size() - Named) + " 項目も 2 か所以上にあります。";
    return text + "\nどれも最後のものの値を使いました。このまま保存すると、それより前のものはなくなります。";
}

}  // namespace

std::filesystem::path Project_File_Path(const Global_Block& g) {
    return g.Drive_Prefix + g.Project_Path;
}

std::string Project_Text(Global_Block& g) {
    g.Project_Version[1] = 1;
    common::Seq_Writer w;
    for (const Section& section : Project_Sections()) {
        if (section.kind != Section_Kind::Current) continue;
        w.Raw_Line(section.tag);
        for (const Run& run : section.body.Runs()) Write_Run(w, g, run);
    }
    return w.Text();
}

namespace {

common::Write_Result Project_Written(common::Write_Result result) {
    // The message of the file layer names the file and the reason.
    if (!result.ok) result.message = "プロジェクトファイルを保存できませんでした。\n" + result.message;
    return result;
}

}  // namespace

common::Write_Result Project_Write(Global_Block& g) {
    return Project_Written(common::Write_Cp932_File(Project_File_Path(g), Project_Text(g)));
}

common::Write_Result Project_Write(Global_Block& g, Project_Lock& lock) {
    return Project_Written(common::Write_Cp932_File(Project_File_Path(g), Project_Text(g), lock.File()));
}

std::string Project_Changed_Question(const std::filesystem::path& path) {
    return path.string() +
           " は、Valkaro が読み込んだ後に、ほかのプログラムが書き換えています。\n"
           "上書きすると、書き換えられた内容は失われます。上書保存しますか？\n"
           "（「いいえ」のときはファイルをそのまま残します。"
           "入力した内容はこのまま残り、別の名前で保存できます。）";
}

Project_Read_Result Project_Read(Global_Block& g, const Work_Flag_Recompute& work_flag_set) {
    const std::filesystem::path path = Project_File_Path(g);
    const common::Read_Result file = common::Read_Cp932_File(path);
    if (!file.ok) {
        return {Project_Read_Status::Cannot_Open,
                "プロジェクトファイルを読み込めませんでした。\n" + file.message};
    }
    return Project_Read_Text(g, file.text, work_flag_set, path.string());
}

Project_Read_Result Project_Read_Text(Global_Block& g, std::string_view utf8_text,
                                      const Work_Flag_Recompute& work_flag_set, std::string_view file_name) {
    // A first pass takes the file apart without storing anything, so that a file which is no project file
    // leaves the block untouched.
    // Sections may come in any order and none is required; a file with no section of its own (nothing, or
    // only the header blocks a result file shares with the project) is no project.
    const Walk walk = Walk_Sections(utf8_text, nullptr);
    if (!walk.head && !walk.own_section) {
        return {Project_Read_Status::Not_A_Project,
                Display_Name(file_name) + " はプロジェクトファイルではありません。"};
    }
    g.Project_Header.Project_Kind = 0;
    Walk_Sections(utf8_text, &g);
    Project_Read_Result result;
    if (Cut_Short(walk, utf8_text)) {
        result.cut_short = true;
        result.message = Display_Name(file_name) +
                         " は途中で切れています。読めたところまでを読み込みました（残りは初期値のままです）。"
                         "このまま保存すると、切れた後の入力は初期値で保存されます。";
    }
    if (!walk.short_sections.empty()) {
        result.short_sections = walk.short_sections;
        if (!result.message.empty()) result.message += "\n";
        result.message += Short_Sections_Message(file_name, result.short_sections);
    }
    result.repeated_sections = Repeated_Sections(walk);
    if (!result.repeated_sections.empty()) {
        if (!result.message.empty()) result.message += "\n";
        result.message += Repeated_Sections_Message(file_name, result.repeated_sections);
    }
    if (!walk.bad_values.empty()) {
        result.bad_values = walk.bad_values;
        if (!result.message.empty()) result.message += "\n";
        result.message +=
            common::Value_Faults_Text(Display_Name(file_name), walk.bad_values, walk.more_bad_values) +
            "\n読めなかった値は初期値のままにし、どの項目にも属さない行は読み飛ばしました。"
            "このまま保存すると、読めなかった値は初期値で保存され、読み飛ばした行はなくなります。";
    }
    // The file holds no water-supply title; the surveying title it holds is the project's title, so the
    // water-supply conditions form shows that and never another project's.
    g.SUIDO_JYOKEN.Job_Title = g.JYOKEN.Job_Title;
    if (work_flag_set) work_flag_set(g);
    return result;
}

namespace {

// What a program that asked for the lock of `project_path` is told, and what it may do.
Project_Lock::Outcome Told(const std::filesystem::path& project_path,
                           const common::File_Lock::Outcome& taken) {
    Project_Lock::Outcome out;
    switch (taken.state) {
        case common::File_Lock::State::Taken:
            out.state = Project_Lock::State::Taken;
            break;
        case common::File_Lock::State::Held:
            out.state = Project_Lock::State::Held;
            out.message = project_path.string() +
                          " は、ほかに起動している Valkaro "
                          "で使用中です。そちらで閉じてから開くか、別の名前で保存してください。";
            break;
        case common::File_Lock::State::Read_Only:
            out.state = Project_Lock::State::Read_Only;
            out.message = project_path.string() + " は" + taken.refusal +
                          "、上書きできません。別の名前で保存してください。";
            break;
        case common::File_Lock::State::Unavailable:
            out.message = project_path.string() +
                          " は、ほかに起動している Valkaro と同時に使わないためのロックをかけられません（" +
                          common::Error_Reason(taken.error) + "）。開くことも保存することもできません。";
            break;
    }
    return out;
}

}  // namespace

Project_Lock::Outcome Project_Lock::Take(const std::filesystem::path& project_path) {
    common::File_Lock::Outcome taken = common::File_Lock::Take(project_path);
    Outcome out = Told(project_path, taken);
    if (taken.lock) out.lock.reset(new Project_Lock(project_path, std::move(taken.lock)));
    return out;
}

Project_Lock::Outcome Project_Lock::Take_File_Again() {
    return Told(path_, file_->Take_File_Again());
}

}  // namespace valkaro
