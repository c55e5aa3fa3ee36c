// Writing workbooks: the least the format needs for spreadsheet programs and our reader
// alike (no styles), every entry dated alike so equal cells give equal bytes.
#include "tools/tables/WorkbookWriter.h"

#include <zip.h>

#include <cstdio>
#include <map>
#include <memory>

namespace tools {
namespace {

constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr time_t kEntryTime = 1767225600;  // 2026-01-01, any fixed date

// Whole numbers without leading zeros and decimals without trailing ones: what the reader
// gives back exactly as written. "007" or "1.50" stay texts, so nothing the designer typed
// changes on the way.
bool IsPlainNumber(const std::string& s) {
    // A leading minus is skipped, and `digits` marks where the number proper begins, so every
    // length check below ignores the sign.
    std::size_t i = s.starts_with('-') ? 1 : 0;
    const std::size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    const std::size_t whole = i - digits;
    // An empty string or a lone "-" has no whole digits and fails here, as does ".5". A double
    // holds any 15 significant decimal digits, so a longer whole part could come back changed. A
    // leading zero is accepted only when it is the sole whole digit: "0.5" passes, "05" does not.
    if (whole == 0 || whole > 15 || (whole > 1 && s[digits] == '0')) return false;
    // Negative zero stays a text, because the sign would be at risk in a number cell.
    if (i == s.size()) return s != "-0";
    if (s[i] != '.') return false;
    const std::size_t fraction = ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    // The span from `digits` counts the point, so 16 characters means at most 15 digits. For
    // "-12.5", digits is 1, fraction is 4 and i ends at 5, a span of 4, so it is a number. "1."
    // fails for want of a fraction digit, and "1e5" has already failed at the 'e'.
    return i == s.size() && i > fraction && s.back() != '0' && i - digits <= 16;
}

// Builds the <t> element of one shared string. Spreadsheet programs may drop blanks at either end
// unless xml:space says to keep them. A carriage return at an edge needs no test, since Escape
// turns it into visible characters.
std::string Text(const std::string& text) {
    const bool edges = !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                         text.back() == '\t' || text.front() == '\n' || text.back() == '\n');
    return std::string(edges ? "<t xml:space=\"preserve\">" : "<t>") + WorkbookWriter::Escape(text) + "</t>";
}

}  // namespace

std::string WorkbookWriter::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\r': out += "_x000D_"; break;  // XML would read it as a line feed
            default:
                // XML 1.0 forbids these control characters even as character references, so they
                // take the _xHHHH_ form that spreadsheets use: byte 1 becomes _x0001_. The cast
                // matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be
                // negative and count as below 0x20.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
                    // Seven characters and the terminating null fill this exactly.
                    char code[8];
                    std::snprintf(code, sizeof code, "_x%04X_", static_cast<unsigned>(c));
                    out += code;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// One pass over the sheets grows the content types, the workbook and its relationships side by
// side while gathering the shared strings. Those three can be closed, and the string table
// written, only after the last sheet.
WorkbookWriter::Parts WorkbookWriter::PartsOf(const std::vector<Workbook::Sheet>& sheets) {
    std::string types = std::string(kHeader) +
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                        "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                        "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    std::string workbook = std::string(kHeader) + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelations +
                           "\"><sheets>";
    std::string rels = std::string(kHeader) + "<Relationships xmlns=\"" + kPackageRelations + "\">";
    Parts sheetParts;
    std::vector<std::string> strings;
    // Maps a text to its position in `strings`. Both live outside the sheet loop, so a text used
    // on several sheets is stored once.
    std::map<std::string, std::size_t> index;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        // This number ties a sheet together: its part name, content type, sheetId and relationship
        // id must all agree, or the workbook entry would point at the wrong part or at none.
        const std::string n = std::to_string(s + 1);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        workbook += "<sheet name=\"" + Escape(sheets[s].name) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelations + "/worksheet\" Target=\"worksheets/sheet" +
                n + ".xml\"/>";
        std::string xml = std::string(kHeader) + "<worksheet xmlns=\"" + kMain + "\"><sheetData>";
        for (std::size_t r = 0; r < sheets[s].rows.size(); ++r) {
            xml += "<row r=\"" + std::to_string(r + 1) + "\">";
            for (std::size_t c = 0; c < sheets[s].rows[r].size(); ++c) {
                const std::string& text = sheets[s].rows[r][c];
                // Leaving a cell out does not shift its neighbours, because each written cell
                // carries its own reference taken from c and r.
                if (text.empty()) continue;
                const std::string ref = Workbook::CellName(c, r);
                if (IsPlainNumber(text)) {
                    // Without a t attribute the cell is numeric. The text needs no escaping, as
                    // IsPlainNumber admits only digits, a minus and a point.
                    xml += "<c r=\"" + ref + "\"><v>" + text + "</v></c>";
                } else {
                    // The size before the push is the position a new text will get, while a known
                    // text keeps its first one: "Id", "Name", "Id" give 0, 1, 0.
                    auto [it, added] = index.emplace(text, strings.size());
                    if (added) strings.push_back(text);
                    xml += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(it->second) + "</v></c>";
                }
            }
            xml += "</row>";
        }
        xml += "</sheetData></worksheet>";
        sheetParts.emplace_back("xl/worksheets/sheet" + n + ".xml", std::move(xml));
    }
    types += "</Types>";
    workbook += "</sheets></workbook>";
    // This id cannot clash with the sheets' ids, which are rId and a number.
    rels += "<Relationship Id=\"rIdStrings\" Type=\"" + std::string(kRelations) +
            "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    std::string shared = std::string(kHeader) + "<sst xmlns=\"" + kMain + "\" count=\"" +
                         std::to_string(strings.size()) + "\" uniqueCount=\"" + std::to_string(strings.size()) + "\">";
    // Cells refer to these entries by position, so they must be written in the order of `strings`,
    // not in the sorted order of the map.
    for (const std::string& text : strings) shared += "<si>" + Text(text) + "</si>";
    shared += "</sst>";

    Parts parts;
    parts.emplace_back("[Content_Types].xml", std::move(types));
    parts.emplace_back("_rels/.rels", std::string(kHeader) + "<Relationships xmlns=\"" + kPackageRelations +
                                          "\"><Relationship Id=\"rId1\" Type=\"" + kRelations +
                                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    parts.emplace_back("xl/workbook.xml", std::move(workbook));
    parts.emplace_back("xl/_rels/workbook.xml.rels", std::move(rels));
    for (auto& part : sheetParts) parts.push_back(std::move(part));
    parts.emplace_back("xl/sharedStrings.xml", std::move(shared));
    return parts;
}

engine::Expected<void> WorkbookWriter::WriteParts(const std::filesystem::path& file, const Parts& parts) {
    // The archive is built beside the target, so an existing workbook stays untouched until the
    // new one is complete.
    std::filesystem::path partial = file;
    partial += ".partial";
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    int error = 0;
    zip_t* zip = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return engine::Fail("cannot write " + file.string() + " (libzip error " + std::to_string(error) + ")");
    // For failures while the archive is still open. The message is put together first because
    // zip_strerror reads from `zip`, which zip_discard frees.
    auto fail = [&](const std::string& what) {
        const std::string reason = "cannot write " + file.string() + " (" + what + ": " + zip_strerror(zip) + ")";
        zip_discard(zip);
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return engine::Fail(reason);
    };
    for (const auto& [name, content] : parts) {
        // libzip reads the buffer when the archive is closed; `parts` outlives that.
        zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
        if (!source) return fail(name);
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source belongs to the archive only once zip_file_add succeeds, so after a failure
            // it has to be freed here.
            zip_source_free(source);
            return fail(name);
        }
        // Otherwise libzip would stamp the current time, and equal parts would give different
        // bytes on each run.
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    // The entries are actually written here, so a full disk shows up at this point. A failed
    // zip_close leaves the archive open, which is why `fail` may still discard it.
    if (zip_close(zip) != 0) return fail("closing");
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return engine::Fail("cannot replace " + file.string() + " (" + ec.message() + ")");
    }
    return {};
}

engine::Expected<void> WorkbookWriter::Write(const std::filesystem::path& file, const std::vector<Workbook::Sheet>& sheets) {
    // The temporary parts live until the whole call returns, so the buffers libzip reads on
    // closing stay valid.
    return WriteParts(file, PartsOf(sheets));
}

}  // namespace tools
