// Reading .xlsx workbooks: the zip archive through libzip, each XML part through pugixml.
// Only what a table needs is read: the workbook's sheet list and relationships, the shared
// strings and the cell values of each sheet; styles, drawings and the rest are ignored.
// Element names are matched without their namespace prefix, since writers differ in it.
#include "tools/tables/Workbook.h"

#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <tuple>

namespace tools {
namespace {

// Both limits are one-based counts: ParseReference compares its running totals with them before
// subtracting one, so the largest index it returns is 16383 for a column and 1048575 for a row.
constexpr std::size_t kMaxColumns = 16384;   // XFD, the format's last column
constexpr std::size_t kMaxRows = 1048576;

// The part after the first colon, so "x:row" and "row" both give "row". The view points into the
// name it was given, so the XML document that owns the name must outlive it.
std::string_view LocalName(const char* name) {
    std::string_view n(name);
    const auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Looks at direct children only and returns the first match. With no match it returns a null node,
// whose own children and text are empty in pugixml, so calls can be nested and just the last
// result tested.
pugi::xml_node Child(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_node c : node.children())
        if (c.type() == pugi::node_element && LocalName(c.name()) == local) return c;
    return {};
}

// An attribute by local name; `prefixed` asks for one that carries a prefix (r:id), so a
// plain "id" of another meaning is not taken for it.
const char* Attribute(pugi::xml_node node, std::string_view local, bool prefixed = false) {
    // The prefix test works both ways: without `prefixed`, an attribute that has a prefix is
    // passed over as well. The pointer returned belongs to the document; null means absent, which
    // callers keep apart from an empty value.
    for (pugi::xml_attribute a : node.attributes()) {
        const std::string_view name(a.name());
        const bool hasPrefix = name.find(':') != std::string_view::npos;
        if (LocalName(a.name()) == local && hasPrefix == prefixed) return a.value();
    }
    return nullptr;
}

// Decodes each sequence instead of just checking its byte pattern, since the range tests need the
// code point. The bytes C3 A9 give 3 from the lead byte, then (3 << 6) | 0x29 = 0xE9, which is
// accepted.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before its missing bytes are
        // indexed: a lone C3 at the end has i + 1 equal to the size.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not text.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // kLeast is indexed by the number of continuation bytes and holds the smallest code that
        // needs that many. C0 AF decodes to 0x2F, below the 0x80 a two-byte form must reach, so it
        // is refused.
        if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Encodes without judging the code: a surrogate value comes out as three bytes that ValidUtf8
// rejects. Text that went through DecodeEscapes is therefore checked after decoding, not before.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The format writes characters XML cannot carry (a carriage return, say) as "_xHHHH_",
// and a literal "_x" that would read so as "_x005F_x".
std::string DecodeEscapes(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // The bound i + 6 covers the closing underscore, the seventh character of an escape.
        // Anything that falls short of the full pattern is copied as it stands, one character at a
        // time.
        if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && IsHex(s[i + 2]) && IsHex(s[i + 3]) &&
            IsHex(s[i + 4]) && IsHex(s[i + 5]) && s[i + 6] == '_') {
            unsigned code = 0;
            // Cannot fail, because the four characters were just tested as hex digits; the result
            // is at most 0xFFFF.
            std::from_chars(s.data() + i + 2, s.data() + i + 6, code, 16);
            AppendUtf8(out, code);
            // Skips the whole escape, so what it produced is never scanned again. "_x005F_x000D_"
            // gives "_" for the first seven characters and then copies "x000D_", which yields the
            // literal "_x000D_" and not a carriage return.
            i += 7;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// The text of a string item (<si> or <is>): its own <t>, or its runs' <t> joined; phonetic
// runs (<rPh>) are readings, not part of the text.
std::string ItemText(pugi::xml_node item) {
    std::string text;
    for (pugi::xml_node c : item.children()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(c.name());
        if (name == "t") text += c.text().get();
        else if (name == "r") text += Child(c, "t").text().get();
    }
    // Decoding comes after the runs are joined and happens once for the whole item; callers check
    // the result with ValidUtf8.
    return DecodeEscapes(text);
}

// A number as a spreadsheet shows it in its general format: whole numbers without a
// fraction or an exponent ("3" for a stored "3.0" or "3E+0"), others as stored.
std::optional<std::string> NumberText(std::string_view stored) {
    double value = 0;
    const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    // The whole text must be consumed, so "12abc" is refused, and so is an empty string. The
    // finite test is needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || end != stored.data() + stored.size() || !std::isfinite(value)) return std::nullopt;
    // Below 1e15 a double holds every whole number exactly, so printing without a fraction loses
    // nothing, and the sign and digits fit the buffer easily. "1E+20" is whole but above the limit
    // and stays as stored, as does "0.1".
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buffer[32];
        // Negative zero compares equal to zero, so the test replaces it with a plain 0.0;
        // otherwise a stored "-0" would print as "-0".
        std::snprintf(buffer, sizeof buffer, "%.0f", value == 0 ? 0.0 : value);
        return std::string(buffer);
    }
    return std::string(stored);
}

// "B12" -> column 1, row 11; nullopt for anything else.
std::optional<std::pair<std::size_t, std::size_t>> ParseReference(std::string_view ref) {
    std::size_t i = 0, column = 0, row = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        // Letters are digits 1 to 26 in base 26, with no zero: "AA" is 1 * 26 + 1 = 27, which
        // becomes column 26 after the subtraction at the end. Checking the limit at each letter
        // keeps a long run of letters from overflowing.
        column = column * 26 + static_cast<std::size_t>(ref[i] - 'A' + 1);
        if (column > kMaxColumns) return std::nullopt;
        ++i;
    }
    // Refuses a reference without letters ("12") or without digits ("AB"). Lower-case letters end
    // the letter loop and so fail here or as digits below.
    if (i == 0 || i == ref.size() || i > 3) return std::nullopt;
    for (std::size_t k = i; k < ref.size(); ++k) {
        if (ref[k] < '0' || ref[k] > '9') return std::nullopt;
        row = row * 10 + static_cast<std::size_t>(ref[k] - '0');
        if (row > kMaxRows) return std::nullopt;
    }
    // Rows are written from 1, so "A0" is no cell; without this test row - 1 would wrap to a huge
    // index.
    if (row == 0) return std::nullopt;
    return std::make_pair(column - 1, row - 1);
}

// The archive is opened read-only and has nothing to write back, so it is discarded, which frees
// it without the saving step of zip_close.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// Holds the state of one read: the open archive, the shared strings and the running totals that
// enforce the limits over the whole workbook. The totals are never reset, so a Reader serves a
// single Run.
class Reader {
public:
    explicit Reader(std::filesystem::path file) : file_(std::move(file)), where_(file_.string()) {}

    // Goes from the package's relationships to the workbook part, then to that part's
    // relationships, the shared strings and last the sheets. Shared strings must be loaded before
    // any sheet, since CellText looks indexes up in shared_. The first failure ends the read, so a
    // caller never gets part of a workbook.
    engine::Expected<Workbook> Run() {
        int error = 0;
        zip_.reset(zip_open(file_.c_str(), ZIP_RDONLY, &error));
        if (!zip_) {
            if (error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS)
                return engine::Fail(where_ + ": not a workbook (not a zip archive)");
            zip_error_t z;
            zip_error_init_with_code(&z, error);
            // The message belongs to the error object, so it is copied into a string before
            // zip_error_fini releases it.
            std::string reason = zip_error_strerror(&z);
            zip_error_fini(&z);
            return engine::Fail(where_ + ": cannot open the workbook (" + reason + ")");
        }
        // A negative count is tested first, since the cast to an unsigned type would turn it into
        // a huge number.
        if (const zip_int64_t entries = zip_get_num_entries(zip_.get(), 0);
            entries < 0 || static_cast<std::size_t>(entries) > Workbook::kMaxEntries)
            return engine::Fail(where_ + ": the archive holds " + std::to_string(entries) + " files, more than " +
                                std::to_string(Workbook::kMaxEntries) + " (a workbook holds a few per sheet)");
        // The usual name serves as the default; a relationship of the office document type
        // replaces it. Only the end of the type is compared, because the leading part of the URI
        // differs between variants of the format.
        std::string workbookPart = "xl/workbook.xml";
        if (Has("_rels/.rels")) {
            auto rels = Relationships("_rels/.rels");
            if (!rels) return engine::Fail(rels.error());
            for (const auto& [id, rel] : *rels)
                if (rel.type.ends_with("/officeDocument")) workbookPart = rel.target;
        }
        // Must stay alive through the sheet loop below: the nodes and attribute values used there
        // are handles into this document.
        pugi::xml_document workbook;
        if (auto parsed = Parse(workbookPart, workbook); !parsed) return engine::Fail(parsed.error());
        const std::string relsPart = RelsOf(workbookPart);
        std::map<std::string, Relationship> rels;
        if (Has(relsPart)) {
            auto read = Relationships(relsPart);
            if (!read) return engine::Fail(read.error());
            rels = std::move(*read);
        }
        std::string sharedPart;
        for (const auto& [id, rel] : rels)
            if (rel.type.ends_with("/sharedStrings")) sharedPart = rel.target;
        // Falls back to the customary name when no relationship supplies a target. A workbook with
        // neither is accepted, and then any cell of type "s" fails, as shared_ is empty.
        if (sharedPart.empty() && Has("xl/sharedStrings.xml")) sharedPart = "xl/sharedStrings.xml";
        if (!sharedPart.empty())
            if (auto read = SharedStrings(sharedPart); !read) return engine::Fail(read.error());

        Workbook out;
        out.file = file_;
        const pugi::xml_node sheets = Child(Child(workbook, "workbook"), "sheets");
        if (!sheets) return engine::Fail(where_ + ": " + workbookPart + " lists no sheets");
        for (pugi::xml_node s : sheets.children()) {
            if (s.type() != pugi::node_element || LocalName(s.name()) != "sheet") continue;
            Workbook::Sheet sheet;
            const char* name = Attribute(s, "name");
            sheet.name = name ? name : "";
            const std::string at = where_ + ", sheet \"" + sheet.name + "\"";
            const char* id = Attribute(s, "id", true);
            // A missing id and an id that is not in the map both end up as rels.end(), so one
            // message covers both.
            auto rel = id ? rels.find(id) : rels.end();
            if (rel == rels.end()) return engine::Fail(at + ": the workbook has no relationship for the sheet");
            if (rel->second.external) return engine::Fail(at + ": the sheet lies outside the workbook");
            if (!Has(rel->second.target))
                return engine::Fail(at + ": the sheet's part " + rel->second.target + " is missing");
            // Sheets are read in the order the workbook lists them, which is the order of
            // out.sheets whatever the part names are.
            if (auto read = ReadSheet(rel->second.target, at, sheet); !read) return engine::Fail(read.error());
            out.sheets.push_back(std::move(sheet));
        }
        if (out.sheets.empty()) return engine::Fail(where_ + ": the workbook has no sheets");
        return out;
    }

private:
    struct Relationship {
        std::string type, target;
        bool external = false;
    };

    // Flags of 0 ask for an exact, case-sensitive match of the full name. Entry names carry no
    // leading slash, which is why Resolve builds its results without one.
    bool Has(const std::string& part) const { return zip_name_locate(zip_.get(), part.c_str(), 0) >= 0; }

    // The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
    static std::string RelsOf(const std::string& part) {
        const auto slash = part.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
        return folder + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
    }

    // Unpacks one part into memory under two limits: one for the part itself and one for
    // everything read through this Reader. A part reached twice, say by two sheets with the same
    // target, counts twice toward the second.
    engine::Expected<std::string> ReadPart(const std::string& part) {
        zip_stat_t st;
        zip_stat_init(&st);
        const zip_int64_t index = zip_name_locate(zip_.get(), part.c_str(), 0);
        if (index < 0 || zip_stat_index(zip_.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0)
            return engine::Fail(where_ + ": the part " + part + " is missing");
        // An early refusal that spares the unpacking when the archive states a size; the size is
        // used only if libzip marks it as valid.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > Workbook::kMaxPartBytes)
            return engine::Fail(where_ + ": the part " + part + " is larger than " +
                                std::to_string(Workbook::kMaxPartBytes >> 20) + " MiB");
        // Closes the entry on every return path. Being local, it is closed before the archive it
        // was opened from.
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(
            zip_fopen_index(zip_.get(), static_cast<zip_uint64_t>(index), 0), &zip_fclose);
        if (!f) return engine::Fail(where_ + ": cannot read the part " + part + " (" + zip_strerror(zip_.get()) + ")");
        std::string bytes;
        char block[1 << 16];
        zip_int64_t got;
        // The stated size is not trusted: reading stops at the limit whatever it says.
        while ((got = zip_fread(f.get(), block, sizeof block)) > 0) {
            bytes.append(block, static_cast<std::size_t>(got));
            // Tested after each block, so the string passes the limit by at most one block of 64
            // KiB before reading stops.
            if (bytes.size() > Workbook::kMaxPartBytes)
                return engine::Fail(where_ + ": the part " + part + " is larger than " +
                                    std::to_string(Workbook::kMaxPartBytes >> 20) + " MiB");
            unpacked_ += static_cast<std::size_t>(got);
            if (unpacked_ > Workbook::kMaxUnpackedBytes)
                return engine::Fail(where_ + ": the workbook unpacks to more than " +
                                    std::to_string(Workbook::kMaxUnpackedBytes >> 20) + " MiB");
        }
        // The loop ends both at the end of the data (0) and on an error (-1). Without this test a
        // part that broke off midway would be returned as if complete.
        if (got < 0)
            return engine::Fail(where_ + ": cannot read the part " + part + " (" + zip_file_strerror(f.get()) + ")");
        return bytes;
    }

    engine::Expected<void> Parse(const std::string& part, pugi::xml_document& doc) {
        auto bytes = ReadPart(part);
        if (!bytes) return engine::Fail(bytes.error());
        // load_buffer works on its own copy, so the bytes may go when this method returns. The
        // whitespace flag keeps text made only of spaces when it is an element's sole content; by
        // default pugixml drops it, and a <t> holding one space would come out empty.
        const pugi::xml_parse_result r = doc.load_buffer(bytes->data(), bytes->size(),
                                                         pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!r)
            return engine::Fail(where_ + ": " + part + " is not well-formed XML (" + r.description() + " at byte " +
                                std::to_string(r.offset) + ")");
        return {};
    }

    // A relationship's target as a part name: relative to the folder of the part it
    // belongs to, or from the archive's root when it starts with "/". A target that climbs
    // out of the archive is refused.
    static std::optional<std::string> Resolve(const std::string& relsPart, std::string_view target) {
        std::vector<std::string> parts;
        if (!target.starts_with('/')) {
            // "xl/_rels/workbook.xml.rels" belongs to "xl/workbook.xml": targets start in "xl/".
            std::string base = relsPart.substr(0, relsPart.rfind("_rels/"));
            std::size_t start = 0;
            while (start < base.size()) {
                const auto slash = base.find('/', start);
                if (slash == std::string::npos) break;
                if (slash > start) parts.push_back(base.substr(start, slash - start));
                start = slash + 1;
            }
        }
        std::size_t start = 0;
        while (start <= target.size()) {
            auto slash = target.find('/', start);
            if (slash == std::string_view::npos) slash = target.size();
            const std::string_view piece = target.substr(start, slash - start);
            if (piece == "..") {
                // Nothing is left to climb out of, so "../../a.xml" from "xl/" is refused at its
                // second step.
                if (parts.empty()) return std::nullopt;
                parts.pop_back();
            } else if (!piece.empty() && piece != ".") {
                parts.emplace_back(piece);
            }
            start = slash + 1;
        }
        std::string out;
        for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
        return out;
    }

    // Maps each relationship's id to its type and resolved target. Entries lacking an id, type or
    // target are skipped, which makes a sheet that refers to one fail later in Run as having no
    // relationship.
    engine::Expected<std::map<std::string, Relationship>> Relationships(const std::string& part) {
        pugi::xml_document doc;
        if (auto parsed = Parse(part, doc); !parsed) return engine::Fail(parsed.error());
        std::map<std::string, Relationship> out;
        for (pugi::xml_node r : Child(doc, "Relationships").children()) {
            if (r.type() != pugi::node_element || LocalName(r.name()) != "Relationship") continue;
            const char* id = Attribute(r, "Id");
            const char* type = Attribute(r, "Type");
            const char* target = Attribute(r, "Target");
            const char* mode = Attribute(r, "TargetMode");
            if (!id || !type || !target) continue;
            Relationship rel;
            rel.type = type;
            rel.external = mode && std::string_view(mode) == "External";
            // An external target may be a URL or a path elsewhere, so it is not resolved as a part
            // name. Its target stays empty, and Run tests the flag before using a sheet's target.
            if (!rel.external) {
                auto resolved = Resolve(part, target);
                if (!resolved)
                    return engine::Fail(where_ + ": " + part + " points outside the workbook (" + target + ")");
                rel.target = *resolved;
            }
            // emplace does not overwrite, so the first of two entries with the same id is kept.
            out.emplace(id, std::move(rel));
        }
        return out;
    }

    // Fills shared_ in document order. Cells refer to strings by position, so every <si> must add
    // exactly one entry, even an empty one; skipping one would shift all that follow.
    engine::Expected<void> SharedStrings(const std::string& part) {
        pugi::xml_document doc;
        if (auto parsed = Parse(part, doc); !parsed) return engine::Fail(parsed.error());
        for (pugi::xml_node si : Child(doc, "sst").children()) {
            if (si.type() != pugi::node_element || LocalName(si.name()) != "si") continue;
            if (shared_.size() == Workbook::kMaxSharedStrings)
                return engine::Fail(where_ + ": " + part + " holds more than " +
                                    std::to_string(Workbook::kMaxSharedStrings) + " shared strings");
            std::string text = ItemText(si);
            if (!ValidUtf8(text))
                return engine::Fail(where_ + ": shared string " + std::to_string(shared_.size()) +
                                    " is not UTF-8 text");
            shared_.push_back(std::move(text));
        }
        return {};
    }

    // Turns one <c> element into text according to its type attribute, with "n" as the type when
    // none is given. An empty result means an empty cell, and `at` names the cell in error
    // messages.
    engine::Expected<std::string> CellText(pugi::xml_node c, const std::string& at) {
        const char* type = Attribute(c, "t");
        const std::string_view t = type ? type : "n";
        const pugi::xml_node v = Child(c, "v");
        const std::string_view stored = v.text().get();
        std::string text;
        // Comes before the test for a missing <v>, because an inline string keeps its text in <is>
        // and would otherwise be taken for an empty cell.
        if (t == "inlineStr") {
            text = ItemText(Child(c, "is"));
        } else if (!v) {
            // Formulas are not computed here: the value stored beside one is used, and a formula
            // lacking it is an error so that it does not pass for an empty cell. A cell with
            // neither value nor formula, such as one that only carries a style, is just empty.
            if (Child(c, "f")) return engine::Fail(at + ": a formula without a cached value (save it in a spreadsheet program)");
            return std::string();
        } else if (t == "s") {
            std::size_t index = 0;
            const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), index);
            // The index counts from 0, so with 5 strings "4" is the last one allowed. An empty
            // value, a minus sign or trailing characters fail the parse.
            if (ec != std::errc() || end != stored.data() + stored.size() || index >= shared_.size())
                return engine::Fail(at + ": shared string \"" + std::string(stored) + "\" does not exist (the workbook has " +
                                    std::to_string(shared_.size()) + ")");
            // Returned without the UTF-8 check below, since SharedStrings already checked each
            // entry.
            return shared_[index];
        } else if (t == "n") {
            if (stored.empty()) return std::string();
            auto number = NumberText(stored);
            if (!number) return engine::Fail(at + ": \"" + std::string(stored) + "\" is not a number");
            return *number;
        } else if (t == "b") {
            if (stored == "1") return std::string("TRUE");
            if (stored == "0") return std::string("FALSE");
            return engine::Fail(at + ": \"" + std::string(stored) + "\" is not a boolean");
        } else if (t == "e") {
            // An error value such as "#DIV/0!" stops the read instead of entering the table as
            // text.
            return engine::Fail(at + ": holds the error value " + std::string(stored));
        } else if (t == "str" || t == "d") {
            text = DecodeEscapes(stored);
        } else {
            return engine::Fail(at + ": unknown cell type \"" + std::string(t) + "\"");
        }
        if (!ValidUtf8(text)) return engine::Fail(at + ": the text is not UTF-8");
        return text;
    }

    // Works in two passes: it first gathers the non-empty cells with their positions, then lays
    // out a grid just large enough to hold them. The size cannot be known earlier, as cells may
    // come in any order. A sheet without data gives no rows and is not an error.
    engine::Expected<void> ReadSheet(const std::string& part, const std::string& at, Workbook::Sheet& sheet) {
        pugi::xml_document doc;
        if (auto parsed = Parse(part, doc); !parsed) return engine::Fail(at + ": " + parsed.error());
        const pugi::xml_node data = Child(Child(doc, "worksheet"), "sheetData");
        std::vector<std::tuple<std::size_t, std::size_t, std::string>> cells;
        std::size_t rows = 0, columns = 0;
        std::size_t rowIndex = 0;
        bool firstRow = true;
        for (pugi::xml_node r : data.children()) {
            if (r.type() != pugi::node_element || LocalName(r.name()) != "row") continue;
            if (const char* number = Attribute(r, "r")) {
                // The row number is checked by making it a reference in column A: "12" becomes
                // "A12" and gives index 11, while "0" or a number past kMaxRows is refused.
                const auto ref = ParseReference(std::string("A") + number);
                if (!ref) return engine::Fail(at + ": row number \"" + number + "\" is not a row");
                rowIndex = ref->second;
            } else if (!firstRow) {
                // A row without a number follows the one before it, so after row 5 it is row 6.
                // The first row has none before it and stays at index 0.
                ++rowIndex;
            }
            firstRow = false;
            std::size_t column = 0;
            bool firstCell = true;
            for (pugi::xml_node c : r.children()) {
                if (c.type() != pugi::node_element || LocalName(c.name()) != "c") continue;
                std::size_t row = rowIndex;
                if (const char* ref = Attribute(c, "r")) {
                    const auto parsed = ParseReference(ref);
                    if (!parsed) return engine::Fail(at + ": \"" + ref + "\" is not a cell reference");
                    // The cell's own reference decides its position, even over the number of the
                    // enclosing row. A cell without one goes to the right of the cell before it:
                    // after "B5" comes column 2, which is C.
                    column = parsed->first;
                    row = parsed->second;
                } else if (!firstCell) {
                    ++column;
                }
                firstCell = false;
                auto text = CellText(c, at + ", cell " + Workbook::CellName(column, row));
                if (!text) return engine::Fail(text.error());
                if (text->empty()) continue;  // empty cells do not widen the grid
                // Counted as they are read: the cells must not outgrow memory before the
                // grid's size is known.
                text_ += text->size();
                if (text_ > Workbook::kMaxTextBytes)
                    return engine::Fail(at + ", cell " + Workbook::CellName(column, row) +
                                        ": the cells' text passes " + std::to_string(Workbook::kMaxTextBytes >> 20) +
                                        " MiB, more than a table may");
                // Adds the cells gathered here to the grids already laid out, which bounds the
                // list itself while the sheet is still being read.
                if (cells_ + cells.size() >= Workbook::kMaxCells)
                    return engine::Fail(at + ": the workbook holds more than " + std::to_string(Workbook::kMaxCells) +
                                        " cells, more than a table may");
                rows = std::max(rows, row + 1);
                columns = std::max(columns, column + 1);
                cells.emplace_back(row, column, std::move(*text));
            }
        }
        // Counts every position of the rectangle, empty ones included: a lone value in XFD1048576
        // spans 1048576 * 16384 = 17179869184 of them. The subtraction cannot wrap, because cells_
        // grows only after passing this test and so never exceeds kMaxCells.
        if (rows * columns > Workbook::kMaxCells - cells_)
            return engine::Fail(at + ": the sheet spans " + std::to_string(rows) + " rows and " +
                                std::to_string(columns) + " columns, more than a table may");
        cells_ += rows * columns;
        // All rows get the same width, so any row can be indexed up to the sheet's last used
        // column.
        sheet.rows.assign(rows, Workbook::Row(columns));
        // Goes in reading order, so if two cells give the same position the later one stays.
        for (auto& [row, column, text] : cells) sheet.rows[row][column] = std::move(text);
        return {};
    }

    // Must be declared before where_, which the constructor builds from it: members are
    // initialized in the order of declaration.
    std::filesystem::path file_;
    std::string where_;
    std::unique_ptr<zip_t, ZipCloser> zip_;
    std::vector<std::string> shared_;
    std::size_t unpacked_ = 0;  // bytes of every part read so far
    std::size_t cells_ = 0;     // cells of the sheets laid out so far
    std::size_t text_ = 0;      // bytes of the cells' text so far
};

}  // namespace

engine::Expected<Workbook> Workbook::Read(const std::filesystem::path& file) { return Reader(file).Run(); }

// The reverse of the letter loop in ParseReference. Subtracting one before each division accounts
// for the missing zero digit: column 27 starts with n = 28, gives 27 % 26 = 1 or "B", then n = 1
// gives "A", so the name is "AB".
std::string Workbook::ColumnName(std::size_t column) {
    std::string name;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

// Takes zero-based indexes, column first, and gives the form a spreadsheet shows: column 1 and row
// 11 make "B12".
std::string Workbook::CellName(std::size_t column, std::size_t row) { return ColumnName(column) + std::to_string(row + 1); }

}  // namespace tools
