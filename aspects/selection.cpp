// Aspect groups, the aspect mask and the "By Planet" point mask.
#include <array>

#include "aspects.h"
#include "textio.h"

namespace hs {
namespace {

// Index 0 unused. Masks: "-" marks a kind in force, anything else does not.
constexpr std::array<AspectGroup, kAspectGroups + 1> kGroups{{
    {"", "", ""},
    {"All Aspects", "ALL ASPECTS", "--------------"},
    {"Major & Minor", "MAJOR & MINOR", "--3-5-7-9--2--"},
    {"Basic Aspects", "BASIC ASPECTS", "-2345-7-9-12--"},
    {"Major Five", "MAJOR ASPECTS", "-2345-7-9-123-"},
    {"Hard Aspects", "HARD ASPECTS", "-23-567-90-23-"},
    {"Major Hard", "MAJOR HARD", "-234567-90123-"},
    {"Soft Aspects", "SOFT ASPECTS", "1-345-789-1234"},
    {"Major Soft", "MAJOR SOFT", "12345-789-1234"},
    {"Minor Aspects", "MINOR ASPECTS", "1-3-567890-2-4"},
    {"Esoteric", "ESOTERIC", "12-4-6-8-01-34"},
    {"Quintile Type", "QUINTILE-T", "12-456-8901-34"},
    {"Septile Type", "SEPTILE-T", "1234-678-01234"},
}};

constexpr std::array<std::string_view, kAspectKinds + 1> kKindNames{
    "",        "Conjunction", "Semi-Sextile",   "Semi-Quintile", "Semi-Square", "Septile",  "Sextile",
    "Quintile", "Square",     "Bi-Septile",     "Trine",         "Sesquiquadrate", "Bi-Quintile",
    "Quincunx", "Opposition"};

// The one-kind mask: every kind out of force but the chosen one.
constexpr std::string_view kSpecificBase = "12345678901234";

// Any mode other than 1 is measured as kinds, so callers settle the mode first.
int LastIndex(int mode) { return mode == 1 ? kAspectGroups : kAspectKinds; }

}  // namespace

// An index out of range falls back to group 1, so the reference is valid for every argument.
const AspectGroup& AspectGroupInfo(int index) noexcept {
  if (index < 1 || index > kAspectGroups) index = 1;
  return kGroups[index];
}

std::string AspectGroupMenuText(int index) {
  return PadRight(AspectGroupInfo(index).menuText, kMaskLength);
}

std::string_view AspectKindName(int kind) noexcept {
  return kind >= 1 && kind <= kAspectKinds ? kKindNames[static_cast<size_t>(kind)] : std::string_view{};
}

// Kinds count from 1 and mask characters from 0. A kind beyond the end of a short or empty mask is
// simply not in force.
bool KindInForce(std::string_view mask, int kind) noexcept {
  return kind >= 1 && kind <= static_cast<int>(mask.size()) && mask[kind - 1] == kInForce;
}

// A mode other than 1 or 2 changes nothing. The titles are rebuilt before the index is checked, so
// a bad index leaves the new mode's titles beside the old AspectMask.
void BuildAspectMask(AspectSelection& sel, const SharedTables& /*tables*/) {
  if (sel.selectionMode != 1 && sel.selectionMode != 2) return;
  // There are fewer groups than kinds; without the clearing, titles 13 and 14 would survive a
  // switch from kinds to groups.
  for (auto& t : sel.titles) t.clear();
  const bool groups = sel.selectionMode == 1;
  for (int i = 1; i <= LastIndex(sel.selectionMode); ++i)
    sel.titles[i] = std::string(groups ? kGroups[i].title : kKindNames[static_cast<size_t>(i)]);
  const int index = sel.selectionIndex;
  if (index < 1 || index > LastIndex(sel.selectionMode)) return;
  if (groups) {
    sel.AspectMask = std::string(kGroups[index].mask);
  } else {
    sel.AspectMask = std::string(kSpecificBase);
    // Kind 3 gives "12-45678901234".
    sel.AspectMask[index - 1] = kInForce;
  }
}

// The limit is kAspectKinds in both modes; for groups, 13 and 14 return the titles BuildAspectMask
// left empty.
std::string SelectionTitle(const AspectSelection& sel) {
  const int i = sel.selectionIndex;
  if (i < 1 || i > kAspectKinds) return {};
  return sel.titles[i];
}

// Groups and kinds form one ring of 26 stops, groups 1 to 12 and then kinds 1 to 14, walked either
// way. The mask and titles are rebuilt after each step.
void StepSelection(AspectSelection& sel, int direction, const SharedTables& tables) {
  if (direction == 0) return;
  // An unknown mode is read as groups, and the index is clamped before the step: group 20 going
  // forward counts as 12 and moves on to kind 1.
  int mode = sel.selectionMode == 2 ? 2 : 1;
  int index = sel.selectionIndex;
  if (index < 1) index = 1;
  if (index > LastIndex(mode)) index = LastIndex(mode);
  if (direction > 0) {
    if (index < LastIndex(mode)) {
      ++index;
    } else {
      mode = 3 - mode;  // group 12 -> kind 1, kind 14 -> group 1
      index = 1;
    }
  } else {
    if (index > 1) {
      --index;
    } else {
      mode = 3 - mode;  // group 1 -> kind 14, kind 1 -> group 12
      // The mode must be switched first, since LastIndex has to give the end of the list being
      // entered.
      index = LastIndex(mode);
    }
  }
  sel.selectionMode = mode;
  sel.selectionIndex = index;
  BuildAspectMask(sel, tables);
}

// A group out of range is ignored, leaving the mode, index and mask as they were.
void SelectGroup(AspectSelection& sel, int group, const SharedTables& tables) {
  if (group < 1 || group > kAspectGroups) return;
  sel.selectionMode = 1;
  sel.selectionIndex = group;
  BuildAspectMask(sel, tables);
}

void SelectKind(AspectSelection& sel, int kind, const SharedTables& tables) {
  if (kind < 1 || kind > kAspectKinds) return;
  sel.selectionMode = 2;
  sel.selectionIndex = kind;
  BuildAspectMask(sel, tables);
}

// A point outside 1..kPointMaskLength returns the base text with no mark added.
std::string PointMask(int point) {
  std::string mask(kPointMaskBase);
  if (point >= 1 && point <= kPointMaskLength) mask[point - 1] = kInForce;
  return mask;
}

// Reads back what PointMask wrote: the position of the first mark, counted from 1, or 0 when there
// is none.
int SelectedPoint(std::string_view pointMask) noexcept {
  const size_t p = pointMask.find(kInForce);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string StepPointMask(std::string_view pointMask, int direction, int ASMC) {
  if (direction == 0) return std::string(pointMask);
  // Points 11 to 13 are reachable only when ASMC is 1.
  const int last = ASMC == 1 ? 13 : 10;
  int point = SelectedPoint(pointMask);
  if (direction > 0) {
    // No selection (0) starts at point 1, and so does a point at or past the last: with last 10, a
    // mask marking 12 steps to 1.
    point = (point < 1 || point >= last) ? 1 : point + 1;
  } else {
    // Going back, 0 and 1 wrap to the last point, and a point left beyond the range lands there
    // too: with last 10, both 11 and 13 give 10.
    point = (point <= 1 || point > last + 1) ? last : point - 1;
  }
  return PointMask(point);
}

}  // namespace hs
