/*
 * Gives numbers in a GameState a name and a text form, so that they can be read and written by
 * name. StateFields holds the table; each entry has a function that returns a pointer to its field
 * in a given state, as int* or double*. The functions after it find an entry or use that pointer,
 * whose type picks the integer or the real conversion.
 */
#include "app/game_state.h"

#include <charconv>
#include <optional>

namespace kubrix {
namespace {

// Shortest text that reads back as the same double.
std::string DoubleText(double value) {
  // 64 characters are more than the shortest form of a double needs (at most 24), so the result's
  // error is not looked at. to_chars writes no ending zero, hence the length from ptr. 0.5 gives
  // "0.5" and 100000.0 gives "1e+05".
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// path may reach into a member, as record.level does. The lambda captures nothing, so it converts
// to the plain function pointer in StateField, and its written return type lets int and double
// fields share one signature; a field of another type does not compile.
#define KUBRIX_FIELD(name, classic, settable, path)                                              \
  StateField {                                                                                   \
    name, classic, settable, [](GameState& s) -> std::variant<int*, double*> { return &s.path; } \
  }

}  // namespace

const std::vector<StateField>& StateFields() {
  // Built once, on the first call, and constant from then on, so pointers from FindStateField stay
  // valid.
  static const std::vector<StateField> fields = {
      KUBRIX_FIELD("level", true, true, record.level),
      KUBRIX_FIELD("quantitySteps", true, true, record.quantitySteps),
      KUBRIX_FIELD("speedSteps", true, true, record.speedSteps),
      KUBRIX_FIELD("mode", true, true, record.mode),
      KUBRIX_FIELD("login", true, true, record.login),
      KUBRIX_FIELD("game", true, true, record.game),
      KUBRIX_FIELD("totalBox", true, true, record.totalBox),
      KUBRIX_FIELD("totalTime", true, true, record.totalTime),
      KUBRIX_FIELD("bestPractice", true, true, record.bestPractice),
      KUBRIX_FIELD("skipCount", true, true, record.skipCount),
      KUBRIX_FIELD("errorCount", true, true, record.errorCount),
      KUBRIX_FIELD("faviTheta", true, true, record.faviTheta),
      KUBRIX_FIELD("faviPhi", true, true, record.faviPhi),
      KUBRIX_FIELD("theta", true, true, view.theta),
      KUBRIX_FIELD("phi", true, true, view.phi),
      KUBRIX_FIELD("colorScheme", true, false, colorScheme),
      KUBRIX_FIELD("freeMode", true, false, settings.freeMode),
      KUBRIX_FIELD("buttonCount", true, false, settings.buttonCount),
      KUBRIX_FIELD("minCount", true, false, settings.minCount),
      KUBRIX_FIELD("maxCount", true, false, settings.maxCount),
      KUBRIX_FIELD("pileSize", true, false, settings.pileSize),
      KUBRIX_FIELD("problemsPerSet", true, false, settings.problemsPerSet),
      KUBRIX_FIELD("levelUpThreshold", true, false, settings.levelUpThreshold),
      KUBRIX_FIELD("complexAbove", true, false, settings.complexAbove),
      KUBRIX_FIELD("complexTail", true, false, settings.complexTail),
      KUBRIX_FIELD("answer", true, false, answer),
      KUBRIX_FIELD("problemsDone", true, false, problemsDone),
      KUBRIX_FIELD("setBoxTotal", true, false, setBoxTotal),
      KUBRIX_FIELD("missCount", true, false, missCount),
      KUBRIX_FIELD("setMissCount", false, true, setMissCount),
      KUBRIX_FIELD("setSkipCount", false, true, setSkipCount),
  };
  return fields;
}

#undef KUBRIX_FIELD

const StateField* FindStateField(std::string_view name) {
  for (const StateField& field : StateFields()) {
    if (field.name == name)
      return &field;
  }
  return nullptr;
}

std::string StateFieldText(const StateField& field, const GameState& state) {
  // Only read through: the table's accessors serve the setter too.
  const auto value = field.value(const_cast<GameState&>(state));
  // value holds a pointer and get_if returns a pointer to that, hence the two stars.
  if (const auto* integer = std::get_if<int*>(&value))
    return std::to_string(**integer);
  return DoubleText(*std::get<double*>(value));
}

bool IsIntegerField(const StateField& field) {
  // A default state is enough here: only the type of the pointer is asked for, not the number
  // behind it.
  GameState probe;
  return std::holds_alternative<int*>(field.value(probe));
}

// Parses before it writes, so a refused text changes nothing. The field's settable flag is not
// looked at here.
bool SetStateField(const StateField& field, GameState& state, const std::string& text) {
  const auto value = field.value(state);
  if (const auto* integer = std::get_if<int*>(&value)) {
    const std::optional<int> number = ParseNumber<int>(text);
    if (number)
      **integer = *number;
    return number.has_value();
  }
  const std::optional<double> number = ParseNumber<double>(text);
  if (number)
    *std::get<double*>(value) = *number;
  return number.has_value();
}

}  // namespace kubrix
