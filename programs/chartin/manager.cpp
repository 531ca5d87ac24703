/*
 * Runs the chart manager's screens: the list page, the chart form, the time steps and a page of
 * plain lines. RunChartManager loops over reading the list file, drawing the page, waiting for
 * input and running one command. The commands share ChartinState, which holds the list, the page
 * and the message, and get the lines just read in a PageContext; they change these in memory and
 * then save the whole list. RunForm keeps its own Form, in which UpdateZone works out the zone
 * again after changes. A chart is handed back once MakeCurrentChart has succeeded.
 */
#include "chartin.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

#include "batch.h"
#include "chart_list.h"
#include "chart_modes.h"
#include "directory.h"
#include "entry.h"
#include "exchange.h"
#include "text437.h"
#include "textio.h"
#include "zone.h"

namespace hs::chartin {

namespace {

// ListMenu and the SetMenuPosition calls must use the same number, as it ties the highlighted row
// to this menu.
constexpr int kListMenu = 10;
constexpr uint32_t kDoubleClickTicks = 9;  // half a second
constexpr int kPageSize = 20;
constexpr int kMessageRow = 29, kHintRow = 30;
constexpr int kBackdrop = 1, kBand = 4, kFieldFill = 0, kCurrentFill = 4;

// Text rows count from 1 and are 16 pixels high, so row 29 starts at y 448.
int RowY(int row) { return 16 * (row - 1); }
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
std::string ListPath(const ChartinState& s, int list) { return InFolder(s.dir, ListFileName(list)); }

void DrawBackdrop(ScreenLayer& screen, const std::string& title) {
  PointerHidden hidden(screen);
  screen.FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, kBackdrop);
  screen.FillBox(0, 0, kScreenWidth - 1, 31, kBand);
  screen.DrawText(8, 2, title, 15);
}

void ShowRow(ScreenLayer& screen, int row, std::string_view text, int colour, int background = kBackdrop) {
  PointerHidden hidden(screen);
  // Padding to the full width wipes out whatever longer text stood in the row before.
  screen.DrawTextOnBackground(RowY(row), 1, PadRight(text, kTextCols), colour, background);
}

void ShowMessage(ScreenLayer& screen, std::string_view text) { ShowRow(screen, kMessageRow, " " + std::string(text), 14); }

// A line typed at the message row after `label`; nullopt on Escape.
std::optional<std::string> Prompt(ScreenLayer& screen, ChartinState& s, const std::string& label, int maxLength,
                                  std::string text = "") {
  ShowMessage(screen, label);
  // The label is drawn after one blank, so a label of 20 characters fills columns 2 to 21 and the
  // field starts at 23, with a blank between them.
  const int col = static_cast<int>(label.size()) + 3;
  const EditResult r = EditField(screen, s.menus, text, maxLength, RowY(kMessageRow), col, 256 * kCurrentFill + 15);
  ShowMessage(screen, "");
  // Escape gives nullopt, while Enter on an empty field gives an empty string; callers that need a
  // text must test for both.
  if (r.outcome == MenuOutcome::kCancelled) return std::nullopt;
  return Trim(text);
}

// The next key typed (the menus' wait for a key would also take a click).
std::string NextKey(ScreenLayer& screen) {
  for (;;) {
    std::string key = screen.ReadKey();
    if (!key.empty()) return key;
    screen.Idle();
  }
}

// The next key, or a fresh press of the left button (a held button from
// before counts once).
struct Input {
  KeyInput key;
  bool click = false;
  int row = 0, col = 0;  // the text cell clicked
};
Input NextInput(ScreenLayer& screen, MenuState& menus) {
  for (;;) {
    const std::string key = screen.ReadKey();
    if (!key.empty()) return Input{MapKey(key)};
    const MouseInfo m = screen.MouseState();
    const bool pressed = (m.buttons & 1) && !(menus.mouseButtons & 1);
    // Stored on every poll, releases included; without that a second press would look like the
    // first one still held.
    menus.mouseButtons = m.buttons;
    // Cells are 8 by 16 pixels and count from 1: x 200, y 48 is row 4, column 26.
    if (pressed) return Input{{}, true, m.y / 16 + 1, m.x / 8 + 1};
    screen.Idle();
  }
}

bool Confirm(ScreenLayer& screen, const std::string& question) {
  ShowMessage(screen, question + " (Y/N)");
  const std::string k = NextKey(screen);
  ShowMessage(screen, "");
  // Every other key, Escape included, counts as no.
  return k == "y" || k == "Y";
}

std::optional<int> AskList(ScreenLayer& screen, ChartinState& s, const std::string& label) {
  const auto typed = Prompt(screen, s, label + " (1-100):", 4);
  if (!typed) return std::nullopt;
  const auto n = CheckListNumber(*typed);
  // A wrong number leaves a message and Escape leaves none, but both return nullopt, so callers
  // simply give up.
  if (!n) s.message = "A list from 1 to 100; 91 is the recent-charts list.";
  return n;
}

// ------------------------------------------------------------ the form

struct FormField {
  const char* label;
  int item;
  int width;
};
// The order here is the order on the screen and of the Enter key. kTimeField, kPlaceField and
// kZoneField are positions in this table, not item numbers (TIME is position 5 but item 6), and
// must follow any change of the order.
constexpr FormField kFormFields[] = {
    {"FIRST NAME", 1, 15}, {"LAST NAME", 2, 15}, {"YEAR", 3, 4},      {"MONTH", 4, 2},     {"DAY", 5, 2},
    {"TIME", 6, 5},        {"AM/PM", 7, 2},      {"PLACE", 8, 15},    {"REGION", 9, 15},   {"COUNTRY", 10, 15},
    {"LATITUDE", 11, 6},   {"LONGITUDE", 12, 7}, {"ZONE", 13, 5},
};
constexpr int kFieldCount = static_cast<int>(std::size(kFormFields));
constexpr int kTimeField = 5, kPlaceField = 7, kZoneField = 12;
// The 13 fields fill rows 4 to 16, the zone has rows 18 to 20, and the atlas list has its heading
// in row 21 and 7 places in rows 22 to 28, just above the message row. One more field or match has
// to fit into this plan.
constexpr int kFirstFieldRow = 4, kZoneRow = 18, kFirstMatchRow = 21, kMatches = 7;
constexpr int kMatchCol = 26, kMatchWidth = 54;  // the atlas list, below the fields

// Where the zone of the form comes from.
enum class ZoneFrom {
  kNone,    // not chosen yet: an atlas place, the nearest place (F6) or a typed zone gives it
  kAtlas,   // the atlas place's zone of the birth moment, found again on every change
  kTyped,   // typed by the user: kept
  kStored,  // as the chart was stored, not the atlas's for its moment: kept
};

struct Form {
  ChartRecord items;           // list-file form as typed
  // A position in kFormFields, not an index into items.
  int current = 0;             // field index
  bool fresh = true;           // the field's text was filled in: a typed character replaces it
  std::string timeZone;        // IANA name of the place's zone
  ZoneFrom zoneFrom = ZoneFrom::kNone;
  bool ownMeanTime = false;    // F5: the place's own mean time instead of another city's
  BirthZone birth;             // the zone of the birth moment as last found
  bool zoneOpen = false;       // a spring gap or autumn overlap waits for a choice
  std::vector<Place> matches;
  int match = -1;              // the match highlighted; -1 the field has the keys
  bool notInAtlas = false;     // the place typed is no name of the atlas
  std::optional<NearPlace> nearest;  // offered for typed coordinates (F6)
  // zoneLine may hold a line break; its second part then takes the row where zoneNote would be
  // drawn.
  std::string zoneLine, zoneNote, message;
  // The zone as the field being edited found it: a change is said against
  // it, not against what a half-typed year gave on the way.
  std::string zoneAtFieldStart;
  // True while zoneNote is the message of a changed zone. UpdateZone may withdraw that message
  // when the zone goes back to what it was, but leaves other notes alone.
  bool zoneNoteIsChange = false;
  // The side of a clock change chosen with F3 (1) or F4 (2), kept while
  // the moment, place and zone name it was chosen for stay as they are.
  int zoneChoice = 0;
  std::string zoneChoiceFor;
};

// What a choice of F3 or F4 was made for.
std::string ZoneChoiceKey(const Form& f) {
  std::string key = f.timeZone;
  // Items 3 to 7 are the date and time, and 12 is the longitude. Trimming and upper case keep a
  // choice alive when the same value is typed again with other spacing or case.
  for (int item : {3, 4, 5, 6, 7, 12}) key += "|" + ToUpper(Trim(f.items[item]));
  return key;
}

const Atlas* AtlasOf(ChartinState& s) {
  // Opened at the first need and kept in the state. The result can still be null, so callers test
  // it, and the next call then tries again.
  if (!s.atlas) s.atlas = Atlas::Installed(s.dir);
  return s.atlas;
}

std::optional<CivilMoment> MomentOf(const ChartRecord& r) {
  const auto y = DigitsField(Trim(r[3]), 4), mo = DigitsField(Trim(r[4]), 2), d = DigitsField(Trim(r[5]), 2);
  const auto clock = ClockOf(r[6], r[7]);
  // A half-typed date or time is normal while the form is being filled in, so it gives nullopt and
  // no error.
  if (!y || !mo || !d || !clock) return std::nullopt;
  // The minutes stand at offset 3 of the clock text: "11:30" gives "30".
  return CivilMoment{static_cast<int>(*y), static_cast<int>(*mo), static_cast<int>(*d), Hour24(clock->time, clock->amPm),
                     static_cast<int>(DigitsField(clock->time.substr(3, 2), 2).value_or(0))};
}

// The zone of a chart's birth moment and place in IANA zone `tz`: the zone
// item (empty when it cannot be had or waits for a choice) and the line
// that says what it is.
struct ZoneFound {
  std::string text, line;
  bool open = false;
  BirthZone birth;
};
ZoneFound AtlasZoneOf(const ChartRecord& items, const std::string& tz, bool ownMeanTime) {
  // Reads the items without changing any form, so TakeStoredZone and RunTimeSteps can try it with
  // both values of ownMeanTime and compare the texts.
  ZoneFound z;
  const auto m = MomentOf(items);
  const auto longitude = LongitudeOf(Trim(items[12]));
  if (!m || !longitude) {
    z.line = tz + ": the date, time and longitude give the zone";
    return z;
  }
  z.birth = ZoneOfBirth(tz, m->year, m->month, m->day, m->hour, m->minute, *longitude);
  const BirthZone& b = z.birth;
  const std::string place = Trim(items[8]).empty() ? "THE PLACE" : Trim(items[8]);
  switch (b.moment.kind) {
    case MomentKind::kUnique:
      // The place's own mean time is used in two cases: when the zone result itself says so,
      // whatever the user chose, or when the legal clock is a named mean time and F5 has switched
      // away from it.
      if (b.ownMeanTime || (b.namedMeanTime && ownMeanTime)) {
        z.text = ZoneText(b.own.offsetSeconds);
        z.line = MeanTimeDescription(b.own, place);
        if (b.namedMeanTime) z.line += "   F5: " + b.moment.first.abbreviation + ", the legal clock";
      } else {
        z.text = ZoneText(b.moment.first.offsetSeconds);
        z.line = ZoneDescription(b.moment.first) + " (" + tz + ")";
        // F5 is offered under the same condition that RunForm tests before it acts on the key.
        if (b.namedMeanTime) z.line += "   F5: LMT of " + place;
      }
      break;
    case MomentKind::kSkipped:
    case MomentKind::kRepeated:
      // The text stays empty here. The zone item is therefore blank and F10 refuses to store until
      // F3 or F4 has settled which side is meant.
      z.open = true;
      // The line break puts the two choices on the second row of the zone lines, where DrawForm
      // splits the text.
      z.line = TwoDigits(m->hour) + ":" + TwoDigits(m->minute) +
               (b.moment.kind == MomentKind::kSkipped ? " does not exist that day (the clocks go forward)."
                                                       : " happens twice that day (the clocks go back).") +
               " Choose:\nF3 " + ZoneDescription(b.moment.first) + "   F4 " + ZoneDescription(b.moment.second);
      break;
    case MomentKind::kNoZone: z.line = tz + " is not in the time-zone database: type the zone"; break;
  }
  return z;
}

// The zone line and the zone item from where the zone comes from.
void UpdateZone(ChartinState& s, Form& f) {
  // Both answers belong to the moment and place as they were before. They are cleared first and
  // set again below if they still hold, or F3, F4 and F6 would act on old data.
  f.zoneOpen = false;
  f.nearest.reset();
  const std::string before = Trim(f.items[13]);
  switch (f.zoneFrom) {
    // A typed or stored zone leaves item 13 untouched; the atlas is asked just to mention a
    // different result.
    case ZoneFrom::kTyped:
    case ZoneFrom::kStored: {
      f.zoneLine = std::string(f.zoneFrom == ZoneFrom::kTyped ? "Zone typed: " : "Zone as stored: ") +
                   ZoneItemDescription(before) + ", kept";
      if (!f.timeZone.empty()) {
        const ZoneFound z = AtlasZoneOf(f.items, f.timeZone, f.ownMeanTime);
        // Says nothing when the atlas has no definite zone, as with a half-typed date or a time in
        // a clock change.
        if (!z.text.empty() && z.text != before) f.zoneLine += " (the atlas gives " + ZoneItemDescription(z.text) + ")";
      } else if (f.zoneFrom == ZoneFrom::kStored) {
        f.zoneLine += " (the place is not in the atlas)";
      }
      return;
    }
    case ZoneFrom::kNone: {
      f.zoneLine.clear();
      if (f.notInAtlas) f.zoneLine = "\"" + Trim(f.items[8]) + "\" is not in the atlas: type its latitude and longitude.";
      const auto lat = LatitudeOf(Trim(f.items[11])), lon = LongitudeOf(Trim(f.items[12]));
      // The atlas is needed here once both coordinates can be read. The place found is an offer
      // and changes no item until F6 is pressed.
      const Atlas* atlas = lat && lon ? AtlasOf(s) : nullptr;
      if (atlas) f.nearest = atlas->Nearest(*lat, *lon);
      if (f.nearest) {
        char km[32];
        std::snprintf(km, sizeof km, "%.0f km", f.nearest->kilometres);
        f.zoneLine += std::string(f.zoneLine.empty() ? "" : "\n") + "F6: zone of the nearest atlas place, " + km +
                      ": " + Utf8ToCp437(PlaceLine(f.nearest->place));
      }
      return;
    }
    case ZoneFrom::kAtlas: break;
  }
  ZoneFound z = AtlasZoneOf(f.items, f.timeZone, f.ownMeanTime);
  // Moving between fields comes through here again. Without this step each move would reopen a
  // question that F3 or F4 has already answered. The key no longer matches after a change of date,
  // time, longitude or zone name, and then the question is asked anew.
  if (z.open && f.zoneChoice != 0 && f.zoneChoiceFor == ZoneChoiceKey(f)) {
    const ZoneReading& r = f.zoneChoice == 1 ? z.birth.moment.first : z.birth.moment.second;
    z.open = false;
    z.text = ZoneText(r.offsetSeconds);
    z.line = "Chosen: " + ZoneDescription(r) + " (" + f.timeZone + ")";
  }
  // Kept for RunForm, where F3 and F4 take their offsets from it and F5 asks whether there is a
  // named mean time.
  f.birth = z.birth;
  f.zoneOpen = z.open;
  f.zoneLine = z.line;
  // This also empties the item when no zone was found, so that the zone of an earlier moment
  // cannot stay beside a new one.
  f.items[13] = z.text;
  // Typing the year 1985 passes through 1, 19 and 198, each of which may give another zone.
  // Comparing with the zone at the start of the field reports the one change that matters. When no
  // start is known, the item as it was on entry stands in for it.
  const std::string& start = f.zoneAtFieldStart.empty() ? before : f.zoneAtFieldStart;
  if (!start.empty() && !z.text.empty() && start != z.text) {
    f.zoneNote = "Zone changed from " + ZoneItemDescription(start) + " to " + ZoneItemDescription(z.text) +
                 " for this moment and place.";
    f.zoneNoteIsChange = true;
  } else if (f.zoneNoteIsChange && start == z.text) {
    // The zone is again what it was when the field was entered, so the message of a change no
    // longer holds.
    f.zoneNote.clear();
    f.zoneNoteIsChange = false;
    f.zoneNoteIsChange = false;
  }
}

void ChooseMatch(ChartinState& s, Form& f, const Place& p) {
  const PlaceTexts t = PlaceTextsOf(p);
  f.items[8] = t.town;
  f.items[9] = t.region;
  f.items[10] = t.country;
  f.items[11] = LatitudeText(p.latitude);
  f.items[12] = LongitudeText(p.longitude);
  f.timeZone = p.timeZone;
  // Set together with timeZone and before UpdateZone, which branches on it. This also ends a typed
  // or stored zone, since the user has now picked a place.
  f.zoneFrom = ZoneFrom::kAtlas;
  f.ownMeanTime = false;
  f.notInAtlas = false;
  f.message.clear();
  // Warns when a full name does not fit the 15 columns that PlaceTextsOf cuts to. The United
  // States is passed over, as it is stored as "USA" and not as a cut name.
  for (const std::string& full : {p.name, p.country})
    if (Utf8ToCp437(full).size() > 15 && !(full == p.country && p.countryCode == "US"))
      f.message = "Cut to 15 columns: " + UpperCp437(Utf8ToCp437(full));
  // The callers pass a reference into f.matches, so p is gone after this line. Whatever is needed
  // from it must be copied before.
  f.matches.clear();
  f.match = -1;
  f.current = kZoneField;
  f.fresh = true;
  // Emptied so that UpdateZone compares with the zone item as it stands now; the result then
  // becomes the starting point for the zone field.
  f.zoneAtFieldStart.clear();
  UpdateZone(s, f);
  f.zoneAtFieldStart = Trim(f.items[13]);
}

// A stored chart opened in the form: its zone came from the atlas when the
// atlas gives that zone for its place and moment; then a change of date,
// time or place finds the zone again. Otherwise it is kept.
void TakeStoredZone(ChartinState& s, Form& f) {
  const std::string stored = Trim(f.items[13]);
  // A new chart has no zone yet and stays at kNone.
  if (stored.empty()) return;
  // The stored zone is kept unless the test below shows that the atlas gives the same one.
  f.zoneFrom = ZoneFrom::kStored;
  const auto lat = LatitudeOf(Trim(f.items[11])), lon = LongitudeOf(Trim(f.items[12]));
  // The name and both coordinates are required, since a name alone can belong to several towns.
  const Atlas* atlas = lat && lon && !Trim(f.items[8]).empty() ? AtlasOf(s) : nullptr;
  const auto place = atlas ? atlas->FindNear(FoldedCp437(Trim(f.items[8])), *lat, *lon, 25) : std::nullopt;
  if (place) {
    f.timeZone = place->timeZone;
    // The legal clock is tried first and then the place's own mean time, and the one that gives
    // the stored text also decides how F5 stands. A birth within a clock change gives an empty
    // text, which cannot equal the stored zone, so the side chosen at that time is kept.
    for (bool own : {false, true})
      if (AtlasZoneOf(f.items, f.timeZone, own).text == stored) {
        f.zoneFrom = ZoneFrom::kAtlas;
        f.ownMeanTime = own;
        break;
      }
  }
  UpdateZone(s, f);
}

void DrawForm(ScreenLayer& screen, const Form& f, const std::string& title) {
  DrawBackdrop(screen, title);
  PointerHidden hidden(screen);
  for (int i = 0; i < kFieldCount; ++i) {
    const FormField& field = kFormFields[i];
    const int y = RowY(kFirstFieldRow + i);
    screen.DrawText(y, 3, field.label, 14);
    // The extra cell leaves a blank after a text of full width. The field loses its highlight
    // while the atlas list has the keys.
    screen.DrawTextOnBackground(y, 16, PadRight(f.items[field.item], static_cast<size_t>(field.width) + 1), 15,
                                i == f.current && f.match < 0 ? kCurrentFill : kFieldFill);
  }
  screen.DrawText(RowY(kZoneRow), 3, "ZONE OF THE BIRTH MOMENT", 14);
  const size_t cut = f.zoneLine.find('\n');
  // Without a line break cut is npos, the largest size_t, so min leaves 76. From column 3 that
  // ends at column 78.
  screen.DrawText(RowY(kZoneRow + 1), 3, f.zoneLine.substr(0, std::min<size_t>(cut, 76)), f.zoneOpen ? 12 : 15);
  if (cut != std::string::npos) screen.DrawText(RowY(kZoneRow + 2), 3, f.zoneLine.substr(cut + 1, 76), f.zoneOpen ? 12 : 15);
  else if (!f.zoneNote.empty()) screen.DrawText(RowY(kZoneRow + 2), 3, f.zoneNote.substr(0, 76), 14);
  if (!f.matches.empty()) {
    screen.DrawText(RowY(kFirstMatchRow), kMatchCol, "ATLAS", 14);
    for (int k = 0; k < static_cast<int>(f.matches.size()); ++k) {
      const std::string text = Utf8ToCp437(PlaceLine(f.matches[static_cast<size_t>(k)]));
      screen.DrawTextOnBackground(RowY(kFirstMatchRow + 1 + k), kMatchCol, PadRight(text.substr(0, kMatchWidth), kMatchWidth), 15,
                                  k == f.match ? kCurrentFill : kFieldFill);
    }
  } else if (f.notInAtlas) {
    screen.DrawText(RowY(kFirstMatchRow), kMatchCol, "ATLAS", 14);
    screen.DrawText(RowY(kFirstMatchRow + 1), kMatchCol, "not in the atlas", 15);
  }
  screen.DrawTextOnBackground(RowY(kMessageRow), 1, PadRight(" " + f.message, kTextCols), 14, kBackdrop);
  const char* hint = f.match >= 0 ? " UP/DOWN places  ENTER take the place  ESC back to the field"
                     : f.current == kPlaceField
                         ? " Type a place, DOWN to its list   ENTER next field  F10 store  ESC cancel"
                         : " ENTER/UP/DOWN fields  F3/F4 zone choice  F5 mean time  F6 nearest  F10 store";
  screen.DrawTextOnBackground(RowY(kHintRow), 1, PadRight(hint, kTextCols), 15, kBand);
}

void FieldChanged(ChartinState& s, Form& f) {
  const int item = kFormFields[f.current].item;
  if (item == 8) {
    // Any edit of the place breaks its link to the atlas zone, even when the user is correcting a
    // single letter.
    f.timeZone.clear();
    // A typed zone is not in this test, so it survives a change of place.
    if (f.zoneFrom == ZoneFrom::kAtlas || f.zoneFrom == ZoneFrom::kStored) {
      // The zone went with the place it was found for.
      f.zoneFrom = ZoneFrom::kNone;
      f.items[13].clear();
      f.zoneNote = "The zone went with the place: take a place of the atlas, F6, or type the zone.";
      f.zoneNoteIsChange = false;
    }
    const std::string key = SearchKey(FoldedCp437(f.items[8]));
    f.matches.clear();
    f.notInAtlas = false;
    // A shorter key starts no search, and the place is then not reported as missing from the atlas
    // either.
    if (key.size() >= 2) {
      if (const Atlas* atlas = AtlasOf(s)) {
        f.matches = atlas->Search(key, kMatches);
        f.notInAtlas = f.matches.empty();
      } else {
        f.message = Atlas::AtlasProblem();
      }
    }
  }
  if (item == 13) {
    // From the first edit of the zone field on, UpdateZone keeps what the user typed and no longer
    // replaces it.
    f.zoneFrom = ZoneFrom::kTyped;
    f.zoneNote.clear();
  }
  // Items 3 to 7 are the year to AM/PM; typing there closes an atlas list that is still open.
  if (item >= 3 && item <= 7) f.matches.clear();
  // Comes last because the branches above decide zoneFrom and timeZone, which it works from.
  UpdateZone(s, f);
}

// Leaving the time field: a 24-hour time sets AM/PM.
void LeaveField(ChartinState& s, Form& f) {
  if (f.current != kTimeField) return;
  // The hour is the part before the colon or point: "14:30" and "14.30" both give 14. A text
  // without either is taken whole.
  const auto h = DigitsField(Trim(f.items[6]).substr(0, Trim(f.items[6]).find_first_of(":.")), 2);
  // An hour below 13 with AM or PM filled in is already complete. With AM/PM empty it goes on and
  // is read as a 24-hour time.
  if (!h || (*h < 13 && !Trim(f.items[7]).empty())) return;
  // From 13 on, the AM or PM typed is ignored, because the hour alone settles it: "14:30" with AM
  // beside it is read as 14:30.
  if (const auto c = ClockOf(f.items[6], *h >= 13 ? "" : f.items[7])) {
    f.items[6] = c->time;
    f.items[7] = c->amPm;
    UpdateZone(s, f);
  }
}

void MoveTo(ChartinState& s, Form& f, int field) {
  // Must come before current changes, because LeaveField looks at the field being left.
  LeaveField(s, f);
  // Wraps around at both ends: up from field 0 gives (-1 + 13) % 13 = 12, and down from field 12
  // gives 26 % 13 = 0.
  f.current = (field + kFieldCount) % kFieldCount;
  f.fresh = true;
  f.match = -1;
  UpdateZone(s, f);
  // Taken after UpdateZone, so that edits in the new field are compared with a zone that is up to
  // date.
  f.zoneAtFieldStart = Trim(f.items[13]);
}

// A click on a field makes it current; on a place of the atlas list, takes it.
void ClickForm(ChartinState& s, Form& f, int row, int col) {
  const int field = row - kFirstFieldRow;
  // The first place stands one row below the heading: row 22 gives 22 - 21 - 1 = 0.
  const int match = row - kFirstMatchRow - 1;
  if (field >= 0 && field < kFieldCount && col >= 3 && col < 40) {
    MoveTo(s, f, field);
  } else if (match >= 0 && match < static_cast<int>(f.matches.size()) && col >= kMatchCol) {
    ChooseMatch(s, f, f.matches[static_cast<size_t>(match)]);
  }
}

// The form until a chart is stored (its record, checked) or cancelled.
std::optional<ChartRecord> RunForm(ScreenLayer& screen, ChartinState& s, ChartRecord start, const std::string& title) {
  Form f;
  f.items = start;
  TakeStoredZone(s, f);
  f.zoneAtFieldStart = Trim(f.items[13]);
  DrawForm(screen, f, title);
  screen.MouseShow();
  for (;;) {
    const Input input = NextInput(screen, s.menus);
    if (input.click) {
      ClickForm(s, f, input.row, input.col);
      DrawForm(screen, f, title);
      continue;
    }
    const KeyInput& in = input.key;
    // Bound anew on each pass, because MoveTo and ChooseMatch change the current field.
    std::string& text = f.items[kFormFields[f.current].item];
    const size_t width = static_cast<size_t>(kFormFields[f.current].width);
    // While a place is highlighted the arrows, Enter and Escape belong to the atlas list and other
    // keys do nothing, so F10 cannot store from here.
    if (f.match >= 0) {
      switch (in.action) {
        // Going up from the first place gives -1, which hands the keys back to the field.
        case Action::kUp: f.match = f.match - 1; break;
        case Action::kDown: f.match = std::min(f.match + 1, static_cast<int>(f.matches.size()) - 1); break;
        case Action::kChoose: ChooseMatch(s, f, f.matches[static_cast<size_t>(f.match)]); break;
        case Action::kCancel: f.match = -1; break;
        default: break;
      }
      DrawForm(screen, f, title);
      continue;
    }
    f.message.clear();
    switch (in.action) {
      case Action::kCancel: return std::nullopt;
      case Action::kF10: {
        // F10 may be pressed inside the time field, so a 24-hour time is converted here before the
        // record is checked.
        LeaveField(s, f);
        if (f.zoneOpen) {
          f.message = "Not stored: the local time is in a clock change; choose the zone with F3 or F4.";
          break;
        }
        const CheckedRecord checked = CheckRecord(f.items);
        if (checked.record) return checked.record;
        f.message = "Not stored: " + checked.reason + ".";
        break;
      }
      case Action::kF3:
      case Action::kF4:
        if (f.zoneOpen) {
          // The first reading belongs to F3 and the second to F4, in the order in which
          // AtlasZoneOf lists them.
          const ZoneReading& r = in.action == Action::kF3 ? f.birth.moment.first : f.birth.moment.second;
          f.items[13] = ZoneText(r.offsetSeconds);
          f.zoneOpen = false;
          f.zoneLine = "Chosen: " + ZoneDescription(r) + " (" + f.timeZone + ")";
          f.zoneChoice = in.action == Action::kF3 ? 1 : 2;
          // Remembers what the choice was made for, so that UpdateZone can apply it again. Item
          // 13, just written, is not part of the key.
          f.zoneChoiceFor = ZoneChoiceKey(f);
        }
        break;
      case Action::kF5:
        // Switching makes sense for an atlas zone whose legal clock is a named mean time; a typed
        // or stored zone is not to be replaced.
        if (f.zoneFrom == ZoneFrom::kAtlas && f.birth.namedMeanTime) {
          f.ownMeanTime = !f.ownMeanTime;
          UpdateZone(s, f);
        }
        break;
      case Action::kF6:
        if (f.zoneFrom == ZoneFrom::kNone && f.nearest) {
          // A copy is needed: UpdateZone resets f.nearest, and the distance and name are used
          // after it.
          const NearPlace near = *f.nearest;
          f.timeZone = near.place.timeZone;
          f.zoneFrom = ZoneFrom::kAtlas;
          f.ownMeanTime = false;
          UpdateZone(s, f);
          char km[32];
          std::snprintf(km, sizeof km, "%.0f km", near.kilometres);
          // Written after UpdateZone, which may have set a note of its own. The flag below marks
          // this one as no change message, so it is not withdrawn later.
          f.zoneNote = "The zone of the nearest atlas place, " + UpperCp437(Utf8ToCp437(near.place.name)) + " (" + km + ").";
          f.zoneNoteIsChange = false;
        }
        break;
      case Action::kDown:
        // Down enters the atlas list when there is one; otherwise it moves to the next field like
        // Enter.
        if (f.current == kPlaceField && !f.matches.empty()) {
          f.match = 0;
          break;
        }
        [[fallthrough]];
      case Action::kChoose: MoveTo(s, f, f.current + 1); break;
      case Action::kUp: MoveTo(s, f, f.current - 1); break;
      case Action::kBackspace:
        // Backspace edits the text that was filled in, so the next character is added to it and
        // does not replace it.
        f.fresh = false;
        if (!text.empty()) {
          text.pop_back();
          FieldChanged(s, f);
        }
        break;
      case Action::kSpace:
      case Action::kCharacter:
        // Tab arrives as a character and is handled before the test that drops the other control
        // characters.
        if (in.ch == '\t') {
          MoveTo(s, f, f.current + 1);
        } else if (static_cast<unsigned char>(in.ch) < 32) {
          break;
        } else {
          // What the user types replaces what was filled in.
          if (f.fresh) text.clear();
          f.fresh = false;
          // Tested after the clearing above, so typing into a filled-in field of full width starts
          // over and is not refused.
          if (text.size() >= width) {
            f.message = std::string(kFormFields[f.current].label) + ": at most " + std::to_string(width) + " characters.";
          } else {
            text += in.ch;
            FieldChanged(s, f);
          }
        }
        break;
      default: break;
    }
    DrawForm(screen, f, title);
  }
}

// ------------------------------------------------------- time stepping

constexpr const char* kStepNames[] = {"", "MINUTES", "HOURS", "DAYS", "MONTHS", "YEARS"};

// The moment as the form shows it: the time "11:30", not the record's "11.30".
std::string MomentText(const ChartRecord& memory) {
  std::string time = Trim(memory[6]);
  std::replace(time.begin(), time.end(), '.', ':');
  return Trim(memory[4]) + "-" + Trim(memory[5]) + "-" + Trim(memory[3]) + "  " + time + " " + Trim(memory[7]);
}

// The chart (in-memory form) at a moment.
void SetMoment(ChartRecord& memory, const CivilMoment& m) {
  memory[3] = std::to_string(m.year);
  memory[4] = std::to_string(m.month);
  memory[5] = std::to_string(m.day);
  // With AM/PM empty the text is read as a 24-hour time. The result is used without a test, so m
  // must hold an hour of 0 to 23 and a minute of 0 to 59.
  const auto c = ClockOf(TwoDigits(m.hour) + ":" + TwoDigits(m.minute), "");
  // The record in memory has a point between hours and minutes: "11:30" becomes "11.30".
  memory[6] = c->time.substr(0, 2) + "." + c->time.substr(3, 2);
  memory[7] = c->amPm;
}

// The time-step screen: the five increments (PATH.DAT lines 13..17) and
// the current chart stepped by them. True when the stepped chart is to go
// to the chart program.
bool RunTimeSteps(ScreenLayer& screen, ChartinState& s) {
  const std::string pathFile = InFolder(s.dir, kPathFile);
  PathState path = ReadPathFile(pathFile);
  // A copy, so that reading PNC.DAT here leaves the list page's position alone. It is also what
  // MakeCurrentChart gets at the end.
  ListPosition pos = s.position;
  const PncStartup pnc = ReadPncFile(InFolder(s.dir, kPncFile), pos);
  if (!pnc.chartValid || !ChartRecordUsable(pnc.chart)) {
    s.message = "PNC.DAT holds no current chart to step.";
    return false;
  }
  ChartRecord chart = pnc.chart;
  // Runs from 1 to 5 and serves as index into kStepNames and path.increments and as StepUnit, so
  // all three must keep the same order. Entry 0 of the names is a filler.
  int unit = 1;
  std::string typed;
  bool stepped = false;
  // The place in the atlas: each step gets the zone of its new moment.
  std::string timeZone;
  bool ownMeanTime = false;
  std::string zoneLine;
  {
    // The moment, coordinates and zone are worked out from the list form, while chart itself stays
    // in memory form for MakeCurrentChart.
    const ChartRecord l = ToListForm(chart);
    const auto lat = LatitudeOf(Trim(l[11])), lon = LongitudeOf(Trim(l[12]));
    const Atlas* atlas = lat && lon && !Trim(l[8]).empty() ? AtlasOf(s) : nullptr;
    if (const auto place = atlas ? atlas->FindNear(FoldedCp437(Trim(l[8])), *lat, *lon, 25) : std::nullopt) {
      timeZone = place->timeZone;
      // Own mean time is assumed when it alone gives the chart's zone. If the legal clock gives
      // the same text, the legal clock is followed.
      ownMeanTime = AtlasZoneOf(l, timeZone, true).text == Trim(l[13]) && AtlasZoneOf(l, timeZone, false).text != Trim(l[13]);
      zoneLine = AtlasZoneOf(l, timeZone, ownMeanTime).line;
    } else {
      zoneLine = ZoneItemDescription(Trim(l[13])) + ", kept: the place is not in the atlas";
    }
  }
  auto refindZone = [&] {
    // Without a place in the atlas the chart keeps its zone through all steps.
    if (timeZone.empty()) return;
    const ChartRecord l = ToListForm(chart);
    const ZoneFound z = AtlasZoneOf(l, timeZone, ownMeanTime);
    // Three outcomes: a definite zone is taken, a clock change takes the first reading since
    // nobody is asked while stepping, and otherwise the zone item stays and the line alone tells
    // why.
    if (!z.text.empty()) {
      chart[13] = z.text;
      zoneLine = z.line;
    } else if (z.open) {
      // A stepped clock time in a clock change: the zone before it.
      chart[13] = ZoneText(z.birth.moment.first.offsetSeconds);
      zoneLine = ZoneDescription(z.birth.moment.first) + " (" + timeZone + "): the time falls in a clock change";
    } else {
      zoneLine = z.line;
    }
  };
  auto draw = [&] {
    DrawBackdrop(screen, "CHARTIN - TIME STEPS");
    PointerHidden hidden(screen);
    screen.DrawText(RowY(4), 3, "CURRENT CHART", 14);
    screen.DrawText(RowY(4), 20, DisplayName(chart) + "   " + MomentText(chart), 15);
    screen.DrawText(RowY(5), 3, "ZONE", 14);
    screen.DrawText(RowY(5), 20, (Trim(chart[13]) + "   " + zoneLine).substr(0, 60), 15);
    for (int k = 1; k <= 5; ++k)
      screen.DrawTextOnBackground(RowY(6 + k), 3, PadRight(kStepNames[k], 10) + PadLeft(k == unit && !typed.empty() ? typed : std::to_string(path.increments[static_cast<size_t>(k)]), 6) + " ", 15,
                                  k == unit ? kCurrentFill : kFieldFill);
    screen.DrawTextOnBackground(RowY(kMessageRow), 1, PadRight(" " + s.message, kTextCols), 14, kBackdrop);
    screen.DrawTextOnBackground(RowY(kHintRow), 1,
                                PadRight(" UP/DOWN unit  digits set it  +/- or RIGHT/LEFT step  F10 to the chart  ESC back", kTextCols), 15, kBand);
  };
  auto takeTyped = [&] {
    if (typed.empty()) return;
    // Typed digits are kept aside in typed until this call, and the old increment stays when they
    // cannot be read as a number.
    path.increments[static_cast<size_t>(unit)] = DigitsField(typed, 4).value_or(path.increments[static_cast<size_t>(unit)]);
    typed.clear();
  };
  s.message.clear();
  draw();
  bool toChart = false;
  for (bool done = false; !done;) {
    const KeyInput in = MapKey(NextKey(screen));
    if (in.action == Action::kCharacter && in.ch >= '0' && in.ch <= '9' && typed.size() < 4) {
      typed += in.ch;
    } else if (in.action == Action::kBackspace && !typed.empty()) {
      typed.pop_back();
    } else if (in.action == Action::kUp || in.action == Action::kDown) {
      // Taken before the unit changes, or the digits would go to the wrong unit.
      takeTyped();
      unit = std::clamp(unit + (in.action == Action::kUp ? -1 : 1), 1, 5);
    } else if (in.action == Action::kRight || in.action == Action::kLeft || in.ch == '+' || in.ch == '-') {
      // Typing 15 and then + steps by 15 at once, without Enter in between.
      takeTyped();
      const long count = path.increments[static_cast<size_t>(unit)] * (in.action == Action::kLeft || in.ch == '-' ? -1 : 1);
      const auto m = MomentOf(ToListForm(chart));
      // A chart whose date or time cannot be read is not stepped and does not count as stepped.
      if (m) {
        SetMoment(chart, StepMoment(*m, static_cast<StepUnit>(unit), count));
        refindZone();
        stepped = true;
      }
    } else if (in.action == Action::kChoose) {
      takeTyped();
    } else if (in.action == Action::kF10) {
      takeTyped();
      // F10 without a step goes back to the list page, as the chart program already has this
      // chart.
      toChart = stepped;
      done = true;
    } else if (in.action == Action::kCancel) {
      // Digits not yet taken are dropped, but increments taken earlier are still saved below.
      typed.clear();
      done = true;
    }
    draw();
  }
  {
    const CloseHeld held;
    for (int k = 1; k <= 5; ++k) RewritePathLine(pathFile, 12 + k, IntegerField(path.increments[static_cast<size_t>(k)]));
  }
  if (!toChart) return false;
  // The stepped chart keeps the list and record number it came from, while the list file itself is
  // not written here.
  return MakeCurrentChart(s.dir, chart, pos, ListNumber(pos.listName), static_cast<int>(pos.recordNumber));
}

// ------------------------------------------------------------ the list page

std::string RecordRowText(int r, const std::string& line) {
  const std::string number = PadLeft(std::to_string(r), 3) + " ";
  // Keeps its number on the page, so that the rows go on matching the record positions in the
  // file.
  if (Trim(line).empty()) return number + "(a record of blanks)";
  const ChartRecord c = SplitRecordLine(line);
  const std::string name = Trim(c[1]).empty() ? c[2] : c[2] + ", " + c[1];
  // A month or day that is no number is shown as stored, so that a damaged record can be
  // recognised.
  const auto mo = DigitsField(c[4], 2), d = DigitsField(c[5], 2);
  const std::string date = c[3] + "-" + (mo ? TwoDigits(static_cast<int>(*mo)) : c[4]) + "-" +
                           (d ? TwoDigits(static_cast<int>(*d)) : c[5]);
  // The columns add up to 58 cells (4, 21, 1, 10, 1, 8, 1 and 12), which at 8 pixels each is the
  // 464 given as the menu's width.
  return number + PadRight(name, 21) + " " + PadRight(date, 10) + " " + PadRight(c[6] + " " + c[7], 8) + " " +
         PadRight(c[8], 12);
}

constexpr const char* kCommandLegend[] = {
    "ENTER  choose", "A      add",      "E      edit",  "DEL    delete", "C      copy to",
    "M      move to", "O      open list", "S      time steps", "X      export", "I      import",
    "PGDN   next page", "PGUP   page back", "ESC    back",
};

Menu ListMenu(const ChartinState& s, const std::vector<std::string>& lines) {
  Menu menu;
  menu.number = kListMenu;
  const int n = static_cast<int>(std::min<size_t>(lines.size(), kMaxListRecords));
  menu.title = "N" + std::to_string(s.list) + ".TXT  " +
               (n == 0 ? std::string("NO CHARTS")
                       : "CHARTS " + std::to_string(s.setStart + 1) + "-" + std::to_string(std::min(n, s.setStart + kPageSize)) +
                             " OF " + std::to_string(n));
  menu.scheme = 2;
  menu.x = 8;
  menu.y = 56;
  menu.width = 464;
  menu.pitch = 19;
  menu.buttonHeight = 17;
  menu.titleFill = 4;
  menu.textColour = 15;
  menu.highlightColour = 0;
  for (int k = 1; k <= kPageSize; ++k) {
    const int r = s.setStart + k;
    // The menu has 20 items on every page, blank ones past the last chart. A choice can therefore
    // lie beyond the list, which is why the commands ask HasRecord first.
    menu.items.push_back({r <= n ? RecordRowText(r, lines[static_cast<size_t>(r - 1)]) : std::string(), "", ""});
  }
  return menu;
}

void DrawListPage(ScreenLayer& screen, ChartinState& s) {
  DrawBackdrop(screen, "CHARTIN - CHART LISTS");
  PointerHidden hidden(screen);
  PanelLayout& p = s.menus.panel;
  PresetPanel(p, 480, 40, 159, 400, 3, 11, 4, 1);
  DrawPanel(screen, p);
  screen.DrawText(RowY(4), 62, "COMMANDS", 15);
  int row = 6;
  for (const char* line : kCommandLegend) screen.DrawText(RowY(row++), 62, line, 15);
  screen.DrawTextOnBackground(RowY(kMessageRow), 1, PadRight(" " + s.message, kTextCols), 14, kBackdrop);
  screen.DrawTextOnBackground(RowY(kHintRow), 1, PadRight(" UP/DOWN or a click selects  ENTER or a double click chooses  ESC back", kTextCols), 15, kBand);
}

// The outcome of a command of the list page.
enum class Step { kStay, kHandBack, kLeave };

// Lives for one pass of the loop in RunChartManager. Commands may change the lines, but the next
// pass reads the file again.
struct PageContext {
  ListLines& list;
  int record;  // the record highlighted (1-based; past the end when blank)
};

bool SaveList(ChartinState& s, int list, const std::vector<std::string>& lines) {
  const CloseHeld held;
  const FileOutcome written = WriteListLines(ListPath(s, list), lines);
  if (written) return true;
  // The message is set here, so a caller that gets false undoes its change in memory and leaves
  // the message as it is.
  s.message = written.message + "; nothing was changed.";
  return false;
}

bool HasRecord(const PageContext& c) { return c.record >= 1 && c.record <= static_cast<int>(c.list.lines.size()); }

Step AddChart(ScreenLayer& screen, ChartinState& s, PageContext& c) {
  // Checked before the form opens, so that nobody fills in a chart that has no room.
  if (c.list.lines.size() >= static_cast<size_t>(kMaxListRecords)) {
    s.message = "List N" + std::to_string(s.list) + " is full (" + std::to_string(kMaxListRecords) + " charts).";
    return Step::kStay;
  }
  const auto chart = RunForm(screen, s, ChartRecord{}, "CHARTIN - NEW CHART FOR N" + std::to_string(s.list));
  if (!chart) return Step::kStay;
  c.list.lines.push_back(JoinRecordLine(*chart));
  if (!SaveList(s, s.list, c.list.lines)) {
    c.list.lines.pop_back();
    return Step::kStay;
  }
  const int r = static_cast<int>(c.list.lines.size());
  // Turns to the page of the new chart: record 41 gives 40 / 20 * 20 = 40 and is the first row
  // there.
  s.setStart = (r - 1) / kPageSize * kPageSize;
  SetMenuPosition(s.menus, kListMenu, r - s.setStart, 0, 0);
  s.message = "Added " + DisplayName(*chart) + " as chart " + std::to_string(r) + " of N" + std::to_string(s.list) + ".";
  return Step::kStay;
}

Step EditChart(ScreenLayer& screen, ChartinState& s, PageContext& c) {
  if (!HasRecord(c)) return Step::kStay;
  // A reference into the list, so no record may be added or removed while the form is open.
  std::string& line = c.list.lines[static_cast<size_t>(c.record - 1)];
  const auto chart = RunForm(screen, s, SplitRecordLine(line), "CHARTIN - CHART " + std::to_string(c.record) + " OF N" + std::to_string(s.list));
  if (!chart) return Step::kStay;
  const std::string before = line;
  line = JoinRecordLine(*chart);
  if (!SaveList(s, s.list, c.list.lines)) line = before;
  return Step::kStay;
}

Step DeleteChart(ScreenLayer& screen, ChartinState& s, PageContext& c) {
  if (!HasRecord(c)) return Step::kStay;
  const auto at = c.list.lines.begin() + (c.record - 1);
  const std::string name = DisplayName(SplitRecordLine(*at));
  if (!Confirm(screen, "Delete chart " + std::to_string(c.record) + ", " + name + "?")) return Step::kStay;
  // Copied before the erase, so that the record can be put back if the save fails.
  const std::string kept = *at;
  c.list.lines.erase(at);
  if (!SaveList(s, s.list, c.list.lines)) {
    // The position is worked out anew because erase has made the iterator at invalid.
    c.list.lines.insert(c.list.lines.begin() + (c.record - 1), kept);
    return Step::kStay;
  }
  s.message = "Deleted " + name + ".";
  return Step::kStay;
}

// Copies (or moves) the highlighted chart to the end of another list.
Step CopyOrMove(ScreenLayer& screen, ChartinState& s, PageContext& c, bool move) {
  if (!HasRecord(c)) return Step::kStay;
  const auto to = AskList(screen, s, move ? "Move to list" : "Copy to list");
  if (!to) return Step::kStay;
  // Must be refused: the target would be a second copy of the same file, and on a move the save
  // without the chart would overwrite the save with it, so the chart would be lost.
  if (*to == s.list) {
    s.message = "That is the list shown.";
    return Step::kStay;
  }
  ListLines target = ReadListLines(ListPath(s, *to));
  if (!target.readable || target.lines.size() >= static_cast<size_t>(kMaxListRecords)) {
    s.message = target.readable ? "List N" + std::to_string(*to) + " is full (100 charts)." : "Cannot read " + ListFileName(*to) + ".";
    return Step::kStay;
  }
  const std::string line = c.list.lines[static_cast<size_t>(c.record - 1)];
  target.lines.push_back(line);
  // The target is saved before the chart leaves its own list. If the second save fails the chart
  // is in both lists, not in neither.
  if (!SaveList(s, *to, target.lines)) return Step::kStay;
  if (move) {
    c.list.lines.erase(c.list.lines.begin() + (c.record - 1));
    if (!SaveList(s, s.list, c.list.lines)) {
      c.list.lines.insert(c.list.lines.begin() + (c.record - 1), line);
      return Step::kStay;
    }
  }
  s.message = std::string(move ? "Moved " : "Copied ") + DisplayName(SplitRecordLine(line)) + " to N" + std::to_string(*to) + ".";
  return Step::kStay;
}

Step CopyChart(ScreenLayer& screen, ChartinState& s, PageContext& c) { return CopyOrMove(screen, s, c, false); }
Step MoveChart(ScreenLayer& screen, ChartinState& s, PageContext& c) { return CopyOrMove(screen, s, c, true); }

Step OpenList(ScreenLayer& screen, ChartinState& s, PageContext&) {
  if (const auto n = AskList(screen, s, "Open list")) {
    s.list = *n;
    s.setStart = 0;
    // Starts at the first row, since the old highlight belonged to another list.
    SetMenuPosition(s.menus, kListMenu, 1, 0, 0);
  }
  return Step::kStay;
}

Step TimeSteps(ScreenLayer& screen, ChartinState& s, PageContext&) {
  return RunTimeSteps(screen, s) ? Step::kHandBack : Step::kStay;
}

void ShowLines(ScreenLayer& screen, const std::string& title, const std::string& head, const std::vector<std::string>& lines);

Step ExportList(ScreenLayer& screen, ChartinState& s, PageContext& c) {
  const auto file = Prompt(screen, s, "Export to file (.csv or .aaf):", 60);
  if (!file || file->empty()) return Step::kStay;
  std::vector<std::string> problems;
  const std::vector<ChartRecord> records = ExportableRecords(c.list.lines, problems);
  // The name typed is a path and nothing more.
  const FileOutcome written = WriteDurableFile(InFolder(s.dir, *file), ExportRecords(records, FormatOfFile(*file)));
  // The message gives just the number of records left out; the page of lines opened below shows
  // the reason for each.
  s.message = written ? std::to_string(records.size()) + " charts written to " + *file +
                            (problems.empty() ? "" : ", " + std::to_string(problems.size()) + " records are no charts") + "."
                      : written.message;
  if (written && !problems.empty()) ShowLines(screen, "CHARTIN - NOT WRITTEN TO " + ToUpper(*file), s.message, problems);
  return Step::kStay;
}

// Lines on a page of their own, a screen at a time: Up / Down, PgUp / PgDn
// scroll; Enter or Esc goes back.
void ShowLines(ScreenLayer& screen, const std::string& title, const std::string& head, const std::vector<std::string>& lines) {
  constexpr int kFirst = 5, kRows = 22;
  const int n = static_cast<int>(lines.size());
  int top = 0;
  for (;;) {
    DrawBackdrop(screen, title);
    {
      PointerHidden hidden(screen);
      screen.DrawText(RowY(3), 2, head.substr(0, 78), 14);
      // Stops at the last line when fewer than 22 are left.
      for (int k = 0; k < kRows && top + k < n; ++k)
        screen.DrawText(RowY(kFirst + k), 2, Utf8ToCp437(lines[static_cast<size_t>(top + k)]).substr(0, 78), 15);
      const std::string at = "lines " + std::to_string(top + 1) + "-" + std::to_string(std::min(n, top + kRows)) + " of " + std::to_string(n);
      screen.DrawTextOnBackground(RowY(kHintRow), 1, PadRight(" UP/DOWN PGUP/PGDN scroll  ENTER/ESC back   " + at, kTextCols), 15, kBand);
    }
    const KeyInput in = MapKey(NextKey(screen));
    // The highest first line that still fills the page: 30 lines in 22 rows give 8, and a text
    // that fits gives 0, so it does not scroll.
    const int last = std::max(0, n - kRows);
    switch (in.action) {
      case Action::kUp: top = std::max(0, top - 1); break;
      case Action::kDown: top = std::min(last, top + 1); break;
      case Action::kPageUp: top = std::max(0, top - kRows); break;
      case Action::kPageDown: top = std::min(last, top + kRows); break;
      case Action::kChoose:
      case Action::kCancel: return;
      default: break;
    }
  }
}

Step ImportList(ScreenLayer& screen, ChartinState& s, PageContext& c) {
  const auto file = Prompt(screen, s, "Import from file (.csv or .aaf):", 60);
  if (!file || file->empty()) return Step::kStay;
  const auto text = ReadWholeFile(InFolder(s.dir, *file));
  if (!text) {
    s.message = UnreadableImportLine(InFolder(s.dir, *file), *file);
    return Step::kStay;
  }
  // The atlas is passed as a function, so it is opened when the import asks for it.
  Imported got = ImportRecords(*text, FormatOfFile(*file), [&s] { return AtlasOf(s); });
  // The same file imported twice: asked.
  const std::vector<bool> listed = AlreadyListed(got, c.list.lines);
  const auto twice = std::count(listed.begin(), listed.end(), true);
  if (twice > 0 && !Confirm(screen, std::to_string(twice) + " of these " + std::to_string(got.records.size()) +
                                        " charts are in N" + std::to_string(s.list) + " already. Add them again?")) {
    // On no, the result is built again without the charts already listed, and each of them becomes
    // a problem line. Records and lines share an index, so both are filled together.
    Imported kept;
    kept.problems = got.problems;
    kept.notes = got.notes;
    for (size_t i = 0; i < got.records.size(); ++i) {
      if (!listed[i]) {
        kept.records.push_back(got.records[i]);
        kept.lines.push_back(got.lines[i]);
      } else {
        kept.problems.push_back("line " + std::to_string(got.lines[i]) + ": not taken: N" + std::to_string(s.list) +
                                " has this chart already");
      }
    }
    got = kept;
  }
  int taken = 0;
  for (const ChartRecord& r : got.records) {
    if (c.list.lines.size() < static_cast<size_t>(kMaxListRecords)) {
      c.list.lines.push_back(JoinRecordLine(r));
      ++taken;
    } else {
      // Turned into UTF-8 because ShowLines converts its lines from UTF-8 to code page 437.
      got.problems.push_back(Cp437ToUtf8(DisplayName(r)) + ": not taken: list N" + std::to_string(s.list) + " is full");
    }
  }
  // One save for the whole file. A failed one needs no undo here, because the next pass reads the
  // list from the file again.
  if (taken > 0 && !SaveList(s, s.list, c.list.lines)) return Step::kStay;
  s.message = std::to_string(taken) + " charts added from " + *file +
              (got.problems.empty() ? "" : ", " + std::to_string(got.problems.size()) + " lines not taken") +
              (got.notes.empty() ? "" : ", " + std::to_string(got.notes.size()) + " notes") + ".";
  // Problems come before notes, so that the charts not taken are seen first.
  std::vector<std::string> said = got.problems;
  said.insert(said.end(), got.notes.begin(), got.notes.end());
  if (!said.empty()) ShowLines(screen, "CHARTIN - IMPORTED FROM " + ToUpper(*file), s.message, said);
  return Step::kStay;
}

Step ChooseChart(ScreenLayer&, ChartinState& s, PageContext& c) {
  if (!HasRecord(c)) return Step::kStay;
  const ChartRecord chart = ToMemoryForm(SplitRecordLine(c.list.lines[static_cast<size_t>(c.record - 1)]));
  // The last name must begin with a character above code 64, so a letter passes while a blank, a
  // digit or an empty name does not. The unsigned cast keeps code page 437 letters above 127 from
  // turning negative.
  if (!ChartRecordUsable(chart) || static_cast<unsigned char>(chart[2].empty() ? 0 : chart[2][0]) <= 64) {
    s.message = ChartRecordProblem(chart) + " (E edits it).";
    return Step::kStay;
  }
  // The hand-back follows only when this has succeeded; otherwise the user stays on the page with
  // a message.
  if (!MakeCurrentChart(s.dir, chart, s.position, s.list, c.record)) {
    s.message = "Cannot write PNC.DAT or PATH.DAT.";
    return Step::kStay;
  }
  return Step::kHandBack;
}

// A command runs on one of its characters or on its action; kNone means that it has no second key.
struct PageCommand {
  const char* keys;
  Action action;  // or a key of its own
  Step (*run)(ScreenLayer&, ChartinState&, PageContext&);
};
// RunChartManager searches this table from the top and runs the first row that fits. The legend on
// the screen is a separate table, kCommandLegend, and has to be changed along with it.
constexpr PageCommand kPageCommands[] = {
    {"aA", Action::kNone, AddChart},       {"eE", Action::kNone, EditChart},   {"dD", Action::kDelete, DeleteChart},
    {"cC", Action::kNone, CopyChart},      {"mM", Action::kNone, MoveChart},   {"oO", Action::kNone, OpenList},
    {"sS", Action::kNone, TimeSteps},      {"xX", Action::kNone, ExportList},  {"iI", Action::kNone, ImportList},
};

}  // namespace

ManagerEnd RunChartManager(ScreenLayer& screen, ChartinState& s) {
  const std::string pncPath = InFolder(s.dir, kPncFile);
  // Both files are restored before anything is read from them, as the position and the mode below
  // come from PNC.DAT and PATH.DAT.
  RestoreFromCopy(pncPath, InFolder(s.dir, kPncCopy));
  RestoreFromCopy(InFolder(s.dir, kPathFile), InFolder(s.dir, kPathCopy));
  ReadPncFile(pncPath, s.position);
  s.list = ListNumber(NormalListName(s.position.listName));
  // The recent-charts list is not opened at the start; list 1 is shown in its place.
  if (s.list == kRecentListNumber) s.list = 1;
  const int current = static_cast<int>(std::clamp<long>(s.position.recordNumber, 1, kMaxListRecords));
  // Record 37 gives 36 / 20 * 20 = 20, so the page shows 21 to 40 and the highlight goes to row
  // 17.
  s.setStart = (current - 1) / kPageSize * kPageSize;
  SetMenuPosition(s.menus, kListMenu, current - s.setStart, 0, 0);
  ApplyStartupPalette(screen);

  // The chart program sent the user here for a new chart: the form first.
  if (IsMode(ReadPathFile(InFolder(s.dir, kPathFile)).QX, ChartMode::kNewChart)) {
    ListLines list = ReadListLines(ListPath(s, s.list));
    PageContext c{list, 0};
    // AddChart returns kStay whether or not a chart was stored, so the growth of the list is what
    // tells.
    const size_t before = list.lines.size();
    if (list.readable) AddChart(screen, s, c);
    if (list.lines.size() > before) {
      c.record = static_cast<int>(list.lines.size());
      // The new chart goes straight to the chart program; if that fails, the list page opens with
      // the message.
      if (ChooseChart(screen, s, c) == Step::kHandBack) return ManagerEnd::kHandBack;
    }
  }
  int lastClick = 0;              // the record clicked last, and when
  uint32_t lastClickTicks = 0;
  for (;;) {
    // Read again on every pass, so that the page shows what the file holds after a command,
    // whether its save succeeded or not.
    ListLines list = ReadListLines(ListPath(s, s.list));
    if (!list.readable) s.message = "Cannot read " + ListFileName(s.list) + "; it is shown empty and kept as it is.";
    // A damaged list may hold more records than the 100 a list uses: the
    // pages stop at record 100 and the line says so.
    const int n = static_cast<int>(std::min<size_t>(list.lines.size(), kMaxListRecords));
    if (list.lines.size() > static_cast<size_t>(n) && s.message.empty())
      s.message = ListFileName(s.list) + " holds " + std::to_string(list.lines.size()) + " records; only the first " +
                  std::to_string(kMaxListRecords) + " are used.";
    // Deleting the last chart of a page leaves setStart past the end: with 20 charts left, 20
    // becomes 19 / 20 * 20 = 0. An empty list gives 0 as well.
    if (s.setStart >= n) s.setStart = std::max(0, (n - 1) / kPageSize * kPageSize);
    DrawListPage(screen, s);
    const Menu menu = ListMenu(s, list.lines);
    // Cleared once it has been drawn, so a message stays for one wait, and whatever a command sets
    // appears on the next pass.
    s.message.clear();
    const MenuResult r = RunMenu(screen, s.menus, menu);
    PageContext c{list, s.setStart + r.choice};
    Step step = Step::kStay;
    switch (r.outcome) {
      case MenuOutcome::kCancelled: step = Step::kLeave; break;
      case MenuOutcome::kChosen:
        // Enter chooses; a click selects the chart (for E, Del, C, M) and a
        // second click on it soon after, a double click, chooses it.
        if (r.key.action == Action::kNone) {
          const uint32_t now = screen.Ticks();
          // The unsigned difference stays right when the tick count wraps. lastClick starts at 0,
          // which is no record, so a first click cannot count as the second.
          const bool twice = c.record == lastClick && now - lastClickTicks <= kDoubleClickTicks;
          // Forgotten after a double click, so that a third quick click starts a new pair.
          lastClick = twice ? 0 : c.record;
          lastClickTicks = now;
          if (!twice) break;
        }
        step = ChooseChart(screen, s, c);
        break;
      case MenuOutcome::kPageDown:
      case MenuOutcome::kRight:
        // Turns the page only when a chart stands on the next one: with 40 charts, 20 + 20 < 40 is
        // false and the page stays.
        if (s.setStart + kPageSize < n) s.setStart += kPageSize;
        break;
      case MenuOutcome::kPageUp:
      case MenuOutcome::kLeft: s.setStart = std::max(0, s.setStart - kPageSize); break;
      default:
        for (const PageCommand& command : kPageCommands) {
          const bool byKey = r.key.action == Action::kCharacter && std::string_view(command.keys).find(r.key.ch) != std::string_view::npos;
          if (byKey || (command.action != Action::kNone && r.key.action == command.action)) {
            // An unreadable file is held as an empty list, and a command that saved it would
            // replace the file with that. Time steps and export do not write the list file, so
            // they may run.
            if (!list.readable && command.run != TimeSteps && command.run != ExportList) {
              s.message = "Cannot read " + ListFileName(s.list) + "; it is kept as it is.";
              break;
            }
            step = command.run(screen, s, c);
            break;
          }
        }
    }
    if (step == Step::kHandBack) return ManagerEnd::kHandBack;
    if (step == Step::kLeave) {
      // Without this the request for a new chart would stay in PATH.DAT, and the next start would
      // open the form again.
      ClearNewChartCode(s.dir);
      return ManagerEnd::kEscaped;
    }
  }
}

int ChartinMain(const ScreenFactory& openScreen, const std::string& dir, std::ostream& err,
                const std::function<void(const std::string&, const std::string&)>& runInPlace) {
  try {
    std::unique_ptr<ScreenLayer> screen = OpenScreen(openScreen, err);
    if (!screen) return 1;
    RemoveLeftoverTemporaries(dir);  // of a save a kill cut short
    ChartinState state;
    state.dir = dir;
    screen->MouseReset();
    // Both ways of ending lead to the chart program, so the result is not needed here; the state
    // files carry what was chosen.
    RunChartManager(*screen, state);
    screen.reset();  // the window closes before the chart program opens its own
    if (runInPlace) runInPlace(dir, "HSTEL");
    return 0;
  } catch (const FileError& e) {
    // The screen belongs to the try block and is already destroyed when the message is printed.
    err << e.what() << "\n";
    return 1;
  } catch (const InputEnded&) {
    return 0;  // the window was closed: no hand-over
  }
}

}  // namespace hs::chartin
