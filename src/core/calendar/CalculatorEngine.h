#pragma once

#include <string>

namespace fintrel {

// The keys of the pop-up calculator, whichever way they are typed.
enum class CalculatorKey {
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Point, Add, Subtract, Multiply, Divide, Equals, ChangeSign, Backspace, ClearEntry, ClearAll,
  Reciprocal, Percent, None
};

// The key a typed character stands for: digits, "." and ",", the four operators, "=",
// Enter (13) as "=", Escape (27) as "C" and Backspace (8). Anything else is None.
CalculatorKey calculatorKeyForCharacter(char32_t character);

// A four-function pocket calculator: digits build an entry, an operator key applies the pending
// operation to the result, "=" pressed again repeats the last operation. The display shows the
// entry while one is typed and the result otherwise.
class CalculatorEngine {
 public:
  enum Operator { None = 0, Add = 1, Subtract = 2, Multiply = 3, Divide = 4 };

  // A fresh calculator shows "0." and is typing an entry.
  CalculatorEngine();

  // Shows value as the result and drops a pending operator.
  void setResult(double value);
  // Continues typing from value, shown with the given decimals (-1 automatic).
  void setEntry(double value, int shownDecimals);

  void press(CalculatorKey key);
  void digit(int d);
  void point();
  void operatorKey(Operator op);
  void equals();
  void changeSign();
  void reciprocal();
  void percent();
  void clearAll();
  void clearEntry();
  void backspace();

  double result() const { return result_; }
  double entry() const { return entry_; }
  bool entering() const { return entering_; }
  // False after a division by zero until the next "C" or setResult.
  bool resultIsNumber() const;
  const std::u16string& displayText() const { return display_; }

  // The display text of value with n decimals (-1 automatic); "Error" (in the user's language)
  // for a value that is not a number.
  static std::u16string formatDisplay(double value, int n);

 private:
  void applyPending();
  void startEntry();
  void show(int shownDecimals);

  double result_ = 0;
  double entry_ = 0;
  bool entering_ = false;
  bool pointTyped_ = false;
  int pendingOperator_ = None;
  int lastOperator_ = None;
  int decimals_ = 0;
  std::u16string display_;
};

}  // namespace fintrel
