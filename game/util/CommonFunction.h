// CommonFunction: the game's toolbox of static operations. This unit holds the value,
// text and file helpers: conversions from text with fixed defaults and fixed failure
// lines (none of them throws), the map text {{key = value},...}, duration texts, and
// files in the persistent data folder.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/util/TextMap.h"

class CommonFunction {
public:
    using VoidDelegate = std::function<void()>;
    using StringDelegate = std::function<void(const std::string&)>;
    using ListDelegate = std::function<void(const std::vector<std::string>&)>;

    static inline const std::array<std::string, 4> PostName{"", "forward", "center", "header"};
    static constexpr const char* Demo = "{0}:{1}";

    // --- conversions ----------------------------------------------------------------------
    // Empty gives 0 silently; a bad text gives 0 and an error line on the game log.
    static int ConvertInt(const std::string& text);
    // The empty text counts as bad; failures go to the platform's error log.
    static float Convertfloat(const std::string& text);
    static double ConvertDouble(const std::string& text);
    static unsigned ConvertUint(const std::string& text);
    static std::int64_t ConvertLong(const std::string& text);  // 0 silently
    static std::uint8_t ConvertByte(const std::string& text);  // 0 silently
    static bool ConvertBool(const std::string& text);          // true only for "1"
    static int ConvertInt2(const std::any& value);
    static float Convertfloat2(const std::any& value);
    static glm::vec3 String2Vector3(const std::string& x, const std::string& y, const std::string& z);

    // --- text formats -----------------------------------------------------------------------
    static std::string DictionaryToString(const TextMap* map);
    static std::string DictionaryToString(const TextMap& map) { return DictionaryToString(&map); }
    static TextMap StringToDictionary(const std::string& text);
    static std::vector<std::string> SplitFromStringList(const std::string& text, const std::string& separator);
    static std::vector<int> SplitFromList(const std::string& text, const std::string& separator);
    static std::vector<std::string> ResolveCSV(const std::string& line);
    static std::string Static_字段不长度(const std::string& text);
    static std::string Static_格式化长度为8的数字(const std::string& text);
    static void ResolveKeyValue(const std::string& text, std::string& key, std::string& value);
    static std::vector<std::pair<std::string, int>> ArrayToDictionary(const std::vector<std::string>& texts);
    static TextMap ArrayToDictionaryFormstring(const std::vector<std::string>& texts);
    static std::string BoolListToString(const std::vector<bool>& list);
    static std::vector<bool> StringToBoolList(const std::string& text);
    static std::string ConvertColorToString(glm::vec4 colour);
    static glm::vec4 ConvertStringToColor(const std::string& code);
    static std::string IntToString(int value);  // lower-case hexadecimal, at least two digits
    static std::string IntToString(int value, int length);
    static std::string ChangeNumber(int value);
    static std::string FormatString(const std::any& value, int length);
    static std::string RemoveTerminate(const std::string& text);
    static std::string Static_Unicode2String(const std::string& text);
    static std::vector<int> ListOrderbyDescending(const std::vector<int>& list);

    // --- duration texts ---------------------------------------------------------------------
    static std::string IntChooseTime2(int seconds);
    static std::string IntChooseTime(int seconds);
    static int TimeToDay(int seconds) { return seconds / 86400; }
    static std::string Pointing();

    // --- files and paths --------------------------------------------------------------------
    // Lines of <data folder><name>; an empty list when the file does not exist.
    static std::vector<std::string> Static_ReadTxtFromStore(const std::string& name);
    // Writes the lines joined by "\r\n", replacing the file; false (and a log line) on failure.
    static bool Static_SaveTxtToStore(const std::string& name, const std::vector<std::string>& lines);
    static std::string Static_GetFolderByPaht(const std::string& path);
    static std::string Static_GetNameByPath(const std::string& path);
    static std::string Static_WithOutExtension(const std::string& path);
    // MD5 of the stream as 32 lower-case hexadecimal digits; throws std::runtime_error
    // "md5file(FileStream fs) fail, error:<cause>" on failure.
    static std::string FileMD5(std::istream& stream);
    static std::int64_t FileSize(std::istream& stream);
    static std::string Static_ChangePath(const std::string& path);
    static void Static_CreateFolder(const std::string& path);
    static void Static_DeleteFolder(const std::string& path);
    static void Static_MoveFile(const std::string& source, const std::string& target);
    static std::vector<std::string> Static_LoadTxtFromList(const std::string& path);
};
