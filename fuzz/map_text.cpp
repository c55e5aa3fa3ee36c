// Fuzz target: the catalogue's map texts and the text helpers content goes through: a
// line as a key-value map and back, the JSON-like flat maps, CSV lines, bracket groups,
// lists, colours, escapes and the number conversions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "game/util/CommonFunction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Boot();
    const std::string text(fuzz::FuzzGame::Text(data, size));
    const TextMap map = CommonFunction::StringToDictionary(text);
    (void)CommonFunction::StringToDictionary(CommonFunction::DictionaryToString(map));
    (void)CommonFunction::JsonStringToDictionary(text);
    std::vector<std::string> lists;
    (void)CommonFunction::JsonStringToDictionaryAll(text, lists);
    (void)CommonFunction::ResolveCSV(text);
    (void)CommonFunction::ResolveStringToList(text);
    std::string rest;
    (void)CommonFunction::ResolveStringToListRef(text, rest, "{", "}");
    (void)CommonFunction::StringApBrackets(text);
    (void)CommonFunction::StringApBrackets2(text);
    (void)CommonFunction::SplitFromList(text, ",");
    (void)CommonFunction::SplitFromStringList(text, "|");
    (void)CommonFunction::StringToBoolList(text);
    std::string key, value;
    CommonFunction::ResolveKeyValue(text, key, value);
    (void)CommonFunction::ConvertStringToColor(text);
    (void)CommonFunction::Static_Unicode2String(text);
    (void)CommonFunction::RemoveTerminate(text);
    (void)CommonFunction::Static_字段不长度(text);
    (void)CommonFunction::Static_格式化长度为8的数字(text);
    (void)CommonFunction::ResolveJson(text);
    (void)CommonFunction::ConvertInt(text);
    (void)CommonFunction::Convertfloat(text);
    (void)CommonFunction::ConvertDouble(text);
    (void)CommonFunction::ConvertUint(text);
    (void)CommonFunction::ConvertLong(text);
    (void)CommonFunction::ConvertByte(text);
    (void)CommonFunction::ConvertBool(text);
    return 0;
}
