/*
 * Turns calculator keys into arithmetic on two numbers, the entry being typed and the running
 * result, and keeps the display text in step with them. A key either edits the entry or, for an
 * operator or "=", folds it into the result with the operator that was waiting. The entering flag
 * decides which number is shown, so it is set before the text is rebuilt, and each change to the
 * shown number ends with that rebuild.
 */
#include "core/calendar/CalculatorEngine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/services/CLanguage.h"

namespace fintrel {

namespace {

constexpr int kMaxDigits = 10;
constexpr int kAutomatic = -1;
constexpr int kErrorText = 45;

// Every double has a finite decimal expansion; the longest fraction (of the smallest subnormal)
// has this many places.
constexpr int kExactPlaces = 1074;

// The magnitude (below 10^19) rounded half away from zero to the given places, as its digits
// without the point: 2.345 to 2 places is "235". Rounded from the exact decimal expansion, never
// from the value scaled in binary, which makes up digits for large values.
std::string roundedDigits(double magnitude, int places) {
  char buffer[20 + 1 + kExactPlaces + 8];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, kExactPlaces);
  const std::string_view exact(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t point = exact.find('.');
  const std::size_t kept = static_cast<std::size_t>(places);
  std::string digits(exact.substr(0, point));
  digits.append(exact.substr(point + 1, kept));
  // The first dropped digit alone settles the rounding, so one more place must exist: places has
  // to stay below kExactPlaces.
  if (exact[point + 1 + kept] >= '5') {
    // The carry runs left over nines: 9.99 to 1 place keeps "99", becomes "00" and gains a leading
    // 1, so "100" stands for 10.0.
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) digits.insert(digits.begin(), '1');
    else ++digits[i - 1];
  }
  return digits;
}

std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string exponentText(double value) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
  return widen(std::string(buffer, written.ptr));
}

// A magnitude below 1 counts as no integer digits, so 0.5 uses up only its one decimal of the
// kMaxDigits allowance.
int integerDigits(double value) {
  int count = 0;
  for (double rest = std::trunc(std::fabs(value)); rest >= 1; rest = std::trunc(rest / 10)) ++count;
  return count;
}

}  // namespace

CalculatorKey calculatorKeyForCharacter(char32_t character) {
  if (character >= U'0' && character <= U'9')
    return static_cast<CalculatorKey>(static_cast<int>(CalculatorKey::Digit0) + static_cast<int>(character - U'0'));
  switch (character) {
    case U'.':
    case U',':
      return CalculatorKey::Point;
    case U'+':
      return CalculatorKey::Add;
    case U'-':
      return CalculatorKey::Subtract;
    case U'*':
      return CalculatorKey::Multiply;
    case U'/':
      return CalculatorKey::Divide;
    case U'=':
    case 13:
      return CalculatorKey::Equals;
    case 27:
      return CalculatorKey::ClearAll;
    case 8:
      return CalculatorKey::Backspace;
    default:
      return CalculatorKey::None;
  }
}

CalculatorEngine::CalculatorEngine() {
  decimals_ = 0;
  setEntry(0, 1);
}

void CalculatorEngine::setResult(double value) {
  result_ = value;
  entering_ = false;
  decimals_ = 0;
  pendingOperator_ = None;
  show(kAutomatic);
}

void CalculatorEngine::setEntry(double value, int shownDecimals) {
  entry_ = value;
  entering_ = true;
  show(shownDecimals);
}

bool CalculatorEngine::resultIsNumber() const { return std::isfinite(result_); }

void CalculatorEngine::press(CalculatorKey key) {
  const int k = static_cast<int>(key);
  if (k >= static_cast<int>(CalculatorKey::Digit0) && k <= static_cast<int>(CalculatorKey::Digit9)) {
    digit(k - static_cast<int>(CalculatorKey::Digit0));
    return;
  }
  switch (key) {
    case CalculatorKey::Point: point(); break;
    case CalculatorKey::Add: operatorKey(Add); break;
    case CalculatorKey::Subtract: operatorKey(Subtract); break;
    case CalculatorKey::Multiply: operatorKey(Multiply); break;
    case CalculatorKey::Divide: operatorKey(Divide); break;
    case CalculatorKey::Equals: equals(); break;
    case CalculatorKey::ChangeSign: changeSign(); break;
    case CalculatorKey::Backspace: backspace(); break;
    case CalculatorKey::ClearEntry: clearEntry(); break;
    case CalculatorKey::ClearAll: clearAll(); break;
    case CalculatorKey::Reciprocal: reciprocal(); break;
    case CalculatorKey::Percent: percent(); break;
    default: break;
  }
}

void CalculatorEngine::startEntry() {
  entry_ = 0;
  pointTyped_ = false;
  decimals_ = 0;
  entering_ = true;
}

void CalculatorEngine::digit(int d) {
  if (!entering_) startEntry();
  // An entry that is not a number takes no digits; "CE" or "C" starts over.
  if (!std::isfinite(entry_)) return;
  if (integerDigits(entry_) + decimals_ >= kMaxDigits) return;
  // The digit takes the sign of the entry so that the number grows away from zero: -5 then 3 gives
  // -53, and 1.2 then 5 gives 1.2 + 5 / 100.
  const double sign = entry_ < 0 ? -1.0 : 1.0;
  if (!pointTyped_) {
    entry_ = entry_ * 10 + sign * d;
  } else {
    ++decimals_;
    entry_ += sign * d / std::pow(10.0, decimals_);
  }
  show(decimals_);
}

// For a number already being typed only the flag changes, and the next digit lands behind the
// point. After a result, the point starts a new entry at 0.
void CalculatorEngine::point() {
  if (!entering_) {
    startEntry();
    show(decimals_);
  }
  pointTyped_ = true;
}

void CalculatorEngine::applyPending() {
  switch (pendingOperator_) {
    case Add: result_ += entry_; break;
    case Subtract: result_ -= entry_; break;
    case Multiply: result_ *= entry_; break;
    case Divide: result_ /= entry_; break;  // division by zero gives a value the display names an error
    default: result_ = entry_; break;
  }
  lastOperator_ = pendingOperator_;
  entering_ = false;
  show(kAutomatic);
}

void CalculatorEngine::operatorKey(Operator op) {
  // A second operator in a row only replaces the first, because nothing has been typed since.
  if (entering_) applyPending();
  pendingOperator_ = op;
  // The result doubles as the operand until a digit is typed: 5 + = gives 10.
  entry_ = result_;
}

void CalculatorEngine::equals() {
  // 2 + 3 = leaves 5 with the entry still 3; pressing = again takes Add back and gives 8.
  if (!entering_ && pendingOperator_ == None) pendingOperator_ = lastOperator_;
  applyPending();
  pendingOperator_ = None;
}

void CalculatorEngine::changeSign() {
  if (entering_)
    setEntry(-entry_, kAutomatic);
  else
    setResult(-result_);
}

void CalculatorEngine::reciprocal() {
  // Of the number on display: after "=" that is the result, not the last operand.
  setEntry(1 / (entering_ ? entry_ : result_), kAutomatic);
}

// The percentage is taken of the running result and becomes the entry: 200 + 10 % yields 20, and =
// then gives 220.
void CalculatorEngine::percent() { setEntry(entry_ * result_ / 100, kAutomatic); }

void CalculatorEngine::clearAll() { setResult(0); }

void CalculatorEngine::clearEntry() {
  if (!entering_) {
    clearAll();
    return;
  }
  // The result and the waiting operator stay, so 8 + 5, CE, 3 = gives 11.
  entry_ = 0;
  pointTyped_ = false;
  decimals_ = 0;
  show(1);
}

void CalculatorEngine::backspace() {
  if (!entering_) return;
  if (pointTyped_ && decimals_ >= 1) {
    const double whole = std::trunc(entry_);
    // The typed decimals as a whole number; rounded, so 2.30 keeps its 3.
    const double typed = std::round((entry_ - whole) * std::pow(10.0, decimals_));
    // For 2.35 typed is 35 with two decimals; 35 / 10 is cut to 3, and 2 + 3 / 10 leaves 2.3.
    entry_ = whole + std::trunc(typed / 10) / std::pow(10.0, decimals_ - 1);
    --decimals_;
    if (decimals_ == 0) pointTyped_ = false;
  } else if (pointTyped_) {
    pointTyped_ = false;
  } else {
    entry_ = std::trunc(entry_ / 10);
  }
  show(kAutomatic);
}

void CalculatorEngine::show(int shownDecimals) { display_ = formatDisplay(entering_ ? entry_ : result_, shownDecimals); }

std::u16string CalculatorEngine::formatDisplay(double value, int n) {
  if (!std::isfinite(value)) return languageObject().currentTexts(kErrorText);
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e19) return exponentText(value);
  const bool automatic = n < 0;
  n = automatic ? 6 : std::min(n, kExactPlaces - 1);
  std::string digits = roundedDigits(magnitude, n);
  if (automatic) {
    // Zeros go only from the fraction: n reaching 0 stops the loop before it eats into the integer
    // digits, so 100 keeps its zeros.
    while (n > 0 && digits.back() == '0') {
      digits.pop_back();
      --n;
    }
  }
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  // Nothing is left when the value rounds to zero; returning here also keeps a tiny negative from
  // showing a minus sign.
  if (digits.empty()) return u"0.";
  int p = static_cast<int>(digits.size()) - n;
  if (p > 19) return exponentText(value);
  // 0.05 in automatic form is down to "5" with n = 2, so p is -1; two zeros go in front and the
  // point lands after the first, giving "0.05".
  while (p < 1) {
    digits.insert(digits.begin(), '0');
    ++p;
  }
  digits.insert(static_cast<std::size_t>(p), ".");
  if (value < 0) digits.insert(digits.begin(), '-');
  return widen(digits);
}

}  // namespace fintrel
