// Reading built-in resources from the resource roots. JSON parsing for every JSON kind is
// here (with Template.cpp and DataAsset.cpp the only users of the full nlohmann header in
// assets; AutomationServer.cpp is the one other engine file that includes it).
// Pictures decode through stb_image, whose implementation lives in Debian's libstb.
#include "engine/assets/AssetLoader.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

using nlohmann::json;

// Turns a load path and a kind into a finished asset: the path is tried against an ordered list of
// resource roots, the file found is read or parsed, its fields are checked, and the result is
// handed out as a shared pointer to const. Loaders return null after logging what went wrong,
// while the picture readers hand their error back so the caller can log it with its own path and
// kind. Loading a sprite reads only the picture's size; the texture is set up the first time
// sprite() is called. The root list and the texture map are shared state without locks, so calls
// belong on one thread. The roots must be set before the first load, since with none no file is
// found.
const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text: return "text asset";
        case AssetKind::Data: return "data asset";
        case AssetKind::Sprite: return "sprite";
        case AssetKind::SpriteAtlas: return "sprite atlas";
        case AssetKind::Material: return "material";
        case AssetKind::Font: return "font";
        case AssetKind::TreeGraph: return "behaviour-tree graph";
        case AssetKind::Template: return "template";
    }
    return "asset";
}

namespace {

// The list is a function-local static, so it exists on first use whatever the initialisation order
// of other files. The reference is writable: SetRoots and LoadFrom change the search for every
// later lookup through it.
std::vector<std::string>& RootList() {
    static std::vector<std::string> roots;
    return roots;
}

// Logs and returns nothing, so loaders write "return Fail(...), nullptr" to report and give up in
// one statement. The qualified engine::Fail is a different function: it builds the error of an
// Expected and logs nothing here.
void Fail(AssetKind kind, std::string_view loadPath, const std::string& file, const std::string& problem) {
    Log::Error(std::string(AssetKindName(kind)) + " \"" + std::string(loadPath) + "\" (" + file + "): " + problem);
}

// The file of a load path, or an error line saying where it was looked for.
std::optional<std::string> Locate(std::string_view loadPath, AssetKind kind) {
    // The quiet search comes first; the texts below are built only for the error line. For a
    // sprite the extensions read ".png or .jpg".
    if (auto file = AssetLoader::FindFile(loadPath, kind)) return file;
    std::string tried;
    for (const auto& ext : AssetLoader::Extensions(kind)) tried += (tried.empty() ? "" : " or ") + ext;
    std::string roots;
    for (const auto& r : AssetLoader::Roots()) roots += (roots.empty() ? "" : ", ") + r;
    Log::Error(std::string(AssetKindName(kind)) + " \"" + std::string(loadPath) + "\": no file " +
               std::string(loadPath) + " (" + tried + ") under " + (roots.empty() ? "no resource root" : roots));
    return std::nullopt;
}

// Opens in binary so the bytes arrive unchanged, and leaves logging to the caller, which knows the
// asset's kind and load path.
Expected<std::string> ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail("cannot be read");
    std::stringstream text;
    // For an empty file this insertion sets the fail bit on the string stream, not on the input,
    // so the result is an empty text and not an error.
    text << in.rdbuf();
    if (in.bad()) return engine::Fail("read error");
    return text.str();
}

// Reads and parses a JSON file; comments are allowed so content can explain itself. The
// shared parse refuses a document nested deeper than kMaxJsonDepth before it is built, so
// no reader walks a deep one.
std::optional<json> ReadJson(AssetKind kind, std::string_view loadPath, const std::string& file) {
    // Both failures, reading and parsing, are logged here, so a caller that gets nothing back just
    // returns null.
    auto text = ReadAll(file);
    if (!text) {
        Fail(kind, loadPath, file, text.error());
        return std::nullopt;
    }
    auto document = JsonText::Parse(*text, /*comments=*/true);
    if (!document) {
        Fail(kind, loadPath, file, document.error());
        return std::nullopt;
    }
    // Moves the parsed tree out of the local result; returning the dereferenced value plainly
    // would copy the whole document.
    return std::move(*document);
}

// Accepts three or four numbers and fills a missing fourth with 1, so the colour [1, 0.5, 0]
// becomes (1, 0.5, 0, 1). On false, out is left untouched. A caller that needs exactly four must
// check the size itself, as the atlas loader does for rectangles.
bool ReadVec4(const json& j, glm::vec4& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

// Field checks shared by the descriptor kinds: "key: problem" or empty when fine.
std::string CheckKeys(const json& j, std::initializer_list<const char*> allowed) {
    // Must run before the readers look up keys, because they assume an object. Refusing unknown
    // keys turns a misspelt optional field into a load error; otherwise the default would be used
    // unnoticed.
    if (!j.is_object()) return "the document must be a JSON object";
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed) known |= key == a;
        if (!known) return "unknown key \"" + key + "\"";
    }
    return {};
}

// Returns an empty string on success, otherwise the problem. Only "shader" is required; an absent
// field keeps the value MaterialAsset was built with. On an error m may be half filled, which is
// harmless because LoadDescriptor then drops it.
std::string ReadMaterial(const json& j, MaterialAsset& m) {
    if (auto e = CheckKeys(j, {"shader", "color", "texture", "floats", "colors"}); !e.empty()) return e;
    if (!j.contains("shader") || !j["shader"].is_string()) return "\"shader\" must be a string";
    m.shader = j["shader"].get<std::string>();
    if (j.contains("color") && !ReadVec4(j["color"], m.color)) return "\"color\" must be 3 or 4 numbers";
    // Only the texture's path is stored; whether such a picture exists is not checked at this
    // point.
    if (j.contains("texture")) {
        if (!j["texture"].is_string()) return "\"texture\" must be a string";
        m.texture = j["texture"].get<std::string>();
    }
    if (j.contains("floats")) {
        if (!j["floats"].is_object()) return "\"floats\" must be an object";
        for (const auto& [name, v] : j["floats"].items()) {
            if (!v.is_number()) return "float \"" + name + "\" must be a number";
            m.floats[name] = v.get<float>();
        }
    }
    if (j.contains("colors")) {
        if (!j["colors"].is_object()) return "\"colors\" must be an object";
        // Indexing creates the map entry before the value is checked, so a bad colour leaves an
        // entry behind in an asset that is about to be discarded.
        for (const auto& [name, v] : j["colors"].items())
            if (!ReadVec4(v, m.colors[name])) return "colour \"" + name + "\" must be 3 or 4 numbers";
    }
    return {};
}

// Follows the same contract as ReadMaterial: an empty string means success and absent optional
// fields keep their defaults. Each type test stands before the matching get, since nlohmann throws
// when asked for a value of the wrong type.
std::string ReadFont(const json& j, FontAsset& f) {
    if (auto e = CheckKeys(j, {"family", "file", "face", "size"}); !e.empty()) return e;
    if (!j.contains("family") || !j["family"].is_string() || j["family"].get<std::string>().empty())
        return "\"family\" must be a non-empty string";
    f.family = j["family"].get<std::string>();
    if (j.contains("file")) {
        if (!j["file"].is_string()) return "\"file\" must be a string";
        f.fontFile = j["file"].get<std::string>();
    }
    if (j.contains("face")) {
        // The integer test looks at how the number was written: 1 passes, while 1.0 is parsed as a
        // floating-point value and refused.
        if (!j["face"].is_number_integer() || j["face"].get<int>() < 0) return "\"face\" must be a whole number >= 0";
        f.faceIndex = j["face"].get<int>();
    }
    if (j.contains("size")) {
        if (!j["size"].is_number_integer() || j["size"].get<int>() <= 0) return "\"size\" must be a whole number > 0";
        f.pixelSize = j["size"].get<int>();
    }
    return {};
}

// An atlas made of a folder of separate pictures (the pictures of a UGUIAtlas folder):
// one whole-picture sprite per file, named by its file name without extension, in name
// order. The folder is looked up in every root; the first root that has it wins.
std::shared_ptr<const SpriteAtlas> LoadFolderAtlas(const std::string& loadPath, const std::string& file,
                                                   const std::string& folder) {
    // The error_code overloads are used so that a missing or unreadable folder is skipped and does
    // not throw.
    std::error_code ec;
    for (const auto& root : AssetLoader::Roots()) {
        const std::filesystem::path dir = std::filesystem::path(root) / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<std::filesystem::path> pictures;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string ext = entry.path().extension().string();
            // The comparison is exact, so a file ending in ".PNG" is left out without a message.
            const auto& known = AssetLoader::Extensions(AssetKind::Sprite);
            if (entry.is_regular_file(ec) && std::find(known.begin(), known.end(), ext) != known.end())
                pictures.push_back(entry.path());
        }
        // Directory iteration has no defined order; sorting makes the sprite order the same on
        // every machine.
        std::sort(pictures.begin(), pictures.end());
        std::vector<std::shared_ptr<const SpriteAsset>> sprites;
        for (const auto& p : pictures) {
            auto picture = AssetLoader::ReadPicture(p.string());
            // One unreadable picture fails the whole atlas, and the log line names that picture,
            // not the descriptor.
            if (!picture) return Fail(AssetKind::SpriteAtlas, loadPath, p.string(), picture.error()), nullptr;
            // The size has to be read before the next statement moves the picture into the sprite.
            const glm::vec4 rect(0.0f, 0.0f, float((*picture)->width), float((*picture)->height));
            sprites.push_back(std::make_shared<SpriteAsset>(loadPath, p.string(), p.stem().string(),
                                                            std::move(picture).value(), rect, glm::vec2(0.0f)));
        }
        // The atlas itself gets no picture here, because each sprite owns a separate one.
        // Returning inside the loop is what makes the first root with the folder win, even if it
        // holds no pictures and the atlas comes out empty.
        return std::make_shared<SpriteAtlas>(loadPath, file, nullptr, std::move(sprites));
    }
    Fail(AssetKind::SpriteAtlas, loadPath, file, "no folder \"" + folder + "\" under the resource roots");
    return nullptr;
}

}  // namespace

// The order given is the search order, so a root that should override another must come before it.
void AssetLoader::SetRoots(std::vector<std::string> roots) { RootList() = std::move(roots); }
const std::vector<std::string>& AssetLoader::Roots() { return RootList(); }

// The order within a list is the order FindFile tries, so ".png" is preferred to ".jpg" in the
// same root. The lists are static, which keeps the returned references valid. Kinds not named in
// the switch, such as atlases and materials, are JSON only; a new kind with other files needs its
// own case.
const std::vector<std::string>& AssetLoader::Extensions(AssetKind kind) {
    static const std::vector<std::string> text = {".txt", ".json", ".csv", ".xml", ".bytes", ".md"};
    static const std::vector<std::string> data = {".json", ".asset"};
    static const std::vector<std::string> picture = {".png", ".jpg"};
    static const std::vector<std::string> jsonOnly = {".json"};
    switch (kind) {
        case AssetKind::Text: return text;
        case AssetKind::Data: return data;
        case AssetKind::Sprite: return picture;
        default: return jsonOnly;
    }
}

// Roots are the outer loop, so root order outranks extension order: "a.jpg" in the first root is
// chosen over "a.png" in the second. A miss is silent here; Locate adds the error line.
std::optional<std::string> AssetLoader::FindFile(std::string_view loadPath, AssetKind kind) {
    // Without this test an empty path would look for a file named by the bare extension, such as
    // ".json", in each root.
    if (loadPath.empty()) return std::nullopt;
    std::error_code ec;
    for (const auto& root : Roots())
        for (const auto& ext : Extensions(kind)) {
            std::string file = root + "/" + std::string(loadPath) + ext;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

std::shared_ptr<const TextAsset> AssetLoader::LoadText(std::string_view loadPath) {
    auto file = Locate(loadPath, AssetKind::Text);
    if (!file) return nullptr;
    auto text = ReadAll(*file);
    if (!text) return Fail(AssetKind::Text, loadPath, *file, text.error()), nullptr;
    return std::make_shared<TextAsset>(std::string(loadPath), *file, std::move(text).value());
}

// Any JSON value is accepted at the top level, unlike a graph, which must be an object. A ".asset"
// file is parsed as JSON too.
std::shared_ptr<const DataAsset> AssetLoader::LoadData(std::string_view loadPath) {
    auto file = Locate(loadPath, AssetKind::Data);
    if (!file) return nullptr;
    auto j = ReadJson(AssetKind::Data, loadPath, *file);
    if (!j) return nullptr;
    return std::make_shared<DataAsset>(std::string(loadPath), *file, std::move(*j));
}

std::shared_ptr<const TreeGraphAsset> AssetLoader::LoadTreeGraph(std::string_view loadPath) {
    auto file = Locate(loadPath, AssetKind::TreeGraph);
    if (!file) return nullptr;
    auto j = ReadJson(AssetKind::TreeGraph, loadPath, *file);
    if (!j) return nullptr;
    if (!j->is_object()) return Fail(AssetKind::TreeGraph, loadPath, *file, "a graph must be a JSON object"), nullptr;
    return std::make_shared<TreeGraphAsset>(std::string(loadPath), *file, std::move(*j));
}

// Decodes the whole file into memory, unlike ReadPicture. Asking stb_image for 4 channels gives
// RGBA whatever the file stores; the channels variable receives the file's own count and is not
// used.
Expected<std::shared_ptr<const Picture>> AssetLoader::DecodePicture(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        return engine::Fail(std::string("not a picture: ") + (reason ? reason : "unknown format"));
    }
    auto picture = std::make_shared<Picture>();
    picture->width = w;
    picture->height = h;
    // Widening the width first makes the product a size_t and not an int. A picture of 2 by 3
    // pixels gives 2 * 3 * 4 = 24 bytes. The pixels are copied, so the buffer of stb_image can be
    // freed right after.
    picture->rgba.assign(pixels, pixels + std::size_t(w) * h * 4);
    stbi_image_free(pixels);
    return std::shared_ptr<const Picture>(std::move(picture));
}

// Reads only the header for the size and leaves rgba empty, which keeps loading a large atlas
// cheap. The path is recorded in the picture. A file with a good header but damaged pixel data
// therefore passes here.
Expected<std::shared_ptr<const Picture>> AssetLoader::ReadPicture(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels) || w <= 0 || h <= 0) {
        const char* reason = stbi_failure_reason();
        return engine::Fail(std::string("not a picture: ") + (reason ? reason : "unknown format"));
    }
    auto picture = std::make_shared<Picture>();
    picture->width = w;
    picture->height = h;
    picture->file = file;
    picture->origin = file;
    return std::shared_ptr<const Picture>(std::move(picture));
}

std::shared_ptr<const SpriteAsset> AssetLoader::LoadSprite(std::string_view loadPath) {
    auto file = Locate(loadPath, AssetKind::Sprite);
    if (!file) return nullptr;
    auto picture = ReadPicture(*file);
    if (!picture) return Fail(AssetKind::Sprite, loadPath, *file, picture.error()), nullptr;
    // The name is the part after the last slash: "ui/gold" gives "gold". Without a slash
    // find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is the name.
    const std::string name = std::string(loadPath.substr(loadPath.find_last_of('/') + 1));
    const glm::vec4 rect(0.0f, 0.0f, float((*picture)->width), float((*picture)->height));
    return std::make_shared<SpriteAsset>(std::string(loadPath), *file, name, std::move(picture).value(), rect,
                                         glm::vec2(0.0f));
}

// A descriptor takes one of two forms: "folder" alone, with one picture per sprite, or "picture"
// with an optional "sprites" array of rectangles cut from it. One bad sprite entry fails the whole
// atlas.
std::shared_ptr<const SpriteAtlas> AssetLoader::LoadSpriteAtlas(std::string_view loadPath) {
    constexpr AssetKind kind = AssetKind::SpriteAtlas;
    auto file = Locate(loadPath, kind);
    if (!file) return nullptr;
    auto j = ReadJson(kind, loadPath, *file);
    if (!j) return nullptr;
    if (auto e = CheckKeys(*j, {"picture", "sprites", "folder"}); !e.empty()) return Fail(kind, loadPath, *file, e), nullptr;
    if (j->contains("folder")) {
        if (j->contains("picture") || j->contains("sprites") || !(*j)["folder"].is_string())
            return Fail(kind, loadPath, *file, "\"folder\" must be a load path and stands alone"), nullptr;
        return LoadFolderAtlas(std::string(loadPath), *file, (*j)["folder"].get<std::string>());
    }
    if (!j->contains("picture") || !(*j)["picture"].is_string())
        return Fail(kind, loadPath, *file, "\"picture\" must be the load path of a picture"), nullptr;
    const std::string picturePath = (*j)["picture"].get<std::string>();
    // The picture's path is searched from the resource roots, not relative to the descriptor, so
    // the two files may lie in different roots.
    auto pictureFile = FindFile(picturePath, AssetKind::Sprite);
    if (!pictureFile) return Fail(kind, loadPath, *file, "no picture \"" + picturePath + "\""), nullptr;
    auto decoded = ReadPicture(*pictureFile);
    if (!decoded) return Fail(kind, loadPath, *pictureFile, decoded.error()), nullptr;
    // All sprites below share this one Picture, which is what lets sprite() give them a common
    // texture.
    std::shared_ptr<const Picture> picture = std::move(decoded).value();
    std::vector<std::shared_ptr<const SpriteAsset>> sprites;
    if (j->contains("sprites") && !(*j)["sprites"].is_array())
        return Fail(kind, loadPath, *file, "\"sprites\" must be an array"), nullptr;
    // A missing "sprites" key counts as an empty array, so the atlas loads with its picture and no
    // sprites.
    for (const auto& s : j->value("sprites", json::array())) {
        glm::vec4 rect;
        glm::vec4 pivot(0.0f);
        // The order matters: each contains test must precede the lookup, because indexing a const
        // JSON object with an absent key is undefined. The final size test is needed because
        // ReadVec4 would take three numbers and set the height to 1.
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("rect") ||
            !ReadVec4(s["rect"], rect) || s["rect"].size() != 4)
            return Fail(kind, loadPath, *file, "a sprite needs a \"name\" and a \"rect\" of 4 numbers"), nullptr;
        if (s.contains("pivot")) {
            const auto& p = s["pivot"];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                return Fail(kind, loadPath, *file, "the pivot of \"" + s["name"].get<std::string>() + "\" must be 2 numbers"),
                       nullptr;
            pivot = {p[0].get<float>(), p[1].get<float>(), 0, 0};
        }
        // Touching the edge is allowed: in a picture 64 wide, x = 32 with width 32 ends at 64 and
        // passes, while x = 33 ends at 65 and is refused. Empty rectangles are refused as well.
        if (rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0 || rect.x + rect.z > picture->width ||
            rect.y + rect.w > picture->height)
            return Fail(kind, loadPath, *file, "sprite \"" + s["name"].get<std::string>() + "\" lies outside the picture"),
                   nullptr;
        sprites.push_back(std::make_shared<SpriteAsset>(std::string(loadPath), *file, s["name"].get<std::string>(), picture,
                                                   rect, glm::vec2(pivot)));
    }
    return std::make_shared<SpriteAtlas>(std::string(loadPath), *file, std::move(picture), std::move(sprites));
}

namespace {

// A JSON descriptor asset (material, font): locate, parse, fill in; null and one log line
// on any failure.
template <class T>
std::shared_ptr<const T> LoadDescriptor(AssetKind kind, std::string_view loadPath,
                                        std::string (*read)(const json&, T&)) {
    auto file = Locate(loadPath, kind);
    if (!file) return nullptr;
    auto j = ReadJson(kind, loadPath, *file);
    if (!j) return nullptr;
    // The asset is writable only here, while read fills it in; it leaves as a pointer to const.
    auto asset = std::make_shared<T>(std::string(loadPath), *file);
    if (auto e = read(*j, *asset); !e.empty()) return Fail(kind, loadPath, *file, e), nullptr;
    return asset;
}

}  // namespace

std::shared_ptr<const MaterialAsset> AssetLoader::LoadMaterial(std::string_view loadPath) {
    return LoadDescriptor<MaterialAsset>(AssetKind::Material, loadPath, &ReadMaterial);
}

std::shared_ptr<const FontAsset> AssetLoader::LoadFont(std::string_view loadPath) {
    return LoadDescriptor<FontAsset>(AssetKind::Font, loadPath, &ReadFont);
}

// The template's structure is checked by FromJson, whose error is logged here together with the
// file.
std::shared_ptr<const Template> AssetLoader::LoadTemplate(std::string_view loadPath) {
    auto file = Locate(loadPath, AssetKind::Template);
    if (!file) return nullptr;
    auto j = ReadJson(AssetKind::Template, loadPath, *file);
    if (!j) return nullptr;
    auto t = Template::FromJson(std::string(loadPath), *file, *j);
    if (!t) return Fail(AssetKind::Template, loadPath, *file, t.error()), nullptr;
    return std::move(t).value();
}

// The result has the base type, and its kind() tells which type it really is. The switch has no
// default, so compilers that check enum switches can point out a kind added without a case; the
// return after it only serves values outside the enum.
std::shared_ptr<const Asset> AssetLoader::Load(std::string_view loadPath, AssetKind kind) {
    switch (kind) {
        case AssetKind::Text: return LoadText(loadPath);
        case AssetKind::Data: return LoadData(loadPath);
        case AssetKind::Sprite: return LoadSprite(loadPath);
        case AssetKind::SpriteAtlas: return LoadSpriteAtlas(loadPath);
        case AssetKind::Material: return LoadMaterial(loadPath);
        case AssetKind::Font: return LoadFont(loadPath);
        case AssetKind::TreeGraph: return LoadTreeGraph(loadPath);
        case AssetKind::Template: return LoadTemplate(loadPath);
    }
    return nullptr;
}

// The given root is the only one searched, and that holds for nested lookups too: an atlas loaded
// this way must find its picture or folder under the same root.
std::shared_ptr<const Asset> AssetLoader::LoadFrom(const std::string& root, std::string_view loadPath,
                                                  AssetKind kind) {
    // The roots are swapped for the load and put back however it ends (loads never throw,
    // but a guard costs nothing). Everything runs on the main thread.
    struct Restore {
        std::vector<std::string> roots;
        ~Restore() { RootList() = std::move(roots); }
    } restore{std::exchange(RootList(), {root})};
    // The result is complete before the guard's destructor runs, so the load sees only the
    // temporary root.
    return Load(loadPath, kind);
}

}  // namespace engine

namespace engine {

// Builds the sprite on the first call and returns the same one afterwards. Without a picture the
// result is null.
std::shared_ptr<Sprite> SpriteAsset::sprite() const {
    if (!sprite_ && picture_) {
        // One texture per picture, shared by every sprite cut from it. Keyed by the
        // picture's ownership, not its address: a freed picture's address may be reused.
        static std::map<std::weak_ptr<const Picture>, std::weak_ptr<Texture>, std::owner_less<>> textures;
        // Drops entries whose picture or texture is gone; otherwise the map would grow with every
        // picture ever shown.
        std::erase_if(textures, [](const auto& entry) { return entry.first.expired() || entry.second.expired(); });
        std::shared_ptr<Texture> texture;
        // The lock takes shared ownership of a texture still in use by another sprite; a null
        // result leads to building a new one.
        if (auto it = textures.find(picture_); it != textures.end()) texture = it->second.lock();
        if (!texture) {
            // The texture reads the picture's own pixels (the asset keeps the picture).
            texture = std::make_shared<Texture>(picture_->width, picture_->height,
                                                [picture = picture_]() -> const std::vector<std::uint8_t>& {
                                                    return picture->Pixels();
                                                },
                                                [picture = picture_] { picture->Release(); });
            // The texture carries the load path of whichever sprite asked first, even when others
            // share it later.
            texture->name = loadPath();
            // The map holds only weak references, so it keeps neither picture nor texture alive.
            // The texture does hold the picture, through the two callbacks above.
            textures[picture_] = texture;
        }
        // Asset rectangles count from the lower left; texture rectangles from the top left.
        const glm::vec4 topLeft(rect_.x, static_cast<float>(picture_->height) - rect_.y - rect_.w, rect_.z, rect_.w);
        // Worked example: in a picture 100 high, a rectangle with y = 10 and height 20 starts 100
        // - 10 - 20 = 70 pixels from the top. The sprite takes over this reference to the texture.
        sprite_ = Sprite::Create(std::move(texture), topLeft);
        sprite_->name = name_;
    }
    return sprite_;
}

}  // namespace engine
