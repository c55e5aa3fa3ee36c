// CommonFunction: the game's toolbox of static operations, one class split by topic over
// several source files:
//   [SECTION] values, texts, files      CommonFunction.cpp: conversions from text with
//             fixed defaults and failure lines (none throws), the map text
//             {{key = value},...}, duration texts, files in the persistent data folder
//   [SECTION] scene tree                CommonFunctionScene.cpp (+ templates below)
//   [SECTION] elements and visibility   CommonFunctionElements.cpp, CommonFunctionInterface.cpp
//   [SECTION] curves, progress, motion  CommonFunctionMath.cpp
//   [SECTION] random choices            CommonFunctionRandom.cpp (+ templates below)
//   [SECTION] screen and plane geometry CommonFunctionGeometry.cpp, CommonFunctionInterface.cpp
//   [SECTION] collections and callbacks CommonFunctionCollections.cpp (+ templates below)
// Absent objects are ignored quietly: a setter does nothing, a query gives none or 0.
#pragma once

#include <algorithm>
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/platform/Device.h"
#include "game/framework/MyBehaviourLoop.h"

namespace engine {
class Image;
class Rigidbody;
class Slider;
class Text;
}  // namespace engine
#include "game/util/CompareType.h"
#include "game/resources/TextMap.h"
#include "game/util/jsonValue.h"

namespace engine {
class AnimationCurve;
struct AnimationClip;
}

// Network reachability as the device reports it.
enum class EnumNetWorkState { None = -1, No = 0, Wif = 1, Mobile = 2 };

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
    // For each key naming a field of the component's registered type: an int, text, bool
    // or float field is set from the value by the conversions above; other keys and field
    // types are skipped, and so is a component of an unregistered type.
    static void ReSolveValue(engine::Component* object, const TextMap& map);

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
    // The texts between the first `left` and the first `right`, taken again and again from
    // just after that `right`, until a `right` no longer follows its `left`.
    static std::vector<std::string> ResolveStringToList(const std::string& text, const std::string& left = "[",
                                                        const std::string& right = "]");
    // The same, also giving the text from where the taking stopped.
    static std::vector<std::string> ResolveStringToListRef(const std::string& text, std::string& rest,
                                                           const std::string& left = "[",
                                                           const std::string& right = "]");
    // Index of the first "{" ("[" for Mid), -1 when there is none; index of the "}" ("]")
    // that closes it, counting nesting, -1 when it is never closed.
    static int FindBigLeft(const std::string& text);
    static int FindBigRight(const std::string& text);
    static int FindMidLeft(const std::string& text);
    static int FindMidRight(const std::string& text);
    // The top-level groups in braces, each with its braces, in order; an unclosed group
    // ends the list. The second first strips the outermost pair ({{a},{b}} gives {a}, {b}).
    static std::vector<std::string> StringApBrackets(const std::string& text);
    static std::vector<std::string> StringApBrackets2(const std::string& text);
    // Flat key:value pairs of a JSON-like text: double quotes and blanks dropped, the
    // outer braces stripped, pairs split at commas and at the first ":"; a piece without
    // ":" (or with it first) is skipped, a later equal key wins.
    static TextMap JsonStringToDictionary(const std::string& text);
    // The same, but a value in square brackets is kept whole (commas inside included) and
    // its key is appended to `isList`.
    static TextMap JsonStringToDictionaryAll(const std::string& text, std::vector<std::string>& isList);
    // The tree of a JSON text; a text that is not JSON (or nests deeper than the asset
    // loader's limit) gives an empty map and one error line naming the problem.
    static jsonValue ResolveJson(const std::string& text);
    // The built-in text resource at that load path split at "\n", each line through
    // StringToDictionary; an empty list when there is no such text.
    static std::vector<TextMap> LoadTxtFromDictionaryList(const std::string& path);

    // --- duration texts ---------------------------------------------------------------------
    static std::string IntChooseTime2(int seconds);
    static std::string IntChooseTime(int seconds);
    static int TimeToDay(int seconds) { return seconds / 86400; }
    static std::string Pointing();
    // 1970-01-01 08:00 plus the seconds, as "[b]MM-dd HH:mm" and as "MM-dd HH:mm".
    static std::string GetTime(std::int64_t seconds);
    static std::string GetTime2(std::int64_t seconds);
    // Whole seconds from 1970-01-01 00:00 to the device's local clock, rounded.
    static std::int64_t GetSystemTime();
    // target - unscaled seconds now; the second as IntChooseTime of that, truncated.
    static double DeltaGameTime(double target);
    static std::string DeltaGameTimeDes(double target);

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
    // A routine (start it on a component): waits for the next frame, as a web request of
    // the file would, then passes the text of <data folder><name> split at "\r\n" to the
    // callback (an empty list when there is no text or no such file).
    static engine::Routine RoutineLoadTxtFromStore(std::string name, ListDelegate callback);
    // Whether both files hold the same bytes (by hash); false when either cannot be read.
    static bool Static_CompareFile(const std::string& a, const std::string& b);
    // Every file below the folder, sub-folders first: full path -> file name; the second
    // only for names ending in one of the suffixes. Symbolic links are left out.
    static void Static_LoadAllFile(const std::string& path, TextMap& m_dic);
    static void Static_LoadFile(const std::string& path, const std::vector<std::string>& suffix, TextMap& m_dic);
    // Pictures below the folder (".png" or ".jpg" in the path, no ".meta"): name -> full
    // path, or full path -> name when `key` is false.
    static void Static_LoadPic(const std::string& path, TextMap& map, bool key = true);
    // Writes <path>.txt: "数据长度__[n]__" and each entry's key and/or value, each with "\n".
    static void Static_PrintTxt(const std::string& path, const TextMap& m_dic, bool PrintKey = true,
                                bool PrintValue = true);
    // Writes the file at `path` (its folder made when missing): each line with "\n".
    static void Static_PrintTxt(const std::string& path, const std::vector<std::string>& lines);
    // Empties the map, then reads the file as pairs of lines, key then value; the first
    // pair of a key wins. An empty map for a missing file.
    static void Static_LoadTxtFromDic(const std::string& path, TextMap& map);

    // ======================================================================================
    // [SECTION] scene tree
    // ======================================================================================
    using Node = engine::Transform;
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    // Attaches `target` to `parent` when one is given, then sets its local position,
    // scale and Euler angles (degrees). Nothing without a target.
    static void Static_InitParent(Node* target, Node* parent, glm::vec3 position, glm::vec3 euler, glm::vec3 scale);
    // The first T of every descendant of `target` (not `target` itself), inactive ones
    // included, depth first: each child's own component, then its subtree.
    template <class T>
    static std::vector<T*> GetComponentsInChildren(const Node* target);
    template <class T>
    static std::vector<T*> GetComponentsInChildren2(const Node* target) { return GetComponentsInChildren<T>(target); }
    // The first of GetComponentsInChildren, or none.
    template <class T>
    static T* GetComponentInChildren(const Node* target);
    // The T of the first descendant named `name` (depth first); when no descendant has
    // the name, the same search from the parent, and so on up to the root; none at the end.
    template <class T>
    static T* GetComponentsByName(const Node* object, std::string_view name);
    // Every descendant, depth first, inactive ones included.
    static std::vector<Node*> GetChildFormList(const Node* object);
    // The first descendant with that name (depth first), or none.
    static Node* Find(const Node* object, std::string_view name);
    // A new empty object under `parent` (or at the root) with zero local placement; none,
    // with an error line, when no scene is active.
    static engine::GameObject* CreateSceneObject(const std::string& name, Node* parent = nullptr);
    // Queues an object or component for destruction at the end of the frame.
    static void Destroy(engine::Object* object);
    // Destroys every live object of the list, then empties it.
    static void DestroyList(ObjectList& list);
    // Destroys the scene object of every live component of the list, then empties it.
    template <class T>
    static void Destory(std::vector<engine::Ref<T>>& list);
    // Deactivates the active object found by that name, if any.
    static void HideScenesObject(std::string_view name);
    // Moves `a` to `b`'s world x and z with y = 0.
    static void SetPosition(Node* a, const Node* b);

    // A new instance of the template `name` (the loader's), active, under `parent` with
    // local position and rotation zero and scale one; its first T depth first (inactive
    // objects included, so an inactive parent changes nothing), or none. An instance
    // without a T is destroyed at once with an error line: nothing is left unreachable.
    template <class T>
    static T* InstanceTemplate(const std::string& name, Node* parent = nullptr);
    // The same steps, but returns the object itself, leaves its active state as the
    // template says, and with no parent leaves it as loaded; scale zero when `isSale`.
    static engine::GameObject* InstanceTemplate(const std::string& name, Node* parent = nullptr, bool isSale = false);
    // Reuses the list's first live item (activated, taken out of the list) or, when the
    // list has none, makes a new instance of `id`; either way the item's instance root
    // goes under `parent` at local position zero and scale one.
    template <class T>
    static T* PushItem(const std::string& id, Node* parent, std::vector<engine::Ref<T>>& list);
    // Every live item of the list, in order, each with its object deactivated.
    template <class T>
    static std::vector<engine::Ref<T>> Recycle(const std::vector<engine::Ref<T>>& list) {
        return RecycleList(list);
    }
    // The list's item at `index` when it exists, otherwise a new instance appended.
    template <class T>
    static T* GetItem(const std::string& name, Node* parent, std::size_t index, std::vector<engine::Ref<T>>& list);
    // The components InstanceTemplateCache made, by template name.
    static inline std::map<std::string, engine::Ref<engine::Component>> InstanceCache;
    // With a live T cached for `name`: its object deactivated and reactivated and moved to
    // the last place among its siblings, `isCacheTemplate` true. Otherwise a new
    // InstanceTemplate<T>, cached under `name`, and `isCacheTemplate` false.
    template <class T>
    static T* InstanceTemplateCache(const std::string& name, Node* parent, bool& isCacheTemplate);
    // A copy of the object and its subtree (activity, layers, transforms, and every
    // component of a registered type with its fields; references into the subtree point
    // into the copy, others stay), under `parent` (none: the scene's root) at local
    // position zero and scale one. Components of unregistered types are left out, with
    // one line. None without an object.
    static engine::GameObject* CloneSceneObject(engine::GameObject* object, Node* parent = nullptr);
    // The same for a component's object, returning the copy's matching component; the
    // local rotation is reset too.
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    static T* CloneSceneObject(T* component, Node* parent = nullptr);
    // Clip name -> clip length in seconds (an animator's clips()).
    static void ReSolveAnimationClipsLengthToDic(const std::map<std::string, engine::AnimationClip>& clips,
                                                 std::map<std::string, float>& map);

    // ======================================================================================
    // [SECTION] elements and visibility: absent entries are skipped
    // ======================================================================================
    // Activates the object at `index` and deactivates all others (all of them when the
    // index is outside the list).
    static void ShowItem(const ObjectList& list, int index);
    static void SetActive(bool active, std::initializer_list<engine::Ref<engine::GameObject>> objects);
    static void SetActive2(bool active, std::initializer_list<engine::Ref<Node>> transforms);
    static void SetActive2(bool active, const std::vector<engine::Ref<Node>>& transforms);
    static void SetActive3(bool active, const ObjectList& list);
    // With n objects and progress clamped to 0..1, object i is active exactly when
    // progress >= (i + 1) / n.
    static void SetObjcetProgress(const ObjectList& list, float progress);
    // Clamped; object i is active exactly when progress <= i / n.
    static void SetObjcetProgress2(const ObjectList& list, float progress);
    // Object i is active exactly when i < index.
    static void SetObjcetProgressIndex(const ObjectList& list, int index);
    // The steps 0, 1/(count-1), ..., 1; {0} for one step, empty for none.
    static std::vector<float> CountDistribute(int count);
    // The index of the step at or below `progress`, count - 1 at or above the last, 0 below.
    static int IsProgressDistribute(float progress, int count);
    // Whether two progress values fall in different steps...
    static bool IsProgressDifferent(float p1, float p2, int count);
    // ...and, for this one, p1 < p2 as well.
    static bool IsProgressDifferentInc(float p1, float p2, int count);
    // Interface setters (CommonFunctionInterface.cpp); an absent element is ignored.
    static void SetLabel(engine::Text* text, const std::string& value);
    static void SetLabel(engine::Text* text, const std::any& value);
    static void SetFillAmount(engine::Image* image, float value);
    static void SetSlider(engine::Slider* slider, float value);
    // The picture loaded as sprite `id`; an unknown id leaves the image without a picture.
    static void SetSprite(engine::Image* image, const std::string& id);
    // Grey: the material resource "UI_Gray"; otherwise the material is cleared.
    static void SetImageGray(engine::Image* image, bool gray);

    // ======================================================================================
    // [SECTION] curves, progress and motion math
    // ======================================================================================
    // The value clamped to 0..1, then, with a curve, the curve's value there.
    static float CurveValue(const engine::AnimationCurve* curve, float value);
    static float CurveValue(const engine::AnimationCurve& curve, float value) { return CurveValue(&curve, value); }
    // 1 for a negative duration, otherwise 1 / duration (infinite for 0: done at once).
    static float DurationToSpeed(float duration);
    // from + (to - from) * value per axis, not clamped.
    static glm::vec3 Vector3Lerp(glm::vec3 from, glm::vec3 to, float value);
    // Triangle wave |1 - 2 * frac(t * cycle)| over game time: 1 at the start of each
    // period, 0 at its middle.
    static float GetProgressByTime(float cycle);
    // The same over unscaled time.
    static float GetProgressByUnscaledTime(float cycle);
    // The fractional part of (game time - start) * rate.
    static float GetTimeProagressValue(float start, float rate);
    static float GetCurveTimeProagressValue(const engine::AnimationCurve* curve, float start, float rate);
    // Time to cover `distance` from `speed` under constant `acceleration`; infinite when
    // the distance is never covered.
    static float GetTimeByDisSpeed(float distance, float speed, float acceleration);
    // Distance covered in `time` from `speed` under `acceleration` until `maximum` speed is
    // reached, then at that speed.
    static float DistanceBySpeedAccTime(float time, float speed, float acceleration, float maximum);
    // Polylines: total length; the cumulative length fraction of every vertex (0 first,
    // 1 last; all 0 for a polyline without length).
    static float NavDistance(const std::vector<glm::vec3>& points);
    static std::vector<float> GetPointPercent(const std::vector<glm::vec3>& points);
    // The point at a length fraction (clamped to 0..1) or at a distance along the polyline.
    static glm::vec3 GetVector3ByPercent(const std::vector<glm::vec3>& points, float percent);
    static glm::vec3 GetVector3ByDis(const std::vector<glm::vec3>& points, float distance);
    // Index of the vertex nearest to `point`, -1 for no vertices.
    static int GetNearestPoint(const std::vector<glm::vec3>& points, glm::vec3 point);
    // Length fraction of the vertex nearest to `point` (0 for no vertices).
    static float GetProgressByPoint(const std::vector<glm::vec3>& points, glm::vec3 point);
    // The vertices whose length fraction lies in from..to, in order.
    static std::vector<glm::vec3> GetRangeVector3(const std::vector<glm::vec3>& points, float from, float to);
    // Index of the last vertex whose length fraction is not above `progress` (0 below all).
    static int GetPointByProgress(const std::vector<glm::vec3>& points, float progress);
    // Distance from `point` to the segment a..b.
    static float pointToLine(glm::vec3 point, glm::vec3 a, glm::vec3 b);
    // Piecewise-linear position of `value` among ascending thresholds: 0 at or below the
    // first, 1 at or above the last, each gap an equal share in between.
    static float GetProgressByList(const std::vector<float>& list, float value);
    // Index of the last threshold not above `value`, -1 when it is below all of them.
    static int GetIndexByList(const std::vector<float>& list, float value);
    // Length fraction of the polyline's point nearest to `point` (on a segment, not only
    // at a vertex); 0 for a polyline without length.
    static float GetProgress(const std::vector<glm::vec3>& points, glm::vec3 point);
    // The values of `list` farther than `range` from every value of `other`, in order.
    static std::vector<float> ReMoveListTips(const std::vector<float>& list, const std::vector<float>& other,
                                             float range);
    // The list turned to start at `index` (wrapping, negative from the end).
    template <class T>
    static std::vector<T> ChangeList(const std::vector<T>& list, int index);
    // The list in reverse order.
    template <class T>
    static std::vector<T> ChangeList2(const std::vector<T>& list);
    // The list with the items at `a` and `b` swapped; unchanged when either is outside.
    template <class T>
    static std::vector<T> ChangeList3(const std::vector<T>& list, int a, int b);
    // Every `step`-th item from the first (a step below 1 counts as 1).
    template <class T>
    static std::vector<T> AcrossStep(const std::vector<T>& list, int step);
    // Consecutive pieces of `size` items, the last one shorter when the count does not
    // divide; a size below 1 gives no pieces and one line.
    static std::vector<std::vector<int>> SplitListInt(const std::vector<int>& list, int size);

    // ======================================================================================
    // [SECTION] random choices: the engine's shared generator; float ranges include both
    // ends, integer ranges exclude the upper end
    // ======================================================================================
    // Draws a float in 0..100 and succeeds when chance >= the draw.
    static bool RandomSucceed(float chance);
    // `target` when swing is 0, otherwise target + a float drawn in -swing..swing.
    static float RandomSwing(float target, float swing);
    // The item at an index drawn in 0..count-1; a default value for an empty list.
    template <class T>
    static T RandomItemByList(const std::vector<T>& list);
    // With count >= size, a copy in order; otherwise count distinct entries, each drawn
    // from those left, in the order drawn.
    template <class T>
    static std::vector<T> RandomListByList(const std::vector<T>& list, int count);
    // Cumulative sums divided by the total (the last is 1); all 0 when the total is 0.
    static std::vector<float> ListIntToProgress(const std::vector<int>& list);
    // Draws a float in 0..1 and returns the first index whose value exceeds it, 0 when none.
    static int RandomIndexByProgress(const std::vector<float>& list);
    // An index drawn with the given weights (0 when the weights sum to nothing).
    static int RandomIndexByWeight(const std::vector<float>& weights);
    // The same over cumulative weights (ascending, the last is the total).
    static int RandomIndexByWeight2(const std::vector<float>& cumulative);
    // A key drawn with its value as weight; a default key for an empty map.
    template <class K>
    static K RandomKeyByWeight(const std::map<K, float>& map);
    // A uniformly drawn value; a default value for an empty map.
    template <class Map>
    static typename Map::mapped_type RandomDicValue(const Map& map);
    // A new list of the same elements in a uniformly random order; the input unchanged.
    template <class T>
    static std::vector<T> RandomDisturbList(const std::vector<T>& list);

    // ======================================================================================
    // [SECTION] screen and plane geometry
    // ======================================================================================
    // Turns `item` about z to atan2(dy, dx) + 270 degrees, from its world position toward
    // `target`'s; nothing when either is absent.
    static void UILookAtTarget(Node* item, const Node* target);
    // (sin a, cos a) * force with `angle` in degrees.
    static glm::vec2 AngleForceToXY(float angle, float force);
    // `item`'s world position in `parent`'s local space; zero when either is absent.
    static glm::vec3 ToParentLocalPoint(const Node* parent, const Node* item);
    // atan2(-(b.x - a.x), -(b.y - a.y)) in degrees, in (0, 360].
    static float PostionToAngle2(glm::vec2 a, glm::vec2 b);
    // Whether segments ab and cd cross: each segment's ends lie strictly on opposite
    // sides of the other's line (touching and overlapping do not count).
    static bool IsCrossingLine(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d);
    // The same on x and z.
    static bool IsCrossingLineV3(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // Heading about the vertical axis from t1 to t2: atan2(-(dx), -(dz)) in degrees
    // (double precision), in (0, 360]; 0 when either is absent.
    static float PostionToAngle(const Node* t1, const Node* t2);
    static float PostionToAngle(glm::vec3 t1, glm::vec3 t2);
    // Whether segment a-b properly crosses segment c-d in space: coplanar, not parallel,
    // overlapping bounding boxes, and each segment's ends strictly on opposite sides of
    // the other (a touch at an end point does not count).
    static bool TryGetIntersectPoint(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // atan2(x, y) in degrees, in (0, 360].
    static float XYToAngle(glm::vec2 v);
    // -atan2(b.z - a.z, b.x - a.x) in degrees.
    static float LookAtTarget(glm::vec3 a, glm::vec3 b);
    // current - target wrapped into -180..180.
    static float DiffValue(float current, float target);
    // |DiffValue(current, target)|.
    static float AngleDifference(float current, float target);
    // Squared world distance; 0 when either is absent.
    static float Distance(const Node* a, const Node* b);
    // The present entry nearest to `t` (squared distance), none when there is none.
    static Node* NearestObject(const std::vector<Node*>& list, const Node* t);
    // Where a label over `target` goes on the 1080-wide interface: the main camera's
    // screen point scaled to 1080 units across (on a screen wider than 9:16, to the window
    // layer's units, 1920 up); far off screen (x = -/+1000000) when the target is behind
    // the camera; zero without a target or a camera.
    static glm::vec3 Pos3DToScreenPosition(const Node* target);
    // Where an object is, for motions that mix scene objects and interface elements: an
    // interface element's layout ignores its transform's world matrix, so its position is
    // its pivot on the screen in pixels (origin bottom left, z 0); any other object's is
    // its world position. Zero without an object.
    static glm::vec3 GetElementPosition(const Node* item);
    // Moves an object there: an interface element's pivot to that screen pixel (through
    // its anchored position), any other object's world position.
    static void SetElementPosition(Node* item, glm::vec3 position);
    // Where the main camera's ray through the pointer meets the plane y = `plane`; zero
    // when it runs parallel to it (or there is no camera).
    static glm::vec3 GetPlaneInteractivePoint(float plane = 0.0f);
    // Two impulses: `reference`'s forward times `forward` and its up times `up`.
    static void BodyAddForce(engine::Rigidbody* body, const Node* reference, float forward, float up);
    // (screen height / screen width) / (16 / 9): 1 on a 16:9 portrait screen.
    static float ScreenHegiht();

    // ======================================================================================
    // [SECTION] collections and callbacks
    // ======================================================================================
    // Takes or creates the key's list and appends `item` unless the list holds it.
    template <class Map, class K, class V>
    static void AddDicList(const K& key, const V& item, Map& map);
    // Removes `item` from the key's list when both are there.
    template <class Map, class K, class V>
    static void RemoveDicList(const K& key, const V& item, Map& map);
    // Calls the scheduler's callback type when it names a method with a live receiver.
    static void InvokeVoidDelegate(const engine::Delegate<>& callback) { callback(); }
    // The same for a plain callable: called when set.
    static void InvokeVoidDelegate(const VoidDelegate& callback) {
        if (callback) callback();
    }
    // Appends an item that is present (not none, not destroyed) and not yet listed.
    template <class T>
    static void AddList(std::vector<T>& list, const T& item);
    // Replaces `second` by a copy of itself with the items of `first` it lacks appended.
    template <class T>
    static void MergeList(const std::vector<T>& first, std::vector<T>& second);
    // `first` without the items of `second`.
    template <class T>
    static std::vector<T> RemoveList(const std::vector<T>& first, const std::vector<T>& second);
    // The list without `item` (every occurrence).
    template <class T>
    static std::vector<T> RemoveListTiem(const std::vector<T>& list, const T& item);
    // Whether the lists share an item.
    template <class T>
    static bool IsContainsListList(const std::vector<T>& a, const std::vector<T>& b);
    // Whether `a` holds every item of `b`.
    template <class T>
    static bool IsContainsListList2(const std::vector<T>& a, const std::vector<T>& b);
    // Text flags in a list: set (once), test, and test-then-set (true when already set).
    static void SetListFlag(std::vector<std::string>& list, const std::string& flag);
    static bool IsListFlag(const std::vector<std::string>& list, const std::string& flag);
    static bool IsSetListFlag(std::vector<std::string>& list, const std::string& flag);
    // A combined callback: named parts called in the order they were added (over a copy,
    // so a part may add or remove parts).
    struct Action {
        std::vector<std::pair<std::string, engine::Delegate<>>> parts;
        void operator()() const {
            const auto copy = parts;
            for (const auto& part : copy) part.second();
        }
        bool empty() const { return parts.empty(); }
    };
    // Adds the callback under `name` unless a part of that name is already combined.
    static void AddAction(const engine::Delegate<>& callback, const std::string& name, Action& action);
    // Removes every part equal to the callback.
    static void RemoveAction(const engine::Delegate<>& callback, Action& action);
    // Whether every entry is present.
    static bool IsTargetNotNull(std::initializer_list<engine::Ref<engine::Object>> objects);
    // Whether the object is a list of objects (an event argument list) of at least
    // `length` items.
    static bool IsObjectLength(const std::any& object, std::size_t length);
    // `current` compared with `target` by `type` (Equal is exact); false for a value
    // outside the enumeration.
    static bool HehaviorTreeCompare(CompareType type, float current, float target);

    // ======================================================================================
    // [SECTION] device state, through the platform layer (CommonFunctionDevice.cpp)
    // ======================================================================================
    // No when the network is unreachable, Wif over a local-area network, Mobile over a
    // carrier network, None otherwise.
    static EnumNetWorkState GetNetWorkState();
    // Wif or Mobile.
    static bool GetNetWorkIsOpen();
    // The battery level times 100; -100 when the device does not say.
    static float GetBatteryLevel();
    // Whether the user granted that authorisation.
    static bool GetUserAuthorization(engine::UserAuthorization kind);

private:
    // The data folder's path for a store name; false (and one line naming the caller and
    // the name) when the name would lead outside the folder.
    static bool StorePath(const char* caller, const std::string& name, std::string& path);
    // False (and one line) for a path that climbs out of its folder ("..") or holds a NUL.
    static bool PlainPath(const char* caller, const std::string& path);
    template <class T>
    static bool IsPresent(const T& item);
    // The root of the instance InstanceTemplate<T> made `item` in, remembered when the
    // component it returned sits below the root; the pool places roots, not components.
    static void RememberInstanceRoot(engine::GameObject& item, Node& root);
    // That root while it still holds `item`, otherwise `item`'s own transform.
    static Node& InstanceRootOf(engine::GameObject& item);
    // Destroys an instance the caller gets no handle to, with one error line.
    static void DiscardInstance(engine::GameObject& instance, const std::string& name, const std::type_info& type);
    static const Node* FindPreorder(const Node* object, std::string_view name);
    // The copy's counterpart of a component of the cloned object (same type, same place).
    static engine::Component* CloneComponent(engine::Component& component, Node* parent);
};

// ==========================================================================================
// [SECTION] template definitions
// ==========================================================================================

template <class T>
bool CommonFunction::IsPresent(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        return item != nullptr;
    } else if constexpr (requires { item.alive(); }) {
        return item.alive();
    } else {
        return true;
    }
}

template <class T>
T* CommonFunction::InstanceTemplate(const std::string& name, Node* parent) {
    engine::GameObject* instance = InstanceTemplate(name, parent, false);
    if (!instance) return nullptr;
    instance->SetActive(true);
    // Inactive objects are searched too: under an inactive parent the whole instance is
    // inactive in the hierarchy, and it is still the caller's.
    T* found = instance->template GetComponentInChildren<T>(true);
    if (!found) {
        DiscardInstance(*instance, name, typeid(T));
        return nullptr;
    }
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        if (&found->gameObject() != instance) RememberInstanceRoot(found->gameObject(), instance->transform());
    }
    return found;
}

template <class T>
T* CommonFunction::PushItem(const std::string& id, Node* parent, std::vector<engine::Ref<T>>& list) {
    T* item = nullptr;
    while (!list.empty() && !item) {
        item = list.front().get();  // an item destroyed meanwhile is dropped
        list.erase(list.begin());
    }
    if (item) {
        item->gameObject().SetActive(true);
    } else {
        item = InstanceTemplate<T>(id, parent);
        if (!item) return nullptr;
    }
    // The instance is placed, not the item's own object: the item may sit below the root.
    Node& root = InstanceRootOf(item->gameObject());
    if (parent && root.parent() != parent) root.SetParent(parent, false);
    root.SetLocalPosition(glm::vec3(0.0f));
    root.SetLocalScale(glm::vec3(1.0f));
    return item;
}

template <class T>
T* CommonFunction::GetItem(const std::string& name, Node* parent, std::size_t index, std::vector<engine::Ref<T>>& list) {
    if (index < list.size()) return list[index].get();
    T* item = InstanceTemplate<T>(name, parent);
    list.emplace_back(item);
    return item;
}

template <class T>
std::vector<T*> CommonFunction::GetComponentsInChildren(const Node* target) {
    std::vector<T*> out;
    if (!target) return out;
    for (Node* child : target->children()) {
        if (T* c = child->gameObject().GetComponent<T>()) out.push_back(c);
        for (T* c : GetComponentsInChildren<T>(child)) out.push_back(c);
    }
    return out;
}

template <class T>
T* CommonFunction::GetComponentInChildren(const Node* target) {
    const std::vector<T*> all = GetComponentsInChildren<T>(target);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* CommonFunction::GetComponentsByName(const Node* object, std::string_view name) {
    for (const Node* from = object; from; from = from->parent())
        if (const Node* found = FindPreorder(from, name)) return found->gameObject().GetComponent<T>();
    return nullptr;
}

template <class T>
void CommonFunction::Destory(std::vector<engine::Ref<T>>& list) {
    for (const auto& item : list)
        if (T* live = item.get()) Destroy(&live->gameObject());
    list.clear();
}

template <class T>
T CommonFunction::RandomItemByList(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

template <class T>
std::vector<T> CommonFunction::RandomListByList(const std::vector<T>& list, int count) {
    if (count >= static_cast<int>(list.size())) return list;
    std::vector<T> left = list;
    std::vector<T> out;
    for (int i = 0; i < count; ++i) {
        const int index = engine::Random::Range(0, static_cast<int>(left.size()));
        out.push_back(left[static_cast<std::size_t>(index)]);
        left.erase(left.begin() + index);
    }
    return out;
}

template <class T>
std::vector<T> CommonFunction::RandomDisturbList(const std::vector<T>& list) {
    std::vector<T> left = list;
    std::vector<T> out;
    out.reserve(left.size());
    while (!left.empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(left.size()));
        out.push_back(left[static_cast<std::size_t>(index)]);
        left.erase(left.begin() + index);
    }
    return out;
}

template <class K>
K CommonFunction::RandomKeyByWeight(const std::map<K, float>& map) {
    std::vector<float> weights;
    for (const auto& entry : map) weights.push_back(entry.second);
    if (weights.empty()) return K{};
    auto it = map.begin();
    std::advance(it, RandomIndexByWeight(weights));
    return it->first;
}

template <class Map>
typename Map::mapped_type CommonFunction::RandomDicValue(const Map& map) {
    if (map.empty()) return typename Map::mapped_type{};
    auto it = map.begin();
    std::advance(it, engine::Random::Range(0, static_cast<int>(map.size())));
    return it->second;
}

template <class Map, class K, class V>
void CommonFunction::AddDicList(const K& key, const V& item, Map& map) {
    auto& list = map[key];
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class Map, class K, class V>
void CommonFunction::RemoveDicList(const K& key, const V& item, Map& map) {
    auto it = map.find(key);
    if (it == map.end()) return;
    auto& list = it->second;
    if (auto at = std::find(list.begin(), list.end(), item); at != list.end()) list.erase(at);
}

template <class T>
void CommonFunction::AddList(std::vector<T>& list, const T& item) {
    if (IsPresent(item) && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void CommonFunction::MergeList(const std::vector<T>& first, std::vector<T>& second) {
    std::vector<T> merged = second;
    for (const T& item : first)
        if (std::find(merged.begin(), merged.end(), item) == merged.end()) merged.push_back(item);
    second = std::move(merged);
}

template <class T>
std::vector<T> CommonFunction::RemoveList(const std::vector<T>& first, const std::vector<T>& second) {
    std::vector<T> out;
    for (const T& item : first)
        if (std::find(second.begin(), second.end(), item) == second.end()) out.push_back(item);
    return out;
}

template <class T>
std::vector<T> CommonFunction::RemoveListTiem(const std::vector<T>& list, const T& item) {
    std::vector<T> out;
    for (const T& entry : list)
        if (!(entry == item)) out.push_back(entry);
    return out;
}

template <class T>
bool CommonFunction::IsContainsListList(const std::vector<T>& a, const std::vector<T>& b) {
    for (const T& item : a)
        if (std::find(b.begin(), b.end(), item) != b.end()) return true;
    return false;
}

template <class T>
bool CommonFunction::IsContainsListList2(const std::vector<T>& a, const std::vector<T>& b) {
    for (const T& item : b)
        if (std::find(a.begin(), a.end(), item) == a.end()) return false;
    return true;
}

template <class T>
T* CommonFunction::InstanceTemplateCache(const std::string& name, Node* parent, bool& isCacheTemplate) {
    if (auto it = InstanceCache.find(name); it != InstanceCache.end()) {
        if (T* cached = dynamic_cast<T*>(it->second.get())) {
            engine::GameObject& object = cached->gameObject();
            object.SetActive(false);
            object.SetActive(true);
            object.transform().SetAsLastSibling();
            isCacheTemplate = true;
            return cached;
        }
    }
    isCacheTemplate = false;
    T* made = InstanceTemplate<T>(name, parent);
    if (made) InstanceCache[name] = engine::Ref<engine::Component>(made);
    else InstanceCache.erase(name);
    return made;
}

template <class T>
    requires std::is_base_of_v<engine::Component, T>
T* CommonFunction::CloneSceneObject(T* component, Node* parent) {
    if (!component) return nullptr;
    return static_cast<T*>(CloneComponent(*component, parent));
}

template <class T>
std::vector<T> CommonFunction::ChangeList(const std::vector<T>& list, int index) {
    if (list.empty()) return {};
    const int n = static_cast<int>(list.size());
    const int start = ((index % n) + n) % n;
    std::vector<T> out(list.begin() + start, list.end());
    out.insert(out.end(), list.begin(), list.begin() + start);
    return out;
}

template <class T>
std::vector<T> CommonFunction::ChangeList2(const std::vector<T>& list) {
    return std::vector<T>(list.rbegin(), list.rend());
}

template <class T>
std::vector<T> CommonFunction::ChangeList3(const std::vector<T>& list, int a, int b) {
    std::vector<T> out = list;
    const int n = static_cast<int>(list.size());
    if (a >= 0 && b >= 0 && a < n && b < n) std::swap(out[static_cast<std::size_t>(a)], out[static_cast<std::size_t>(b)]);
    return out;
}

template <class T>
std::vector<T> CommonFunction::AcrossStep(const std::vector<T>& list, int step) {
    const std::size_t stride = step < 1 ? 1 : static_cast<std::size_t>(step);
    std::vector<T> out;
    for (std::size_t i = 0; i < list.size(); i += stride) out.push_back(list[i]);
    return out;
}
